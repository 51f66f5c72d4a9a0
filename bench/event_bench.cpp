// Cost of one dialog event, in process: the program's real start-up, then
// real input messages to its controls (a keystroke to an edit box, BM_CLICK
// to a button), so that the control itself raises the notification and the
// dialog layer runs the handler.
//
// Each row is an event and its inverse, taking turns ('-' typed, then
// Backspace; 1's, then 0's), so the dialog goes back and forth between two
// states. Every input is measured in two kinds of pass:
// - the program's pass: the input with the program behind it;
// - the bare pass: the same input with the program's notifications held back
//   (what the control costs by itself), then the bare updates: the windows
//   the program would have changed set to what it shows, with plain Win32
//   calls (SetWindowTextA, EnableWindow, BM_SETCHECK, and EM_SETSEL where an
//   edit box keeps its insertion point elsewhere than at the start) on the
//   same controls.
// The passes come in blocks of four, program, bare, bare, program, so that
// each kind runs first as often as the other, and each pass starts from the
// state that the pass before it left, the input box brought there by the
// inverse keystroke on both sides, never by setting its text. "program" is
// an event of the program's pass less the input of the bare pass that made
// the same input from the same state: what the program spends beyond the
// control's own cost. "bare" is what the bare updates cost.
//
// Rows are visited in rounds, one after the other, and every figure is the
// median over all rounds.
//
// Output: the table, then one line per measured row,
//   row<TAB><event><TAB><program median, us><TAB><bare median, us>
// and last "events worst R": the largest program / bare over the rows.
//
// Usage: event_bench.exe [events per row]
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
    LRESULT checked = 0;                 // buttons only
    DWORD selStart = 0, selEnd = 0;      // edit boxes only: the insertion point or selection
    bool sameSelection(const Shown& o) const { return selStart == o.selStart && selEnd == o.selEnd; }
    bool operator==(const Shown& o) const
    {
        return text == o.text && enabled == o.enabled && checked == o.checked && sameSelection(o);
    }
    bool operator!=(const Shown& o) const { return !(*this == o); }
};

std::vector<HWND> g_windows;  // [0] the dialog, then its controls
std::vector<bool> g_isButton, g_isEdit;

