// Events: what the user does reaches the handlers, once per change or click;
// what the layer writes never does. Radio groups under clicks and puts.
// Handlers nested inside a waiting one.
#include "dlg_test_support.h"

using namespace dt;

namespace {

const int kEveryHandledControl[] = {IDC_VALUE, IDC_FILL0, IDC_FILL1, IDC_BITS_7_0, IDC_BITS_15_8,
                                    IDC_KIND1, IDC_KIND2, IDC_KIND4, IDC_KIND8, IDC_FLAG_EN, IDC_FLAG_RO};

void registerEverywhere(DIALOG& dlg)
{
    ASSERT_TRUE(DLGSETCALLBACK(dlg, IDD_MAIN, recordingHandler));
    for (int id : kEveryHandledControl)
        ASSERT_TRUE(DLGSETCALLBACK(dlg, id, recordingHandler)) << "id " << id;
    ASSERT_TRUE(DLGSETCALLBACK(dlg, IDC_VALUE, recordingHandler, DLG_EVENT_FOCUS_GAINED));
    ASSERT_TRUE(DLGSETCALLBACK(dlg, IDC_BITS_7_0, recordingHandler, DLG_EVENT_FOCUS_GAINED));
}

void putEverything(DIALOG& d)
{
    DLGPUTTEXT(d, IDC_VALUE, "-12");
    DLGPUTINT(d, IDC_VALUE, 4, DLG_PROP_TEXT_LENGTH);
    DLGPUTTEXT(d, IDC_BITS_7_0, "11110100");
    DLGPUTLOGICAL(d, IDC_BITS_15_8, false, DLG_PROP_ENABLED);
    DLGPUTLOGICAL(d, IDC_KIND8, true);
    DLGPUTLOGICAL(d, IDC_FLAG_EN, false);
    DLGPUTTEXT(d, IDC_FILL1, "1's!");
}

void click(DIALOG& dlg, int id) { SendMessageA(item(dlg, id), BM_CLICK, 0, 0); }

}  // namespace

TEST_F(DlgTest, PutsNeverCallAHandler)
{
    registerEverywhere(dlg);
    putEverything(dlg);  // stored only
    show();
    putEverything(dlg);  // written at once
    focus(dlg, IDC_EXIT);
    calls.clear();
    action = [](DIALOG& d, int, int) { putEverything(d); };  // written on return
    click(dlg, IDC_FILL0);
    pump();
    EXPECT_EQ(calls, (std::vector<Call>{{IDC_FILL0, DLG_EVENT_CLICK}}));
    EXPECT_EQ(shown(dlg, IDC_VALUE), "-12 ");
}

TEST_F(DlgTest, TypingCallsTheChangeHandlerOncePerChange)
{
    DLGSETCALLBACK(dlg, IDC_VALUE, recordingHandler);
    show();
    std::vector<std::string> seen;
    action = [&seen](DIALOG& d, int, int) { seen.push_back(read(d, IDC_VALUE, 5)); };
    focus(dlg, IDC_VALUE);
    typeText("-12");
    pressKey(VK_BACK);
    // A paste is one change, however many characters it brings.
    OpenClipboard(nullptr);
    EmptyClipboard();
    HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE, 3);
    memcpy(GlobalLock(mem), "77", 3);
    GlobalUnlock(mem);
    SetClipboardData(CF_TEXT, mem);
    CloseClipboard();
    PostMessageA(item(dlg, IDC_VALUE), WM_PASTE, 0, 0);
    pump();
    EXPECT_EQ(seen, (std::vector<std::string>{"-    ", "-1   ", "-12  ", "-1   ", "-177 "}));
    EXPECT_EQ(callCount(IDC_VALUE, DLG_EVENT_CHANGE), 5);
}

TEST_F(DlgTest, FocusGainedEveryTimeTheEditBoxGetsTheFocus)
{
    DLGSETCALLBACK(dlg, IDC_BITS_7_0, recordingHandler, DLG_EVENT_FOCUS_GAINED);
    show();
    focus(dlg, IDC_BITS_7_0);
    focus(dlg, IDC_VALUE);
    focus(dlg, IDC_BITS_7_0);
    EXPECT_EQ(callCount(IDC_BITS_7_0, DLG_EVENT_FOCUS_GAINED), 2);
    focus(dlg, IDC_BITS_15_8);
    pressKey(VK_TAB);  // the next tab stop
    EXPECT_EQ(GetFocus(), item(dlg, IDC_BITS_7_0));
    EXPECT_EQ(callCount(IDC_BITS_7_0, DLG_EVENT_FOCUS_GAINED), 3);
    EXPECT_EQ(callCount(IDC_BITS_7_0, DLG_EVENT_CHANGE), 0);
}

