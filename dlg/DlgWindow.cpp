// The window side of the dialog layer: exchanging stored state with the
// control windows, creating and destroying the dialog window, and turning
// the controls' notifications into handler calls.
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

// The whole text, however long: the length a window reports is an upper
// bound, and the buffer grows if the text turns out longer.
std::string windowText(HWND h)
{
    std::string s(static_cast<size_t>(GetWindowTextLengthA(h)) + 2, '\0');
    for (;;) {
        int got = GetWindowTextA(h, &s[0], static_cast<int>(s.size()));
        if (got < static_cast<int>(s.size()) - 1) {
            s.resize(static_cast<size_t>(std::max(got, 0)));
            return s;
        }
        s.resize(s.size() * 2);
    }
}

void putWindowText(HWND h, const std::string& text)
{
    if (windowText(h) != text)
        SetWindowTextA(h, text.c_str());
}

void putEnabled(HWND h, bool enabled)
{
    if ((IsWindowEnabled(h) != FALSE) != enabled)
        EnableWindow(h, enabled);
}

int selectionEnd(HWND edit)
{
    DWORD start = 0, end = 0;  // the pointer form is not cut at 65535
    SendMessageA(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    return static_cast<int>(end);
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
    for (Control& c : st.controls)
        c.hwnd = nullptr;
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
    case WM_ACTIVATE:
        onActivate(hwnd, wp);
        return FALSE;  // the dialog manager keeps and restores the focus
    case WM_DESTROY:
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

void refreshControl(DlgState& st, Control& c)
{
    if (!st.hwnd || !c.hwnd || c.pending)
        return;
    c.text = windowText(c.hwnd);
    c.enabled = IsWindowEnabled(c.hwnd) != FALSE;
    if (c.kind == ControlKind::Edit)
        c.caret = std::min(selectionEnd(c.hwnd), static_cast<int>(c.text.size()));
    else if (c.kind == ControlKind::RadioButton)
        c.checked = SendMessageA(c.hwnd, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void writeControl(DlgState& st, Control& c)
{
    c.pending = false;
    if (!st.hwnd || !c.hwnd)
        return;
    QuietWrite quiet(st);
    putWindowText(c.hwnd, c.text);
    putEnabled(c.hwnd, c.enabled);
    if (c.kind == ControlKind::Edit) {
        c.caret = std::min(c.caret, static_cast<int>(c.text.size()));
        SendMessageA(c.hwnd, EM_SETSEL, static_cast<WPARAM>(c.caret), c.caret);
    } else if (c.kind == ControlKind::RadioButton) {
        SendMessageA(c.hwnd, BM_SETCHECK, c.checked ? BST_CHECKED : BST_UNCHECKED, 0);
    }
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
    SetWindowTextA(h, st.title.c_str());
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
        for (Control& c : st.controls)
            c.hwnd = nullptr;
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
