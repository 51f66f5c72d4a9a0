// The decimal reading rule, the
// decimal writing rule and the width functions.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "DecimalText.h"
#include "FixedText.h"
#include "test_support.h"
#include "width1_8.h"

using vt_test::blanks;
using vt_test::ExactBuffer;
using vt_test::repeat;
using vt_test::show;

namespace {

// The expected outcome of one reading: refused, or accepted with a value.
struct Outcome {
    bool accepted;
    // Meaningful only when accepted is true; 64 bits hold the expected value of any width tested
    // here.
    int64_t value;
};
constexpr Outcome R{false, 0};
constexpr Outcome V(int64_t v) { return Outcome{true, v}; }

// One text with its expected outcome at 1, 2, 4 and 8 bytes, because the same digits may fit one
// width and be refused at a narrower one.
struct Row {
    std::string text;
    Outcome w1, w2, w4, w8;
};
// For texts whose outcome does not depend on the width. An accepted value must therefore fit
// int8_t, or the width 1 check fails.
Row all(const std::string& text, Outcome o) { return Row{text, o, o, o, o}; }

// Reads at one width into a variable preset to a sentinel, checks the code,
// the value, and that a refusal leaves the variable alone and that the text
// is never changed. The text lies in an exact heap block, for the sanitizers.
template <typename Int>
void expectRead(const std::string& text, Outcome o)
{
    SCOPED_TRACE("width " + std::to_string(sizeof(Int)) + ", text " + show(text));
    ExactBuffer b(text);
    // 90 fits the narrowest width and differs from 0, so an accepted "-" or empty text must really
    // store its 0 to pass.
    const Int sentinel = static_cast<Int>(0x5A);
    Int v = sentinel;
    const int code = READ_DECIMAL(b.view(), v);
    EXPECT_EQ(b.str(), text);
    if (o.accepted) {
        EXPECT_EQ(code, CONVERSION_OK);
        // The result is widened with its sign, so one int64_t expectation serves all four widths.
        EXPECT_EQ(static_cast<int64_t>(v), o.value);
    } else {
        EXPECT_EQ(code, CONVERSION_ERROR);
        EXPECT_EQ(v, sentinel);
    }
}

void expectRow(const Row& r)
{
    expectRead<int8_t>(r.text, r.w1);
    expectRead<int16_t>(r.text, r.w2);
    expectRead<int32_t>(r.text, r.w4);
    expectRead<int64_t>(r.text, r.w8);
}

template <typename Int>
std::string writeWithWidth(Int v, int targetSize);

// These overloads let the templates below reach the width function that matches their type, since
// the four functions have different names.
int32_t widthOf(int8_t v) { return WIDTH1(v); }
int32_t widthOf(int16_t v) { return WIDTH2(v); }
int32_t widthOf(int32_t v) { return WIDTH(v); }
int32_t widthOf(int64_t v) { return WIDTH8(v); }

// The program's road: the width function, then the writing rule with it.
template <typename Int>
std::string writeWithWidth(Int v, int targetSize)
{
    // The '#' filling shows any position that WRITE_DECIMAL fails to write, blanks included.
    ExactBuffer b(repeat('#', targetSize));
    WRITE_DECIMAL(v, widthOf(v), b.span());
    return b.str();
}

// Every value of a width (or a sample of it) written and read back.
template <typename Int>
void expectRoundTrip(Int v)
{
    // The longest texts are "-2147483648" with 11 characters and "-9223372036854775808" with 20,
    // so 13 and 26 leave room for blanks after any value.
    const int targetSize = sizeof(Int) == 8 ? 26 : 13;
    // The standard library's text is the independent reference: its length checks the width
    // function and its characters check the writer, before the reader is tried on the result.
    const std::string oracle = std::to_string(static_cast<long long>(v));
    const std::string written = writeWithWidth(v, targetSize);
    ASSERT_EQ(widthOf(v), static_cast<int32_t>(oracle.size())) << oracle;
    ASSERT_EQ(written, oracle + blanks(targetSize - static_cast<int>(oracle.size())));
    // The complement differs from v in every bit, so a reading that stored nothing cannot pass.
    Int back = static_cast<Int>(~v);
    ASSERT_EQ(READ_DECIMAL(TextView(written), back), CONVERSION_OK) << oracle;
    ASSERT_EQ(back, v) << oracle;
    // The trimmed text, as the value box shows it, reads back too, also at
    // every wider width.
    const TextView trimmed = TextView(written).trimmed();
    // A text written from a narrow value must give the same number in 8 bytes, sign included. Here
    // too the preset is the complement.
    int64_t wide = ~static_cast<int64_t>(v);
    ASSERT_EQ(READ_DECIMAL(trimmed, wide), CONVERSION_OK);
    ASSERT_EQ(wide, static_cast<int64_t>(v));
}

}  // namespace

