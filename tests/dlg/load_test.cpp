// Loading the template into a record: no window, the stored state as the
// template has it, the radio groups, and the requests the layer refuses.
#include <cstring>

#include "dlg_fixture.h"
#include "dlg_test_support.h"

using namespace dt;

namespace {

// The LPARAM carries the address of the caller's counter. Returning TRUE keeps the enumeration
// going; FALSE would end it at the first window, and two windows would count as 1.
BOOL CALLBACK countWindow(HWND, LPARAM n)
{
    ++*reinterpret_cast<int*>(n);
    return TRUE;
}

// EnumThreadWindows reports hidden top-level windows too, so a dialog that was created but not yet
// shown is counted. The tests compare with 0, so a window that another test left open on this
// thread would fail them.
int windowsOfThisThread()
{
    int n = 0;
    EnumThreadWindows(GetCurrentThreadId(), countWindow, reinterpret_cast<LPARAM>(&n));
    return n;
}

}  // namespace

// No template has the id 4711. The failed load leaves the record unloaded, and so the put and the
// modeless call that follow are refused as well.
TEST(DlgLoad, MissingTemplateGivesFalseAndShowsNothing)
{
    DIALOG d;
    EXPECT_FALSE(DLGLOAD(4711, d));
    EXPECT_EQ(d.window(), nullptr);
    EXPECT_EQ(windowsOfThisThread(), 0);
    EXPECT_FALSE(DLGPUTTEXT(d, IDC_VALUE, "1"));
    EXPECT_FALSE(DLGMODELESS(d, SW_SHOWNORMAL));
    EXPECT_EQ(windowsOfThisThread(), 0);
}

// One of the template's controls names a class that does not exist. The
// half-made window is destroyed inside the creation call; it never was the
// dialog's, so no handler runs for it (a destroy handler would post a quit).
TEST(DlgModeless, UncreatableTemplateGivesFalseAndCallsNoHandler)
{
    // This test has no fixture, so it empties the shared call list itself; calls recorded earlier
    // would break the comparison with an empty list below.
    calls.clear();
    // A handler that ran for the half-made window would leave two traces: an entry in the call
    // list and a quit message in the queue. Both are looked for below.
    action = [](DIALOG&, int, int) { PostQuitMessage(0); };
    DIALOG d;
    // Loading succeeds even for this template, because the missing class only matters once windows
    // are created.
    ASSERT_TRUE(DLGLOAD(IDD_UNCREATABLE, d));
    ASSERT_TRUE(DLGSETCALLBACK(d, IDD_UNCREATABLE, recordingHandler));
    ASSERT_TRUE(DLGSETCALLBACK(d, IDC_EXIT, recordingHandler));
    EXPECT_FALSE(DLGMODELESS(d, SW_SHOWNORMAL));
    // The action is shared state. It is taken back before the checks, so that no later test posts
    // a quit through it.
    action = nullptr;
    EXPECT_EQ(d.window(), nullptr);
    EXPECT_EQ(calls, std::vector<Call>{});
    EXPECT_EQ(windowsOfThisThread(), 0);
    MSG msg;
    // PM_REMOVE takes a quit message out of the queue if there is one, so that a failure here does
    // not end the message loop of a later test.
    EXPECT_FALSE(PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) << "a quit message was left";
    // A failed creation is not a failed load: the record still takes puts, unlike the one in the
    // test above.
    EXPECT_TRUE(DLGPUTTEXT(d, IDC_EXIT, "still loaded"));
    DLGRELEASE(d);
}

TEST_F(DlgTest, LoadCreatesNoWindow)
{
    EXPECT_EQ(dlg.window(), nullptr);
    EXPECT_EQ(windowsOfThisThread(), 0);
}

TEST_F(DlgTest, LoadStoresTemplateTextsAndEnablesEveryControl)
{
    struct Row {
        int id;
        const char* text;
    };
    const Row rows[] = {
        {IDC_EXIT, "IESIRE"},       {IDC_GROUP_VALUE, "VALUE"},   {IDC_GROUP_BITS, "REPRESENTATION"},
        {IDC_VALUE, ""},            {IDC_FILL0, "0's"},           {IDCANCEL, "CANCEL"},
        {IDC_BITS_7_0, ""},         {IDC_KIND1, "1"},             {IDC_KIND8, "8"},
        {IDC_BYTES_LABEL, "Number of bytes"}, {IDC_RANGE_LABEL, "Range"}, {IDC_KIND_LABEL, "Integer(n)"},
        {IDC_FLAG_EN, "uk"},        {IDC_FLAG_RO, "ro"},          {IDC_GROUP_KIND, "Integer KIND"},
        {IDC_FLIP, "0 <-> 1"},
    };
    for (const Row& r : rows) {
        // The expected text is filled up to the 20 characters read: "IESIRE" gets 14 blanks. A
        // row's text must not exceed 20 characters, or the unsigned subtraction wraps round; the
        // longest here has 15.
        std::string want = std::string(r.text) + std::string(20 - std::strlen(r.text), ' ');
        EXPECT_EQ(read(dlg, r.id, 20), want) << "id " << r.id;
        EXPECT_TRUE(stored(dlg, r.id, DLG_PROP_ENABLED)) << "id " << r.id;
    }
    // The padded read above cannot tell an empty text from one of blanks; the length can.
    EXPECT_EQ(readLength(dlg, IDC_VALUE), 0);
}

