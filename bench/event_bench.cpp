// Cost of one dialog event, in process: the program's real start-up, then
// real input messages to its controls (a keystroke to an edit box, BM_CLICK
// to a button), so that the control itself raises the notification and the
// dialog layer runs the handler. Beside each event: the same input with the
// program's notifications held back (what the control costs by itself), and
// the bare window updates that the event caused: the same texts and enabled
// flags set again with SetWindowTextA/EnableWindow on the same controls.
//
// Usage: event_bench.exe [repetitions per event]
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <numeric>
#include <string>
#include <vector>

#include "BenchClock.h"
#include "Vantorel.h"
#include "Vantorelglobals.h"
#include "resource.h"

namespace {

double g_usPerTick = 0;

double usSince(LONGLONG start) { return static_cast<double>(ticks() - start) * g_usPerTick; }

struct Stats {
    double median = 0, mean = 0;
};

Stats statsOf(std::vector<double> v)
{
    Stats s;
    if (v.empty())
        return s;
    s.median = median(v);
    s.mean = std::accumulate(v.begin(), v.end(), 0.0) / static_cast<double>(v.size());
    return s;
}

bool g_quit = false;

// Everything the events left behind, paints included, so that it is not
// charged to the next event.
void pump()
{
    MSG m;
    while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
        if (m.message == WM_QUIT) {
            g_quit = true;
            continue;
        }
        if (DLGFILTERMESSAGE(m))
            continue;
        TranslateMessage(&m);
        DispatchMessageA(&m);
    }
}

// ---- What the dialog shows: the window's title, then every control in
// template order (the five bit-number labels share one identifier, so
// controls are told apart by position, not by identifier).

struct Shown {
    std::string text;
    bool enabled = true;
    LRESULT checked = 0;  // buttons only
    bool operator==(const Shown& o) const { return text == o.text && enabled == o.enabled && checked == o.checked; }
    bool operator!=(const Shown& o) const { return !(*this == o); }
};

std::vector<HWND> g_windows;  // [0] the dialog, then its controls
std::vector<bool> g_isButton;

void collectWindows(HWND dlg)
{
    g_windows.assign(1, dlg);
    for (HWND c = GetWindow(dlg, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
        g_windows.push_back(c);
    g_isButton.assign(g_windows.size(), false);
    for (size_t i = 1; i < g_windows.size(); ++i) {
        char cls[32] = "";
        GetClassNameA(g_windows[i], cls, sizeof cls);
        g_isButton[i] = lstrcmpiA(cls, "Button") == 0;
    }
}

std::vector<Shown> snapshot()
{
    std::vector<Shown> s(g_windows.size());
    for (size_t i = 0; i < g_windows.size(); ++i) {
        char buf[512];
        const int n = GetWindowTextA(g_windows[i], buf, sizeof buf);
        s[i].text.assign(buf, static_cast<size_t>(std::max(n, 0)));
        s[i].enabled = IsWindowEnabled(g_windows[i]) != FALSE;
        if (g_isButton[i])
            s[i].checked = SendMessageA(g_windows[i], BM_GETCHECK, 0, 0);
    }
    return s;
}

size_t indexOf(HWND h)
{
    for (size_t i = 0; i < g_windows.size(); ++i)
        if (g_windows[i] == h)
            return i;
    return g_windows.size();
}

// ---- The bare updates go to the program's own windows, so the dialog's
// notifications are held back meanwhile: an edit box raises EN_CHANGE for
// SetWindowTextA as well, and the handler must not run for it.

WNDPROC g_dialogWndProc = nullptr;

LRESULT CALLBACK quietDialogProc(HWND h, UINT msg, WPARAM wp, LPARAM lp)
{
    if (msg == WM_COMMAND)
        return 0;
    return CallWindowProcA(g_dialogWndProc, h, msg, wp, lp);
}

class QuietDialog {
public:
    explicit QuietDialog(HWND dlg) : dlg_(dlg)
    {
        g_dialogWndProc = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrA(dlg_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(quietDialogProc)));
    }
    ~QuietDialog() { SetWindowLongPtrA(dlg_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_dialogWndProc)); }
    QuietDialog(const QuietDialog&) = delete;
    QuietDialog& operator=(const QuietDialog&) = delete;

private:
    HWND dlg_;
};

