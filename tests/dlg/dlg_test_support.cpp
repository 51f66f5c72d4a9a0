/*
 * Drives the dialog with keyboard input and messages and records which handlers run. A control
 * registered with recordingHandler() adds to the shared list calls and then runs action, which a
 * test sets to make the handler do more. The keyboard helpers run pump() themselves, so the
 * effects have arrived when they return. SetUp() resets the shared state and loads the record,
 * show() opens the window, and TearDown() destroys it before releasing the record.
 */
#include "dlg_test_support.h"

#include <vector>

namespace dt {

std::vector<Call> calls;
std::function<void(DIALOG&, int, int)> action;

void PrintTo(const Call& c, std::ostream* os) { *os << "{id " << c.id << ", event " << c.event << "}"; }

void recordingHandler(DIALOG& dlg, int& id, int& event)
{
    // Recorded before action runs, so a handler nested inside action is listed after the outer
    // one.
    calls.push_back({id, event});
    if (action)
        action(dlg, id, event);
}

int callCount(int id, int event)
{
    int n = 0;
    for (const Call& c : calls)
        n += c.id == id && c.event == event;
    return n;
}

void pump(DWORD quietMs)
{
    for (;;) {
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            // Dropped, so that a quit request neither ends the pump nor remains queued for a later
            // test.
            if (msg.message == WM_QUIT)
                continue;
            if (DLGFILTERMESSAGE(msg))
                continue;
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        // With no handles to wait for, this ends on new input or after quietMs of silence. The
        // wait starts afresh after each batch, so quietMs does not limit the total time.
        if (MsgWaitForMultipleObjects(0, nullptr, FALSE, quietMs, QS_ALLINPUT) == WAIT_TIMEOUT)
            return;
    }
}

std::string windowText(HWND h)
{
    // Room for the terminator and one spare: "abc" gets 5 characters, and the count returned by
    // GetWindowTextA cuts it to 3.
    std::string s(static_cast<size_t>(GetWindowTextLengthA(h)) + 2, '\0');
    s.resize(static_cast<size_t>(GetWindowTextA(h, &s[0], static_cast<int>(s.size()))));
    return s;
}

HWND item(DIALOG& dlg, int id) { return GetDlgItem(dlg.window(), id); }

std::string shown(DIALOG& dlg, int id) { return windowText(item(dlg, id)); }

bool shownChecked(DIALOG& dlg, int id)
{
    return SendMessageA(item(dlg, id), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

bool stored(DIALOG& dlg, int id, int prop)
{
    bool v = false;
    EXPECT_TRUE(DLGREADLOGICAL(dlg, id, v, prop)) << "id " << id;
    return v;
}

std::string read(DIALOG& dlg, int id, int n, int prop)
{
    // Filled with a character that is not a blank, so places the read leaves unwritten show up in
    // comparisons.
    std::string buf(static_cast<size_t>(n), '\x01');
    EXPECT_TRUE(DLGREADTEXT(dlg, id, TextSpan(&buf[0], n), prop)) << "id " << id;
    return buf;
}

int readLength(DIALOG& dlg, int id)
{
    int n = -1;
    EXPECT_TRUE(DLGREADINT(dlg, id, n, DLG_PROP_TEXT_LENGTH)) << "id " << id;
    return n;
}

namespace {

void send(std::vector<INPUT>& in)
{
    SendInput(static_cast<UINT>(in.size()), in.data(), sizeof(INPUT));
    // Emptied so that typeText() can reuse the vector for the next character.
    in.clear();
    pump();
}

INPUT key(WORD vk, bool up)
{
    INPUT i = {};
    i.type = INPUT_KEYBOARD;
    i.ki.wVk = vk;
    i.ki.wScan = static_cast<WORD>(MapVirtualKeyA(vk, MAPVK_VK_TO_VSC));
    i.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    return i;
}

}  // namespace

void typeText(const std::string& text)
{
    std::vector<INPUT> in;
    for (char ch : text) {
        // The low byte is the virtual key, and bit 0 of the high byte says that Shift is needed.
        const SHORT scan = VkKeyScanA(ch);
        const WORD vk = LOBYTE(scan);
        const bool shift = HIBYTE(scan) & 1;
        if (shift)
            in.push_back(key(VK_SHIFT, false));
        in.push_back(key(vk, false));
        in.push_back(key(vk, true));
        if (shift)
            in.push_back(key(VK_SHIFT, true));
        send(in);  // one key at a time, as a user types
    }
}

void pressKey(WORD vk, bool alt)
{
    std::vector<INPUT> in;
    if (alt)
        in.push_back(key(VK_MENU, false));
    in.push_back(key(vk, false));
    in.push_back(key(vk, true));
    if (alt)
        in.push_back(key(VK_MENU, true));
    send(in);
}

void focus(DIALOG& dlg, int id)
{
    // TRUE says that wParam is a window handle, not a direction.
    SendMessageA(dlg.window(), WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(item(dlg, id)), TRUE);
    pump();
}

void DlgTest::SetUp()
{
    calls.clear();
    action = nullptr;
    ASSERT_TRUE(DLGLOAD(IDD_MAIN, dlg));
}

void DlgTest::TearDown()
{
    // Cleared before the window goes: action may refer to locals of the finished test, and
    // destroying the window can still call a handler.
    action = nullptr;
    if (dlg.window())
        DestroyWindow(dlg.window());
    pump(10);
    DLGRELEASE(dlg);
}

void DlgTest::show(int showCmd)
{
    ASSERT_TRUE(DLGMODELESS(dlg, showCmd));
    ASSERT_NE(dlg.window(), nullptr);
    pump();
}

}  // namespace dt