// The first button of each group starts checked; each flag button is a group
// of its own, so both are.
TEST_F(DlgTest, LoadChecksFirstButtonOfEveryRadioGroup)
{
    const std::pair<int, bool> expected[] = {
        {IDC_KIND1, true},   {IDC_KIND2, false},  {IDC_KIND4, false},
        {IDC_KIND8, false},  {IDC_FLAG_EN, true}, {IDC_FLAG_RO, true},
    };
    // The same table is checked three ways: in the record before a window exists, then on the
    // buttons themselves, and through the layer once more with the window open. The first pass
    // names no property, the last one names DLG_PROP_VALUE, and both must mean the check.
    for (auto [id, checked] : expected)
        EXPECT_EQ(stored(dlg, id), checked) << "id " << id;
    show();
    for (auto [id, checked] : expected) {
        EXPECT_EQ(shownChecked(dlg, id), checked) << "id " << id;
        EXPECT_EQ(stored(dlg, id, DLG_PROP_VALUE), checked) << "id " << id;
    }
}

// Every refused request returns false and leaves the record as it was.
TEST_F(DlgTest, RefusesUnknownSharedAndUnfittingRequests)
{
    FixedText<8> t;
    int n = 0;
    bool b = false;
    // Each row holds its request as a function, so that nothing is called while the table is built
    // and a failure can be reported with the row's own words.
    struct Row {
        const char* what;
        std::function<bool()> call;
    };
    // The rows refuse for four reasons: the id is unknown, the id -1 is shared and so names no
    // single control, the control's kind lacks the property or the value does not fit it, or the
    // kind lacks the event.
    const Row rows[] = {
        {"text put, unknown id", [&] { return DLGPUTTEXT(dlg, 4242, "x"); }},
        {"text read, unknown id", [&] { return DLGREADTEXT(dlg, 4242, t); }},
        {"handler, unknown id", [&] { return DLGSETCALLBACK(dlg, 4242, recordingHandler); }},
        {"text put, shared id -1", [&] { return DLGPUTTEXT(dlg, -1, "x"); }},
        {"text read, shared id -1", [&] { return DLGREADTEXT(dlg, -1, t); }},
        {"logical put, shared id -1", [&] { return DLGPUTLOGICAL(dlg, -1, false, DLG_PROP_ENABLED); }},
        {"logical read, shared id -1", [&] { return DLGREADLOGICAL(dlg, -1, b, DLG_PROP_ENABLED); }},
        {"integer put, shared id -1", [&] { return DLGPUTINT(dlg, -1, 3, DLG_PROP_TEXT_LENGTH); }},
        {"edit box caption put", [&] { return DLGPUTTEXT(dlg, IDC_VALUE, "x", DLG_PROP_CAPTION); }},
        {"edit box caption read", [&] { return DLGREADTEXT(dlg, IDC_VALUE, t, DLG_PROP_CAPTION); }},
        {"label value put", [&] { return DLGPUTTEXT(dlg, IDC_KIND_LABEL, "x", DLG_PROP_VALUE); }},
        {"push button integer put", [&] { return DLGPUTINT(dlg, IDC_EXIT, 3); }},
        {"label text length put", [&] { return DLGPUTINT(dlg, IDC_KIND_LABEL, 3, DLG_PROP_TEXT_LENGTH); }},
        {"radio button integer read", [&] { return DLGREADINT(dlg, IDC_KIND1, n); }},
        {"edit box enabled as integer", [&] { return DLGPUTINT(dlg, IDC_VALUE, 0, DLG_PROP_ENABLED); }},
        {"negative text length", [&] { return DLGPUTINT(dlg, IDC_VALUE, -1, DLG_PROP_TEXT_LENGTH); }},
        {"push button checked put", [&] { return DLGPUTLOGICAL(dlg, IDC_EXIT, false, DLG_PROP_VALUE); }},
        {"edit box checked put", [&] { return DLGPUTLOGICAL(dlg, IDC_VALUE, false, DLG_PROP_VALUE); }},
        {"label checked read", [&] { return DLGREADLOGICAL(dlg, IDC_KIND_LABEL, b, DLG_PROP_VALUE); }},
        {"handler for a label", [&] { return DLGSETCALLBACK(dlg, IDC_KIND_LABEL, recordingHandler); }},
        {"handler for a group box", [&] { return DLGSETCALLBACK(dlg, IDC_GROUP_KIND, recordingHandler); }},
        {"push button change handler",
         [&] { return DLGSETCALLBACK(dlg, IDC_EXIT, recordingHandler, DLG_EVENT_CHANGE); }},
        {"edit box click handler",
         [&] { return DLGSETCALLBACK(dlg, IDC_VALUE, recordingHandler, DLG_EVENT_CLICK); }},
        {"radio button focus handler",
         [&] { return DLGSETCALLBACK(dlg, IDC_KIND1, recordingHandler, DLG_EVENT_FOCUS_GAINED); }},
        {"dialog handler with an event kind",
         [&] { return DLGSETCALLBACK(dlg, IDD_MAIN, recordingHandler, DLG_EVENT_INIT); }},
    };
    for (const Row& r : rows)
        EXPECT_FALSE(r.call()) << r.what;

    // Traces of a put that got through would show here: an "x" in the value box or on the label, a
    // text length of 3, or a disabled exit button.
    EXPECT_EQ(read(dlg, IDC_VALUE, 4), "    ");
    EXPECT_EQ(readLength(dlg, IDC_VALUE), 0);
    EXPECT_EQ(read(dlg, IDC_KIND_LABEL, 10), "Integer(n)");
    EXPECT_TRUE(stored(dlg, IDC_EXIT, DLG_PROP_ENABLED));

    // No handler was registered: the exit button keeps its default action and
    // the dialog handler never runs.
    show();
    // BM_CLICK is sent, not posted, so the click is handled before the call returns; pump then
    // deals with messages still in the queue.
    SendMessageA(item(dlg, IDC_EXIT), BM_CLICK, 0, 0);
    pump();
    EXPECT_EQ(dlg.window(), nullptr);
    EXPECT_EQ(dlg.result(), IDC_EXIT);
    EXPECT_TRUE(calls.empty());
}