struct Change {
    size_t index;
    Shown to;
};

// The bare updates: a text and an enabled flag, as a plain program sets them.
void apply(const std::vector<Change>& changes)
{
    for (const Change& c : changes) {
        HWND h = g_windows[c.index];
        SetWindowTextA(h, c.to.text.c_str());
        if ((IsWindowEnabled(h) != FALSE) != c.to.enabled)
            EnableWindow(h, c.to.enabled);
    }
}

// Back to what the dialog showed before an event, checked buttons and the
// focus included, so that the input can be sent once more without the program.
void restore(const std::vector<Shown>& from, const std::vector<Shown>& to, HWND focus)
{
    for (size_t k = 0; k < to.size(); ++k) {
        if (from[k] == to[k])
            continue;
        HWND h = g_windows[k];
        if (from[k].text != to[k].text)
            SetWindowTextA(h, to[k].text.c_str());
        if (from[k].enabled != to[k].enabled)
            EnableWindow(h, to[k].enabled);
        if (from[k].checked != to[k].checked)
            SendMessageA(h, BM_SETCHECK, static_cast<WPARAM>(to[k].checked), 0);
    }
    if (GetFocus() != focus)
        SetFocus(focus);
}

// ---- Message boxes: an event that opens one would wait in it for ever.
// A watcher thread closes every box of this process and says so; the row
// that raised it is dropped.

HWND g_dialog = nullptr;
volatile LONG g_boxes = 0;
char g_boxText[256] = "";

BOOL CALLBACK closeBox(HWND h, LPARAM)
{
    DWORD pid = 0;
    GetWindowThreadProcessId(h, &pid);
    char cls[32] = "";
    GetClassNameA(h, cls, sizeof cls);
    if (pid == GetCurrentProcessId() && h != g_dialog && IsWindowVisible(h) && strcmp(cls, "#32770") == 0) {
        if (InterlockedIncrement(&g_boxes) == 1) {
            // The text is a static child of the box.
            HWND text = GetDlgItem(h, 0xFFFF);
            if (!text || !SendMessageTimeoutA(text, WM_GETTEXT, sizeof g_boxText, reinterpret_cast<LPARAM>(g_boxText),
                                              SMTO_ABORTIFHUNG, 500, nullptr))
                strcpy(g_boxText, "?");
        }
        PostMessageA(h, WM_COMMAND, IDOK, 0);
    }
    return TRUE;
}

DWORD WINAPI boxWatcher(LPVOID)
{
    for (;;) {
        Sleep(50);
        EnumWindows(closeBox, 0);
    }
}

// ---- One row of the table.

struct Row {
    std::string name;
    std::vector<double> event, input, program, bare;
    size_t updates = 0;  // windows changed by the program, summed over the events
    bool failed = false;
    std::string why;
};

// One event: prepare() sets up the input untimed (selection, ...), send()
// is the input message itself, timed; input is the window that takes it.
struct Event {
    HWND input;
    void (*prepare)(HWND input, int step);
    void (*send)(HWND input, int step);
};

void noPrepare(HWND, int) {}