TEST_F(DlgTest, PushButtonClicksByMouseSpaceAndEnter)
{
    DLGSETCALLBACK(dlg, IDC_FILL0, recordingHandler);
    show();
    click(dlg, IDC_FILL0);
    focus(dlg, IDC_FILL0);
    pressKey(VK_SPACE);
    // Enter on a push button other than the default one clicks that button.
    pressKey(VK_RETURN);
    EXPECT_EQ(calls, (std::vector<Call>(3, {IDC_FILL0, DLG_EVENT_CLICK})));
    EXPECT_NE(dlg.window(), nullptr);
}

// A click counts only while the stored enabled flag is true, also when the
// window has not been disabled yet.
TEST_F(DlgTest, PushButtonClickNeedsTheStoredEnabledFlag)
{
    DLGSETCALLBACK(dlg, IDC_FILL0, recordingHandler);
    DLGSETCALLBACK(dlg, IDC_FILL1, recordingHandler);
    show();
    action = [](DIALOG& d, int id, int) {
        if (id != IDC_FILL1)
            return;
        DLGPUTLOGICAL(d, IDC_FILL0, false, DLG_PROP_ENABLED);
        ASSERT_TRUE(IsWindowEnabled(item(d, IDC_FILL0)));
        click(d, IDC_FILL0);
    };
    click(dlg, IDC_FILL1);
    EXPECT_EQ(callCount(IDC_FILL0, DLG_EVENT_CLICK), 0);
    EXPECT_FALSE(IsWindowEnabled(item(dlg, IDC_FILL0)));
    DLGPUTLOGICAL(dlg, IDC_FILL0, true, DLG_PROP_ENABLED);
    action = nullptr;
    click(dlg, IDC_FILL0);
    EXPECT_EQ(callCount(IDC_FILL0, DLG_EVENT_CLICK), 1);
}

// An automatic radio button has checked itself when its handler runs; a
// click on the checked one calls the handler again.
TEST_F(DlgTest, RadioClicksCallTheHandlerEveryTime)
{
    DLGSETCALLBACK(dlg, IDC_KIND2, recordingHandler);
    show();
    action = [](DIALOG& d, int, int) {
        EXPECT_TRUE(stored(d, IDC_KIND2));
        EXPECT_FALSE(stored(d, IDC_KIND1));
    };
    click(dlg, IDC_KIND2);
    click(dlg, IDC_KIND2);
    EXPECT_EQ(callCount(IDC_KIND2, DLG_EVENT_CLICK), 2);
    for (int id : {IDC_KIND1, IDC_KIND4, IDC_KIND8})
        EXPECT_FALSE(shownChecked(dlg, id)) << "id " << id;
}

TEST_F(DlgTest, FlagButtonsStayCheckedAfterClicks)
{
    DLGSETCALLBACK(dlg, IDC_FLAG_EN, recordingHandler);
    DLGSETCALLBACK(dlg, IDC_FLAG_RO, recordingHandler);
    show();
    for (int id : {IDC_FLAG_EN, IDC_FLAG_RO, IDC_FLAG_EN}) {
        click(dlg, id);
        for (int flag : {IDC_FLAG_EN, IDC_FLAG_RO}) {
            EXPECT_TRUE(shownChecked(dlg, flag)) << "after a click on " << id;
            EXPECT_TRUE(stored(dlg, flag)) << "after a click on " << id;
        }
    }
    EXPECT_EQ(calls.size(), 3u);
    DLGPUTLOGICAL(dlg, IDC_FLAG_RO, true);
    EXPECT_TRUE(shownChecked(dlg, IDC_FLAG_EN));
}

