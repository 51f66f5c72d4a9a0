// The window side of the dialog layer: exchanging stored state with the
// control windows, keeping track of what each of them shows, creating and
// destroying the dialog window, and turning the controls' notifications into
// handler calls.
#include "DlgRecord.h"

#include <commctrl.h>

#include <algorithm>

namespace {

DlgState* g_creating = nullptr;  // the record whose window is being created
HWND g_active = nullptr;         // the layer's dialog that is the active window

// Marks the dialog as handling one of its messages; nests.
class MessageMark {
public:
    explicit MessageMark(DlgState& st) : st_(st), prev_(st.inMessage) { st.inMessage = true; }
    ~MessageMark() { st_.inMessage = prev_; }
    MessageMark(const MessageMark&) = delete;
    MessageMark& operator=(const MessageMark&) = delete;

private:
    DlgState& st_;
    bool prev_;
};

// While alive, every notification of the dialog's controls is the layer's own.
class QuietWrite {
public:
    explicit QuietWrite(DlgState& st) : st_(st) { ++st.writing; }
    ~QuietWrite() { --st_.writing; }
    QuietWrite(const QuietWrite&) = delete;
    QuietWrite& operator=(const QuietWrite&) = delete;

private:
    DlgState& st_;
};

// The whole text, however long, as a rule in one message: the buffer is kept
// from call to call and grows only for a longer text.
std::string windowText(HWND h)
{
    static std::vector<char> buf(256);
    for (;;) {
        const int got = GetWindowTextA(h, buf.data(), static_cast<int>(buf.size()));
        if (got < static_cast<int>(buf.size()) - 1)
            return std::string(buf.data(), static_cast<size_t>(std::max(got, 0)));
        buf.resize(std::max(buf.size() * 2, static_cast<size_t>(GetWindowTextLengthA(h)) + 2));
    }
}

// Whether the window, once given this text, shows exactly it. Characters
// beyond ASCII pass through a code page, an edit box may change their case,
// a label of a picture style keeps no text, and a very long text may meet a
// limit: in all these cases the layer asks the window again.
bool showsAsWritten(const Control* c, const std::string& text)
{
    if (text.size() >= 30000)
        return false;
    for (char ch : text)
        if (ch <= 0)
            return false;
    if (!c)
        return true;
    switch (c->kind) {
    case ControlKind::Edit:
        return !(c->style & (ES_UPPERCASE | ES_LOWERCASE | ES_OEMCONVERT));
    case ControlKind::Label:
        switch (c->style & SS_TYPEMASK) {
        case SS_LEFT:
        case SS_CENTER:
        case SS_RIGHT:
        case SS_SIMPLE:
        case SS_LEFTNOWORDWRAP:
            return true;
        default:
            return false;
        }
    case ControlKind::Other:
        return false;
    default:
        return true;
    }
}

// The caret's blink timer: it redraws, and changes nothing.
constexpr UINT WM_CARET_BLINK = 0x0118;

// The parts of what a control shows that a message may change. Input changes
// an edit box's text and selection, or a button's check, never a caption;
// a message not known here may change any part.
unsigned partsInDoubt(const Control& c, UINT msg)
{
    switch (msg) {
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH:
    case EM_GETSEL:
    case BM_GETCHECK:
    case BM_GETSTATE:
    case BM_GETIMAGE:
    case WM_GETDLGCODE:
    case WM_GETFONT:
    case WM_GETOBJECT:
    case WM_PAINT:
    case WM_NCPAINT:
    case WM_ERASEBKGND:
    case WM_PRINTCLIENT:
    case WM_NCHITTEST:
    case WM_SETCURSOR:
    case WM_CARET_BLINK:
    case WM_ENABLE:
    case WM_WINDOWPOSCHANGING:
    case WM_WINDOWPOSCHANGED:
    case WM_MOVE:
    case WM_SIZE:
    case WM_NCCALCSIZE:
    case WM_SHOWWINDOW:
    case WM_QUERYUISTATE:
    case WM_UPDATEUISTATE:
        return 0;
    case WM_SETTEXT:
        return SHOWN_TEXT | SHOWN_SELECTION;
    case EM_SETSEL:
        return SHOWN_SELECTION;
    case BM_SETCHECK:
        return SHOWN_CHECK;
    default:
        break;
    }
    const bool input = (msg >= WM_KEYFIRST && msg <= WM_KEYLAST) || (msg >= WM_MOUSEFIRST && msg <= WM_MOUSELAST) ||
                       msg == WM_SETFOCUS || msg == WM_KILLFOCUS || msg == WM_CAPTURECHANGED || msg == WM_TIMER ||
                       msg == WM_CUT || msg == WM_PASTE || msg == WM_CLEAR || msg == WM_UNDO || msg == EM_UNDO ||
                       msg == EM_REPLACESEL || msg == BM_CLICK || msg == BM_SETSTATE;
    if (input)
        return c.kind == ControlKind::Edit ? SHOWN_TEXT | SHOWN_SELECTION : SHOWN_CHECK;
    return SHOWN_TEXT | SHOWN_SELECTION | SHOWN_CHECK;
}

Control* watchedControl(HWND h) { return reinterpret_cast<Control*>(GetWindowLongPtrW(h, GWLP_USERDATA)); }

void unwatchControl(Control& c);

// Every message to a control passes here first: whatever it may change is
// no longer known, also when it comes from a message box's loop, from the
// platform (an automatic radio button unchecking the others) or from code
// outside the layer.
LRESULT CALLBACK watchProc(HWND h, UINT msg, WPARAM wp, LPARAM lp)
{
    Control* c = watchedControl(h);
    if (!c)
        return DefWindowProcW(h, msg, wp, lp);
    const WNDPROC proc = c->windowProc;
    const unsigned doubt = partsInDoubt(*c, msg);
    c->known &= ~doubt;
    if (msg == WM_NCDESTROY)
        unwatchControl(*c);
    const LRESULT r = CallWindowProcW(proc, h, msg, wp, lp);
    // Again: a handler run inside the message may have read the window
    // before the message had made all its changes.
    if (doubt)
        if (Control* again = watchedControl(h))
            again->known &= ~doubt;
    return r;
}

void watchControl(Control& c)
{
    c.known = 0;
    c.windowProc = nullptr;
    if (!c.hwnd)
        return;
    const auto proc = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(c.hwnd, GWLP_WNDPROC));
    if (proc == watchProc)
        return;  // a window that two controls share is never known, always read
    SetWindowLongPtrW(c.hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&c));
    c.windowProc = proc;
    SetWindowLongPtrW(c.hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(watchProc));
}