// Each step: the event as the user makes it; then, with the dialog's
// notifications held back, the dialog put back as it was, the same input
// once more (what the control alone costs), and the windows that the
// program changed set to what it showed (the bare updates).
Row measure(const char* name, int reps, int warmup, const Event& ev)
{
    Row row;
    row.name = name;
    const size_t inputIndex = indexOf(ev.input);
    for (int i = 0; i < warmup + reps && !g_quit; ++i) {
        pump();
        const std::vector<Shown> before = snapshot();
        HWND focusBefore = GetFocus();
        ev.prepare(ev.input, i);
        const LONG boxes = g_boxes;
        const LONGLONG t0 = ticks();
        ev.send(ev.input, i);
        const double eventUs = usSince(t0);
        pump();
        if (g_boxes != boxes || !IsWindow(g_dialog)) {
            row.failed = true;
            row.why = IsWindow(g_dialog) ? std::string("opened a message box: \"") + g_boxText + "\""
                                         : "closed the dialog";
            for (char& c : row.why)
                if (c == '\n' || c == '\r')
                    c = ' ';
            return row;
        }
        const std::vector<Shown> after = snapshot();

        // What the program changed; the edit box that took the keystroke
        // changed itself, and an automatic radio button checks itself.
        std::vector<Change> changes;
        for (size_t k = 0; k < after.size(); ++k)
            if (k != inputIndex &&
                (after[k].text != before[k].text || after[k].enabled != before[k].enabled))
                changes.push_back({k, after[k]});

        double inputUs = 0, bareUs = 0;
        {
            QuietDialog quiet(g_dialog);
            restore(after, before, focusBefore);
            pump();
            ev.prepare(ev.input, i);
            const LONGLONG t1 = ticks();
            ev.send(ev.input, i);
            inputUs = usSince(t1);
            pump();
            const LONGLONG t2 = ticks();
            apply(changes);
            bareUs = usSince(t2);
            pump();
        }
        if (snapshot() != after) {
            row.failed = true;
            row.why = "could not be replayed: the input and the updates did not give what it showed";
            return row;
        }
        if (i >= warmup) {
            row.event.push_back(eventUs);
            row.input.push_back(inputUs);
            row.program.push_back(eventUs - inputUs);
            row.bare.push_back(bareUs);
            row.updates += changes.size();
        }
    }
    if (row.updates == 0 && !row.failed) {
        row.failed = true;
        row.why = "changed nothing on screen";
    }
    return row;
}

// ---- The inputs.

HWND item(int id) { return GetDlgItem(g_dialog, id); }

void click(HWND button)
{
    SendMessageA(button, BM_CLICK, 0, 0);
}

// Two buttons taking turns: the event's own, then g_otherButton.
int g_otherButton = 0;
void clickInTurn(HWND first, int step) { click(step % 2 ? item(g_otherButton) : first); }
void clickOne(HWND button, int) { click(button); }

// Value box: "-" typed in front of "7", then Backspace, so that every other
// keystroke flips every bit of the active width and the text stays valid.
void prepareSign(HWND edit, int step)
{
    const int at = step % 2 ? 1 : 0;
    SendMessageA(edit, EM_SETSEL, at, at);
}
void typeSign(HWND edit, int step) { SendMessageA(edit, WM_CHAR, step % 2 ? VK_BACK : '-', 1); }

// Bit field: the first (most significant) digit overtyped, 1 then 0.
void prepareFirstDigit(HWND edit, int) { SendMessageA(edit, EM_SETSEL, 0, 1); }
void typeFirstDigit(HWND edit, int step) { SendMessageA(edit, WM_CHAR, step % 2 ? '0' : '1', 1); }

void setUpWidth(int kindId)
{
    click(item(kindId));
    pump();
}

void setUpValueSeven()
{
    HWND value = item(IDC_VALUE);
    SetFocus(value);
    SendMessageA(value, EM_SETSEL, 0, -1);
    SendMessageA(value, WM_CHAR, '7', 1);
    pump();
}

void setUpBitField(int fieldId)
{
    click(item(IDC_FILL0));
    pump();
    SetFocus(item(fieldId));
    pump();
}

const char* const ROW_FORMAT = "%-40s %5s %8s %8s %8s %8s %8s %8s %4s %6s %6s\n";

void printRow(const Row& r)
{
    if (r.failed) {
        std::printf("%-40s  not measured: the event %s\n", r.name.c_str(), r.why.c_str());
        return;
    }
    const Stats e = statsOf(r.event), in = statsOf(r.input), p = statsOf(r.program), b = statsOf(r.bare);
    const double wins = static_cast<double>(r.updates) / static_cast<double>(r.event.size());
    auto ratio = [](double a, double bare) { return bare > 0 ? a / bare : 0.0; };
    std::printf("%-40s %5zu %8.0f %8.0f %8.0f %8.0f %8.0f %8.0f %4.1f %6.2f %6.2f\n", r.name.c_str(), r.event.size(),
                e.median, e.mean, in.median, p.median, b.median, b.mean, wins, ratio(e.median, b.median),
                ratio(p.median, b.median));
}

const char* wineVersion()
{
    using Fn = const char*(CDECL*)();
    HMODULE ntdll = GetModuleHandleA("ntdll.dll");
    auto fn = ntdll ? reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(ntdll, "wine_get_version"))) : nullptr;
    return fn ? fn() : "none (Windows)";
}

}  // namespace