// ------------------------------------------------------------ reading table

TEST(DecimalRead, Table)
{
    // Rows in braces list the outcomes for widths 1, 2, 4 and 8 in that order. A lone sign or no
    // digit at all reads as 0, while a comma, point, tab or letter refuses the whole text, even
    // after a complete number as in "12     x". The negative end reaches one further than the
    // positive: -128 fits width 1 and 128 does not.
    const Row rows[] = {
        all(blanks(25), V(0)),
        all(" ", V(0)),
        all("", V(0)),
        all("-", V(0)),
        all("+", V(0)),
        all("   -   ", V(0)),
        all("+5", V(5)),
        all("  -1 2 8", V(-128)),  // blanks join the halves, at every width
        all("127", V(127)),
        {"128", R, V(128), V(128), V(128)},
        all("-128", V(-128)),
        {"-129", R, V(-129), V(-129), V(-129)},
        all("12,9", R),
        all(",5", R),
        all("1,000", R),
        all(",", R),
        all("12     x", R),  // the whole text is read
        all(repeat('0', 12) + "5", V(5)),
        {"0000000127", V(127), V(127), V(127), V(127)},
        {"   -2147483648", R, R, V(-2147483648LL), V(-2147483648LL)},
        all("1.5", R),
        all("1e3", R),
        all("5-", R),
        all("--5", R),
        all("0x10", R),
        all("\t5", R),
        all("5\t", R),
        {"32767", R, V(32767), V(32767), V(32767)},
        {"32768", R, R, V(32768), V(32768)},
        {"-32768", R, V(-32768), V(-32768), V(-32768)},
        {"-32769", R, R, V(-32769), V(-32769)},
        {"2147483647", R, R, V(2147483647LL), V(2147483647LL)},
        {"2147483648", R, R, R, V(2147483648LL)},
        {"-2147483648", R, R, V(-2147483648LL), V(-2147483648LL)},
        {"-2147483649", R, R, R, V(-2147483649LL)},
        {"9223372036854775807", R, R, R, V(INT64_MAX)},
        {"-9223372036854775808", R, R, R, V(INT64_MIN)},
        all("9223372036854775808", R),
        all("-9223372036854775809", R),
    };
    for (const Row& r : rows)
        expectRow(r);
}

TEST(DecimalRead, SignsAndBlanks)
{
    // One sign at most, and only before the first digit. Blanks may stand around it, so "- 5" is
    // -5, but dropping blanks does not make a second sign acceptable: "- -" is refused like "++".
    // A sign after a digit, as in "5+" or "1-2", is refused too.
    const Row rows[] = {
        all("-0", V(0)),
        all("+0", V(0)),
        all("- 5", V(-5)),
        all("  +  5  ", V(5)),
        all("1 2 7", V(127)),
        all("+-5", R),
        all("-+5", R),
        all("5+", R),
        all("1-2", R),
        all("-", V(0)),
        all("- -", R),
        all("+ +", R),
        all("++", R),
        all("0", V(0)),
        all("000", V(0)),
        all("-000", V(0)),
        all(blanks(3) + "7" + blanks(3), V(7)),
        {"-1 2 8", V(-128), V(-128), V(-128), V(-128)},
        {"1 2 8", R, V(128), V(128), V(128)},
    };
    for (const Row& r : rows)
        expectRow(r);
}