void unwatchControl(Control& c)
{
    if (c.hwnd && c.windowProc) {
        SetWindowLongPtrW(c.hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(c.windowProc));
        SetWindowLongPtrW(c.hwnd, GWLP_USERDATA, 0);
    }
    c.windowProc = nullptr;
    c.known = 0;
}

void noteKnown(Control& c, unsigned part)
{
    if (c.windowProc)
        c.known |= part;
}

// Asks the window for the parts that the layer does not know.
void learn(Control& c, unsigned parts)
{
    const unsigned missing = parts & ~c.known;
    if (missing & SHOWN_TEXT)
        c.shownText = windowText(c.hwnd);
    if (missing & SHOWN_SELECTION)  // the pointer form is not cut at 65535
        SendMessageA(c.hwnd, EM_GETSEL, reinterpret_cast<WPARAM>(&c.shownSelStart),
                     reinterpret_cast<LPARAM>(&c.shownSelEnd));
    if (missing & SHOWN_CHECK)
        c.shownChecked = SendMessageA(c.hwnd, BM_GETCHECK, 0, 0) == BST_CHECKED;
    noteKnown(c, missing);
}

unsigned partsOf(const Control& c)
{
    switch (c.kind) {
    case ControlKind::Edit:
        return SHOWN_TEXT | SHOWN_SELECTION;
    case ControlKind::RadioButton:
        return SHOWN_TEXT | SHOWN_CHECK;
    default:
        return SHOWN_TEXT;
    }
}

