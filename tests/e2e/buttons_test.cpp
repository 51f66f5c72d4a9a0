// The buttons: fill, flip, the widths and the two languages.
#include <gtest/gtest.h>

#include "Session.h"

namespace e2e {
namespace {

using namespace std::chrono_literals;

// Every field of the width full of c, the others empty.
Fields filled(int bytes, char c) {
    // The order is bits 63..32, 31..16, 15..8 and 7..0, so the strings are 32, 16, 8 and 8 long.
    // For 4 bytes and '1' that gives an empty string, sixteen ones, eight ones and eight ones; the
    // lowest field belongs to every width and has no condition.
    return {bytes >= 8 ? std::string(32, c) : "", bytes >= 4 ? std::string(16, c) : "",
            bytes >= 2 ? std::string(8, c) : "", std::string(8, c)};
}

std::string name(const ::testing::TestParamInfo<Width>& info) { return "Width" + std::to_string(info.param.bytes); }

class WidthChange : public ::testing::TestWithParam<Width> {};

TEST_P(WidthChange, StartsAgainFromZero) {
    const Width& w = GetParam();
    App app;
    // A value of another width first: nothing of it may stay.
    app.click(w.bytes == 8 ? IDC_KIND4 : IDC_KIND8);
    // The low byte of -5 is 256 - 5 = 251, or 11111011, at every width, so one expected text
    // serves whichever button was clicked before.
    app.typeValue("-5");
    EXPECT_EQ(app.waitText(IDC_BITS_7_0, "11111011"), "11111011");
    for (int round = 0; round < 2; ++round) {  // the second click hits the button already checked
        SCOPED_TRACE(round == 0 ? "first click" : "click on the checked button");
        if (round == 1) {
            // The first click left zeros, so a nonzero value must be typed again; otherwise the
            // zero checks would pass without the second click doing anything.
            app.typeValue("-5");
            EXPECT_EQ(app.waitText(IDC_BITS_7_0, "11111011"), "11111011");
        }
        app.click(w.button);
        EXPECT_EQ(app.waitText(IDC_KIND_LABEL, w.label), w.label);
        EXPECT_EQ(app.waitText(IDC_VALUE, "0"), "0");
        EXPECT_EQ(describe(waitFields(app, filled(w.bytes, '0'))), describe(filled(w.bytes, '0')));
        EXPECT_EQ(app.text(IDC_RANGE), w.range);
        EXPECT_TRUE(app.enabled(IDC_BITS_7_0));
        EXPECT_EQ(app.enabled(IDC_BITS_15_8), w.bytes >= 2);
        EXPECT_EQ(app.enabled(IDC_BITS_31_16), w.bytes >= 4);
        EXPECT_EQ(app.enabled(IDC_BITS_63_32), w.bytes >= 8);
        for (const Width& other : kWidths) EXPECT_EQ(app.checked(other.button), other.bytes == w.bytes);
        EXPECT_TRUE(app.noBoxFor(300ms));
    }
}

INSTANTIATE_TEST_SUITE_P(Widths, WidthChange, ::testing::ValuesIn(kWidths), name);

TEST(WidthChange, ArrowKeysMoveAmongTheWidthsAndClickThem) {
    App app;
    app.click(IDC_KIND1);
    // Arrow keys go to the control with the focus, so the test stops here if the first button
    // never gets it.
    ASSERT_TRUE(eventually([&] { return app.focus() == std::to_string(IDC_KIND1); }));
    // Each move starts where the one before it ended: 1 to 2, 2 to 4, 4 to 8. Reordering them
    // would change the expected widths.
    struct { const char* key; int bytes; } moves[] = {{"Right", 2}, {"Down", 4}, {"Right", 8}};
    for (auto& m : moves) {
        const Width& w = widthOf(m.bytes);
        app.key(m.key);
        EXPECT_EQ(app.waitText(IDC_KIND_LABEL, w.label), w.label) << m.key;
        EXPECT_TRUE(app.checked(w.button));
        EXPECT_EQ(app.focus(), std::to_string(w.button));
    }
    Fields zeros{std::string(32, '0'), std::string(16, '0'), "00000000", "00000000"};
    EXPECT_EQ(describe(waitFields(app, zeros)), describe(zeros));
    EXPECT_TRUE(app.enabled(IDC_BITS_63_32));
}

class FillAndFlip : public ::testing::TestWithParam<Width> {};

TEST_P(FillAndFlip, SetOrInvertEveryActiveBit) {
    const Width& w = GetParam();
    App app;
    selectWidth(app, w);
    // Each step starts from the bits the one before it left, so the order matters: fill with ones,
    // flip to zeros, flip back, clear, clear again, flip to ones, fill what is already full. All
    // ones read as -1 in two's complement at any width, so the expected values don't depend on the
    // parameter.
    struct Step { int button; char bit; const char* value; } steps[] = {
        {IDC_FILL1, '1', "-1"}, {IDC_FLIP, '0', "0"}, {IDC_FLIP, '1', "-1"}, {IDC_FILL0, '0', "0"},
        {IDC_FILL0, '0', "0"},  {IDC_FLIP, '1', "-1"}, {IDC_FILL1, '1', "-1"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE("button " + std::to_string(s.button));
        app.click(s.button);
        EXPECT_EQ(describe(waitFields(app, filled(w.bytes, s.bit))), describe(filled(w.bytes, s.bit)));
        EXPECT_EQ(app.waitText(IDC_VALUE, s.value), s.value);
    }
    EXPECT_TRUE(app.noBoxFor(300ms));
}

INSTANTIATE_TEST_SUITE_P(Widths, FillAndFlip, ::testing::ValuesIn(kWidths), name);

TEST(Flip, GivesTheOnesComplementAndBackAgain) {
    App app;
    app.typeValue("5");
    EXPECT_EQ(app.waitText(IDC_BITS_7_0, "00000101"), "00000101");
    app.click(IDC_FLIP);
    EXPECT_EQ(app.waitText(IDC_BITS_7_0, "11111010"), "11111010");
    EXPECT_EQ(app.waitText(IDC_VALUE, "-6"), "-6");
    app.click(IDC_FLIP);
    EXPECT_EQ(app.waitText(IDC_BITS_7_0, "00000101"), "00000101");
    EXPECT_EQ(app.waitText(IDC_VALUE, "5"), "5");

    app.click(IDC_KIND8);
    app.typeValue("4294967296");
    // 4294967296 is 2^32, so its single one is the lowest bit of the upper field, the last of its
    // 32 characters. Inverting x gives -x - 1, hence -4294967297 below, and all four fields have
    // to change.
    Fields v{std::string(31, '0') + "1", std::string(16, '0'), "00000000", "00000000"};
    EXPECT_EQ(describe(waitFields(app, v)), describe(v));
    app.click(IDC_FLIP);
    Fields inverted{std::string(31, '1') + "0", std::string(16, '1'), "11111111", "11111111"};
    EXPECT_EQ(describe(waitFields(app, inverted)), describe(inverted));
    EXPECT_EQ(app.waitText(IDC_VALUE, "-4294967297"), "-4294967297");
    EXPECT_TRUE(app.noBoxFor(300ms));
}

TEST(Flip, KeepsBlanksAsBlanks) {
    App app;
    app.paste(IDC_BITS_7_0, "1 0");
    // The blank takes no bit position: "1 0" counts as binary 10, which is 2. Were it read as a
    // zero, the value would be 4.
    EXPECT_EQ(app.waitText(IDC_VALUE, "2"), "2");
    app.click(IDC_FLIP);
    EXPECT_EQ(show(app.waitText(IDC_BITS_7_0, "0 1")), show("0 1"));
    EXPECT_EQ(app.waitText(IDC_VALUE, "1"), "1");
    EXPECT_TRUE(app.noBoxFor(300ms));
}

// The eleven texts of each language.
struct Texts {
    // The tables below are matched by position, so a new member needs its text at the same place
    // in both. The width label has no member because it reads the same in both languages.
    const char *title, *language, *groupValue, *groupBits, *bytes, *rangeLabel, *exit, *groupKind, *fill0, *fill1;
};
const Texts kRomanian{"Vantorel", "Romana", "VALOARE", "REPREZENTARE", "Numar de octeti", "Plaja",
                      "IESIRE", "TIP Intreg", "0", "1"};
const Texts kEnglish{"Vantorel", "English", "VALUE", "REPRESENTATION", "Number of bytes", "Range",
                     "EXIT", "Integer KIND", "0's", "1's"};

void expectTexts(App& app, const Texts& t) {
    // The language text is the sign that the switch has happened; the other texts are read once
    // without waiting, so this line must stay first.
    EXPECT_EQ(show(app.waitText(IDC_LANGUAGE, t.language)), show(t.language));
    EXPECT_EQ(app.title(), t.title);
    EXPECT_EQ(app.text(IDC_GROUP_VALUE), t.groupValue);
    EXPECT_EQ(app.text(IDC_GROUP_BITS), t.groupBits);
    EXPECT_EQ(app.text(IDC_BYTES_LABEL), t.bytes);
    // Clicking a flag puts this label back to "Integer(n)" even when a width was chosen before, so
    // call this only after a flag click.
    EXPECT_EQ(app.text(IDC_KIND_LABEL), "Integer(n)");
    EXPECT_EQ(app.text(IDC_RANGE_LABEL), t.rangeLabel);
    EXPECT_EQ(app.text(IDC_EXIT), t.exit);
    EXPECT_EQ(app.text(IDC_GROUP_KIND), t.groupKind);
    EXPECT_EQ(app.text(IDC_FILL0), t.fill0);
    EXPECT_EQ(app.text(IDC_FILL1), t.fill1);
    // Not part of the languages.
    EXPECT_EQ(app.text(IDC_FLIP), "0 <-> 1");
    EXPECT_EQ(app.text(IDC_KIND4), "4");
    EXPECT_TRUE(app.checked(IDC_FLAG_RO));
    EXPECT_TRUE(app.checked(IDC_FLAG_EN));
    EXPECT_TRUE(app.hasImage(IDC_FLAG_RO));
    EXPECT_TRUE(app.hasImage(IDC_FLAG_EN));
}

TEST(Language, SwitchesTheElevenTextsAndNothingElse) {
    App app;
    app.click(IDC_KIND4);
    app.typeValue("65536");
    // 65536 is 2^16, the lowest bit of the 31..16 field; the empty first string is the field that
    // width 4 doesn't use.
    const Fields v{"", "0000000000000001", "00000000", "00000000"};
    ASSERT_EQ(describe(waitFields(app, v)), describe(v));

    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE("round " + std::to_string(round + 1));
        app.click(IDC_FLAG_EN);
        expectTexts(app, kEnglish);
        EXPECT_EQ(describe(readFields(app)), describe(v));
        EXPECT_EQ(app.text(IDC_VALUE), "65536");
        EXPECT_EQ(app.text(IDC_RANGE), "-2147483648 ... +2147483647");
        EXPECT_TRUE(app.enabled(IDC_BITS_31_16));
        EXPECT_FALSE(app.enabled(IDC_BITS_63_32));
        EXPECT_TRUE(app.checked(IDC_KIND4));

        app.click(IDC_FLAG_RO);
        expectTexts(app, kRomanian);
        EXPECT_EQ(describe(readFields(app)), describe(v));
        EXPECT_EQ(app.text(IDC_VALUE), "65536");
    }
    EXPECT_TRUE(app.noBoxFor(300ms));

    app.click(IDC_KIND2);
    EXPECT_EQ(app.waitText(IDC_KIND_LABEL, "Integer(2)"), "Integer(2)");
}

TEST(Language, RomanianFlagAtStartOnlyChangesTheWidthLabel) {
    App app;
    app.click(IDC_FLAG_RO);
    // This wait shows that the click was handled: with Romanian texts already on display, the wait
    // in expectTexts could pass before it.
    EXPECT_EQ(app.waitText(IDC_KIND_LABEL, "Integer(n)"), "Integer(n)");
    expectTexts(app, kRomanian);
    // The three trailing blanks tell a box left alone from one rewritten as "0", which is what a
    // width click does.
    EXPECT_EQ(show(app.text(IDC_VALUE)), show("0   "));
    EXPECT_EQ(app.text(IDC_BITS_7_0), "00000000");
}

TEST(Language, EnglishExitButtonEndsTheProgram) {
    App app;
    app.click(IDC_FLAG_EN);
    EXPECT_EQ(app.waitText(IDC_EXIT, "EXIT"), "EXIT");
    app.click(IDC_KIND8);
    EXPECT_EQ(app.waitText(IDC_KIND_LABEL, "Integer(8)"), "Integer(8)");
    app.click(IDC_EXIT);
    // An empty optional compares unequal to 0, so a missing exit code fails here just as a nonzero
    // one does.
    EXPECT_EQ(app.waitExit(), std::optional<int>(0));
}

}  // namespace
}  // namespace e2e