TEST(DecimalRead, EachWidthsLimitsAreExact)
{
    // The range must be checked while digits are gathered, not on the stored result. 65541 is
    // 65536 + 5 and would become 5 in two bytes; 18446744073709551621 is 2^64 + 5 and would become
    // 5 even in eight. 184467440737095516160 is ten times 2^64 and would become 0.
    const Row rows[] = {
        {"127", V(127), V(127), V(127), V(127)},
        {"+127", V(127), V(127), V(127), V(127)},
        {"128", R, V(128), V(128), V(128)},
        {"-128", V(-128), V(-128), V(-128), V(-128)},
        {"-129", R, V(-129), V(-129), V(-129)},
        {"32767", R, V(32767), V(32767), V(32767)},
        {"32768", R, R, V(32768), V(32768)},
        {"-32768", R, V(-32768), V(-32768), V(-32768)},
        {"-32769", R, R, V(-32769), V(-32769)},
        {"2147483647", R, R, V(INT32_MAX), V(INT32_MAX)},
        {"2147483648", R, R, R, V(2147483648LL)},
        {"-2147483648", R, R, V(INT32_MIN), V(INT32_MIN)},
        {"-2147483649", R, R, R, V(-2147483649LL)},
        {"9223372036854775807", R, R, R, V(INT64_MAX)},
        {"9223372036854775808", R, R, R, R},
        {"-9223372036854775808", R, R, R, V(INT64_MIN)},
        {"-9223372036854775809", R, R, R, R},
        // Values that a reading modulo 2^8, 2^16, 2^32 or 2^64 would take for
        // small ones: a long number never wraps.
        {"256", R, V(256), V(256), V(256)},
        {"384", R, V(384), V(384), V(384)},
        {"65536", R, R, V(65536), V(65536)},
        {"65541", R, R, V(65541), V(65541)},
        {"4294967296", R, R, R, V(4294967296LL)},
        {"4294967301", R, R, R, V(4294967301LL)},
        {"18446744073709551615", R, R, R, R},
        {"18446744073709551616", R, R, R, R},
        {"18446744073709551621", R, R, R, R},
        {"-18446744073709551616", R, R, R, R},
        {"-18446744073709551621", R, R, R, R},
        {"99999999999999999999", R, R, R, R},
        {"184467440737095516160", R, R, R, R},
        {"100000000000000000000", R, R, R, R},
    };
    for (const Row& r : rows)
        expectRow(r);
}

TEST(DecimalRead, LongTexts)
{
    // Neither the length of the text nor the number of digits is limited, only the value: 10000
    // zeros before a 1 still read as 1. This differs from READ_BITS, where leading zeros use up
    // the digits allowed.
    const Row rows[] = {
        all(repeat('0', 10000) + "1", V(1)),
        all("-" + repeat('0', 10000) + "1", V(-1)),
        all(blanks(10000) + "-5" + blanks(10000), V(-5)),
        {repeat('0', 5000) + "9223372036854775807", R, R, R, V(INT64_MAX)},
        {"-" + repeat('0', 5000) + "9223372036854775808", R, R, R, V(INT64_MIN)},
        all("123456789012345678901234567890", R),
        all("-123456789012345678901234567890", R),
        all(repeat('9', 10000), R),
        all("1" + repeat('0', 10000), R),
        all(repeat('0', 10000) + "x", R),
        all(repeat('9', 100) + "x", R),  // a refusal after an overflow is still a refusal
        all(blanks(30000), V(0)),
    };
    for (const Row& r : rows)
        expectRow(r);
}