void putWindowText(Control& c)
{
    learn(c, SHOWN_TEXT);
    if (c.shownText == c.text)
        return;
    SetWindowTextA(c.hwnd, c.text.c_str());
    c.shownText = c.text;
    if (showsAsWritten(&c, c.text))
        noteKnown(c, SHOWN_TEXT);
}

void putEnabled(HWND h, bool enabled)
{
    if ((IsWindowEnabled(h) != FALSE) != enabled)
        EnableWindow(h, enabled);
}

// The insertion point with no selection.
void putCaret(Control& c)
{
    learn(c, SHOWN_SELECTION);
    const auto at = static_cast<DWORD>(c.caret);
    if (c.shownSelStart == at && c.shownSelEnd == at)
        return;
    SendMessageA(c.hwnd, EM_SETSEL, at, static_cast<LPARAM>(at));
    c.shownSelStart = c.shownSelEnd = at;
    noteKnown(c, SHOWN_SELECTION);
}

// BM_SETCHECK also gives a radio button the tab stop of its state, so it is
// sent whenever either differs.
void putChecked(Control& c)
{
    learn(c, SHOWN_CHECK);
    const bool tabStop = (GetWindowLongA(c.hwnd, GWL_STYLE) & WS_TABSTOP) != 0;
    if (c.shownChecked == c.checked && tabStop == c.checked)
        return;
    SendMessageA(c.hwnd, BM_SETCHECK, c.checked ? BST_CHECKED : BST_UNCHECKED, 0);
    c.shownChecked = c.checked;
    noteKnown(c, SHOWN_CHECK);
}

Control* controlOfWindow(DlgState& st, HWND h)
{
    for (Control& c : st.controls)
        if (h && c.hwnd == h)
            return &c;
    return nullptr;
}

// The one push button with this identifier, if exactly one control has it.
Control* uniquePushButton(DlgState& st, int id)
{
    Control* c = findControl(st, id);
    return c && c->kind == ControlKind::PushButton ? c : nullptr;
}

void callDialogHandler(DlgState& st, int event)
{
    if (!st.dialogHandler)
        return;
    MessageMark mark(st);
    int id = st.templateId;
    st.dialogHandler(st.owner, id, event);
}

// Every control handler's return writes what is pending, including changes
// made by a handler further out that is still waiting (in a message box).
void runControlHandler(DlgState& st, DLG_HANDLER handler, int controlId, int event)
{
    {
        MessageMark mark(st);
        int id = controlId;
        handler(st.owner, id, event);
    }
    writePending(st, false);
}

void closeDialog(DlgState& st, int result)
{
    st.result = result;
    if (st.hwnd)
        DestroyWindow(st.hwnd);
}

void clickPushButton(DlgState& st, Control& c)
{
    refreshControl(st, c);
    if (!c.enabled)
        return;
    if (c.onClick)
        runControlHandler(st, c.onClick, c.id, DLG_EVENT_CLICK);
    else
        closeDialog(st, c.id);
}

// Esc, the close box, Close and Alt+F4 all arrive as the command IDCANCEL.
void cancelCommand(DlgState& st)
{
    if (Control* c = uniquePushButton(st, IDCANCEL))
        clickPushButton(st, *c);
    else
        closeDialog(st, IDCANCEL);
}

void notifyEdit(DlgState& st, Control& c, WORD code)
{
    if (code == EN_CHANGE && c.onChange)
        runControlHandler(st, c.onChange, c.id, DLG_EVENT_CHANGE);
    else if (code == EN_SETFOCUS && c.onFocus)
        runControlHandler(st, c.onFocus, c.id, DLG_EVENT_FOCUS_GAINED);
}