void collectWindows(HWND dlg)
{
    g_windows.assign(1, dlg);
    for (HWND c = GetWindow(dlg, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
        g_windows.push_back(c);
    g_isButton.assign(g_windows.size(), false);
    g_isEdit.assign(g_windows.size(), false);
    for (size_t i = 1; i < g_windows.size(); ++i) {
        char cls[32] = "";
        GetClassNameA(g_windows[i], cls, sizeof cls);
        g_isButton[i] = lstrcmpiA(cls, "Button") == 0;
        g_isEdit[i] = lstrcmpiA(cls, "Edit") == 0;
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
        if (g_isEdit[i])
            SendMessageA(g_windows[i], EM_GETSEL, reinterpret_cast<WPARAM>(&s[i].selStart),
                         reinterpret_cast<LPARAM>(&s[i].selEnd));
    }
    return s;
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

// One window of the dialog, from what it shows to what the program shows.
struct Change {
    size_t index;
    Shown from, to;
};

// What differs between two states of the dialog.
std::vector<Change> differences(const std::vector<Shown>& from, const std::vector<Shown>& to)
{
    std::vector<Change> changes;
    for (size_t k = 0; k < to.size(); ++k)
        if (from[k] != to[k])
            changes.push_back({k, from[k], to[k]});
    return changes;
}

// The bare updates: texts and states, as a plain program sets them. A new
// text puts an edit box's insertion point at the start, so a point kept
// elsewhere takes one more message.
void apply(const std::vector<Change>& changes)
{
    const Shown atStart;
    for (const Change& c : changes) {
        HWND h = g_windows[c.index];
        const bool newText = c.from.text != c.to.text;
        if (newText)
            SetWindowTextA(h, c.to.text.c_str());
        if (g_isEdit[c.index] && !c.to.sameSelection(newText ? atStart : c.from))
            SendMessageA(h, EM_SETSEL, c.to.selStart, static_cast<LPARAM>(c.to.selEnd));
        if (c.from.enabled != c.to.enabled)
            EnableWindow(h, c.to.enabled);
        if (c.from.checked != c.to.checked)
            SendMessageA(h, BM_SETCHECK, static_cast<WPARAM>(c.to.checked), 0);
    }
}

// ---- Message boxes: an event that opens one would wait in it for ever.
// A watcher thread closes every box of this process and says so; the row
// that raised it is not measured any further.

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
    size_t updates = 0;  // windows the bare updates set, summed over the events
    bool failed = false;
    std::string why;
};

// An event and its inverse: input 0 and input 1, each made by send() after
// an untimed prepare() (a selection, ...); target is the window that takes
// input 0, other the one that takes input 1 where it is another.
struct Event {
    HWND target;
    HWND other;
    void (*prepare)(const Event& ev, int which);
    void (*send)(const Event& ev, int which);
};

void noPrepare(const Event&, int) {}

bool fail(Row& row, const std::string& why)
{
    row.failed = true;
    row.why = why;
    for (char& c : row.why)
        if (c == '\n' || c == '\r')
            c = ' ';
    return false;
}

// The program's pass: the input, the handler and its window writes.
bool programPass(Row& row, const Event& ev, int which, double& us)
{
    pump();
    ev.prepare(ev, which);
    const LONG boxes = g_boxes;
    const LONGLONG t0 = ticks();
    ev.send(ev, which);
    us = usSince(t0);
    pump();
    if (!IsWindow(g_dialog))
        return fail(row, "closed the dialog");
    if (g_boxes != boxes)
        return fail(row, std::string("opened a message box: \"") + g_boxText + "\"");
    return true;
}

// The bare pass: the same input with the program's notifications held back,
// then the updates.
void barePass(const Event& ev, int which, const std::vector<Change>& changes, double& inputUs, double& bareUs)
{
    QuietDialog quiet(g_dialog);
    pump();
    ev.prepare(ev, which);
    const LONGLONG t1 = ticks();
    ev.send(ev, which);
    inputUs = usSince(t1);
    pump();
    const LONGLONG t2 = ticks();
    apply(changes);
    bareUs = usSince(t2);
    pump();
}

// What one row knows of its event: the state after each input, and what
// the bare pass must set after each input.
struct Learned {
    std::vector<Shown> after[2];
    std::vector<Change> changes[2];
};

// Two program passes to settle, two more that must come back to where they
// started, then each input once with the program held back, to see what the
// program changes beyond the input itself.
bool learn(Row& row, const Event& ev, Learned& l)
{
    double us = 0;
    for (int which : {0, 1})
        if (!programPass(row, ev, which, us))
            return false;
    const std::vector<Shown> start = snapshot();
    for (int which : {0, 1}) {
        if (!programPass(row, ev, which, us))
            return false;
        l.after[which] = snapshot();
    }
    if (l.after[1] != start)
        return fail(row, "does not come back to where it started");
    if (l.after[0] == start)
        return fail(row, "changed nothing on screen");
    for (int which : {0, 1}) {
        QuietDialog quiet(g_dialog);
        pump();
        ev.prepare(ev, which);
        ev.send(ev, which);
        pump();
        l.changes[which] = differences(snapshot(), l.after[which]);
        apply(l.changes[which]);
        pump();
        if (snapshot() != l.after[which])
            return fail(row, "could not be replayed: the input and the updates did not give what it showed");
    }
    return true;
}
// A block of four passes, program, bare, bare, program: input 0 measured
// with the program first, input 1 with the bare pass first.
bool block(Row& row, const Event& ev, const Learned& l, bool measured)
{
    double event0 = 0, event1 = 0, input0 = 0, input1 = 0, bare0 = 0, bare1 = 0;
    auto landed = [&](int which) {
        return snapshot() == l.after[which] || fail(row, "gave other windows than before");
    };
    if (!programPass(row, ev, 0, event0) || !landed(0))
        return false;
    barePass(ev, 1, l.changes[1], input1, bare1);
    if (!landed(1))
        return false;
    barePass(ev, 0, l.changes[0], input0, bare0);
    if (!landed(0))
        return false;
    if (!programPass(row, ev, 1, event1) || !landed(1))
        return false;
    if (measured) {
        row.event.insert(row.event.end(), {event0, event1});
        row.input.insert(row.input.end(), {input0, input1});
        row.program.insert(row.program.end(), {event0 - input0, event1 - input1});
        row.bare.insert(row.bare.end(), {bare0, bare1});
        row.updates += l.changes[0].size() + l.changes[1].size();
    }
    return true;
}

// One visit of a row: set up, learn, warm up, then the measured blocks.
void visit(Row& row, void (*setUp)(), const Event& ev, int warmup, int blocks)
{
    setUp();
    Learned l;
    if (!learn(row, ev, l))
        return;
    for (int i = 0; i < warmup + blocks && !g_quit; ++i)
        if (!block(row, ev, l, i >= warmup))
            return;
}

// ---- The inputs.

HWND item(int id) { return GetDlgItem(g_dialog, id); }

void click(HWND button) { SendMessageA(button, BM_CLICK, 0, 0); }

// A button and the one that undoes it (or the same one, for the flip).
void clickInTurn(const Event& ev, int which) { click(which ? ev.other : ev.target); }

// Value box: "-" typed in front of "7", then Backspace, so that every other
// keystroke flips every bit of the active width and the text stays valid.
void prepareSign(const Event& ev, int which)
{
    SendMessageA(ev.target, EM_SETSEL, static_cast<WPARAM>(which), which);
}
void typeSign(const Event& ev, int which) { SendMessageA(ev.target, WM_CHAR, which ? VK_BACK : '-', 1); }

// Bit field: the first (most significant) digit overtyped, 1 then 0.
void prepareFirstDigit(const Event& ev, int) { SendMessageA(ev.target, EM_SETSEL, 0, 1); }
void typeFirstDigit(const Event& ev, int which) { SendMessageA(ev.target, WM_CHAR, which ? '0' : '1', 1); }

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

void setUpValue1() { setUpWidth(IDC_KIND1); setUpValueSeven(); }
void setUpBits1() { setUpWidth(IDC_KIND1); setUpBitField(IDC_BITS_7_0); }
void setUpWidth1() { setUpWidth(IDC_KIND1); }
void setUpValue8() { setUpWidth(IDC_KIND8); setUpValueSeven(); }
void setUpBits8() { setUpWidth(IDC_KIND8); setUpBitField(IDC_BITS_63_32); }
void setUpWidth8() { setUpWidth(IDC_KIND8); }
void noSetUp() {}

struct RowSpec {
    const char* name;
    void (*setUp)();
    Event ev;
};

const char* const ROW_FORMAT = "%-40s %5s %8s %8s %8s %8s %8s %8s %4s %6s %6s\n";

double ratio(double a, double bare) { return bare > 0 ? a / bare : 0.0; }

void printRow(const Row& r)
{
    if (r.failed) {
        std::printf("%-40s  not measured: the event %s\n", r.name.c_str(), r.why.c_str());
        return;
    }
    const Stats e = statsOf(r.event), in = statsOf(r.input), p = statsOf(r.program), b = statsOf(r.bare);
    const double wins = static_cast<double>(r.updates) / static_cast<double>(r.event.size());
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
    // Two events of the program per block; the blocks spread over the rounds.
    const int blocksInAll = (reps + 1) / 2;
    const int rounds = std::min(5, blocksInAll);
    const int blocksPerVisit = (blocksInAll + rounds - 1) / rounds;
    const int warmup = 2;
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
    std::printf("event:   the input message until it returns, in the program's pass: the control, the layer,\n"
                "         the handler and its window writes (a keystroke is WM_CHAR, a click BM_CLICK)\n");
    std::printf("input:   the same input from the same state in the bare pass, the program's notifications\n"
                "         held back: what the control costs by itself\n");
    std::printf("program: event - input, per event\n");
    std::printf("bare:    the windows the program changed, set to the same texts and states with\n"
                "         SetWindowTextA, EnableWindow, BM_SETCHECK and EM_SETSEL; wins: how many windows that\n"
                "         is per event\n");
    std::printf("passes in blocks of program, bare, bare, program, each from the state the one before left;\n"
                "%d rounds over the rows, %d blocks per row and round after %d unmeasured; times in\n"
                "microseconds, medians over all rounds; messages pumped between passes\n\n",
                rounds, blocksPerVisit, warmup);

    const RowSpec specs[] = {
        {"value box, 1 byte: '-' / Backspace", setUpValue1, {item(IDC_VALUE), item(IDC_VALUE), prepareSign, typeSign}},
        {"bit field, 1 byte: top digit 1 / 0", setUpBits1,
         {item(IDC_BITS_7_0), item(IDC_BITS_7_0), prepareFirstDigit, typeFirstDigit}},
        {"fill, 1 byte: 1's / 0's", setUpWidth1, {item(IDC_FILL1), item(IDC_FILL0), noPrepare, clickInTurn}},
        {"flip, 1 byte: 0 <-> 1", setUpWidth1, {item(IDC_FLIP), item(IDC_FLIP), noPrepare, clickInTurn}},
        {"value box, 8 bytes: '-' / Backspace", setUpValue8, {item(IDC_VALUE), item(IDC_VALUE), prepareSign, typeSign}},
        {"bit field, 8 bytes: top digit 1 / 0", setUpBits8,
         {item(IDC_BITS_63_32), item(IDC_BITS_63_32), prepareFirstDigit, typeFirstDigit}},
        {"fill, 8 bytes: 1's / 0's", setUpWidth8, {item(IDC_FILL1), item(IDC_FILL0), noPrepare, clickInTurn}},
        {"flip, 8 bytes: 0 <-> 1", setUpWidth8, {item(IDC_FLIP), item(IDC_FLIP), noPrepare, clickInTurn}},
        {"width: 8 / 1", noSetUp, {item(IDC_KIND8), item(IDC_KIND1), noPrepare, clickInTurn}},
        {"language: English / Romanian", noSetUp, {item(IDC_FLAG_EN), item(IDC_FLAG_RO), noPrepare, clickInTurn}},
    };
    std::vector<Row> rows;
    for (const RowSpec& spec : specs) {
        rows.emplace_back();
        rows.back().name = spec.name;
    }
    for (int round = 0; round < rounds; ++round)
        for (size_t k = 0; k < rows.size(); ++k)
            if (!rows[k].failed && !g_quit && IsWindow(g_dialog))
                visit(rows[k], specs[k].setUp, specs[k].ev, warmup, blocksPerVisit);

    std::printf(ROW_FORMAT, "", "", "event", "event", "input", "program", "bare", "bare", "", "event/", "progr/");
    std::printf(ROW_FORMAT, "event", "reps", "median", "mean", "median", "median", "median", "mean", "wins", "bare",
                "bare");
    for (const Row& r : rows)
        printRow(r);
    std::printf("\nratios of medians: event / bare, program / bare\n\n");

    double worst = 0;
    for (const Row& r : rows) {
        if (r.failed || r.program.empty())
            continue;
        const double p = median(r.program), b = median(r.bare);
        std::printf("row\t%s\t%.1f\t%.1f\n", r.name.c_str(), p, b);
        worst = std::max(worst, ratio(p, b));
    }
    std::printf("events worst %.2f\n", worst);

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
