// Stored state against the windows: the creation and destruction sequences,
// puts that show at once or wait for the handler to return, the title, and
// the insertion point of a rewritten edit box.
#include "dlg_test_support.h"

using namespace dt;

TEST_F(DlgTest, CreationWritesStoredStateAndRunsInitBeforeShowing)
{
    DLGPUTTITLE(dlg, "Titlu   ");
    DLGPUTTEXT(dlg, IDC_VALUE, "0");
    DLGPUTINT(dlg, IDC_VALUE, 4, DLG_PROP_TEXT_LENGTH);
    DLGPUTLOGICAL(dlg, IDC_BITS_15_8, false, DLG_PROP_ENABLED);
    DLGPUTLOGICAL(dlg, IDC_KIND8, true);
    DLGSETCALLBACK(dlg, IDD_MAIN, recordingHandler);
    bool sawInit = false;
    action = [&](DIALOG& d, int id, int event) {
        if (event != DLG_EVENT_INIT)
            return;
        sawInit = true;
        EXPECT_EQ(id, IDD_MAIN);
        ASSERT_NE(d.window(), nullptr);
        EXPECT_FALSE(IsWindowVisible(d.window()));
        EXPECT_EQ(windowText(d.window()), "Titlu");
        EXPECT_EQ(shown(d, IDC_VALUE), "0   ");
        EXPECT_FALSE(IsWindowEnabled(item(d, IDC_BITS_15_8)));
        EXPECT_TRUE(shownChecked(d, IDC_KIND8));
        EXPECT_FALSE(shownChecked(d, IDC_KIND1));
        DLGPUTTEXT(d, IDC_RANGE, "-128 ... +127");
        EXPECT_EQ(shown(d, IDC_RANGE), "");  // pending until the handler returns
    };
    ASSERT_TRUE(DLGMODELESS(dlg, SW_SHOWNORMAL));
    EXPECT_TRUE(sawInit);
    EXPECT_EQ(calls, (std::vector<Call>{{IDD_MAIN, DLG_EVENT_INIT}}));
    EXPECT_EQ(shown(dlg, IDC_RANGE), "-128 ... +127");
    EXPECT_TRUE(IsWindowVisible(dlg.window()));
    EXPECT_EQ(GetFocus(), item(dlg, IDC_EXIT));
    pump();
    EXPECT_EQ(GetFocus(), item(dlg, IDC_EXIT));
    EXPECT_EQ(GetWindow(dlg.window(), GW_OWNER), nullptr);
}

TEST_F(DlgTest, ShowCommandReachesTheWindow)
{
    show(SW_SHOWMINNOACTIVE);
    EXPECT_TRUE(IsIconic(dlg.window()));
}

TEST_F(DlgTest, PutOutsideAHandlerShowsAtOnce)
{
    show();
    DLGPUTTEXT(dlg, IDC_RANGE, "now");
    EXPECT_EQ(shown(dlg, IDC_RANGE), "now");
    DLGPUTLOGICAL(dlg, IDC_BITS_31_16, false, DLG_PROP_ENABLED);
    EXPECT_FALSE(IsWindowEnabled(item(dlg, IDC_BITS_31_16)));
    DLGPUTINT(dlg, IDC_RANGE, 5, DLG_PROP_TEXT_LENGTH);
    EXPECT_EQ(shown(dlg, IDC_RANGE), "now  ");
}