TEST(DecimalRead, EveryByteValueAlone)
{
    // An int counter can pass 255 and end the loop.
    for (int code = 0; code <= 255; ++code) {
        const char c = static_cast<char>(code);
        Outcome o = R;
        if (c >= '0' && c <= '9')
            o = V(c - '0');
        else if (c == ' ' || c == '+' || c == '-')
            o = V(0);
        // The string is built from a count and a character, so code 0 becomes a real one-character
        // text and not an empty one.
        expectRow(all(std::string(1, c), o));
    }
}

TEST(DecimalRead, EveryByteValueInsideANumber)
{
    for (int code = 0; code <= 255; ++code) {
        const char c = static_cast<char>(code);
        // Between two digits: only a digit or a blank is accepted.
        Outcome mid = R;
        // '1', c and '2' form a three-digit number, so c = '4' gives 100 + 40 + 2 = 142. A blank
        // vanishes and leaves 12.
        if (c >= '0' && c <= '9')
            mid = V(100 + 10 * (c - '0') + 2);
        else if (c == ' ')
            mid = V(12);
        Row between{std::string("1") + c + "2", mid, mid, mid, mid};
        // Up to c = '2' the number is at most 122 and fits one byte. From '3' on it is 132 or
        // more, so width 1 must refuse what the wider ones accept.
        if (mid.accepted && mid.value > 127)
            between.w1 = R;
        expectRow(between);

        // In first place, before "5": a sign, a digit or a blank.
        Outcome first = R;
        // The largest result is 95, for c = '9', so one outcome holds at all widths. A '0' in
        // front changes nothing and gives 5.
        if (c >= '0' && c <= '9')
            first = V(10 * (c - '0') + 5);
        else if (c == ' ' || c == '+')
            first = V(5);
        else if (c == '-')
            first = V(-5);
        expectRow(all(std::string(1, c) + "5", first));

        // At the end, after "-7".
        Outcome last = R;
        // A further digit moves the 7 to the tens, so '3' gives -73. The lowest result is -79,
        // still within one byte. A sign here comes after a digit and is refused.
        if (c >= '0' && c <= '9')
            last = V(-(70 + (c - '0')));
        else if (c == ' ')
            last = V(-7);
        expectRow(all(std::string("-7") + c, last));
    }
}

TEST(DecimalRead, FixedTextOfTheValueBox)
{
    // As the value box is read: the box's text blank-filled to 25 characters.
    FixedText<25> text;
    // The assignment fills the 21 positions after "-128" with blanks, which the reader drops.
    text = "-128";
    int8_t v1 = 0;
    EXPECT_EQ(READ_DECIMAL(text, v1), CONVERSION_OK);
    EXPECT_EQ(v1, -128);
    text = "";
    v1 = 9;
    EXPECT_EQ(READ_DECIMAL(text, v1), CONVERSION_OK);
    EXPECT_EQ(v1, 0);
    // The digits stand in the last two positions; a reader that stopped after 23 characters would
    // find only blanks and return 0.
    text = blanks(23) + "12";  // the 24th and 25th characters count too
    int32_t v4 = 0;
    EXPECT_EQ(READ_DECIMAL(text, v4), CONVERSION_OK);
    EXPECT_EQ(v4, 12);
    // A text of code 0 characters (a variable never assigned) is refused.
    static FixedText<25> neverAssigned;
    // The static keyword matters: static storage starts zeroed, while an ordinary local left
    // unassigned could hold arbitrary characters. Code 0 is not a blank, so the text is refused
    // and v4 keeps its 3.
    v4 = 3;
    EXPECT_EQ(READ_DECIMAL(neverAssigned, v4), CONVERSION_ERROR);
    EXPECT_EQ(v4, 3);
}

TEST(DecimalRead, NullAndEmptyViews)
{
    int64_t v = 4;
    EXPECT_EQ(READ_DECIMAL(TextView(), v), CONVERSION_OK);
    EXPECT_EQ(v, 0);
    v = 4;
    // A length of 0 with a valid pointer must behave like the null view: accepted, with 0 stored
    // over the 4.
    EXPECT_EQ(READ_DECIMAL(TextView("123", 0), v), CONVERSION_OK);
    EXPECT_EQ(v, 0);
    v = 4;
    EXPECT_EQ(READ_DECIMAL(TextView("123", 2), v), CONVERSION_OK);  // only what the view holds
    EXPECT_EQ(v, 12);
}

