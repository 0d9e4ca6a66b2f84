// What a user waits for, measured from outside the program, against the bare
// list floor (list_floor.exe) measured the same way in the same run, in
// interleaved rounds; medians. Under Wine:
//   window_bench TOLVEK.EXE LIST_FLOOR.EXE [--trace]
//   window_bench --make-full-group   (only writes a full group "Big" and the
//                                     group list into the current folder)
//
// - start-up: from starting the process until its window is painted with a
//   full group (30 properties x 5000 records) in the list;
// - switch: the program chooses the other of two full groups in its combo box
//   (saving the open one); the floor saves, re-creates its list and loads the
//   other group into it; each until painted;
// - prop-move: the program's property editor moves its first property down,
//   then up again (the button pressed); the floor exchanges the list's first
//   two columns with redraw off around it; each until painted.
//
// Painted: nothing of the process is left to paint. After the action the
// driver sends the process's window WM_NULL and waits for the answer (the
// program is back in its message loop), then asks every window of the
// process, top-level and child, for its update region (GetUpdateRect); a
// paint still owed shows there until the window's WM_PAINT has run. When no
// window owes one, the time is taken; otherwise it looks again a millisecond
// later. A look costs a round trip to the server per window (under Wine some
// 17 ms for the program's 80 windows, 2 ms for the floor's few), so while the
// probe looks, the process's UI thread is held (suspended): nothing paints
// during a look, what it sees is the state at its start, and that moment is
// the time taken, on a clock that leaves out the time the process was held
// for the looks before. That the probe sees a paint
// owed is checked at the start on the floor: it invalidates its list and
// holds back its paint for a while, and the probe must see the paint owed,
// then see it done.
#include "bench/median_time.h"
#include "bench/window_bench.h"
#include "core/record_store.h"
#include "e2e/program_windows.h"
#include "res/resource.h"
#include "support/group_files.h"
#include "support/temp_folder.h"

#include <windows.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int kRounds = 9;
constexpr DWORD kPatienceMs = 20000;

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

BOOL CALLBACK FindChildOwingPaint(HWND child, LPARAM param) {
    if (::GetUpdateRect(child, nullptr, FALSE)) {
        *reinterpret_cast<bool*>(param) = true;
        return FALSE;
    }
    return TRUE;
}

// Whether `window` or any window inside it owes a paint.
bool OwesPaint(HWND window) {
    if (::GetUpdateRect(window, nullptr, FALSE))
        return true;
    bool owes = false;
    ::EnumChildWindows(window, &FindChildOwingPaint, reinterpret_cast<LPARAM>(&owes));
    return owes;
}