// Inside a handler a read sees the put at once; the window shows it when the
// handler returns.
TEST_F(DlgTest, ReadInsideAHandlerSeesThePendingPut)
{
    DLGPUTTEXT(dlg, IDC_BITS_7_0, "00000000");
    DLGSETCALLBACK(dlg, IDC_FILL0, recordingHandler);
    show();
    action = [](DIALOG& d, int, int) {
        DLGPUTTEXT(d, IDC_BITS_7_0, "10101010  ");
        EXPECT_EQ(read(d, IDC_BITS_7_0, 10), "10101010  ");
        EXPECT_EQ(readLength(d, IDC_BITS_7_0), 8);
        EXPECT_EQ(shown(d, IDC_BITS_7_0), "00000000");
        DLGPUTINT(d, IDC_BITS_7_0, 4, DLG_PROP_TEXT_LENGTH);
        EXPECT_EQ(readLength(d, IDC_BITS_7_0), 4);
        EXPECT_EQ(read(d, IDC_BITS_7_0, 8), "1010    ");
        EXPECT_EQ(shown(d, IDC_BITS_7_0), "00000000");
        DLGPUTLOGICAL(d, IDC_BITS_7_0, false, DLG_PROP_ENABLED);
        EXPECT_FALSE(stored(d, IDC_BITS_7_0, DLG_PROP_ENABLED));
        EXPECT_TRUE(IsWindowEnabled(item(d, IDC_BITS_7_0)));
    };
    SendMessageA(item(dlg, IDC_FILL0), BM_CLICK, 0, 0);
    EXPECT_EQ(callCount(IDC_FILL0, DLG_EVENT_CLICK), 1);
    EXPECT_EQ(shown(dlg, IDC_BITS_7_0), "1010");
    EXPECT_FALSE(IsWindowEnabled(item(dlg, IDC_BITS_7_0)));
}

TEST_F(DlgTest, TitleChangesAtOnceWhileControlTextsWait)
{
    DLGSETCALLBACK(dlg, IDC_FLAG_EN, recordingHandler);
    show();
    action = [](DIALOG& d, int, int) {
        DLGPUTTITLE(d, "Vantorel EN   ");
        DLGPUTTEXT(d, IDC_EXIT, "EXIT");
        EXPECT_EQ(windowText(d.window()), "Vantorel EN");
        EXPECT_EQ(shown(d, IDC_EXIT), "IESIRE");
    };
    SendMessageA(item(dlg, IDC_FLAG_EN), BM_CLICK, 0, 0);
    ASSERT_EQ(callCount(IDC_FLAG_EN, DLG_EVENT_CLICK), 1);
    EXPECT_EQ(shown(dlg, IDC_EXIT), "EXIT");
}

TEST_F(DlgTest, LaterPutReplacesAPendingOne)
{
    DLGSETCALLBACK(dlg, IDC_FILL1, recordingHandler);
    show();
    action = [](DIALOG& d, int, int) {
        DLGPUTTEXT(d, IDC_VALUE, "first");
        DLGPUTTEXT(d, IDC_VALUE, "2nd");
        EXPECT_EQ(read(d, IDC_VALUE, 5), "2nd  ");
    };
    SendMessageA(item(dlg, IDC_FILL1), BM_CLICK, 0, 0);
    EXPECT_EQ(shown(dlg, IDC_VALUE), "2nd");
}

// After a push the written control is read from its window again.
TEST_F(DlgTest, PushPendingWritesInsideAHandler)
{
    DLGSETCALLBACK(dlg, IDC_FILL1, recordingHandler);
    show();
    action = [](DIALOG& d, int, int) {
        DLGPUTTEXT(d, IDC_VALUE, "pushed");
        EXPECT_TRUE(DLGPUSHPENDING(d, false));
        EXPECT_EQ(shown(d, IDC_VALUE), "pushed");
        SetWindowTextA(item(d, IDC_VALUE), "typed");
        EXPECT_EQ(read(d, IDC_VALUE, 6), "typed ");
    };
    SendMessageA(item(dlg, IDC_FILL1), BM_CLICK, 0, 0);
    EXPECT_EQ(shown(dlg, IDC_VALUE), "typed");
}

// With "all" every control is written, also one whose window has changed
// behind the layer's back since it was last read.
TEST_F(DlgTest, PushPendingAllRewritesEveryControl)
{
    EXPECT_FALSE(DLGPUSHPENDING(dlg, true));  // no window yet: nothing to do
    show();
    DLGPUTTEXT(dlg, IDC_RANGE, "kept");
    SetWindowTextA(item(dlg, IDC_RANGE), "other");
    DLGPUSHPENDING(dlg, false);
    EXPECT_EQ(shown(dlg, IDC_RANGE), "other");
    DLGPUSHPENDING(dlg, true);
    EXPECT_EQ(shown(dlg, IDC_RANGE), "kept");
}