// ------------------------------------------------------------------ widths

TEST(DecimalWidth, ExtremesAndZero)
{
    // Zero still needs one digit, and a minus sign counts as a character: -1 is 2 wide and -128 is
    // 4.
    EXPECT_EQ(WIDTH1(int8_t{0}), 1);
    EXPECT_EQ(WIDTH2(int16_t{0}), 1);
    EXPECT_EQ(WIDTH(int32_t{0}), 1);
    EXPECT_EQ(WIDTH8(int64_t{0}), 1);
    EXPECT_EQ(WIDTH1(int8_t{-1}), 2);
    EXPECT_EQ(WIDTH8(int64_t{-1}), 2);
    EXPECT_EQ(WIDTH1(int8_t{-128}), 4);
    EXPECT_EQ(WIDTH1(int8_t{127}), 3);
    EXPECT_EQ(WIDTH2(int16_t{-32768}), 6);
    EXPECT_EQ(WIDTH2(int16_t{32767}), 5);
    EXPECT_EQ(WIDTH(INT32_MIN), 11);
    EXPECT_EQ(WIDTH(INT32_MAX), 10);
    // 19 digits and the sign. The magnitude 9223372036854775808 has no positive int64_t, so this
    // value cannot be measured by simply negating it.
    EXPECT_EQ(WIDTH8(INT64_MIN), 20);
    EXPECT_EQ(WIDTH8(INT64_MAX), 19);
}

TEST(DecimalWidth, AtThePowersOfTen)
{
    // The digit count changes exactly at the powers of ten, so both sides of each are tried. For k
    // = 3, 999 is 3 wide, -999 is 4, 1000 is 4 and -1000 is 5.
    int64_t p = 1;  // 10^k
    for (int k = 0; k <= 18; ++k) {
        SCOPED_TRACE("10^" + std::to_string(k));
        // At k = 0, p - 1 is 0, whose width is 1 and not k, so that case is left out here.
        if (k > 0) {
            EXPECT_EQ(WIDTH8(p - 1), k);
            EXPECT_EQ(WIDTH8(-(p - 1)), k + 1);
        }
        EXPECT_EQ(WIDTH8(p), k + 1);
        EXPECT_EQ(WIDTH8(-p), k + 2);
        EXPECT_EQ(WIDTH8(p + 1), k + 1);
        // Keeps the cast from changing the value: the last powers that pass are 10^9 for 4 bytes,
        // 10^4 for 2 and 10^2 for 1.
        if (p <= INT32_MAX) {
            const int32_t q = static_cast<int32_t>(p);
            if (k > 0) {
                EXPECT_EQ(WIDTH(q - 1), k);
                EXPECT_EQ(WIDTH(-(q - 1)), k + 1);
            }
            EXPECT_EQ(WIDTH(q), k + 1);
            EXPECT_EQ(WIDTH(-q), k + 2);
        }
        if (p <= INT16_MAX) {
            const int16_t q = static_cast<int16_t>(p);
            EXPECT_EQ(WIDTH2(q), k + 1);
            // Negating a small integer type yields an int, hence the cast back to the type that
            // WIDTH2 is tested with.
            EXPECT_EQ(WIDTH2(static_cast<int16_t>(-q)), k + 2);
            // For k = 0 the argument is 0, which is one character wide although the formula k
            // would give 0.
            EXPECT_EQ(WIDTH2(static_cast<int16_t>(q - 1)), k == 0 ? 1 : k);
        }
        if (p <= INT8_MAX) {
            const int8_t q = static_cast<int8_t>(p);
            EXPECT_EQ(WIDTH1(q), k + 1);
            EXPECT_EQ(WIDTH1(static_cast<int8_t>(-q)), k + 2);
            EXPECT_EQ(WIDTH1(static_cast<int8_t>(q - 1)), k == 0 ? 1 : k);
        }
        // 10^18 is the largest power of ten an int64_t holds; one more multiplication would
        // overflow, which is undefined for signed integers.
        if (k < 18)
            p *= 10;
    }
    // Just below and at the powers of ten.
    EXPECT_EQ(WIDTH(int32_t{9999999}), 7);
    EXPECT_EQ(WIDTH(int32_t{10000000}), 8);
    EXPECT_EQ(WIDTH(int32_t{999999999}), 9);
    EXPECT_EQ(WIDTH8(int64_t{999999999999999999}), 18);
    EXPECT_EQ(WIDTH8(int64_t{1000000000000000000}), 19);
}