INT_PTR onCommand(DlgState& st, WPARAM wp, LPARAM lp)
{
    if (st.writing || !st.hwnd)
        return TRUE;
    const WORD code = HIWORD(wp);
    Control* c = controlOfWindow(st, reinterpret_cast<HWND>(lp));
    if (!c) {
        if (LOWORD(wp) == IDCANCEL)
            cancelCommand(st);
        return TRUE;
    }
    switch (c->kind) {
    case ControlKind::Edit:
        notifyEdit(st, *c, code);
        break;
    case ControlKind::PushButton:
        if (code == BN_CLICKED)
            clickPushButton(st, *c);
        break;
    case ControlKind::RadioButton:
        if (code == BN_CLICKED && c->onClick)
            runControlHandler(st, c->onClick, c->id, DLG_EVENT_CLICK);
        break;
    default:
        break;
    }
    return TRUE;
}

INT_PTR onClose(DlgState& st)
{
    if (!st.writing && st.hwnd)
        cancelCommand(st);
    return TRUE;
}

void onActivate(HWND hwnd, WPARAM wp)
{
    if (LOWORD(wp) != WA_INACTIVE)
        g_active = hwnd;
    else if (g_active == hwnd)
        g_active = nullptr;
}

// The windows still exist here: keep what they show, then let the handler
// see the dialog one last time.
void onDestroy(DlgState& st, HWND hwnd)
{
    for (Control& c : st.controls)
        refreshControl(st, c);
    callDialogHandler(st, DLG_EVENT_DESTROY);
    st.hwnd = nullptr;
    for (Control& c : st.controls) {
        unwatchControl(c);
        c.hwnd = nullptr;
    }
    if (g_active == hwnd)
        g_active = nullptr;
}

DlgState* stateOf(HWND hwnd)
{
    auto* st = reinterpret_cast<DlgState*>(GetWindowLongPtrA(hwnd, DWLP_USER));
    if (!st && g_creating) {
        st = g_creating;
        SetWindowLongPtrA(hwnd, DWLP_USER, reinterpret_cast<LONG_PTR>(st));
    }
    return st;
}

INT_PTR CALLBACK dialogProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
    DlgState* st = stateOf(hwnd);
    if (!st)
        return FALSE;
    MessageMark mark(*st);
    switch (msg) {
    case WM_COMMAND:
        return onCommand(*st, wp, lp);
    case WM_CLOSE:
        return onClose(*st);
    case WM_SETTEXT:
        st->titleKnown = false;  // the layer's own write notes the title afterwards
        return FALSE;
    case WM_ACTIVATE:
        onActivate(hwnd, wp);
        return FALSE;  // the dialog manager keeps and restores the focus
    case WM_DESTROY:
        if (st->hwnd)  // else its creation failed: it never was the record's
            onDestroy(*st, hwnd);
        return FALSE;
    case WM_NCDESTROY:
        SetWindowLongPtrA(hwnd, DWLP_USER, 0);
        return FALSE;
    default:
        return FALSE;  // WM_INITDIALOG included: the layer sets the focus itself
    }
}

void initCommonControls()
{
    static bool done = false;
    if (done)
        return;
    INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&icc);
    done = true;
}

// The dialog manager creates the controls in template order; take each
// one's window from that order, by identifier where the order does not fit.
void attachControlWindows(DlgState& st)
{
    HWND child = GetWindow(st.hwnd, GW_CHILD);
    for (Control& c : st.controls) {
        if (child && GetDlgCtrlID(child) == c.id) {
            c.hwnd = child;
            child = GetWindow(child, GW_HWNDNEXT);
        } else {
            c.hwnd = GetDlgItem(st.hwnd, c.id);
        }
        watchControl(c);
    }
}

void focusFirstTabStop(DlgState& st)
{
    for (Control& c : st.controls) {
        const DWORD style = c.hwnd ? static_cast<DWORD>(GetWindowLongA(c.hwnd, GWL_STYLE)) : 0;
        if ((style & WS_TABSTOP) && (style & WS_VISIBLE) && !(style & WS_DISABLED)) {
            SendMessageA(st.hwnd, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(c.hwnd), TRUE);
            return;
        }
    }
}

