// Start-up time and memory of the program next to a bare dialog of the same
// template. Each run: CreateProcessA; the time until the window "Vantorel" of
// that process is visible, and until WaitForInputIdle returns, that is until
// its GUI thread first finds its queue empty, its first paint done; the later
// of the two is "ready". Then the peak memory of the process, WM_CLOSE, and
// the time until it has ended.
//
// Usage: startup_bench.exe [runs] [program] [bare dialog]
// (by default ..\src\vantorel.exe and bare_dialog.exe beside this file)
#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "BenchClock.h"

namespace {

// Stays 0 until main() sets it, which must happen before the first launch(): until then
// msBetween() gives 0 for any interval.
double g_msPerTick = 0;

double msBetween(LONGLONG a, LONGLONG b) { return static_cast<double>(b - a) * g_msPerTick; }

// Passed through the LPARAM of EnumWindows: pid is what to look for, found is the answer and stays
// null when no window matches.
struct Find {
    DWORD pid;
    HWND found;
};

// TRUE goes on to the next top-level window, FALSE ends the enumeration at the first match. The
// process is checked as well as the title, since another process may show a window with the same
// title.
BOOL CALLBACK findDialog(HWND h, LPARAM lp)
{
    auto* f = reinterpret_cast<Find*>(lp);
    DWORD pid = 0;
    GetWindowThreadProcessId(h, &pid);
    if (pid != f->pid || !IsWindowVisible(h))
        return TRUE;
    char title[64] = "";
    GetWindowTextA(h, title, sizeof title);
    if (std::strcmp(title, "Vantorel") != 0)
        return TRUE;
    f->found = h;
    return FALSE;
}

HWND visibleDialog(DWORD pid)
{
    Find f{pid, nullptr};
    // The return value is of no use here: EnumWindows also returns FALSE when the callback stops
    // it, which is the case of success. f.found tells the outcome.
    EnumWindows(findDialog, reinterpret_cast<LPARAM>(&f));
    return f.found;
}

// Polls from its own thread, so that the moment the window shows is seen
// while the launcher waits in WaitForInputIdle.
struct Watch {
    // Shared by launch() and its watcher thread without a lock: launch() fills in pid and deadline
    // before the thread starts, and reads seenAt and window after waiting for the thread. A null
    // window means that the deadline passed first.
    DWORD pid;
    LONGLONG deadline;
    LONGLONG seenAt = 0;
    HWND window = nullptr;
};

DWORD WINAPI watchWindow(LPVOID p)
{
    auto* w = static_cast<Watch*>(p);
    while (ticks() < w->deadline) {
        if (HWND h = visibleDialog(w->pid)) {
            w->seenAt = ticks();
            w->window = h;
            return 0;
        }
        // Leaves the processor to the starting program between polls. The price is that seenAt can
        // be late by about one such pause.
        Sleep(1);
    }
    return 0;
}

// The outcome of one launch. ok is set only when the process showed its window, became idle and
// ended after WM_CLOSE; otherwise why holds the reason. The first three times count from just
// before CreateProcessA, exitMs from just before WM_CLOSE is posted.
struct Run {
    bool ok = false;
    std::string why;
    double visibleMs = 0, idleMs = 0, readyMs = 0, exitMs = 0;
    double peakWorkingSet = 0, peakPagefile = 0;  // bytes
    DWORD exitCode = 0;
};

Run launch(const std::string& exe)
{
    Run r;
    STARTUPINFOA si;
    std::memset(&si, 0, sizeof si);
    si.cb = sizeof si;
    PROCESS_INFORMATION pi;
    // Quoted, so that a path with blanks stays one argument in the command line of the new
    // process.
    std::string cmd = "\"" + exe + "\"";

    const LONGLONG t0 = ticks();
    if (!CreateProcessA(exe.c_str(), &cmd[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) {
        r.why = "CreateProcess failed, error " + std::to_string(GetLastError());
        return r;
    }
    // The limit in counter ticks: at 10 MHz, 30 s are 300,000,000 ticks after t0.
    Watch watch{pi.dwProcessId, t0 + static_cast<LONGLONG>(30 / secondsPerTick())};
    HANDLE watcher = CreateThread(nullptr, 0, watchWindow, &watch, 0, nullptr);

    const DWORD idle = WaitForInputIdle(pi.hProcess, 30000);
    // Read before the wait for the watcher, which may still be polling; its time must not count as
    // idle time.
    const LONGLONG tIdle = ticks();
    // watch lives on this function's stack, so the thread has to be done with it before the
    // function returns. The thread gives up 30 s after t0, and this wait allows 31 s.
    WaitForSingleObject(watcher, 31000);
    CloseHandle(watcher);

    if (idle == 0 && watch.window) {
        r.idleMs = msBetween(t0, tIdle);
        r.visibleMs = msBetween(t0, watch.seenAt);
        // With the window visible at 95 ms and the queue empty at 120 ms, ready is 120 ms.
        r.readyMs = std::max(r.idleMs, r.visibleMs);
        PROCESS_MEMORY_COUNTERS pmc;
        std::memset(&pmc, 0, sizeof pmc);
        pmc.cb = sizeof pmc;
        // Both are the highest values since the process started, so they include what start-up
        // used and gave back. If the query fails, they stay 0 and the run still counts.
        if (GetProcessMemoryInfo(pi.hProcess, &pmc, sizeof pmc)) {
            r.peakWorkingSet = static_cast<double>(pmc.PeakWorkingSetSize);
            r.peakPagefile = static_cast<double>(pmc.PeakPagefileUsage);
        }
        const LONGLONG tClose = ticks();
        // Posted, not sent: the call returns at once, and the wait below covers the closing and
        // the end of the process.
        PostMessageA(watch.window, WM_CLOSE, 0, 0);
        if (WaitForSingleObject(pi.hProcess, 30000) == WAIT_OBJECT_0) {
            r.exitMs = msBetween(tClose, ticks());
            // Asked for only after the process has ended; before that the call would report
            // STILL_ACTIVE instead of an exit code.
            GetExitCodeProcess(pi.hProcess, &r.exitCode);
            r.ok = true;
        } else {
            r.why = "did not end within 30 s of WM_CLOSE";
        }
    } else {
        r.why = idle != 0 ? "WaitForInputIdle did not return 0" : "no visible window \"Vantorel\" within 30 s";
    }
    if (!r.ok) {
        // A process that failed the run may still be there and would disturb the next launches.
        // TerminateProcess only starts the end, hence the short wait after it.
        TerminateProcess(pi.hProcess, 1);
        WaitForSingleObject(pi.hProcess, 5000);
    }
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    return r;
}

// The runs of one program. runs holds only measured successes, while failures also counts a failed
// warm-up run.
struct Series {
    std::string name, exe;
    std::vector<Run> runs;
    int failures = 0;
    std::string lastWhy;

    // The pointer to member picks the column: of(&Run::idleMs) lists the idle time of each run, in
    // launch order.
    std::vector<double> of(double Run::*field) const
    {
        std::vector<double> v;
        for (const Run& r : runs)
            v.push_back(r.*field);
        return v;
    }
    double med(double Run::*field) const { return median(of(field)); }
};

// Puts relative in the directory of self: "C:\b\x.exe" and "bare_dialog.exe" give
// "C:\b\bare_dialog.exe". A path without a separator falls back to the current directory.
std::string beside(const std::string& self, const char* relative)
{
    const size_t slash = self.find_last_of("\\/");
    return (slash == std::string::npos ? std::string(".") : self.substr(0, slash)) + "\\" + relative;
}

double mib(double bytes) { return bytes / (1024.0 * 1024.0); }

}  // namespace

int main(int argc, char** argv)
{
    // atoi gives 0 for text that is not a number, which becomes 1 run here, not the default 20.
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    char self[MAX_PATH] = "";
    GetModuleFileNameA(nullptr, self, sizeof self);
    Series program{"vantorel.exe", argc > 2 ? argv[2] : beside(self, "..\\src\\vantorel.exe"), {}, 0, ""};
    Series bare{"bare_dialog.exe", argc > 3 ? argv[3] : beside(self, "bare_dialog.exe"), {}, 0, ""};

    g_msPerTick = 1e3 * secondsPerTick();

    std::printf("Start-up: %d runs of each, taking turns in alternating order, after one unmeasured run of each\n",
                runs);
    std::printf("  visible: CreateProcess until the top-level window \"Vantorel\" of the process is visible\n");
    std::printf("  idle:    CreateProcess until WaitForInputIdle returns (first empty queue: first paint done)\n");
    std::printf("  ready:   the later of the two; exit: WM_CLOSE posted until the process has ended\n");
    std::printf("  memory:  GetProcessMemoryInfo while the dialog is open, before WM_CLOSE\n\n");
    std::fflush(stdout);

    // Taking turns, and each first in every other round, so that neither is
    // always the one that starts after the other has just ended.
    for (int i = -1; i < runs; ++i) {
        Series* order[2] = {&program, &bare};
        // True for odd i, and for the warm-up round too, as -1 % 2 is -1. So bare starts rounds
        // -1, 1, 3 and program starts 0, 2, 4.
        if (i % 2)
            std::swap(order[0], order[1]);
        for (Series* s : order) {
            Run r = launch(s->exe);
            if (!r.ok) {
                ++s->failures;
                s->lastWhy = r.why;
            } else if (i >= 0) {
                s->runs.push_back(r);
            }
        }
    }

    std::printf("%-16s %4s %9s %9s %9s %9s %12s %12s %5s\n", "program", "runs", "visible", "idle", "ready", "exit",
                "peak WS", "peak commit", "code");
    std::printf("%-16s %4s %9s %9s %9s %9s %12s %12s %5s\n", "", "", "ms", "ms", "ms", "ms", "MiB", "MiB", "");
    for (const Series* s : {&program, &bare}) {
        if (s->runs.empty()) {
            std::printf("%-16s not measured: %s (%s)\n", s->name.c_str(), s->lastWhy.c_str(), s->exe.c_str());
            continue;
        }
        const DWORD code = s->runs.front().exitCode;
        // The exit code is not a figure to take a median of: it is printed only if all runs agree.
        const bool sameCode = std::all_of(s->runs.begin(), s->runs.end(),
                                          [code](const Run& r) { return r.exitCode == code; });
        std::printf("%-16s %4zu %9.1f %9.1f %9.1f %9.1f %12.2f %12.2f %5s\n", s->name.c_str(), s->runs.size(),
                    s->med(&Run::visibleMs), s->med(&Run::idleMs), s->med(&Run::readyMs), s->med(&Run::exitMs),
                    mib(s->med(&Run::peakWorkingSet)), mib(s->med(&Run::peakPagefile)),
                    sameCode ? std::to_string(code).c_str() : "mixed");
        if (s->failures)
            std::printf("%-16s %d run(s) failed, last: %s\n", "", s->failures, s->lastWhy.c_str());
    }
    if (!program.runs.empty() && !bare.runs.empty()) {
        // A ratio of two medians, not a median of ratios per round, so the two series may differ
        // in length after failures. 300 ms against 200 ms gives 1.50; a zero median of the bare
        // dialog gives 0 instead of a division by zero.
        auto ratio = [&](double Run::*f) {
            const double b = bare.med(f);
            return b > 0 ? program.med(f) / b : 0.0;
        };
        std::printf("%-16s %4s %9.2f %9.2f %9.2f %9.2f %12.2f %12.2f\n", "ratio", "", ratio(&Run::visibleMs),
                    ratio(&Run::idleMs), ratio(&Run::readyMs), ratio(&Run::exitMs), ratio(&Run::peakWorkingSet),
                    ratio(&Run::peakPagefile));
        std::printf("\npeak memory in bytes (medians): vantorel.exe %.0f / %.0f, bare_dialog.exe %.0f / %.0f\n",
                    program.med(&Run::peakWorkingSet), program.med(&Run::peakPagefile),
                    bare.med(&Run::peakWorkingSet), bare.med(&Run::peakPagefile));
        // For scripts: program / bare, ready time and peak working set.
        std::printf("start-up %.2f\nmemory %.2f\n", ratio(&Run::readyMs), ratio(&Run::peakWorkingSet));
    }
    std::printf("all figures are medians; under Wine the memory figures cover the whole Wine process\n");
    std::fflush(stdout);
    // 2 means that one of the programs has no measured run, so there are no ratios. Single failed
    // runs only show in the table.
    return program.runs.empty() || bare.runs.empty() ? 2 : 0;
}
