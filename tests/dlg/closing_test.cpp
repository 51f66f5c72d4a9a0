// Closing: a push button without a handler closes the dialog, and every way
// of closing that Windows offers reaches one of the two buttons.
#include "dlg_test_support.h"

using namespace dt;

namespace {

// One way of closing: name labels the test instance, act carries it out on the open dialog, and
// result is the button id that dlg.result() must hold afterwards.
struct Way {
    const char* name;
    std::function<void(DIALOG&)> act;
    int result;
};

// GoogleTest finds this through the argument's namespace and prints the name where it would
// otherwise dump the struct's bytes.
void PrintTo(const Way& w, std::ostream* os) { *os << w.name; }

// Queues the message and returns at once, so nothing happens until the caller runs pump().
void post(DIALOG& d, UINT msg, WPARAM wp = 0) { PostMessageA(d.window(), msg, wp, 0); }

// Enter ends in IDC_EXIT even from an edit box; the remaining ways end in IDCANCEL. EnterAtStart
// sets no focus, so it tests the one the dialog opens with.
const Way kWays[] = {
    {"ClickOnExit", [](DIALOG& d) { SendMessageA(item(d, IDC_EXIT), BM_CLICK, 0, 0); }, IDC_EXIT},
    {"EnterAtStart", [](DIALOG&) { pressKey(VK_RETURN); }, IDC_EXIT},
    {"EnterInValueBox", [](DIALOG& d) { focus(d, IDC_VALUE); pressKey(VK_RETURN); }, IDC_EXIT},
    {"EnterInBitField", [](DIALOG& d) { focus(d, IDC_BITS_7_0); pressKey(VK_RETURN); }, IDC_EXIT},
    {"Escape", [](DIALOG& d) { focus(d, IDC_VALUE); pressKey(VK_ESCAPE); }, IDCANCEL},
    {"CloseBox", [](DIALOG& d) { post(d, WM_CLOSE); }, IDCANCEL},
    {"SystemMenuClose", [](DIALOG& d) { post(d, WM_SYSCOMMAND, SC_CLOSE); }, IDCANCEL},
    {"AltF4", [](DIALOG& d) { focus(d, IDC_BITS_7_0); pressKey(VK_F4, true); }, IDCANCEL},
};

class DlgClosingTest : public DlgTest, public ::testing::WithParamInterface<Way> {};

// The name becomes part of the test's name, so it must be unique and free of blanks.
std::string wayName(const ::testing::TestParamInfo<Way>& p) { return p.param.name; }

}  // namespace

INSTANTIATE_TEST_SUITE_P(Closing, DlgClosingTest, ::testing::ValuesIn(kWays), wayName);

TEST_P(DlgClosingTest, DestroysTheWindowAndRunsTheDestroyHandler)
{
    // Handlers elsewhere do not keep the dialog open.
    DLGSETCALLBACK(dlg, IDD_MAIN, recordingHandler);
    DLGSETCALLBACK(dlg, IDC_VALUE, recordingHandler);
    DLGSETCALLBACK(dlg, IDC_BITS_7_0, recordingHandler);
    show();
    // Kept because dlg.window() is null after closing, while IsWindow() still needs the old
    // handle.
    HWND window = dlg.window();
    GetParam().act(dlg);
    pump();
    EXPECT_EQ(dlg.window(), nullptr);
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(dlg.result(), GetParam().result);
    // Comparing the whole list also proves that moving the focus through the edit boxes called no
    // handler.
    EXPECT_EQ(calls, (std::vector<Call>{{IDD_MAIN, DLG_EVENT_INIT}, {IDD_MAIN, DLG_EVENT_DESTROY}}));
}

// With a handler of its own the cancel button is clicked instead.
TEST_F(DlgTest, CloseBoxClicksACancelButtonThatHasAHandler)
{
    DLGSETCALLBACK(dlg, IDCANCEL, recordingHandler);
    show();
    pressKey(VK_ESCAPE);
    PostMessageA(dlg.window(), WM_CLOSE, 0, 0);
    pump();
    // Two equal entries: one click from Escape, one from WM_CLOSE.
    EXPECT_EQ(calls, (std::vector<Call>(2, {IDCANCEL, DLG_EVENT_CLICK})));
    EXPECT_NE(dlg.window(), nullptr);
}

