// What a user waits for, measured from outside the program, against three
// floors measured the same way in the same rounds, none of which holds any of
// the program's code: the whole window the program must show, made the
// plainest way (window_floor.exe); the bare list alone (list_floor.exe); and
// the same window ready for the same input made with the least platform work
// found (least_floor.exe). Each round runs the four in a random order; each
// measure is the median of the per-round ratios to a floor, with their range
// and the median excess in milliseconds: `-window` against the whole-window
// floor, `-least` against the least floor, and `-list` against the list
// alone, without a goal. Under Wine:
//   window_bench TOLVEK.EXE WINDOW_FLOOR.EXE LIST_FLOOR.EXE LEAST_FLOOR.EXE [--trace]
//   window_bench ... --scale [ROUNDS]  start-up and switch of the program
//                                     against the whole-window and the least
//                                     floors, 500 to 5000 records of 5 and of
//                                     30 properties (ROUNDS rounds each, 5)
//   window_bench --make-full-group   (only writes a full group "Big" and the
//                                     group list into the current folder)
//
// - start-up: from starting the process until its window is painted and idle
//   with a full group (30 properties x 5000 records) in the list;
// - switch: the program chooses the other of two full groups in its combo box
//   (saving the open one); the floors save, re-create the list, rename the
//   labels and set the edits, and load the other group; each until painted
//   and idle;
// - prop-move: the property editors of the program and of the whole-window
//   floor move their first property down, then up again (the button pressed
//   in the active editor); the list floor exchanges the first two columns;
//   each until painted and idle.
// After the switches, and after the moves and one more switch, the group
// files that each floor saved must hold the program's bytes
// (`check floors-write-the-programs-bytes ...: yes`); else the run fails.
//
// Painted and idle, looked at again and again until it holds:
// 1. the process's window answers a sent WM_NULL (its thread is back in its
//    message loop);
// 2. a message posted to its record list after that has been handled
//    (LVM_SETHOVERTIME with a new value each look, read back with
//    LVM_GETHOVERTIME; no list here tracks hover): everything posted before
//    it, deferred work included, has run;
// 3. no window of the process, top-level or child, owes a paint
//    (GetUpdateRect): a paint owed shows there until its WM_PAINT has run.
// The first look at which all three hold is the time taken, if the windows
// then stay as they are for kSettleMs, longer than any timer the program sets
// (its only one, the link label's hover tick, runs every 100 ms): each window's
// place, style, text and font are compared look by look, and a change, or a
// paint owed again, means that a timer or late work was still to come: the
// wait goes on and the time taken is the next look at which all three hold.
// A look at the paints owed costs a round trip to the server per window
// (under Wine some 17 ms for the program's 80 windows, 2 ms for the list
// floor's few), so during it the process's UI thread is held (suspended):
// nothing paints during a look, what it sees is the state at its start, and
// the time is taken on a clock that leaves out the time the process was held
// for the looks before. At the start the probe is checked on the list floor:
// a paint held back is seen owed, then done; a font that a timer's posted
// message sets 200 ms after the request is waited for.
#include "bench/summary_line.h"
#include "bench/window_bench.h"
#include "core/record_store.h"
#include "e2e/program_windows.h"
#include "res/resource.h"
#include "support/group_files.h"
#include "support/temp_folder.h"

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <tuple>
#include <vector>