class Process {
public:
    // Starts `program` in `folder`.
    Process(const std::string& program, const std::string& folder) {
        STARTUPINFOA startup = {};
        startup.cb = sizeof startup;
        std::string command = "\"" + program + "\"";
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
    // When the last WaitPainted saw nothing owed, on a clock that stood still
    // while the process was held for the looks before.
    double PaintedAt() const { return m_paintedAt; }
    HWND Main() const { return m_main; }

    // The visible top-level window with this caption, waited for.
    HWND WaitForWindow(const char* caption) const {
        for (const double start = Now(); Now() - start < kPatienceMs; ::Sleep(1))
            for (HWND window : TopWindows(m_info.dwProcessId))
                if (TextOf(window) == caption)
                    return window;
        return nullptr;
    }

    // Waits until the main window (captioned `caption`) is up and nothing of
    // the process owes a paint. False when that does not come in time.
    bool WaitPainted(const char* caption = nullptr) {
        m_looks = 0;
        double held = 0;  // ms
        for (const double start = Now(); m_started && Now() - start < kPatienceMs; ::Sleep(1)) {
            if (!m_main) {
                for (HWND window : TopWindows(m_info.dwProcessId))
                    if (caption && TextOf(window) == caption)
                        m_main = window;
                if (!m_main)
                    continue;
            }
            DWORD_PTR answer = 0;
            if (!::SendMessageTimeoutA(m_main, WM_NULL, 0, 0, SMTO_NORMAL, kPatienceMs, &answer))
                return false;
            ++m_looks;
            const double look = Now();
            Hold();
            bool owes = false;
            for (HWND window : TopWindows(m_info.dwProcessId))
                owes = owes || OwesPaint(window);
            ::ResumeThread(m_info.hThread);
            if (!owes) {
                m_paintedAt = look - held;
                return true;
            }
            held += Now() - look;
        }
        return false;
    }

private:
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

constexpr char kProgramCaption[] = "Tolvek";
constexpr char kFloorCaption[] = "Tolvek floor";
constexpr char kEditorCaption[] = "Свойства записи";

// Milliseconds from `action` until the process has painted; -1 when it did not.
template <class Action>
double UntilPainted(Process& process, Action action) {
    const double start = Now();
    action();
    const double acted = Now();
    const bool painted = process.WaitPainted();
    if (g_trace)
        std::printf("  %.1f ms until the action returned, then %.1f ms until painted (%d looks)\n", acted - start,
                    process.PaintedAt() - acted, process.Looks());
    return painted ? process.PaintedAt() - start : -1;
}

struct Pair {
    std::vector<double> program, floor;
    bool failed = false;

    void Add(double programMs, double floorMs) {
        failed = failed || programMs < 0 || floorMs < 0;
        program.push_back(programMs);
        floor.push_back(floorMs);
    }
    // The medians and their ratio, and the summary line.
    void Print(const char* name, const char* what, double goal) const {
        const double p = Median(program), f = Median(floor);
        std::printf("%s: program %.1f ms, floor %.1f ms (%s; medians of %zu interleaved rounds)\n", name, p, f, what,
                    program.size());
        if (!failed)
            std::printf("ratio %s %.2fx goal <=%gx\n", name, p / f, goal);
    }
};

void ChooseGroup(HWND main, int index) {
    const HWND combo = ::GetDlgItem(main, IDC_GROUP_COMBO);
    ::SendMessageA(combo, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    ::SendMessageA(main, WM_COMMAND, MAKEWPARAM(IDC_GROUP_COMBO, CBN_SELENDOK), reinterpret_cast<LPARAM>(combo));
}

// The probe sees a paint that the floor owes, and sees it done.
bool ProbeSeesAPaintOwed(Process& floor) {
    ::PostMessageA(floor.Main(), kHoldPaint, 300, 0);
    bool seen = false;
    for (const double start = Now(); !seen && Now() - start < 250; ::Sleep(1))
        seen = OwesPaint(floor.Main());
    return seen && floor.WaitPainted() && !OwesPaint(floor.Main());
}

int Run(const std::string& program, const std::string& floorProgram) {
    const std::string big = FullGroup(1, "Свойство "), big2 = FullGroup(2, "Поле ");
    DataFolder programFolder(big, big2), floorFolder(big, big2);
    std::printf("full groups: %d properties x %d records, %zu bytes\n", MAX_PROPERTIES, MAX_RECORDS, big.size());

    Pair startup;
    for (int round = 0; round < kRounds; ++round) {
        double programMs = -1, floorMs = -1;
        int programLooks = 0, floorLooks = 0;
        {
            const double start = Now();
            Process process(program, programFolder.Path());
            if (process.Started() && process.WaitPainted(kProgramCaption))
                programMs = process.PaintedAt() - start;
            programLooks = process.Looks();
        }
        {
            const double start = Now();
            Process process(floorProgram, floorFolder.Path());
            if (process.Started() && process.WaitPainted(kFloorCaption))
                floorMs = process.PaintedAt() - start;
            floorLooks = process.Looks();
        }
        if (g_trace)
            std::printf("  start-up: program %.1f ms (%d looks), floor %.1f ms (%d looks)\n", programMs, programLooks,
                        floorMs, floorLooks);
        startup.Add(programMs, floorMs);
    }
    startup.Print("startup", "from the process's start until painted with the group", 1.2);

    Process tolvek(program, programFolder.Path()), floor(floorProgram, floorFolder.Path());
    if (!tolvek.WaitPainted(kProgramCaption) || !floor.WaitPainted(kFloorCaption)) {
        std::printf("the program or the floor did not come up\n");
        return 1;
    }
    const bool probe = ProbeSeesAPaintOwed(floor);
    std::printf("paint probe: a paint the floor holds back is seen owed, then done: %s\n", probe ? "yes" : "NO");

    Pair switches;
    for (int round = 0; round < kRounds; ++round) {
        const int group = (round + 1) % 2;
        switches.Add(UntilPainted(tolvek, [&] { ChooseGroup(tolvek.Main(), group); }),
                     UntilPainted(floor, [&] { ::SendMessageA(floor.Main(), kSwitch, group, 0); }));
    }
    switches.Print("switch", "save the open group, load the other, until painted", 1.5);

    // The editor acts on the first property until another is chosen: Down
    // moves it to second place, Up (the second chosen now) back again.
    ::PostMessageA(::GetDlgItem(tolvek.Main(), IDC_RECORD_PROPERTIES), BM_CLICK, 0, 0);
    const HWND editor = tolvek.WaitForWindow(kEditorCaption);
    if (!editor || !tolvek.WaitPainted()) {
        std::printf("the property editor did not come up\n");
        return 1;
    }
    Pair moves;
    for (int round = 0; round < kRounds; ++round) {
        const HWND button = ::GetDlgItem(editor, round % 2 == 0 ? IDC_PROPERTY_DOWN : IDC_PROPERTY_UP);
        moves.Add(UntilPainted(tolvek, [&] { ::SendMessageA(button, BM_CLICK, 0, 0); }),
                  UntilPainted(floor, [&] { ::SendMessageA(floor.Main(), kExchange, 0, 0); }));
    }
    moves.Print("prop-move", "a property moved in the editor / the list's column exchange, until painted", 1.5);
    return probe && !startup.failed && !switches.failed && !moves.failed ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "--make-full-group") == 0) {
        TempFolder::Put("Big", FullGroup(1, "Свойство "));
        TempFolder::Put("fileconfig.ctrl", GroupListBytes(1, 0, {"Big"}));
        return 0;
    }
    if (argc < 3) {
        std::fprintf(stderr, "usage: window_bench TOLVEK.EXE LIST_FLOOR.EXE [--trace] | --make-full-group\n");
        return 2;
    }
    g_trace = argc > 3 && std::strcmp(argv[3], "--trace") == 0;
    return Run(WindowsPath(argv[1]), WindowsPath(argv[2]));
}
