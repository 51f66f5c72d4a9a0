// From the value box to the bits: values typed at every width, refusals, the
// reading rule for the whole text, and the value box keeping what was typed.
#include <gtest/gtest.h>

#include "Session.h"

namespace e2e {
namespace {

using namespace std::chrono_literals;

// The fields as they stand after a width change and one value: the fields
// beyond the width are empty.
Fields at(int width, const std::string& b63, const std::string& b31, const std::string& b15, const std::string& b7) {
    return {width >= 8 ? b63 : "", width >= 4 ? b31 : "", width >= 2 ? b15 : "", b7};
}

void expectInvalidValueBox(App& app) {
    auto box = app.waitBox();
    ASSERT_TRUE(box) << "no \"Invalid Value\" box";
    EXPECT_EQ(box->text, "Invalid Value");
    EXPECT_EQ(box->caption, "Error");
    EXPECT_EQ(box->icon, "warning");
    EXPECT_EQ(app.boxes().size(), 1u);
    EXPECT_TRUE(app.closeBox(*box));
}

struct Typed {
    const char* text;
    Fields fields;  // what the bits show after the text; for a refused text, after all but its last character
    bool refused;
};

struct WidthCases {
    int width;
    std::vector<Typed> cases;
};

const std::string Z32(32, '0'), O32(32, '1'), Z16(16, '0'), O16(16, '1'), Z8(8, '0'), O8(8, '1');

std::vector<WidthCases> typedCases() {
    return {
        {1,
         {{"127", at(1, "", "", "", "01111111"), false},
          {"-128", at(1, "", "", "", "10000000"), false},
          {"-5", at(1, "", "", "", "11111011"), false},
          {"+12", at(1, "", "", "", "00001100"), false},
          {"128", at(1, "", "", "", "00001100"), true}}},
        {2,
         {{"32767", at(2, "", "", "01111111", O8), false},
          {"-32768", at(2, "", "", "10000000", Z8), false},
          {"1000", at(2, "", "", "00000011", "11101000"), false},
          {"-32769", at(2, "", "", "11110011", "00110100"), true}}},
        {4,
         {{"2147483647", at(4, "", "0111111111111111", O8, O8), false},
          {"-2147483648", at(4, "", "1000000000000000", Z8, Z8), false},
          {"65536", at(4, "", "0000000000000001", Z8, Z8), false},
          {"2147483648", at(4, "", "0000110011001100", "11001100", "11001100"), true}}},
        {8,
         {{"9223372036854775807", at(8, "0" + std::string(31, '1'), O16, O8, O8), false},
          {"-9223372036854775808", at(8, "1" + std::string(31, '0'), Z16, Z8, Z8), false},
          {"4294967296", at(8, std::string(31, '0') + "1", Z16, Z8, Z8), false},
          {"-2", at(8, O32, O16, O8, "11111110"), false},
          {"9223372036854775808",
           at(8, "00001100110011001100110011001100", "1100110011001100", "11001100", "11001100"), true}}},
    };
}

class TypedValue : public ::testing::TestWithParam<WidthCases> {};

TEST_P(TypedValue, ShowsBitsOrRefuses) {
    const WidthCases& wc = GetParam();
    App app;
    selectWidth(app, widthOf(wc.width));
    for (const Typed& c : wc.cases) {
        SCOPED_TRACE(std::string("width ") + std::to_string(wc.width) + ", typed " + c.text);
        app.typeValue(c.text);
        if (c.refused) {
            expectInvalidValueBox(app);
            EXPECT_EQ(app.text(IDC_VALUE), c.text) << "the refused text stays in the value box";
        } else {
            EXPECT_TRUE(app.noBoxFor(300ms));
        }
        Fields got = waitFields(app, c.fields);
        EXPECT_EQ(describe(got), describe(c.fields));
        EXPECT_EQ(app.text(IDC_VALUE), c.text);
    }
}

INSTANTIATE_TEST_SUITE_P(Widths, TypedValue, ::testing::ValuesIn(typedCases()),
                         [](const auto& info) { return "Width" + std::to_string(info.param.width); });

TEST(ValueBox, FollowsEveryKeystroke) {
    App app;
    app.click(IDC_VALUE);
    app.key("End");
    app.key("shift+Home");
    app.key("BackSpace");
    EXPECT_EQ(app.waitText(IDC_BITS_7_0, "00000000"), "00000000");
    const char* after[] = {"00000001", "00001010", "01100100"};
    const char* keys[] = {"1", "0", "0"};
    for (int i = 0; i < 3; ++i) {
        app.type(keys[i]);
        EXPECT_EQ(app.waitText(IDC_BITS_7_0, after[i]), after[i]) << "after keystroke " << i + 1;
        EXPECT_TRUE(app.noBoxFor(200ms));
    }
    app.type("0");
    expectInvalidValueBox(app);
    EXPECT_EQ(app.text(IDC_BITS_7_0), "01100100");
    EXPECT_EQ(app.text(IDC_VALUE), "1000");
    EXPECT_TRUE(app.noBoxFor(300ms));
}

TEST(ValueBox, KeepsTheTextAsTypedUntilABitFieldGetsTheFocus) {
    App app;
    app.typeValue("+12");
    EXPECT_EQ(app.waitText(IDC_BITS_7_0, "00001100"), "00001100");
    EXPECT_EQ(app.text(IDC_VALUE), "+12");
    EXPECT_TRUE(app.noBoxFor(300ms));

    app.typeValue("+5");
    EXPECT_EQ(app.waitText(IDC_BITS_7_0, "00000101"), "00000101");
    EXPECT_EQ(app.text(IDC_VALUE), "+5");
    app.click(IDC_BITS_7_0);
    EXPECT_EQ(app.waitText(IDC_VALUE, "5"), "5") << "gaining the focus rewrites the value from the bits";
    EXPECT_EQ(app.focus(), std::to_string(IDC_BITS_7_0));

    app.typeValue("0000000127");
    EXPECT_EQ(app.waitText(IDC_BITS_7_0, "01111111"), "01111111");
    // Tab from the value box: "0", "1", then past the hidden and the disabled ones to the bit field.
    for (int i = 0; i < 3; ++i) app.key("Tab");
    EXPECT_EQ(app.focus(), std::to_string(IDC_BITS_7_0));
    EXPECT_EQ(app.waitText(IDC_VALUE, "127"), "127");
    EXPECT_TRUE(app.noBoxFor(300ms));
}

// The reading rule applied to whole texts, each pasted over the value box.
struct Pasted {
    int width;
    const char* text;
    Fields fields;  // empty b7_0: refused, the fields keep what they had
};

class PastedValue : public ::testing::TestWithParam<Pasted> {};

TEST_P(PastedValue, IsReadAsAWhole) {
    const Pasted& c = GetParam();
    App app;
    selectWidth(app, widthOf(c.width));
    // Something other than zero first, so that a refusal shows that the fields stay.
    app.paste(IDC_VALUE, "-1");
    Fields before = at(c.width, O32, O16, O8, O8);
    ASSERT_EQ(describe(waitFields(app, before)), describe(before));
    app.paste(IDC_VALUE, c.text);
    EXPECT_EQ(app.waitText(IDC_VALUE, c.text), c.text);
    if (c.fields.b7_0.empty()) {
        expectInvalidValueBox(app);
        EXPECT_EQ(describe(readFields(app)), describe(before));
    } else {
        EXPECT_EQ(describe(waitFields(app, c.fields)), describe(c.fields));
        EXPECT_TRUE(app.noBoxFor(400ms));
    }
    EXPECT_EQ(app.text(IDC_VALUE), c.text);
}

const Fields kRefused{};

INSTANTIATE_TEST_SUITE_P(
    Texts, PastedValue,
    ::testing::Values(
        // leading zeros are fine, however many
        Pasted{1, "0000000127", at(1, "", "", "", "01111111")},
        Pasted{1, "-000000000128", at(1, "", "", "", "10000000")},
        // blanks anywhere are ignored, and the whole text counts
        Pasted{1, " 1 2 7 ", at(1, "", "", "", "01111111")},
        Pasted{2, "  -  1 2 8  ", at(2, "", "", O8, "10000000")},
        Pasted{4, "   -2147483648", at(4, "", "1000000000000000", Z8, Z8)},
        Pasted{8, "0000009223372036854775807", at(8, "0" + std::string(31, '1'), O16, O8, O8)},
        // nothing, or a sign alone, is 0
        Pasted{2, "   ", at(2, "", "", Z8, Z8)},
        Pasted{1, "-", at(1, "", "", "", Z8)},
        Pasted{8, "+", at(8, Z32, Z16, Z8, Z8)},
        // refused
        Pasted{1, "1,5", kRefused},
        Pasted{2, "1,000", kRefused},
        Pasted{8, ",5", kRefused},
        Pasted{8, "00000009223372036854775807", kRefused},  // 26 characters
        Pasted{4, "                          1", kRefused},  // 27 characters
        Pasted{1, "12a", kRefused},
        Pasted{1, "1.5", kRefused},
        Pasted{4, "1e3", kRefused},
        Pasted{2, "--5", kRefused},
        Pasted{2, "5-", kRefused},
        Pasted{8, "0x10", kRefused},
        Pasted{1, "\t5", kRefused},
        Pasted{1, "0000000128", kRefused},
        Pasted{4, "12     x", kRefused},
        Pasted{8, "-9223372036854775809", kRefused}));


// The box has no owner: the user can go on typing while it is open, each
// refusal opens a box of its own, and the bits follow the last accepted text
// whatever the order in which the boxes are closed.
TEST(ValueBox, StaysUsableWhileInvalidValueIsOpen) {
    App app;
    app.typeValue("x");
    auto first = app.waitBox();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->text, "Invalid Value");
    // Typed: a paste would find the clipboard still held by the paused paste, if there was one.
    app.typeValue("5");
    EXPECT_EQ(app.waitText(IDC_BITS_7_0, "00000101"), "00000101");
    app.typeValue("y");
    EXPECT_TRUE(eventually([&] { return app.boxes().size() == 2; })) << "the second refusal opened no box";
    EXPECT_EQ(app.text(IDC_BITS_7_0), "00000101");
    EXPECT_TRUE(app.closeBox(*first));
    auto second = app.waitBox();
    ASSERT_TRUE(second);
    EXPECT_EQ(second->text, "Invalid Value");
    EXPECT_TRUE(app.closeBox(*second));
    EXPECT_TRUE(app.noBoxFor());
    EXPECT_EQ(app.text(IDC_BITS_7_0), "00000101");
    EXPECT_EQ(app.text(IDC_VALUE), "y");
    EXPECT_TRUE(app.running());
}

}  // namespace
}  // namespace e2e