namespace {

constexpr int kRounds = 9;
constexpr DWORD kPatienceMs = 20000;
constexpr double kSettleMs = 250;  // 2.5 ticks of the program's only timer
constexpr int kListId = IDC_RECORD_LIST;  // the record list's id, the floors' too

bool g_trace = false;  // --trace: each round's time split at the action's return

double Now() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// A group of `properties` x `records` (full: 30 x 5000); `names` tells the
// groups' properties apart, so that a switch renames every label of the
// panel as it would between real groups.
std::string Group(uint32_t seed, const char* names, int properties = MAX_PROPERTIES, int records = MAX_RECORDS) {
    GroupFileData group = GridGroup(properties, records, MixedValues(seed));
    for (auto& [name, tag] : group.properties)
        name.insert(0, names);
    return group.Bytes();
}

struct ProcessWindows {
    DWORD process;
    std::vector<HWND> windows;
};

BOOL CALLBACK CollectProcessWindow(HWND window, LPARAM param) {
    auto* found = reinterpret_cast<ProcessWindows*>(param);
    DWORD owner = 0;
    ::GetWindowThreadProcessId(window, &owner);
    if (owner == found->process && ::IsWindowVisible(window))
        found->windows.push_back(window);
    return TRUE;
}

// The visible top-level windows of a process.
std::vector<HWND> TopWindows(DWORD process) {
    ProcessWindows found{process, {}};
    ::EnumWindows(&CollectProcessWindow, reinterpret_cast<LPARAM>(&found));
    return found.windows;
}

BOOL CALLBACK CollectChild(HWND child, LPARAM param) {
    reinterpret_cast<std::vector<HWND>*>(param)->push_back(child);
    return TRUE;
}

// The visible top-level windows of a process and every window inside them.
std::vector<HWND> AllWindows(DWORD process) {
    std::vector<HWND> windows = TopWindows(process);
    for (size_t i = 0, tops = windows.size(); i < tops; ++i)
        ::EnumChildWindows(windows[i], &CollectChild, reinterpret_cast<LPARAM>(&windows));
    return windows;
}

// What a window shows besides its pixels: its place, style, text and font.
using WindowLook = std::tuple<HWND, LONG, LONG, LONG, LONG, LONG_PTR, std::string, DWORD_PTR>;

std::vector<WindowLook> LookOf(const std::vector<HWND>& windows) {
    std::vector<WindowLook> look;
    for (HWND window : windows) {
        RECT place{};
        ::GetWindowRect(window, &place);
        wchar_t text[256] = {};
        ::InternalGetWindowText(window, text, 256);  // the text the server holds: no message sent
        std::string bytes(reinterpret_cast<const char*>(text), sizeof text);
        DWORD_PTR font = 0;
        ::SendMessageTimeoutA(window, WM_GETFONT, 0, 0, SMTO_NORMAL, kPatienceMs, &font);
        look.emplace_back(window, place.left, place.top, place.right, place.bottom,
                          ::GetWindowLongPtrA(window, GWL_STYLE), std::move(bytes), font);
    }
    return look;
}

bool OwesPaint(const std::vector<HWND>& windows) {
    for (HWND window : windows)
        if (::GetUpdateRect(window, nullptr, FALSE))
            return true;
    return false;
}

class Process {
public:
    // Starts `program` in `folder`, with `arguments` after its name.
    Process(const std::string& program, const std::string& folder, const std::string& arguments = "") {
        STARTUPINFOA startup = {};
        startup.cb = sizeof startup;
        std::string command = "\"" + program + "\"" + (arguments.empty() ? "" : " " + arguments);
        m_started = ::CreateProcessA(program.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                                     folder.c_str(), &startup, &m_info) != FALSE;
    }
    ~Process() {
        if (!m_started)
            return;
        ::TerminateProcess(m_info.hProcess, 0);
        ::WaitForSingleObject(m_info.hProcess, kPatienceMs);
        ::CloseHandle(m_info.hProcess);
        ::CloseHandle(m_info.hThread);
    }
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    bool Started() const { return m_started; }
    int Looks() const { return m_looks; }  // by the last WaitPainted
    // When the last WaitPainted saw it painted and idle, on a clock that
    // stood still while the process was held for the looks before.
    double PaintedAt() const { return m_paintedAt; }
    // The same moment on the wall clock, the one that timers keep.
    double PaintedAtWall() const { return m_paintedAtWall; }
    HWND Main() const { return m_main; }

    // The visible top-level window with this caption, waited for.
    HWND WaitForWindow(const char* caption) const {
        for (const double start = Now(); Now() - start < kPatienceMs; ::Sleep(1))
            for (HWND window : TopWindows(m_info.dwProcessId))
                if (TextOf(window) == caption)
                    return window;
        return nullptr;
    }

