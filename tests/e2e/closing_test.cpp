// Every way of ending, each with exit code 0, also while a message box of the
// program is still open.
#include <gtest/gtest.h>

#include "Session.h"

namespace e2e {
namespace {

using namespace std::chrono_literals;

// The name becomes part of the test name, so it must be unique and made of letters, digits or
// underscores. act is a plain function pointer: the lambdas below fit it only as long as they
// capture nothing.
struct Ending {
    const char* name;
    void (*act)(App&);
};

const Ending kEndings[] = {
    {"ClickOnExit", [](App& a) { a.click(IDC_EXIT); }},
    {"EnterAtStart", [](App& a) { a.key("Return"); }},
    {"EnterInValueBox",
     [](App& a) {
         a.typeValue("12");
         // Waits until 12 has reached the bits, so that Return meets a finished input; the result
         // isn't checked because this case is only about the ending.
         a.waitText(IDC_BITS_7_0, "00001100");
         a.key("Return");
     }},
    {"EnterInBitField",
     [](App& a) {
         a.click(IDC_BITS_7_0);
         // Return must not be sent before the field has the focus, or it would go to another
         // control.
         eventually([&] { return a.focus() == std::to_string(IDC_BITS_7_0); });
         a.key("Return");
     }},
    {"Escape", [](App& a) { a.key("Escape"); }},
    {"AltF4", [](App& a) { a.key("alt+F4"); }},
    {"ClickOnCloseBox", [](App& a) { a.clickCloseBox(); }},
};

class End : public ::testing::TestWithParam<Ending> {};

TEST_P(End, ClosesWithExitCodeZero) {
    App app;
    GetParam().act(app);
    EXPECT_EQ(app.waitExit(), std::optional<int>(0));
    EXPECT_TRUE(app.boxes().empty());
}

INSTANTIATE_TEST_SUITE_P(Ways, End, ::testing::ValuesIn(kEndings),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Ending, EnterOnAFillButtonClicksIt) {
    App app;
    // Ones first, then zeros: the value is known to be 0 before Return, so the -1 after it comes
    // from the key.
    app.click(IDC_FILL1);
    EXPECT_EQ(app.waitText(IDC_VALUE, "-1"), "-1");
    app.click(IDC_FILL0);
    EXPECT_EQ(app.waitText(IDC_VALUE, "0"), "0");
    app.key("Tab");  // from "0" to "1"
    EXPECT_TRUE(eventually([&] { return app.focus() == std::to_string(IDC_FILL1); }));
    app.key("Return");
    EXPECT_EQ(app.waitText(IDC_BITS_7_0, "11111111"), "11111111");
    EXPECT_EQ(app.waitText(IDC_VALUE, "-1"), "-1");
    // Return ends the program in the cases above; on a focused fill button it must click that
    // button instead.
    EXPECT_TRUE(app.running());
}

// The program's message boxes have no owner: the dialog can be closed while
// one is open, and the program must still end cleanly.
struct OpenBox {
    const char* name;
    const char* text;
    void (*open)(App&);
};

void pasteAtWidth4(App& a, int field, const char* text) {
    selectWidth(a, widthOf(4));
    a.paste(field, text);
}

// The text is that of the first box each paste opens. Nine digits in the 8-bit field are one too
// many; "0120000000" has both a 2 and two digits too many, yet only the warning may show.
const OpenBox kOpenBoxes[] = {
    {"InvalidValue", "Invalid Value", [](App& a) { a.paste(IDC_VALUE, "x"); }},
    {"Warning", "Invalid input for bit !\n(It is being replaced by \"1\")",
     [](App& a) { a.paste(IDC_BITS_7_0, "2"); }},
    {"Excess8", "1 Bit in Excess !\n(The last bit is being removed)",
     [](App& a) { a.paste(IDC_BITS_7_0, "000000000"); }},
    {"Excess16", "1 Bit in Excess !\n(The last bit is being removed)",
     [](App& a) { pasteAtWidth4(a, IDC_BITS_31_16, "00000000000000000"); }},
    // The warning's handler still owes the excess box when the dialog closes.
    {"WarningBeforeExcess8", "Invalid input for bit !\n(It is being replaced by \"1\")",
     [](App& a) { a.paste(IDC_BITS_7_0, "0120000000"); }},
    {"WarningBeforeExcess16", "Invalid input for bit !\n(It is being replaced by \"1\")",
     [](App& a) { pasteAtWidth4(a, IDC_BITS_31_16, "01200000000000000011"); }},
};

class CloseWithBox : public ::testing::TestWithParam<OpenBox> {};

TEST_P(CloseWithBox, EndsCleanly) {
    App app;
    GetParam().open(app);
    auto box = app.waitBox();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->text, GetParam().text);
    app.click(IDC_EXIT);
    // No other box opens on the way out.
    std::string other;
    // Used as a sampler: each poll notes a box other than the first, and polling stops when the
    // program has ended or after 5 s. The result is dropped because waitExit below decides whether
    // it ended.
    eventually([&] {
        for (const Box& b : app.boxes())
            if (b.handle != box->handle) other = b.text;
        return !app.running();
    }, 5s);
    EXPECT_EQ(other, "") << "a box opened after the close";
    EXPECT_EQ(app.waitExit(5s), std::optional<int>(0));
    EXPECT_TRUE(app.boxes().empty()) << "a box was left";
}

INSTANTIATE_TEST_SUITE_P(Boxes, CloseWithBox, ::testing::ValuesIn(kOpenBoxes),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace e2e