TEST(DecimalWidth, ArgumentIsLeftUnchanged)
{
    const int8_t a = -128;
    int16_t b = -32768;
    int32_t c = INT32_MIN;
    int64_t d = INT64_MIN;
    WIDTH1(a);
    WIDTH2(b);
    WIDTH(c);
    WIDTH8(d);
    EXPECT_EQ(a, -128);
    EXPECT_EQ(b, -32768);
    EXPECT_EQ(c, INT32_MIN);
    EXPECT_EQ(d, INT64_MIN);
}

// ----------------------------------------------------------------- writing

TEST(DecimalWrite, RightJustifiedThenBlanks)
{
    // w is the requested field width and size the length of the whole target; the rows let them
    // disagree in both directions.
    struct Case { int64_t value; int w; int size; std::string expected; };
    // A w below the text's length, even 0 or negative, is raised to that length, and one beyond
    // the target is cut to its size: 7 with w = 10 in four characters becomes "   7". When the
    // text itself is too long, its leading characters stay, so -128 in two characters is "-1",
    // which looks like a valid number. Callers must therefore supply enough room.
    const Case cases[] = {
        {0, 1, 13, "0" + blanks(12)},
        {-1, 2, 13, "-1" + blanks(11)},
        {5, 4, 8, "   5    "},
        {-12, 6, 13, "   -12" + blanks(7)},
        {127, 3, 3, "127"},
        {-128, 4, 13, "-128" + blanks(9)},
        {-2147483648LL, 11, 13, "-2147483648  "},
        {INT64_MIN, 20, 26, "-9223372036854775808" + blanks(6)},
        {INT64_MAX, 19, 26, "9223372036854775807" + blanks(7)},
        {INT64_MIN, 26, 26, blanks(6) + "-9223372036854775808"},
        // w smaller than the text: the text's length.
        {123, 1, 8, "123     "},
        {123, 0, 8, "123     "},
        {-45, -7, 8, "-45     "},
        // w larger than the target: the target's size.
        {7, 10, 4, "   7"},
        {-7, 100, 3, " -7"},
        // A target too short for the text gets its leading characters.
        {-128, 4, 2, "-1"},
        {123456, 6, 3, "123"},
        {5, 1, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.value) + " w=" + std::to_string(c.w) + " size=" + std::to_string(c.size));
        ExactBuffer b(repeat('#', c.size));
        WRITE_DECIMAL(c.value, c.w, b.span());
        EXPECT_EQ(b.str(), c.expected);
    }
}

TEST(DecimalWrite, IntoASubstringLeavesTheRestOfTheVariable)
{
    FixedText<13> t;
    t = "abcdefghijklm";
    // The target is the five characters at positions 4 to 8. The field of 3 gives " -9", two
    // blanks fill the rest, and "abc" and "ijklm" must stay.
    WRITE_DECIMAL(-9, 3, t.sub(4, 8));
    EXPECT_EQ(TextView(t).str(), "abc -9  ijklm");
}