    // Waits until the main window (captioned `caption`) is up, painted and
    // idle, and stays so for kSettleMs. False when that does not come in time.
    bool WaitPainted(const char* caption = nullptr) {
        m_looks = 0;
        double held = 0;                // ms the process was held for looks
        double candidate = -1;          // when it was last seen painted and idle, on the held clock
        double candidateAt = 0;         // the same moment on the wall clock
        std::vector<WindowLook> looked; // the windows as they were then
        for (const double start = Now(); m_started && Now() - start < kPatienceMs; ::Sleep(1)) {
            if (!m_main) {
                for (HWND window : TopWindows(m_info.dwProcessId))
                    if (caption && TextOf(window) == caption)
                        m_main = window;
                if (!m_main)
                    continue;
            }
            if (!Answers())
                continue;
            ++m_looks;
            const double look = Now();
            const double lookHeldClock = look - held;  // leaves out the holds before this one
            Hold();
            const std::vector<HWND> windows = AllWindows(m_info.dwProcessId);
            const bool owes = OwesPaint(windows);
            ::ResumeThread(m_info.hThread);
            held += Now() - look;
            if (owes) {
                candidate = -1;
                continue;
            }
            std::vector<WindowLook> now = LookOf(windows);
            if (candidate < 0 || now != looked) {
                candidate = lookHeldClock;
                candidateAt = look;
                looked = std::move(now);
                continue;
            }
            if (Now() - candidateAt >= kSettleMs) {
                m_paintedAt = candidate;
                m_paintedAtWall = candidateAt;
                return true;
            }
        }
        return false;
    }

private:
    // Whether the window answers a sent message and then a posted one.
    bool Answers() {
        DWORD_PTR answer = 0;
        if (!::SendMessageTimeoutA(m_main, WM_NULL, 0, 0, SMTO_NORMAL, kPatienceMs, &answer))
            return false;
        const HWND list = ::GetDlgItem(m_main, kListId);
        if (!list)
            return true;  // a window without a list: nothing to post to
        const LPARAM token = 1000000 + (++m_tokens % 1000000);
        if (!::PostMessageA(list, LVM_SETHOVERTIME, 0, token))
            return false;
        for (const double start = Now(); Now() - start < kPatienceMs;) {
            if (!::SendMessageTimeoutA(list, LVM_GETHOVERTIME, 0, 0, SMTO_NORMAL, kPatienceMs, &answer))
                return false;  // the list went: look again
            if (static_cast<LPARAM>(answer) == token)
                return true;
            ::Sleep(0);
        }
        return false;
    }

    // Suspends the process's UI thread (its first, which runs its windows) and
    // waits until it stands: asking for its context waits for that.
    void Hold() const {
        ::SuspendThread(m_info.hThread);
        CONTEXT context = {};
        context.ContextFlags = CONTEXT_CONTROL;
        ::GetThreadContext(m_info.hThread, &context);
    }

    PROCESS_INFORMATION m_info = {};
    bool m_started = false;
    HWND m_main = nullptr;
    int m_looks = 0;
    double m_paintedAt = 0;
    double m_paintedAtWall = 0;
    int m_tokens = 0;
};

// A folder of its own for each program, with the two full groups, "Big" open.
class DataFolder {
public:
    DataFolder(const std::string& big, const std::string& big2) {
        TempFolder::Put("Big", big);
        TempFolder::Put("Big2", big2);
        TempFolder::Put("fileconfig.ctrl", GroupListBytes(2, 0, {"Big", "Big2"}));
        char path[MAX_PATH];
        ::GetCurrentDirectoryA(MAX_PATH, path);
        m_path = path;
    }
    const std::string& Path() const { return m_path; }

private:
    TempFolder m_folder;
    std::string m_path;
};

constexpr char kEditorCaption[] = "Свойства записи";

// The four measured in every round: the program and the three floors.
enum Who { kProgram, kWindowFloor, kListFloor, kLeastFloor, kWho };
constexpr const char* kCaptions[kWho] = {"Tolvek", "Tolvek window floor", "Tolvek floor", "Tolvek least floor"};
constexpr const char* kNames[kWho] = {"program", "whole-window floor", "list floor", "least floor"};

// Milliseconds from `action` until the process is painted and idle; -1 when it is not.
// With `wall`, on the wall clock (the holds of the looks counted in).
template <class Action>
double UntilPainted(Process& process, const char* who, Action action, bool wall = false) {
    const double start = Now();
    action();
    const double acted = Now();
    const bool painted = process.WaitPainted();
    const double at = wall ? process.PaintedAtWall() : process.PaintedAt();
    if (g_trace)
        std::printf("  %s: %.1f ms until the action returned, then %.1f ms until painted and idle (%d looks)\n", who,
                    acted - start, at - acted, process.Looks());
    return painted ? at - start : -1;
}

// A measure's line against one floor: its name's ending and its goal (0: none).
struct Line {
    Who floor;
    const char* suffix;
    double goal;
};

// The per-round times of one measure, for those of the four that take part.
struct Measure {
    std::vector<Who> who;
    std::vector<double> times[kWho];
    bool failed = false;

    void Add(const double (&round)[kWho]) {
        for (const Who one : who) {
            failed = failed || round[one] < 0;
            times[one].push_back(round[one]);
        }
    }
    double MedianOf(Who one) const { return times[one].empty() ? -1 : Median(times[one]); }

