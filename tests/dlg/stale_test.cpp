// What the layer remembers of its windows never outlives a change that it
// did not make: the user's edits, also while a message box is open, and what
// the platform changes on its own. After such a change a read sees the
// window, and a put of what the layer wrote before reaches the window again.
#include "dlg_test_support.h"

using namespace dt;

namespace {

void click(DIALOG& dlg, int id) { SendMessageA(item(dlg, id), BM_CLICK, 0, 0); }

void paste(HWND edit, const char* text)
{
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    const size_t n = strlen(text) + 1;
    HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE, n);
    memcpy(GlobalLock(mem), text, n);
    GlobalUnlock(mem);
    SetClipboardData(CF_TEXT, mem);
    CloseClipboard();
    PostMessageA(edit, WM_PASTE, 0, 0);
    pump();
}

struct Selection {
    DWORD start, end;
    bool operator==(const Selection& o) const { return start == o.start && end == o.end; }
};

void PrintTo(const Selection& s, std::ostream* os) { *os << "(" << s.start << ", " << s.end << ")"; }

Selection selection(HWND edit)
{
    Selection s = {};
    SendMessageA(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&s.start), reinterpret_cast<LPARAM>(&s.end));
    return s;
}

// A key pressed with Shift held down.
void pressShifted(WORD vk)
{
    INPUT in[4] = {};
    const WORD keys[4] = {VK_SHIFT, vk, vk, VK_SHIFT};
    for (int i = 0; i < 4; ++i) {
        in[i].type = INPUT_KEYBOARD;
        in[i].ki.wVk = keys[i];
        in[i].ki.wScan = static_cast<WORD>(MapVirtualKeyA(keys[i], MAPVK_VK_TO_VSC));
        in[i].ki.dwFlags = i < 2 ? 0 : KEYEVENTF_KEYUP;
    }
    SendInput(4, in, sizeof(INPUT));
    pump();
}

}  // namespace

// A keystroke that reaches the value box through a message box's own loop:
// the waiting handler reads it, and its later put of the former text is
// written although the layer had written that very text before.
TEST_F(DlgTest, EditMadeWhileAMessageBoxIsOpenIsSeen)
{
    DLGSETCALLBACK(dlg, IDC_FILL0, recordingHandler);
    DLGSETCALLBACK(dlg, IDC_FILL1, recordingHandler);
    DLGSETCALLBACK(dlg, IDC_VALUE, recordingHandler);
    show();
    DLGPUTTEXT(dlg, IDC_VALUE, "12");
    ASSERT_EQ(shown(dlg, IDC_VALUE), "12");
    std::string seenInBox, seenAfterBox;
    action = [&](DIALOG& d, int id, int) {
        if (id == IDC_VALUE) {
            seenInBox = read(d, IDC_VALUE, 4);
            return;
        }
        if (id == IDC_FILL1) {
            DLGENDBOXES(d);
            return;
        }
        SendMessageA(item(d, IDC_VALUE), EM_SETSEL, 2, 2);
        PostMessageA(item(d, IDC_VALUE), WM_CHAR, '3', 1);
        PostMessageA(item(d, IDC_FILL1), BM_CLICK, 0, 0);
        MessageBoxA(nullptr, "Invalid Value", "Error", MB_OK | MB_ICONWARNING);
        seenAfterBox = read(d, IDC_VALUE, 4);
        DLGPUTTEXT(d, IDC_VALUE, "12");
    };
    click(dlg, IDC_FILL0);
    EXPECT_EQ(callCount(IDC_VALUE, DLG_EVENT_CHANGE), 1);
    EXPECT_EQ(seenInBox, "123 ");
    EXPECT_EQ(seenAfterBox, "123 ");
    EXPECT_EQ(shown(dlg, IDC_VALUE), "12");
}