// The width functions return the exact length of the text, so the number starts at the first
// character and all blanks come after it.
TEST(DecimalWrite, WithTheWidthFunctionHasNoBlankBefore)
{
    // The working text of the value box: 13 characters, 26 at width 8.
    EXPECT_EQ(writeWithWidth(int8_t{0}, 13), "0" + blanks(12));
    EXPECT_EQ(writeWithWidth(int8_t{-128}, 13), "-128" + blanks(9));
    EXPECT_EQ(writeWithWidth(int16_t{-32768}, 13), "-32768" + blanks(7));
    EXPECT_EQ(writeWithWidth(int32_t{INT32_MIN}, 13), "-2147483648" + blanks(2));
    EXPECT_EQ(writeWithWidth(int64_t{INT64_MIN}, 26), "-9223372036854775808" + blanks(6));
    EXPECT_EQ(writeWithWidth(int64_t{INT64_MAX}, 26), "9223372036854775807" + blanks(7));
}

// Every field width from the text's length to the whole target, checked
// against the standard library's decimal text: the text stands right-justified
// in the field, blanks before it and after the field.
template <typename Int>
void expectRightJustifiedInEveryField(Int v)
{
    const std::string oracle = std::to_string(static_cast<long long>(v));
    const int len = static_cast<int>(oracle.size());
    const int size = sizeof(Int) == 8 ? 26 : 13;
    // For 5 in a target of 13, w runs from 1 to 13: the first text is "5" and 12 blanks, the last
    // 12 blanks and "5". The blanks before and after always add up to size - len, so a shift by
    // one position shows.
    for (int w = len; w <= size; ++w) {
        ExactBuffer b(repeat('#', size));
        WRITE_DECIMAL(v, w, b.span());
        ASSERT_EQ(b.str(), blanks(w - len) + oracle + blanks(size - w)) << "w=" << w;
    }
}

TEST(DecimalWrite, EveryValueOfWidths1And2RightJustifiedInAWiderField)
{
    for (int v = -128; v <= 127; ++v)
        expectRightJustifiedInEveryField(static_cast<int8_t>(v));
    for (int v = -32768; v <= 32767; ++v)
        expectRightJustifiedInEveryField(static_cast<int16_t>(v));
}

TEST(DecimalWrite, WideSamplesOfWidths4And8RightJustifiedInAWiderField)
{
    // A value is written once for each field width, up to 26 times at width 8, so these 20000
    // samples cost far more writes than their number suggests.
    for (int32_t v : vt_test::sampleValues<int32_t>(20000))
        expectRightJustifiedInEveryField(v);
    for (int64_t v : vt_test::sampleValues<int64_t>(20000))
        expectRightJustifiedInEveryField(v);
}

// -------------------------------------------------------------- round trip

TEST(DecimalRoundTrip, EveryValueOfWidth1)
{
    // The int counter can reach 128 and end the loop; the cast then selects the template for one
    // byte.
    for (int v = -128; v <= 127; ++v)
        expectRoundTrip(static_cast<int8_t>(v));
}

TEST(DecimalRoundTrip, EveryValueOfWidth2)
{
    for (int v = -32768; v <= 32767; ++v)
        expectRoundTrip(static_cast<int16_t>(v));
}

TEST(DecimalRoundTrip, WideSampleOfWidth4)
{
    for (int32_t v : vt_test::sampleValues<int32_t>(100000))
        expectRoundTrip(v);
}

TEST(DecimalRoundTrip, WideSampleOfWidth8)
{
    // Reading back in expectRoundTrip also covers texts of 20 characters, where the sign and 19
    // digits are all in use.
    for (int64_t v : vt_test::sampleValues<int64_t>(100000))
        expectRoundTrip(v);
}

TEST(DecimalRoundTrip, OneBeyondEachEndIsRefused)
{
    // The nearest values outside widths 1 and 2. Each must be refused there and accepted by the
    // next wider type, which shows that the refusal comes from the range and not from the text.
    expectRow({"-129", R, V(-129), V(-129), V(-129)});
    expectRow({"128", R, V(128), V(128), V(128)});
    expectRow({"-32769", R, R, V(-32769), V(-32769)});
    expectRow({"32768", R, R, V(32768), V(32768)});
}