    void Print(const char* name, const char* what, const std::vector<Line>& lines) const {
        std::printf("%s:", name);
        for (size_t i = 0; i < who.size(); ++i)
            std::printf("%s %s %.1f ms", i ? "," : "", kNames[who[i]], MedianOf(who[i]));
        std::printf(" (%s; medians of %zu rounds in random order)\n", what, times[who[0]].size());
        if (failed)
            return;
        for (const Line& line : lines)
            PrintRatioLine(std::string(name) + line.suffix, times[kProgram], times[line.floor], line.goal);
    }
};

// Those of `who` in a new random order.
std::vector<Who> Shuffled(std::vector<Who> who, std::mt19937& random) {
    std::shuffle(who.begin(), who.end(), random);
    return who;
}

void ChooseGroup(HWND main, int index) {
    const HWND combo = ::GetDlgItem(main, IDC_GROUP_COMBO);
    ::SendMessageA(combo, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    ::SendMessageA(main, WM_COMMAND, MAKEWPARAM(IDC_GROUP_COMBO, CBN_SELENDOK), reinterpret_cast<LPARAM>(combo));
}

// The probe sees a paint that the list floor owes, and sees it done; and it
// waits for a change that a timer's posted message makes 200 ms after the request.
bool ProbeChecks(Process& floor) {
    ::PostMessageA(floor.Main(), kHoldPaint, 300, 0);
    bool seen = false;
    for (const double start = Now(); !seen && Now() - start < 250; ::Sleep(1))
        seen = OwesPaint({floor.Main(), ::GetDlgItem(floor.Main(), kListId)});
    const bool paint = seen && floor.WaitPainted() && !OwesPaint({::GetDlgItem(floor.Main(), kListId)});
    const double late =
        UntilPainted(floor, "list floor", [&] { ::SendMessageA(floor.Main(), kLateFont, 200, 0); }, true);
    std::printf("paint probe: a paint the list floor holds back is seen owed, then done: %s; a change made 200 ms"
                " later by a timer and a posted message is waited for: %s (%.1f ms)\n",
                paint ? "yes" : "NO", late >= 200 ? "yes" : "NO", late);
    return paint && late >= 200;
}

using Programs = std::string[kWho];

// A data folder with the two groups for each of the four.
struct Folders {
    std::vector<std::unique_ptr<DataFolder>> of;
    Folders(const std::string& big, const std::string& big2) {
        for (int who = 0; who < kWho; ++who)
            of.push_back(std::make_unique<DataFolder>(big, big2));
    }
    ~Folders() {  // the last made first: each goes back to the folder current at its making
        while (!of.empty())
            of.pop_back();
    }
    const std::string& Path(Who who) const { return of[who]->Path(); }
};

// Each round, those of `who` started in a new random order, each timed from
// its process's start until painted and idle with its group.
Measure StartUps(const Programs& programs, const Folders& folders, const std::vector<Who>& who, int rounds,
                 std::mt19937& random) {
    Measure startup{who, {}, false};
    for (int round = 0; round < rounds; ++round) {
        double times[kWho] = {-1, -1, -1, -1};
        int looks[kWho] = {};
        for (const Who one : Shuffled(who, random)) {
            const double start = Now();
            Process process(programs[one], folders.Path(one));
            if (process.Started() && process.WaitPainted(kCaptions[one]))
                times[one] = process.PaintedAt() - start;
            looks[one] = process.Looks();
        }
        if (g_trace) {
            std::printf("  start-up:");
            for (const Who one : who)
                std::printf(" %s %.1f ms (%d looks)", kNames[one], times[one], looks[one]);
            std::printf("\n");
        }
        startup.Add(times);
    }
    return startup;
}

// The four, each up with its group and painted and idle.
struct Running {
    std::unique_ptr<Process> of[kWho];
    Running(const Programs& programs, const Folders& folders, const std::vector<Who>& who) {
        for (const Who one : who)
            of[one] = std::make_unique<Process>(programs[one], folders.Path(one));
    }
    bool Up(const std::vector<Who>& who) {
        for (const Who one : who)
            if (!of[one]->WaitPainted(kCaptions[one])) {
                std::printf("the %s did not come up\n", kNames[one]);
                return false;
            }
        return true;
    }
};

// Each round's action of each of those of `who`, timed until painted and
// idle; `prepare(who)` runs untimed before it.
template <class Act, class Prepare>
Measure Rounds(Running& running, const std::vector<Who>& who, int rounds, std::mt19937& random, Act act,
               Prepare prepare) {
    Measure measure{who, {}, false};
    for (int round = 0; round < rounds; ++round) {
        double times[kWho] = {-1, -1, -1, -1};
        for (const Who one : Shuffled(who, random)) {
            prepare(one);
            times[one] = UntilPainted(*running.of[one], kNames[one], [&] { act(one, round); });
        }
        measure.Add(times);
    }
    return measure;
}

template <class Act>
Measure Rounds(Running& running, const std::vector<Who>& who, int rounds, std::mt19937& random, Act act) {
    return Rounds(running, who, rounds, random, act, [](Who) {});
}

// A switch to group `group`: the program chooses it in its combo box, the floors are told.
void Switch(Running& running, Who who, int group) {
    if (who == kProgram)
        ChooseGroup(running.of[kProgram]->Main(), group);
    else
        ::SendMessageA(running.of[who]->Main(), kSwitch, static_cast<WPARAM>(group), 0);
}

Measure Switches(Running& running, const std::vector<Who>& who, int rounds, std::mt19937& random) {
    return Rounds(running, who, rounds, random, [&](Who one, int round) { Switch(running, one, (round + 1) % 2); });
}

// Whether each floor of `who` wrote the same bytes into both group files as
// the program did (a floor that writes other bytes is no floor).
bool SameFiles(const Folders& folders, const std::vector<Who>& who, const char* when) {
    bool same = true;
    std::printf("saved group files %s:", when);
    for (const char* name : {"Big", "Big2"}) {
        const auto program = TempFolder::Get((folders.Path(kProgram) + "\\" + name).c_str());
        std::printf(" %s %zu bytes,", name, program ? program->size() : 0);
        for (const Who one : who) {
            if (one == kProgram)
                continue;
            const auto floor = TempFolder::Get((folders.Path(one) + "\\" + name).c_str());
            const bool alike = program && floor && *program == *floor;
            std::printf(" %s %s", kNames[one], alike ? "alike" : "DIFFERENT");
            same = same && alike;
        }
        std::printf(";");
    }
    std::printf("\ncheck floors-write-the-programs-bytes %s: %s\n", when, same ? "yes" : "NO");
    return same;
}

const std::vector<Who> kAll = {kProgram, kWindowFloor, kListFloor, kLeastFloor};

int Run(const Programs& programs) {
    const std::string big = Group(1, "Свойство "), big2 = Group(2, "Поле ");
    const Folders folders(big, big2);
    const unsigned seed = std::random_device{}();
    std::mt19937 random(seed);
    std::printf("full groups: %d properties x %d records, %zu bytes; round order seed %u\n", MAX_PROPERTIES,
                MAX_RECORDS, big.size(), seed);

    const Measure startup = StartUps(programs, folders, kAll, kRounds, random);
    startup.Print("startup", "from the process's start until painted and idle with the group",
                  {{kWindowFloor, "-window", 1.05}, {kListFloor, "-list", 0}, {kLeastFloor, "-least", 1.25}});

    Running running(programs, folders, kAll);
    if (!running.Up(kAll))
        return 1;
    const bool probe = ProbeChecks(*running.of[kListFloor]);

    const Measure switches = Switches(running, kAll, kRounds, random);
    switches.Print("switch", "save the open group, load the other, until painted and idle",
                   {{kWindowFloor, "-window", 1.15}, {kListFloor, "-list", 0}, {kLeastFloor, "-least", 1.25}});
    bool same = SameFiles(folders, kAll, "after the switches");

    // The program and the whole-window floor open their property editors;
    // each acts on the first property until another is chosen: Down moves it
    // to second place, Up (the second chosen now) back again. The list floor
    // exchanges the two columns.
    const std::vector<Who> movers = {kProgram, kWindowFloor, kListFloor};
    HWND editors[kWho] = {};
    for (const Who one : {kProgram, kWindowFloor}) {
        ::PostMessageA(::GetDlgItem(running.of[one]->Main(), IDC_RECORD_PROPERTIES), BM_CLICK, 0, 0);
        editors[one] = running.of[one]->WaitForWindow(kEditorCaption);
        if (!editors[one] || !running.of[one]->WaitPainted()) {
            std::printf("the %s's property editor did not come up\n", kNames[one]);
            return 1;
        }
    }
    // A click lands in the active editor, as a user's does: the one clicked
    // next is made the active window first, untimed, and every window of the
    // two is let settle (the other's editor draws itself inactive meanwhile).
    const auto activate = [&](Who one) {
        if (!editors[one] || ::GetForegroundWindow() == editors[one])
            return;
        ::SetForegroundWindow(editors[one]);
        for (const Who editing : {kProgram, kWindowFloor})
            running.of[editing]->WaitPainted();
    };
    const Measure moves = Rounds(
        running, movers, kRounds, random,
        [&](Who one, int round) {
            if (editors[one])
                ::SendMessageA(::GetDlgItem(editors[one], round % 2 == 0 ? IDC_PROPERTY_DOWN : IDC_PROPERTY_UP),
                               BM_CLICK, 0, 0);
            else
                ::SendMessageA(running.of[one]->Main(), kExchange, 0, 0);
        },
        activate);
    moves.Print("prop-move", "a property moved in the editor / the list floor's exchange, until painted and idle",
                {{kWindowFloor, "-window", 1.2}, {kListFloor, "-list", 0}});

    // The moves saved: the editors closed, and the open group chosen again
    // (saved, then loaded again).
    for (const Who one : {kProgram, kWindowFloor})
        ::SendMessageA(editors[one], WM_COMMAND, IDCANCEL, 0);
    for (const Who one : movers)
        UntilPainted(*running.of[one], kNames[one], [&] { Switch(running, one, kRounds % 2); });
    same = SameFiles(folders, movers, "after the moves") && same;
    return probe && same && !startup.failed && !switches.failed && !moves.failed ? 0 : 1;
}

// Start-up and switch of the program against the whole-window and the least
// floors, for groups from 500 to 5000 records of 5 and of 30 properties.
int Scale(const Programs& programs, int rounds) {
    const std::vector<Who> who = {kProgram, kWindowFloor, kLeastFloor};
    const unsigned seed = std::random_device{}();
    std::mt19937 random(seed);
    std::printf("scaling: medians of %d rounds in random order (seed %u); ms, and the program's ratio to the"
                " whole-window floor and to the least floor\n",
                rounds, seed);
    std::printf("%10s %7s | %-36s | %-36s\n", "properties", "records", "start-up: program window least (ratios of medians)",
                "switch: program window least (ratios)");
    bool failed = false;
    for (const int properties : {5, MAX_PROPERTIES}) {
        for (const int records : {500, 1000, 2000, 5000}) {
            const Folders folders(Group(1, "Свойство ", properties, records), Group(2, "Поле ", properties, records));
            const Measure startup = StartUps(programs, folders, who, rounds, random);
            Running running(programs, folders, who);
            if (!running.Up(who))
                return 1;
            const Measure switches = Switches(running, who, rounds, random);
            failed = failed || startup.failed || switches.failed;
            const auto cells = [](const Measure& m) {
                const double program = m.MedianOf(kProgram), window = m.MedianOf(kWindowFloor),
                             least = m.MedianOf(kLeastFloor);
                char text[64];
                std::snprintf(text, sizeof text, "%6.1f %6.1f %6.1f (%.2fx %.2fx)", program, window, least,
                              program / window, program / least);
                return std::string(text);
            };
            std::printf("%10d %7d | %-36s | %-36s\n", properties, records, cells(startup).c_str(),
                        cells(switches).c_str());
        }
    }
    return failed ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "--make-full-group") == 0) {
        TempFolder::Put("Big", Group(1, "Свойство "));
        TempFolder::Put("fileconfig.ctrl", GroupListBytes(1, 0, {"Big"}));
        return 0;
    }
    if (argc < 5) {
        std::fprintf(stderr, "usage: window_bench TOLVEK.EXE WINDOW_FLOOR.EXE LIST_FLOOR.EXE LEAST_FLOOR.EXE"
                             " [--trace] [--scale [ROUNDS]] | --make-full-group\n");
        return 2;
    }
    const Programs programs = {WindowsPath(argv[1]), WindowsPath(argv[2]), WindowsPath(argv[3]),
                               WindowsPath(argv[4])};
    int scaleRounds = 0;
    for (int i = 5; i < argc; ++i) {
        if (std::strcmp(argv[i], "--trace") == 0)
            g_trace = true;
        else if (std::strcmp(argv[i], "--scale") == 0)
            scaleRounds = i + 1 < argc && std::atoi(argv[i + 1]) > 0 ? std::atoi(argv[++i]) : 5;
    }
    return scaleRounds > 0 ? Scale(programs, scaleRounds) : Run(programs);
}