TEST_F(DlgTest, DefaultEventsAndPropertiesFollowTheControlKind)
{
    // With no event named, the dialog, the edit box and the button each accept a handler. The edit
    // box also takes a separate one for gaining the focus.
    EXPECT_TRUE(DLGSETCALLBACK(dlg, IDD_MAIN, recordingHandler));
    EXPECT_TRUE(DLGSETCALLBACK(dlg, IDC_VALUE, recordingHandler));
    EXPECT_TRUE(DLGSETCALLBACK(dlg, IDC_VALUE, recordingHandler, DLG_EVENT_FOCUS_GAINED));
    EXPECT_TRUE(DLGSETCALLBACK(dlg, IDC_FILL0, recordingHandler));
    EXPECT_TRUE(DLGSETCALLBACK(dlg, IDC_KIND2, recordingHandler, DLG_EVENT_CLICK));

    // Logical without an index: an edit box's enabled flag, a radio button's check.
    EXPECT_TRUE(DLGPUTLOGICAL(dlg, IDC_BITS_15_8, false));
    // The put named no property, the check does: this shows which one the default chose.
    EXPECT_FALSE(stored(dlg, IDC_BITS_15_8, DLG_PROP_ENABLED));
    EXPECT_TRUE(DLGPUTLOGICAL(dlg, IDC_KIND2, true));
    // This button loads unchecked, so the true must come from the put.
    EXPECT_TRUE(stored(dlg, IDC_KIND2, DLG_PROP_VALUE));
    EXPECT_TRUE(stored(dlg, IDC_KIND2, DLG_PROP_ENABLED));
    // Integer without an index: an edit box's text length.
    EXPECT_TRUE(DLGPUTINT(dlg, IDC_BITS_7_0, 3));
    // The box was empty, so a length of 3 makes its text three blanks.
    EXPECT_EQ(readLength(dlg, IDC_BITS_7_0), 3);
    // Text without an index: an edit box's text, every other kind's caption.
    EXPECT_TRUE(DLGPUTTEXT(dlg, IDC_KIND2, "two"));
    EXPECT_EQ(read(dlg, IDC_KIND2, 3, DLG_PROP_CAPTION), "two");
    EXPECT_TRUE(DLGPUTTEXT(dlg, IDC_RANGE, "r"));
    EXPECT_EQ(read(dlg, IDC_RANGE, 1, DLG_PROP_VALUE), "r");
}

TEST_F(DlgTest, ReleaseEmptiesTheRecordUntilLoadedAgain)
{
    // The length is 1 after this put. The 0 at the end of the test shows that a new load starts
    // from the template and keeps nothing of the old record.
    DLGPUTTEXT(dlg, IDC_VALUE, "5");
    DLGRELEASE(dlg);
    FixedText<4> t;
    EXPECT_FALSE(DLGREADTEXT(dlg, IDC_VALUE, t));
    EXPECT_FALSE(DLGSETCALLBACK(dlg, IDD_MAIN, recordingHandler));
    EXPECT_FALSE(DLGMODELESS(dlg, SW_SHOWNORMAL));
    ASSERT_TRUE(DLGLOAD(IDD_MAIN, dlg));
    EXPECT_EQ(readLength(dlg, IDC_VALUE), 0);
}