int main(int argc, char** argv)
{
    const int reps = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1000;
    const int warmup = std::min(20, reps);
    g_usPerTick = 1e6 * secondsPerTick();

    const LONGLONG t0 = ticks();
    const bool started = START_DIALOG(GetModuleHandleA(nullptr), SW_SHOWNORMAL);
    const double startUs = usSince(t0);
    if (!started || !MAIN_DLG.window()) {
        std::printf("event_bench: the dialog did not start\n");
        return 1;
    }
    g_dialog = MAIN_DLG.window();
    pump();
    collectWindows(g_dialog);
    CloseHandle(CreateThread(nullptr, 0, boxWatcher, nullptr, 0, nullptr));

    std::printf("Events of the dialog, in process (Wine %s, QueryPerformanceCounter at %.0f Hz)\n", wineVersion(),
                1.0 / secondsPerTick());
    std::printf("START_DIALOG, the first window of the process: %.1f ms\n\n", startUs / 1000);
    std::printf("event:   the input message until it returns: the control, the layer, the handler and its\n"
                "         window writes (a keystroke is WM_CHAR, a click BM_CLICK)\n");
    std::printf("input:   the same input to the same control, from the same state, with the program's\n"
                "         notifications held back: what the control costs by itself\n");
    std::printf("program: event - input, per event\n");
    std::printf("bare:    the windows the program changed, set to the same texts with SetWindowTextA and\n"
                "         EnableWindow; wins: how many windows that is per event\n");
    std::printf("%d events per row after %d unmeasured; times in microseconds; messages pumped between\n\n",
                reps, warmup);
    std::printf(ROW_FORMAT, "", "", "event", "event", "input", "program", "bare", "bare", "", "event/", "progr/");
    std::printf(ROW_FORMAT, "event", "reps", "median", "mean", "median", "median", "median", "mean", "wins", "bare",
                "bare");

    std::vector<Row> rows;
    auto run = [&](const char* name, const Event& ev) {
        Row r = measure(name, reps, warmup, ev);
        printRow(r);
        std::fflush(stdout);
        rows.push_back(r);
    };

    for (int width : {1, 8}) {
        const int kindId = width == 1 ? IDC_KIND1 : IDC_KIND8;
        const int topField = width == 1 ? IDC_BITS_7_0 : IDC_BITS_63_32;
        char name[64];
        if (g_quit || !IsWindow(g_dialog))
            break;

        setUpWidth(kindId);
        setUpValueSeven();
        std::snprintf(name, sizeof name, "value box, %d byte%s: '-' / Backspace", width, width > 1 ? "s" : "");
        run(name, {item(IDC_VALUE), prepareSign, typeSign});

        setUpBitField(topField);
        std::snprintf(name, sizeof name, "bit field, %d byte%s: top digit 1 / 0", width, width > 1 ? "s" : "");
        run(name, {item(topField), prepareFirstDigit, typeFirstDigit});

        g_otherButton = IDC_FILL0;
        std::snprintf(name, sizeof name, "fill, %d byte%s: 1's / 0's", width, width > 1 ? "s" : "");
        run(name, {item(IDC_FILL1), noPrepare, clickInTurn});

        std::snprintf(name, sizeof name, "flip, %d byte%s: 0 <-> 1", width, width > 1 ? "s" : "");
        run(name, {item(IDC_FLIP), noPrepare, clickOne});
    }
    if (!g_quit && IsWindow(g_dialog)) {
        g_otherButton = IDC_KIND1;
        run("width: 8 / 1", {item(IDC_KIND8), noPrepare, clickInTurn});
        g_otherButton = IDC_FLAG_RO;
        run("language: English / Romanian", {item(IDC_FLAG_EN), noPrepare, clickInTurn});
    }
    std::printf("\nratios of medians: event / bare, program / bare\n");

    // Closed the way Esc closes it, then released as the program does.
    if (IsWindow(g_dialog)) {
        PostMessageA(g_dialog, WM_CLOSE, 0, 0);
        const DWORD until = GetTickCount() + 5000;
        while (!g_quit && GetTickCount() < until) {
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
            pump();
        }
    }
    DLGRELEASE(MAIN_DLG);
    std::fflush(stdout);
    return std::any_of(rows.begin(), rows.end(), [](const Row& r) { return r.failed; }) ? 2 : 0;
}