bool activatingShow(int showCmd)
{
    return showCmd != SW_HIDE && showCmd != SW_SHOWNOACTIVATE && showCmd != SW_MINIMIZE &&
           showCmd != SW_SHOWMINNOACTIVE && showCmd != SW_SHOWNA;
}

}  // namespace

// Only what the layer does not know is asked of the window.
void refreshControl(DlgState& st, Control& c)
{
    if (!st.hwnd || !c.hwnd || c.pending)
        return;
    learn(c, partsOf(c));
    c.text = c.shownText;
    c.enabled = IsWindowEnabled(c.hwnd) != FALSE;
    if (c.kind == ControlKind::Edit)
        c.caret = std::min(static_cast<int>(c.shownSelEnd), static_cast<int>(c.text.size()));
    else if (c.kind == ControlKind::RadioButton)
        c.checked = c.shownChecked;
}

// Only what differs from what the window shows is written.
void writeControl(DlgState& st, Control& c)
{
    c.pending = false;
    if (!st.hwnd || !c.hwnd)
        return;
    QuietWrite quiet(st);
    putWindowText(c);
    putEnabled(c.hwnd, c.enabled);
    if (c.kind == ControlKind::Edit) {
        c.caret = std::min(c.caret, static_cast<int>(c.text.size()));
        putCaret(c);
    } else if (c.kind == ControlKind::RadioButton) {
        putChecked(c);
    }
}

void writeTitle(DlgState& st)
{
    if (!st.hwnd)
        return;
    if (!st.titleKnown)
        st.shownTitle = windowText(st.hwnd);
    if (st.shownTitle != st.title) {
        SetWindowTextA(st.hwnd, st.title.c_str());
        st.shownTitle = st.title;
    }
    st.titleKnown = showsAsWritten(nullptr, st.title);
}

void writePending(DlgState& st, bool all)
{
    if (!st.hwnd)
        return;
    for (Control& c : st.controls)
        if (all || c.pending)
            writeControl(st, c);
}

bool createDialogWindow(DlgState& st, int showCmd, HWND parent)
{
    initCommonControls();
    const std::vector<BYTE> hidden = st.tpl.hiddenCopy();
    HWND h;
    {
        QuietWrite quiet(st);
        g_creating = &st;
        h = CreateDialogIndirectParamA(GetModuleHandleA(nullptr),
                                       reinterpret_cast<LPCDLGTEMPLATEA>(hidden.data()), parent,
                                       dialogProc, 0);
        g_creating = nullptr;
    }
    if (!h)
        return false;
    st.hwnd = h;
    st.result = 0;
    attachControlWindows(st);
    st.titleKnown = false;
    writeTitle(st);
    writePending(st, true);
    callDialogHandler(st, DLG_EVENT_INIT);
    if (!st.hwnd)
        return true;  // the handler closed it again
    writePending(st, false);
    focusFirstTabStop(st);
    ShowWindow(h, showCmd);
    if ((st.tpl.style & DS_SETFOREGROUND) && activatingShow(showCmd))
        SetForegroundWindow(h);
    return true;
}

void destroyDialogWindow(DlgState& st, bool runSequence)
{
    HWND h = st.hwnd;
    if (!h)
        return;
    if (!runSequence) {
        SetWindowLongPtrA(h, DWLP_USER, 0);
        st.hwnd = nullptr;
        for (Control& c : st.controls) {
            unwatchControl(c);
            c.hwnd = nullptr;
        }
        if (g_active == h)
            g_active = nullptr;
    }
    DestroyWindow(h);
}

bool filterDialogMessage(MSG& msg)
{
    if (!g_active || !IsWindow(g_active))
        return false;
    return IsDialogMessageA(g_active, &msg) != FALSE;
}
