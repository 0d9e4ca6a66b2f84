// What a user waits for, measured from outside the program, against two
// floors measured the same way in the same rounds: the whole window the
// program must show, made the plainest way (window_floor.exe), and the bare
// list alone (list_floor.exe). Each round runs the three in a random order;
// each measure is the median of the per-round ratios to the whole-window
// floor, with their range and the median excess in milliseconds; the ratio to
// the list-only floor is printed beside it, without a goal. Under Wine:
//   window_bench TOLVEK.EXE WINDOW_FLOOR.EXE LIST_FLOOR.EXE [--trace]
//   window_bench --make-full-group   (only writes a full group "Big" and the
//                                     group list into the current folder)
//
// - start-up: from starting the process until its window is painted and idle
//   with a full group (30 properties x 5000 records) in the list;
// - switch: the program chooses the other of two full groups in its combo box
//   (saving the open one); the floors save, re-create the list, rename the
//   labels and set the edits, and load the other group; each until painted
//   and idle;
// - prop-move: the program's property editor moves its first property down,
//   then up again (the button pressed); the floors exchange the first two
//   properties' columns (and values, labels and edits); each until painted
//   and idle.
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
#include <cstring>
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

// A full group; `names` tells the groups' properties apart, so that a switch
// renames every label of the panel as it would between real groups.
std::string FullGroup(uint32_t seed, const char* names) {
    GroupFileData group = GridGroup(MAX_PROPERTIES, MAX_RECORDS, MixedValues(seed));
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

// The three measured in every round: the program and the two floors.
enum Who { kProgram, kWindowFloor, kListFloor, kWho };
constexpr const char* kCaptions[kWho] = {"Tolvek", "Tolvek window floor", "Tolvek floor"};
constexpr const char* kNames[kWho] = {"program", "whole-window floor", "list floor"};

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

// The per-round times of one measure, for the three.
struct Measure {
    std::vector<double> times[kWho];
    bool failed = false;

    void Add(const double (&round)[kWho]) {
        for (int who = 0; who < kWho; ++who) {
            failed = failed || round[who] < 0;
            times[who].push_back(round[who]);
        }
    }

    void Print(const char* name, const char* what, double goal) const {
        std::printf("%s: program %.1f ms, whole-window floor %.1f ms, list floor %.1f ms (%s; medians of %zu rounds"
                    " in random order)\n",
                    name, Median(times[kProgram]), Median(times[kWindowFloor]), Median(times[kListFloor]), what,
                    times[kProgram].size());
        if (failed)
            return;
        PrintRatioLine(std::string(name) + "-window", times[kProgram], times[kWindowFloor], goal);
        PrintRatioLine(std::string(name) + "-list", times[kProgram], times[kListFloor], 0);
    }
};

// The three in a new random order.
std::vector<Who> Shuffled(std::mt19937& random) {
    std::vector<Who> order = {kProgram, kWindowFloor, kListFloor};
    std::shuffle(order.begin(), order.end(), random);
    return order;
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

int Run(const std::string (&programs)[kWho]) {
    const std::string big = FullGroup(1, "Свойство "), big2 = FullGroup(2, "Поле ");
    DataFolder folders[kWho] = {{big, big2}, {big, big2}, {big, big2}};
    const unsigned seed = std::random_device{}();
    std::mt19937 random(seed);
    std::printf("full groups: %d properties x %d records, %zu bytes; round order seed %u\n", MAX_PROPERTIES,
                MAX_RECORDS, big.size(), seed);

    Measure startup;
    for (int round = 0; round < kRounds; ++round) {
        double times[kWho] = {-1, -1, -1};
        int looks[kWho] = {};
        for (const Who who : Shuffled(random)) {
            const double start = Now();
            Process process(programs[who], folders[who].Path());
            if (process.Started() && process.WaitPainted(kCaptions[who]))
                times[who] = process.PaintedAt() - start;
            looks[who] = process.Looks();
        }
        if (g_trace)
            std::printf("  start-up: program %.1f ms (%d looks), whole-window floor %.1f ms (%d looks), list floor"
                        " %.1f ms (%d looks)\n",
                        times[kProgram], looks[kProgram], times[kWindowFloor], looks[kWindowFloor], times[kListFloor],
                        looks[kListFloor]);
        startup.Add(times);
    }
    startup.Print("startup", "from the process's start until painted and idle with the group", 1.05);

    Process tolvek(programs[kProgram], folders[kProgram].Path());
    Process windowFloor(programs[kWindowFloor], folders[kWindowFloor].Path());
    Process listFloor(programs[kListFloor], folders[kListFloor].Path());
    Process* processes[kWho] = {&tolvek, &windowFloor, &listFloor};
    for (int who = 0; who < kWho; ++who)
        if (!processes[who]->WaitPainted(kCaptions[who])) {
            std::printf("the %s did not come up\n", kNames[who]);
            return 1;
        }
    const bool probe = ProbeChecks(listFloor);

    // Each round's action of each of the three.
    const auto measure = [&](Measure& into, auto&& act) {
        for (int round = 0; round < kRounds; ++round) {
            double times[kWho] = {-1, -1, -1};
            for (const Who who : Shuffled(random))
                times[who] = UntilPainted(*processes[who], kNames[who], [&] { act(who, round); });
            into.Add(times);
        }
    };
    Measure switches;
    measure(switches, [&](Who who, int round) {
        const int group = (round + 1) % 2;
        if (who == kProgram)
            ChooseGroup(tolvek.Main(), group);
        else
            ::SendMessageA(processes[who]->Main(), kSwitch, static_cast<WPARAM>(group), 0);
    });
    switches.Print("switch", "save the open group, load the other, until painted and idle", 1.15);

    // The editor acts on the first property until another is chosen: Down
    // moves it to second place, Up (the second chosen now) back again.
    ::PostMessageA(::GetDlgItem(tolvek.Main(), IDC_RECORD_PROPERTIES), BM_CLICK, 0, 0);
    const HWND editor = tolvek.WaitForWindow(kEditorCaption);
    if (!editor || !tolvek.WaitPainted()) {
        std::printf("the property editor did not come up\n");
        return 1;
    }
    Measure moves;
    measure(moves, [&](Who who, int round) {
        if (who == kProgram)
            ::SendMessageA(::GetDlgItem(editor, round % 2 == 0 ? IDC_PROPERTY_DOWN : IDC_PROPERTY_UP), BM_CLICK, 0, 0);
        else
            ::SendMessageA(processes[who]->Main(), kExchange, 0, 0);
    });
    moves.Print("prop-move", "a property moved in the editor / the floors' exchange, until painted and idle", 1.2);
    return probe && !startup.failed && !switches.failed && !moves.failed ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "--make-full-group") == 0) {
        TempFolder::Put("Big", FullGroup(1, "Свойство "));
        TempFolder::Put("fileconfig.ctrl", GroupListBytes(1, 0, {"Big"}));
        return 0;
    }
    if (argc < 4) {
        std::fprintf(stderr, "usage: window_bench TOLVEK.EXE WINDOW_FLOOR.EXE LIST_FLOOR.EXE [--trace]"
                             " | --make-full-group\n");
        return 2;
    }
    g_trace = argc > 4 && std::strcmp(argv[4], "--trace") == 0;
    return Run({WindowsPath(argv[1]), WindowsPath(argv[2]), WindowsPath(argv[3])});
}
