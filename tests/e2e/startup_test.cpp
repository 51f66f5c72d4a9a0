// What the dialog shows when it opens, a minimized start, and program files
// whose dialog cannot be made.
#include <gtest/gtest.h>

#include "Session.h"

namespace e2e {
namespace {

using namespace std::chrono_literals;

TEST(StartUp, ShowsTheInitialState) {
    App app;
    // The texts are compared with their padding. At the start each field above the low byte holds
    // one space per bit: 8, 16 and 32. Once a width button is clicked, the value reads "0" without
    // padding and the fields beyond the width are empty, so this table holds for start-up only.
    struct { int id; const char* text; } texts[] = {
        {IDC_VALUE, "0   "},
        {IDC_BITS_7_0, "00000000"},
        {IDC_BITS_15_8, "        "},
        {IDC_BITS_31_16, "                "},
        {IDC_BITS_63_32, "                                "},
        {IDC_KIND_LABEL, "Integer(1)"},
        {IDC_RANGE, "-128 ... +127"},
        {IDC_LANGUAGE, "Romana"},
        {IDC_GROUP_VALUE, "VALOARE"},
        {IDC_GROUP_BITS, "REPREZENTARE"},
        {IDC_GROUP_KIND, "TIP Intreg"},
        {IDC_BYTES_LABEL, "Numar de octeti"},
        {IDC_RANGE_LABEL, "Plaja"},
        {IDC_EXIT, "IESIRE"},
        {IDC_FILL0, "0"},
        {IDC_FILL1, "1"},
        {IDC_FLIP, "0 <-> 1"},
        {IDC_KIND1, "1"},
        {IDC_KIND2, "2"},
        {IDC_KIND4, "4"},
        {IDC_KIND8, "8"},
    };
    // EXPECT lets the loop go on after a mismatch, so one run names every control that differs.
    for (auto& t : texts) EXPECT_EQ(show(app.text(t.id)), show(t.text)) << "control " << t.id;

    EXPECT_TRUE(app.enabled(IDC_VALUE));
    EXPECT_TRUE(app.enabled(IDC_BITS_7_0));
    // At 1 byte only bits 7 to 0 belong to the value, so the three higher fields take no input.
    EXPECT_FALSE(app.enabled(IDC_BITS_15_8));
    EXPECT_FALSE(app.enabled(IDC_BITS_31_16));
    EXPECT_FALSE(app.enabled(IDC_BITS_63_32));

    EXPECT_TRUE(app.checked(IDC_KIND1));
    EXPECT_FALSE(app.checked(IDC_KIND2));
    EXPECT_FALSE(app.checked(IDC_KIND4));
    EXPECT_FALSE(app.checked(IDC_KIND8));
    // Both flags are checked although the texts are Romanian: the check marks don't tell which
    // language is on, the language label does.
    EXPECT_TRUE(app.checked(IDC_FLAG_RO));
    EXPECT_TRUE(app.checked(IDC_FLAG_EN));
    EXPECT_TRUE(app.hasImage(IDC_FLAG_RO));
    EXPECT_TRUE(app.hasImage(IDC_FLAG_EN));

    EXPECT_FALSE(app.visible(IDCANCEL));
    // The focus is reported as the control's id in decimal text, hence the conversion.
    EXPECT_EQ(app.focus(), std::to_string(IDC_EXIT));
    EXPECT_EQ(app.title(), "Vantorel");
    EXPECT_FALSE(app.iconic());
    EXPECT_TRUE(app.smallIcon()) << "no small icon at the left of the title bar";
    EXPECT_TRUE(app.noBoxFor(300ms));
}

// A show command given in the start-up information reaches the dialog.
class MinimizedStart : public ::testing::TestWithParam<int> {};

TEST_P(MinimizedStart, EndsStartUpIconic) {
    auto app = App::launchWithShowCommand(GetParam());
    // Polled, as the dialog may turn iconic only some time after the launch returns.
    EXPECT_TRUE(eventually([&] { return app->iconic(); }, 3s)) << "show command " << GetParam();
    // The bits show that the controls were filled in although the dialog was started minimized.
    EXPECT_EQ(app->text(IDC_BITS_7_0), "00000000");
    EXPECT_TRUE(app->noBoxFor(300ms));
    // A minimized dialog offers no close box to click, so the close is posted instead.
    app->postClose();
    // An empty result is unequal to 0 as well, so a program that doesn't end fails here too.
    EXPECT_EQ(app->waitExit(), std::optional<int>(0));
}

// SW_SHOWMINIMIZED (what "start /min" passes), SW_MINIMIZE, SW_SHOWMINNOACTIVE.
INSTANTIATE_TEST_SUITE_P(ShowCommands, MinimizedStart, ::testing::Values(2, 6, 7));

// A program file whose dialog cannot be made: its template is missing, or
// one of its controls names a window class that does not exist. Only the
// error box shows, it stays until OK is pressed, and the exit code is 0.
struct FailingStart {
    const char* name;
    std::string (*exe)();
};

void PrintTo(const FailingStart& f, std::ostream* os) { *os << f.name; }

class StartUpFails : public ::testing::TestWithParam<FailingStart> {};

TEST_P(StartUpFails, ShowsOnlyTheErrorBoxUntilOkAndEndsWithZero) {
    App app(GetParam().exe(), App::Start::NoDialog);
    auto box = app.waitBox(15s);
    ASSERT_TRUE(box) << "no message box";
    EXPECT_EQ(box->text, "Error initializing application Vantorel");
    EXPECT_EQ(box->caption, "Error");
    EXPECT_EQ(box->icon, "none");
    EXPECT_EQ(app.boxes().size(), 1u);
    EXPECT_FALSE(Probe::get().ask("find 0").ok) << "a dialog opened";
    // Nothing but the user may close it.
    EXPECT_FALSE(eventually([&] { return app.boxes().empty() || !app.running(); }, 3s))
        << "the box went away by itself";
    ASSERT_EQ(app.boxes().size(), 1u);
    EXPECT_EQ(app.boxes().front().handle, box->handle);
    EXPECT_TRUE(app.running());
    EXPECT_TRUE(app.closeBox(*box));
    EXPECT_EQ(app.waitExit(), std::optional<int>(0));
}

INSTANTIATE_TEST_SUITE_P(ProgramFiles, StartUpFails,
                         ::testing::Values(FailingStart{"WithoutTemplate", notemplateExe},
                                           FailingStart{"TemplateThatCannotBeCreated", uncreatableExe}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace e2e
