// From the bits to the value: the checks of a bit field with their message
// boxes, in their order, and the value computed from the fields afterwards.
#include <gtest/gtest.h>

#include "Session.h"

namespace e2e {
namespace {

using namespace std::chrono_literals;

const char* const kWarning = "Invalid input for bit !\n(It is being replaced by \"1\")";
const char* const kExcess = "1 Bit in Excess !\n(The last bit is being removed)";

// Waits for the one open box, checks it and what the field shows while it
// is open, then presses OK.
void expectBox(App& app, const char* text, const char* icon, int field, const std::string& fieldWhileOpen) {
    auto box = app.waitBox();
    ASSERT_TRUE(box) << "no box \"" << text << "\"";
    EXPECT_EQ(box->text, text);
    EXPECT_EQ(box->caption, "Error");
    EXPECT_EQ(box->icon, icon) << box->text;
    EXPECT_EQ(app.boxes().size(), 1u);
    EXPECT_EQ(show(app.text(field)), show(fieldWhileOpen)) << "while \"" << box->text << "\" is open";
    EXPECT_TRUE(app.closeBox(*box));
}

// While the one box with this text is open, the user selects a field's whole
// text and types another in its place: runs nested inside the box's wait.
// Typed, not pasted: the edit box keeps the clipboard open until the paste's
// handler returns. Gives the box, still open.
std::optional<Box> retypeWhileBoxWaits(App& app, const char* boxText, int field, const std::string& text) {
    auto box = app.waitBox();
    if (!box) {
        ADD_FAILURE() << "no box \"" << boxText << "\"";
        return box;
    }
    EXPECT_EQ(box->text, boxText);
    app.click(field);
    app.key("End");
    app.key("shift+Home");
    app.type(text);
    return box;
}

TEST(BitField, TypedDigitTwoBecomesOneWithAWarning) {
    App app;
    app.click(IDC_BITS_7_0);
    app.key("End");
    app.key("BackSpace");
    EXPECT_EQ(app.waitText(IDC_BITS_7_0, "0000000"), "0000000");
    EXPECT_TRUE(app.noBoxFor(300ms));
    app.type("2");
    expectBox(app, kWarning, "warning", IDC_BITS_7_0, "00000001");
    EXPECT_EQ(app.waitText(IDC_VALUE, "1"), "1");
    EXPECT_TRUE(app.noBoxFor());
    EXPECT_EQ(app.text(IDC_BITS_7_0), "00000001");
}

TEST(BitField, NinthCharacterAtTheEndIsRemovedUntested) {
    App app;
    app.paste(IDC_VALUE, "5");
    ASSERT_EQ(app.waitText(IDC_BITS_7_0, "00000101"), "00000101");
    app.click(IDC_BITS_7_0);
    app.key("End");
    app.type("7");
    // No warning although 7 is no bit: only the first eight are tested.
    expectBox(app, kExcess, "error", IDC_BITS_7_0, "00000101");
    EXPECT_EQ(app.waitText(IDC_VALUE, "5"), "5");
    EXPECT_TRUE(app.noBoxFor());
}

TEST(BitField, DigitTypedAtTheFrontIsCorrectedThenTheLastBitGoes) {
    App app;
    app.click(IDC_BITS_7_0);
    app.key("Home");
    app.type("9");
    expectBox(app, kWarning, "warning", IDC_BITS_7_0, "10000000");
    expectBox(app, kExcess, "error", IDC_BITS_7_0, "10000000");
    EXPECT_EQ(app.waitText(IDC_VALUE, "-128"), "-128");
    EXPECT_TRUE(app.noBoxFor());
}

// An over-long 8-bit field is cut before its box opens; a 16- or 32-bit one
// still shows the whole text while the box is open and is cut after OK.
struct Excess {
    int bytes;
    int field;
    int capacity;
    bool cutBeforeBox;
};

class ExcessBit : public ::testing::TestWithParam<Excess> {};

TEST_P(ExcessBit, IsRemoved) {
    const Excess& c = GetParam();
    App app;
    selectWidth(app, widthOf(c.bytes));
    const std::string zeros(c.capacity, '0');
    ASSERT_EQ(app.waitText(c.field, zeros), zeros);
    app.click(c.field);
    app.key("End");
    app.type("1");
    expectBox(app, kExcess, "error", c.field, c.cutBeforeBox ? zeros : zeros + "1");
    EXPECT_EQ(show(app.waitText(c.field, zeros)), show(zeros));
    EXPECT_EQ(app.waitText(IDC_VALUE, "0"), "0");
    EXPECT_TRUE(app.noBoxFor());
}

INSTANTIATE_TEST_SUITE_P(Fields, ExcessBit,
                         ::testing::Values(Excess{2, IDC_BITS_15_8, 8, true},
                                           Excess{4, IDC_BITS_31_16, 16, false},
                                           Excess{8, IDC_BITS_63_32, 32, false}),
                         [](const auto& info) { return "Capacity" + std::to_string(info.param.capacity); });

// A text with a wrong character and too long, pasted into a field of each size.
struct WrongAndLong {
    int bytes;
    int field;
    const char* pasted;
    const char* corrected;
    const char* value;         // of the corrected field, the other fields zeros
    const char* valueOfOnes;   // of the field holding "11", the other fields zeros
};

class WrongAndTooLong : public ::testing::TestWithParam<WrongAndLong> {
protected:
    void SetUp() override {
        selectWidth(app, widthOf(GetParam().bytes));
        app.paste(GetParam().field, GetParam().pasted);
    }
    App app;
};

// The warning comes first, with the field already corrected and cut to its
// size, then the excess box; the value is that of the corrected bits. In a
// 16- or 32-bit field the excess box shows the field as the warning left it.
TEST_P(WrongAndTooLong, WarnsThenCuts) {
    const WrongAndLong& c = GetParam();
    expectBox(app, kWarning, "warning", c.field, c.corrected);
    expectBox(app, kExcess, "error", c.field, c.corrected);
    EXPECT_EQ(app.waitText(IDC_VALUE, c.value), c.value);
    EXPECT_EQ(show(app.text(c.field)), show(c.corrected));
    EXPECT_TRUE(app.noBoxFor());
}

// The number of characters read before the warning's wait decides that the
// excess box follows: the user shortens the field while the warning is open
// (nested runs, no box), and the excess box still comes, cutting nothing of
// the new text.
TEST_P(WrongAndTooLong, ShortenedDuringTheWarningStillGetsTheExcessBox) {
    const WrongAndLong& c = GetParam();
    auto warning = retypeWhileBoxWaits(app, kWarning, c.field, "11");
    ASSERT_TRUE(warning);
    EXPECT_EQ(app.waitText(IDC_VALUE, c.valueOfOnes), c.valueOfOnes);
    EXPECT_EQ(app.boxes().size(), 1u);
    EXPECT_TRUE(app.closeBox(*warning));
    expectBox(app, kExcess, "error", c.field, "11");
    EXPECT_EQ(app.waitText(IDC_VALUE, c.valueOfOnes), c.valueOfOnes);
    EXPECT_EQ(app.text(c.field), "11");
    EXPECT_TRUE(app.noBoxFor());
}

INSTANTIATE_TEST_SUITE_P(
    Fields, WrongAndTooLong,
    ::testing::Values(WrongAndLong{1, IDC_BITS_7_0, "0120000000", "01100000", "96", "3"},
                      WrongAndLong{4, IDC_BITS_31_16, "01200000000000000011", "0110000000000000", "1610612736",
                                   "196608"},
                      WrongAndLong{8, IDC_BITS_63_32, "0120000000000000000000000000000011",
                                   "01100000000000000000000000000000", "6917529027641081856", "12884901888"}),
    [](const auto& info) { return "Capacity" + std::to_string(std::string(info.param.corrected).size()); });

TEST(BitField, PastedLettersBecomeOnesWithOnlyTheWarning) {
    App app;
    app.paste(IDC_BITS_7_0, "abc");
    expectBox(app, kWarning, "warning", IDC_BITS_7_0, "111");
    EXPECT_EQ(app.waitText(IDC_VALUE, "7"), "7");
    EXPECT_TRUE(app.noBoxFor());
}

TEST(BitField, PastedTwentyBitsIntoSixteenShowAllUntilOk) {
    App app;
    selectWidth(app, widthOf(4));
    app.paste(IDC_BITS_31_16, "10000000000000000111");
    expectBox(app, kExcess, "error", IDC_BITS_31_16, "10000000000000000111");
    EXPECT_EQ(app.waitText(IDC_BITS_31_16, "1000000000000000"), "1000000000000000");
    EXPECT_EQ(app.waitText(IDC_VALUE, "-2147483648"), "-2147483648");
    EXPECT_TRUE(app.noBoxFor());
}

// Texts that pass the check: the value is read from all active fields, blanks
// skipped and short fields read as if blanks followed.
struct Passing {
    int bytes;
    const char* value;  // pasted into the value box first
    int field;
    const char* pasted;  // then pasted into the field; "" deletes its text
    const char* shown;
};

class PassingBits : public ::testing::TestWithParam<Passing> {};

TEST_P(PassingBits, GiveTheValueOfTheFields) {
    const Passing& c = GetParam();
    App app;
    selectWidth(app, widthOf(c.bytes));
    app.paste(IDC_VALUE, c.value);
    EXPECT_EQ(app.waitText(IDC_VALUE, c.value), c.value);
    if (*c.pasted) {
        app.paste(c.field, c.pasted);
    } else {
        app.click(c.field);
        app.key("End");
        app.key("shift+Home");
        app.key("BackSpace");
    }
    EXPECT_EQ(app.waitText(IDC_VALUE, c.shown), c.shown);
    EXPECT_TRUE(app.noBoxFor());
}

INSTANTIATE_TEST_SUITE_P(
    Texts, PassingBits,
    ::testing::Values(Passing{1, "0", IDC_BITS_7_0, "1 1", "3"},
                      Passing{1, "0", IDC_BITS_7_0, "101", "5"},
                      Passing{1, "-1", IDC_BITS_7_0, "01111111", "127"},
                      Passing{1, "-1", IDC_BITS_7_0, "", "0"},
                      Passing{2, "0", IDC_BITS_15_8, "1", "256"},
                      Passing{2, "1000", IDC_BITS_15_8, "", "232"},
                      Passing{8, "0", IDC_BITS_63_32, "10000000000000000000000000000000",
                              "-9223372036854775808"},
                      Passing{8, "-1", IDC_BITS_63_32, "01111111111111111111111111111111",
                              "9223372036854775807"}));


// While the excess box of a 16-bit field waits, the user shortens the field
// (a nested run, no box); after OK the waiting run reads the field again and
// cuts nothing of the new text, and the value is that of the new bits.
TEST(BitField, WaitingRunReadsTheFieldAgainAfterItsBox) {
    App app;
    selectWidth(app, widthOf(4));
    app.paste(IDC_BITS_31_16, "00000000000000000");
    auto box = retypeWhileBoxWaits(app, kExcess, IDC_BITS_31_16, "1111");
    ASSERT_TRUE(box);
    EXPECT_EQ(app.waitText(IDC_VALUE, "983040"), "983040");
    EXPECT_EQ(app.boxes().size(), 1u);
    EXPECT_TRUE(app.closeBox(*box));
    EXPECT_TRUE(app.noBoxFor());
    EXPECT_EQ(app.text(IDC_BITS_31_16), "1111");
    EXPECT_EQ(app.waitText(IDC_VALUE, "983040"), "983040");
}

// The two 8-bit fields share one check buffer. While the warning of bits 7..0
// waits, the user edits bits 15..8 (nested runs, no box); after OK the waiting
// run reads its own field again before it cuts it, so bits 7..0 keep their
// corrected text, not what the nested runs left in the buffer.
TEST(BitField, WaitingRunOfAnEightBitFieldReadsItAgainAfterTheWarning) {
    App app;
    selectWidth(app, widthOf(2));
    app.paste(IDC_BITS_7_0, "0120000000");
    auto warning = retypeWhileBoxWaits(app, kWarning, IDC_BITS_15_8, "1111");
    ASSERT_TRUE(warning);
    EXPECT_EQ(app.text(IDC_BITS_7_0), "01100000");
    EXPECT_EQ(app.waitText(IDC_VALUE, "3936"), "3936");  // 1111 then 01100000
    EXPECT_EQ(app.boxes().size(), 1u);
    EXPECT_TRUE(app.closeBox(*warning));
    expectBox(app, kExcess, "error", IDC_BITS_7_0, "01100000");
    EXPECT_EQ(app.text(IDC_BITS_15_8), "1111");
    EXPECT_EQ(app.waitText(IDC_VALUE, "3936"), "3936");
    EXPECT_TRUE(app.noBoxFor());
}

}  // namespace
}  // namespace e2e