// True checks the button and unchecks the rest of its group; false checks
// the group's first button.
TEST_F(DlgTest, RadioPutsCheckWithinTheGroup)
{
    struct Row {
        int id;
        bool value;
        int checkedAfter;
    };
    const Row rows[] = {
        {IDC_KIND4, true, IDC_KIND4},
        {IDC_KIND4, false, IDC_KIND1},
        {IDC_KIND8, true, IDC_KIND8},
        {IDC_KIND2, false, IDC_KIND1},
        {IDC_KIND1, true, IDC_KIND1},
    };
    show();
    for (const Row& r : rows) {
        SCOPED_TRACE("put " + std::to_string(r.value) + " into " + std::to_string(r.id));
        ASSERT_TRUE(DLGPUTLOGICAL(dlg, r.id, r.value, DLG_PROP_VALUE));
        for (int id : {IDC_KIND1, IDC_KIND2, IDC_KIND4, IDC_KIND8}) {
            EXPECT_EQ(stored(dlg, id), id == r.checkedAfter) << "id " << id;
            EXPECT_EQ(shownChecked(dlg, id), id == r.checkedAfter) << "id " << id;
        }
        EXPECT_TRUE(shownChecked(dlg, IDC_FLAG_EN));
        EXPECT_TRUE(shownChecked(dlg, IDC_FLAG_RO));
    }
}

TEST_F(DlgTest, RadioPutInsideAHandlerWaitsForTheWholeGroup)
{
    DLGSETCALLBACK(dlg, IDC_FILL0, recordingHandler);
    show();
    action = [](DIALOG& d, int, int) {
        DLGPUTLOGICAL(d, IDC_KIND4, true);
        EXPECT_TRUE(stored(d, IDC_KIND4));
        EXPECT_FALSE(stored(d, IDC_KIND1));
        EXPECT_TRUE(shownChecked(d, IDC_KIND1));
        EXPECT_FALSE(shownChecked(d, IDC_KIND4));
    };
    click(dlg, IDC_FILL0);
    EXPECT_TRUE(shownChecked(dlg, IDC_KIND4));
    EXPECT_FALSE(shownChecked(dlg, IDC_KIND1));
}

// A handler that pumps messages, as a message box does: a handler nested in
// it writes on return what both have put so far; the waiting handler's later
// puts wait for it to return.
TEST_F(DlgTest, NestedHandlerWritesPendingChangesOnReturn)
{
    DLGSETCALLBACK(dlg, IDC_FILL0, recordingHandler);
    DLGSETCALLBACK(dlg, IDC_FILL1, recordingHandler);
    DLGPUTTEXT(dlg, IDC_BITS_15_8, "00000000");
    show();
    action = [](DIALOG& d, int id, int) {
        if (id == IDC_FILL1) {
            DLGPUTTEXT(d, IDC_VALUE, "nested");
            return;
        }
        DLGPUTTEXT(d, IDC_BITS_7_0, "11110000");
        PostMessageA(item(d, IDC_FILL1), BM_CLICK, 0, 0);
        pump();
        EXPECT_EQ(callCount(IDC_FILL1, DLG_EVENT_CLICK), 1);
        EXPECT_EQ(shown(d, IDC_BITS_7_0), "11110000");
        EXPECT_EQ(shown(d, IDC_VALUE), "nested");
        DLGPUTTEXT(d, IDC_BITS_15_8, "1");
        EXPECT_EQ(shown(d, IDC_BITS_15_8), "00000000");
    };
    click(dlg, IDC_FILL0);
    EXPECT_EQ(shown(dlg, IDC_BITS_15_8), "1");
}

// The same with a real message box without owner: the dialog stays usable.
TEST_F(DlgTest, HandlerNestedInAMessageBox)
{
    DLGSETCALLBACK(dlg, IDC_FILL0, recordingHandler);
    DLGSETCALLBACK(dlg, IDC_FILL1, recordingHandler);
    show();
    action = [](DIALOG& d, int id, int) {
        if (id == IDC_FILL1) {
            DLGPUTTEXT(d, IDC_VALUE, "nested");
            DLGENDBOXES(d);
            return;
        }
        DLGPUTTEXT(d, IDC_BITS_7_0, "11110000");
        PostMessageA(item(d, IDC_FILL1), BM_CLICK, 0, 0);
        MessageBoxA(nullptr, "Invalid Value", "Error", MB_OK | MB_ICONWARNING);
        EXPECT_EQ(shown(d, IDC_BITS_7_0), "11110000");
        EXPECT_EQ(shown(d, IDC_VALUE), "nested");
        DLGPUTTEXT(d, IDC_RANGE, "later");
        EXPECT_EQ(shown(d, IDC_RANGE), "");
    };
    click(dlg, IDC_FILL0);
    EXPECT_EQ(callCount(IDC_FILL1, DLG_EVENT_CLICK), 1);
    EXPECT_EQ(shown(dlg, IDC_RANGE), "later");
}