TEST_F(DlgTest, FilterMessageTakesKeysOnlyForTheActiveDialog)
{
    MSG msg = {};
    msg.message = WM_KEYDOWN;
    msg.wParam = VK_TAB;
    EXPECT_FALSE(DLGFILTERMESSAGE(msg));  // no dialog yet
    show();
    ASSERT_EQ(GetActiveWindow(), dlg.window());
    msg.hwnd = item(dlg, IDC_EXIT);
    EXPECT_TRUE(DLGFILTERMESSAGE(msg));
    // The Tab was carried out, not merely claimed: the focus has moved.
    EXPECT_EQ(GetFocus(), item(dlg, IDC_VALUE));
    DestroyWindow(dlg.window());
    EXPECT_FALSE(DLGFILTERMESSAGE(msg));
}

namespace {

// A box of another thread of the process, open until told to go.
DWORD WINAPI otherThreadsBox(LPVOID)
{
    return static_cast<DWORD>(MessageBoxA(nullptr, "other thread", "other thread", MB_OK));
}

HWND boxTitled(const char* title) { return FindWindowA("#32770", title); }

DIALOG* g_endingDialog = nullptr;
int g_boxesSeen = 0;
bool g_rescued = false;
UINT_PTR g_rescueTimer = 0;

// Ends the boxes that are still open if the operation did not, so that a
// fault fails the test instead of hanging it.
void CALLBACK rescueBoxes(HWND, UINT, UINT_PTR timer, DWORD)
{
    KillTimer(nullptr, timer);
    for (const char* title : {"own 1", "own 2"})
        if (HWND box = boxTitled(title)) {
            g_rescued = true;
            PostMessageA(box, WM_COMMAND, IDOK, 0);
        }
}

void CALLBACK endBoxesNow(HWND, UINT, UINT_PTR timer, DWORD)
{
    KillTimer(nullptr, timer);
    g_boxesSeen = (boxTitled("own 1") != nullptr) + (boxTitled("own 2") != nullptr);
    DLGENDBOXES(*g_endingDialog);
    g_rescueTimer = SetTimer(nullptr, 0, 3000, rescueBoxes);
}

}  // namespace

// Two boxes of the dialog's thread, one nested in the other's wait, both end
// with OK; the dialog and a box of another thread stay.
TEST_F(DlgTest, EndBoxesEndsTheThreadsBoxesOnly)
{
    DWORD otherId = 0;
    HANDLE other = CreateThread(nullptr, 0, otherThreadsBox, nullptr, 0, &otherId);
    ASSERT_NE(other, nullptr);
    for (int i = 0; i < 100 && !boxTitled("other thread"); ++i)
        Sleep(50);
    ASSERT_NE(boxTitled("other thread"), nullptr);

    DLGSETCALLBACK(dlg, IDC_FILL0, recordingHandler);
    DLGSETCALLBACK(dlg, IDC_FILL1, recordingHandler);
    show();
    g_endingDialog = &dlg;
    g_boxesSeen = 0;
    g_rescued = false;
    std::vector<int> answers;
    action = [&answers](DIALOG& d, int id, int) {
        if (id == IDC_FILL0) {
            PostMessageA(item(d, IDC_FILL1), BM_CLICK, 0, 0);
            answers.push_back(MessageBoxA(nullptr, "own 1", "own 1", MB_OK));
        } else {
            SetTimer(nullptr, 0, 100, endBoxesNow);
            answers.push_back(MessageBoxA(nullptr, "own 2", "own 2", MB_OK));
        }
    };
    SendMessageA(item(dlg, IDC_FILL0), BM_CLICK, 0, 0);
    pump();
    KillTimer(nullptr, g_rescueTimer);

    EXPECT_EQ(g_boxesSeen, 2);
    EXPECT_FALSE(g_rescued);
    EXPECT_EQ(answers, (std::vector<int>{IDOK, IDOK}));
    ASSERT_NE(dlg.window(), nullptr);
    EXPECT_TRUE(IsWindowVisible(dlg.window()));
    EXPECT_EQ(dlg.result(), 0);
    HWND otherBox = boxTitled("other thread");
    EXPECT_NE(otherBox, nullptr);
    if (otherBox)
        PostMessageA(otherBox, WM_COMMAND, IDOK, 0);
    EXPECT_EQ(WaitForSingleObject(other, 5000), WAIT_OBJECT_0);
    CloseHandle(other);
}