// Writing an edit box keeps the insertion point, drops a selection, and cuts
// the point back to a shorter text.
TEST_F(DlgTest, RewritingAnEditBoxKeepsTheInsertionPoint)
{
    struct Row {
        const char* before;
        int selStart, selEnd;
        const char* after;
        int caret;
    };
    const Row rows[] = {
        {"abcdef", 3, 3, "ABCDEF", 3},
        {"abcdef", 1, 4, "ABCDEFGH", 4},
        {"abcdef", 5, 5, "ab", 2},
        {"abcdef", 6, 6, "abcdef", 6},
    };
    show();
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.before) + " -> " + r.after);
        HWND edit = item(dlg, IDC_VALUE);
        SetWindowTextA(edit, r.before);
        SendMessageA(edit, EM_SETSEL, static_cast<WPARAM>(r.selStart), r.selEnd);
        DLGPUTTEXT(dlg, IDC_VALUE, r.after);
        DWORD start = 0, end = 0;
        SendMessageA(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        EXPECT_EQ(start, static_cast<DWORD>(r.caret));
        EXPECT_EQ(end, static_cast<DWORD>(r.caret));
    }
}

// A field that its handler rewrites on every key keeps taking keys at the
// place where the user types.
TEST_F(DlgTest, TypingIntoAFieldThatTheHandlerRewrites)
{
    DLGSETCALLBACK(dlg, IDC_VALUE, recordingHandler);
    show();
    action = [](DIALOG& d, int, int) {
        std::string t = read(d, IDC_VALUE, 10);
        for (char& c : t)
            c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
        DLGPUTTEXT(d, IDC_VALUE, t);
    };
    focus(dlg, IDC_VALUE);
    typeText("abc");
    EXPECT_EQ(shown(dlg, IDC_VALUE), "ABC");
    EXPECT_EQ(callCount(IDC_VALUE, DLG_EVENT_CHANGE), 3);
    pressKey(VK_LEFT);
    typeText("x");
    EXPECT_EQ(shown(dlg, IDC_VALUE), "ABXC");
}

// While the windows still exist the record takes in what they show; then the
// handler runs with the handle valid, and the handle becomes null.
TEST_F(DlgTest, DestructionKeepsWhatTheWindowsShowed)
{
    DLGSETCALLBACK(dlg, IDD_MAIN, recordingHandler);
    show();
    HWND window = dlg.window();
    SetWindowTextA(item(dlg, IDC_VALUE), "42");
    SendMessageA(item(dlg, IDC_KIND4), BM_CLICK, 0, 0);
    action = [window](DIALOG& d, int id, int event) {
        if (event != DLG_EVENT_DESTROY)
            return;
        EXPECT_EQ(id, IDD_MAIN);
        EXPECT_EQ(d.window(), window);
        EXPECT_TRUE(IsWindow(d.window()));
        EXPECT_EQ(read(d, IDC_VALUE, 3), "42 ");
    };
    DestroyWindow(window);
    EXPECT_EQ(dlg.window(), nullptr);
    EXPECT_EQ(callCount(IDD_MAIN, DLG_EVENT_DESTROY), 1);
    EXPECT_EQ(read(dlg, IDC_VALUE, 3), "42 ");
    EXPECT_TRUE(stored(dlg, IDC_KIND4));
    EXPECT_FALSE(stored(dlg, IDC_KIND1));

    // Closed: puts only change the stored state, which a new window shows.
    DLGPUTTEXT(dlg, IDC_VALUE, "7");
    show();
    EXPECT_EQ(shown(dlg, IDC_VALUE), "7");
    EXPECT_TRUE(shownChecked(dlg, IDC_KIND4));
}