// The user's own changes to a text that the layer wrote, each followed by a
// read and by a put of the layer's former text. The insertion point stays
// where the user left it, or goes to the end of a shorter text.
TEST_F(DlgTest, UserChangesToAWrittenTextAreSeen)
{
    struct Row {
        const char* name;
        std::function<void(HWND)> change;
        const char* shows;
        const char* putBack;
        DWORD caret;
    };
    const Row rows[] = {
        {"typing at the end", [](HWND) { pressKey(VK_END); typeText("3"); }, "123", "12", 2},
        {"typing in the middle", [](HWND) { pressKey(VK_HOME); pressKey(VK_RIGHT); typeText("9"); }, "192",
         "12345", 2},
        {"a paste", [](HWND e) { SendMessageA(e, EM_SETSEL, 2, 2); paste(e, "45"); }, "1245", "12", 2},
        {"a paste cut by the length limit",
         [](HWND e) {
             SendMessageA(e, EM_LIMITTEXT, 3, 0);
             SendMessageA(e, EM_SETSEL, 2, 2);
             paste(e, "456");
         },
         "124", "12", 2},
        {"the caret moved with the keyboard", [](HWND) { pressKey(VK_HOME); pressKey(VK_RIGHT); }, "12", "12", 1},
        {"a selection made with the keyboard", [](HWND) { pressKey(VK_HOME); pressShifted(VK_END); }, "12", "12", 2},
    };
    show();
    HWND value = item(dlg, IDC_VALUE);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        SendMessageA(value, EM_LIMITTEXT, 0, 0);
        DLGPUTTEXT(dlg, IDC_VALUE, "12");
        ASSERT_EQ(shown(dlg, IDC_VALUE), "12");
        focus(dlg, IDC_VALUE);
        r.change(value);
        ASSERT_EQ(shown(dlg, IDC_VALUE), r.shows);
        EXPECT_EQ(read(dlg, IDC_VALUE, 6), (std::string(r.shows) + "      ").substr(0, 6));
        EXPECT_EQ(readLength(dlg, IDC_VALUE), static_cast<int>(strlen(r.shows)));
        DLGPUTTEXT(dlg, IDC_VALUE, r.putBack);
        EXPECT_EQ(shown(dlg, IDC_VALUE), r.putBack);
        EXPECT_EQ(selection(value), (Selection{r.caret, r.caret}));
    }
}

// The dialog manager selects the whole text of an edit box that the Tab key
// reaches; a write of the same text drops that selection and keeps the
// caret at its end, as a write always does.
TEST_F(DlgTest, SelectionMadeByAFocusChangeIsDropped)
{
    show();
    HWND value = item(dlg, IDC_VALUE);
    DLGPUTTEXT(dlg, IDC_VALUE, "12345");
    ASSERT_EQ(selection(value), (Selection{0, 0}));
    focus(dlg, IDC_EXIT);
    pressKey(VK_TAB);
    ASSERT_EQ(GetFocus(), value);
    ASSERT_EQ(selection(value), (Selection{0, 5}));
    DLGPUTTEXT(dlg, IDC_VALUE, "12345");
    EXPECT_EQ(selection(value), (Selection{5, 5}));
    DLGPUTTEXT(dlg, IDC_VALUE, "1234567");
    EXPECT_EQ(selection(value), (Selection{5, 5}));
}

// A click on a width button unchecks the others without a word to the
// layer; a read sees it, and a put of the former button checks it again,
// with the tab stop that BM_SETCHECK gives the checked button.
TEST_F(DlgTest, RadioClickUncheckingTheOthersIsSeen)
{
    show();
    const int kinds[] = {IDC_KIND1, IDC_KIND2, IDC_KIND4, IDC_KIND8};
    auto expectOnly = [&](int checked) {
        for (int id : kinds) {
            EXPECT_EQ(stored(dlg, id), id == checked) << "id " << id;
            EXPECT_EQ(shownChecked(dlg, id), id == checked) << "id " << id;
            EXPECT_EQ((GetWindowLongA(item(dlg, id), GWL_STYLE) & WS_TABSTOP) != 0, id == checked) << "id " << id;
        }
    };
    DLGPUTLOGICAL(dlg, IDC_KIND4, true);
    expectOnly(IDC_KIND4);
    click(dlg, IDC_KIND2);
    expectOnly(IDC_KIND2);
    DLGPUTLOGICAL(dlg, IDC_KIND4, true);
    expectOnly(IDC_KIND4);

    // Inside a handler: the click has checked the button before it runs.
    DLGSETCALLBACK(dlg, IDC_KIND8, recordingHandler);
    action = [](DIALOG& d, int, int) { DLGPUTLOGICAL(d, IDC_KIND4, true); };
    click(dlg, IDC_KIND8);
    ASSERT_EQ(callCount(IDC_KIND8, DLG_EVENT_CLICK), 1);
    expectOnly(IDC_KIND4);
}

// Code outside the layer that sets a window's text or title: the window is
// the truth again.
TEST_F(DlgTest, TextsSetOutsideTheLayerAreSeen)
{
    show();
    DLGPUTTITLE(dlg, "Vantorel");
    SetWindowTextA(dlg.window(), "other");
    DLGPUTTITLE(dlg, "Vantorel");
    EXPECT_EQ(windowText(dlg.window()), "Vantorel");

    for (int id : {IDC_EXIT, IDC_KIND_LABEL, IDC_GROUP_BITS, IDC_BITS_7_0}) {
        SCOPED_TRACE("id " + std::to_string(id));
        DLGPUTTEXT(dlg, id, "A");
        SetWindowTextA(item(dlg, id), "B");
        EXPECT_EQ(read(dlg, id, 1), "B");
        DLGPUTTEXT(dlg, id, "A");
        EXPECT_EQ(shown(dlg, id), "A");
    }
}
