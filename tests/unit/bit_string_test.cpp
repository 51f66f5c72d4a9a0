// The binary writing and reading rules.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

#include "BitString.h"
#include "DecimalText.h"
#include "FixedText.h"
#include "test_support.h"

using vt_test::blanks;
using vt_test::ExactBuffer;
using vt_test::repeat;
using vt_test::show;

namespace {

// The target is prefilled with '#', so a position that WRITE_BITS leaves untouched appears in the
// result and cannot pass for a blank.
template <typename Int>
std::string written(Int v, int targetSize)
{
    ExactBuffer b(repeat('#', targetSize));
    WRITE_BITS(v, b.span());
    return b.str();
}

// An independent pattern: the storage of the value, most significant bit first.
template <typename Int>
std::string pattern(Int v)
{
    using U = typename std::make_unsigned<Int>::type;
    // The bytes are copied into an unsigned type, so the sign bit is an ordinary top bit and no
    // shift works on a negative number.
    U u;
    std::memcpy(&u, &v, sizeof u);
    std::string s;
    // k counts down from the sign bit to bit 0. For the int8_t 5, k = 7 to 3 give "00000" and k =
    // 2, 1, 0 give "101", so the text is "00000101".
    for (int k = 8 * static_cast<int>(sizeof(Int)) - 1; k >= 0; --k)
        s += ((u >> k) & 1U) ? '1' : '0';
    return s;
}

// The value counts only when accepted is true. It is held in 64 bits so that one type serves the
// widths 1 to 8.
struct Outcome {
    bool accepted;
    int64_t value;
};
// R stands for a refusal. Its 0 is never compared, because expectRead then looks for the sentinel
// instead.
constexpr Outcome R{false, 0};
constexpr Outcome V(int64_t v) { return Outcome{true, v}; }

// The variable is preset to 53 (0x35), which fits the narrowest width. A refusal must leave it
// there, and an accepted 0 must really be stored: a reader that returned CONVERSION_OK without
// assigning would fail the V(0) rows.
template <typename Int>
void expectRead(const std::string& text, Outcome o)
{
    // The checks below sit on the same lines for all callers, so the trace is what tells which
    // width and text failed.
    SCOPED_TRACE("width " + std::to_string(sizeof(Int)) + ", text " + show(text));
    ExactBuffer b(text);
    const Int sentinel = static_cast<Int>(0x35);
    Int v = sentinel;
    const int code = READ_BITS(b.view(), v);
    EXPECT_EQ(b.str(), text);
    if (o.accepted) {
        EXPECT_EQ(code, CONVERSION_OK);
        // The widening cast extends the sign, so "11111111" at width 1 compares as -1 and not as
        // 255.
        EXPECT_EQ(static_cast<int64_t>(v), o.value);
    } else {
        EXPECT_EQ(code, CONVERSION_ERROR);
        EXPECT_EQ(v, sentinel);
    }
}

// Compares the written text with pattern(), which does not use WRITE_BITS, before reading it back;
// otherwise a writer and a reader with the same mistake could agree. A failed ASSERT leaves only
// this helper, so a calling loop goes on with its next value.
template <typename Int>
void expectRoundTrip(Int v)
{
    const int d = 8 * static_cast<int>(sizeof(Int));
    const std::string expected = pattern(v);
    // Into a target of exactly 8n characters, and into CX or CX8.
    const std::string exact = written(v, d);
    ASSERT_EQ(exact, expected) << static_cast<long long>(v);
    // Widths 1, 2 and 4 share the 32-character target and leave 24, 16 and 0 blanks after the
    // digits; width 8 needs 64 characters and leaves none.
    const int wide = d == 64 ? 64 : 32;
    const std::string inCx = written(v, wide);
    ASSERT_EQ(inCx, expected + blanks(wide - d)) << static_cast<long long>(v);

    ExactBuffer b(exact);
    // The complement differs from v in every bit (5 becomes -6), so a result that was not stored,
    // or only partly stored, cannot equal v.
    Int back = static_cast<Int>(~v);
    ASSERT_EQ(READ_BITS(b.view(), back), CONVERSION_OK);
    ASSERT_EQ(back, v);
    // The whole of CX: the blanks after the digits are skipped.
    back = static_cast<Int>(~v);
    ASSERT_EQ(READ_BITS(TextView(inCx), back), CONVERSION_OK);
    ASSERT_EQ(back, v);
}

}  // namespace

// ----------------------------------------------------------------- writing

TEST(BitsWrite, ReferenceCases)
{
    // The digits start at the first character and high zeros are written out. A narrow value is
    // not widened first: -1 at width 1 gives eight ones and 24 blanks, not 32 ones.
    EXPECT_EQ(written(int8_t{0}, 32), "00000000" + blanks(24));
    EXPECT_EQ(written(int8_t{5}, 32), "00000101" + blanks(24));
    EXPECT_EQ(written(int8_t{127}, 32), "01111111" + blanks(24));
    EXPECT_EQ(written(int8_t{-1}, 32), "11111111" + blanks(24));
    EXPECT_EQ(written(int8_t{-128}, 32), "10000000" + blanks(24));
    EXPECT_EQ(written(int16_t{-2}, 32), "1111111111111110" + blanks(16));
    EXPECT_EQ(written(int16_t{256}, 32), "0000000100000000" + blanks(16));
    EXPECT_EQ(written(int32_t{1}, 32), repeat('0', 31) + "1");
    EXPECT_EQ(written(int32_t{INT32_MIN}, 32), "1" + repeat('0', 31));
    EXPECT_EQ(written(int32_t{-1}, 32), repeat('1', 32));
    EXPECT_EQ(written(int64_t{-1}, 64), repeat('1', 64));
    EXPECT_EQ(written(int64_t{INT64_MIN}, 64), "1" + repeat('0', 63));
    EXPECT_EQ(written(int64_t{INT64_MAX}, 64), "0" + repeat('1', 63));
    EXPECT_EQ(written(int64_t{0}, 64), repeat('0', 64));
}

TEST(BitsWrite, ShortTargetGetsTheLeadingBitsLongTargetBlanks)
{
    // What is cut off is the low end: "00000101" in four characters is "0000", not "0101".
    EXPECT_EQ(written(int8_t{5}, 4), "0000");
    EXPECT_EQ(written(int8_t{-128}, 1), "1");
    EXPECT_EQ(written(int16_t{0x1234}, 8), "00010010");
    // -2 is 63 ones and a final 0, so a target one character short loses exactly that 0.
    EXPECT_EQ(written(int64_t{-2}, 63), repeat('1', 63));
    EXPECT_EQ(written(int8_t{5}, 0), "");
    EXPECT_EQ(written(int8_t{5}, 9), "00000101 ");
    EXPECT_EQ(written(int8_t{5}, 100), "00000101" + blanks(92));
}

// A target shorter than the width's bits gets their leading characters, at
// every length from none to one short of all.
template <typename Int>
void expectLeadingBitsInEveryShorterTarget(Int v)
{
    const std::string all = pattern(v);
    // The loop stops one short of the full length, which expectRoundTrip covers. Size 0 is
    // included and must give an empty text.
    for (int size = 0; size < static_cast<int>(all.size()); ++size)
        ASSERT_EQ(written(v, size), all.substr(0, static_cast<size_t>(size))) << static_cast<long long>(v);
}

// Width 2 already means 65536 values times 16 lengths, about a million writes, so widths 4 and 8
// are sampled.
TEST(BitsWrite, EveryValueIntoEveryShorterTarget)
{
    for (int v = -128; v <= 127; ++v)
        expectLeadingBitsInEveryShorterTarget(static_cast<int8_t>(v));
    for (int v = -32768; v <= 32767; ++v)
        expectLeadingBitsInEveryShorterTarget(static_cast<int16_t>(v));
    for (int32_t v : vt_test::sampleValues<int32_t>(5000))
        expectLeadingBitsInEveryShorterTarget(v);
    for (int64_t v : vt_test::sampleValues<int64_t>(5000))
        expectLeadingBitsInEveryShorterTarget(v);
}

TEST(BitsWrite, IntoASubstringLeavesTheRestOfTheVariable)
{
    // sub takes the first and last position, counted from 1 and both included. sub(3, 12) is ten
    // characters, filled by "00000011" and two blanks; sub(3, 6) is four and takes "0000". The
    // letters outside must survive.
    FixedText<12> t;
    t = "abcdefghijkl";
    const int8_t v = 3;
    WRITE_BITS(v, t.sub(3, 12));
    EXPECT_EQ(TextView(t).str(), "ab00000011  ");
    t = "abcdefghijkl";
    WRITE_BITS(v, t.sub(3, 6));
    EXPECT_EQ(TextView(t).str(), "ab0000ghijkl");
}

// ----------------------------------------------------------------- reading

TEST(BitsRead, ReferenceCases)
{
    expectRead<int8_t>("11111111", V(-1));
    expectRead<int8_t>("10000000", V(-128));
    expectRead<int8_t>("01111111", V(127));
    expectRead<int8_t>("00000000", V(0));
    // Blanks are dropped wherever they stand.
    expectRead<int8_t>("1111111 ", V(127));
    // A blank takes up a place in the text but not a bit: seven ones remain, bit 7 stays 0 and the
    // result is 127, not -1.
    expectRead<int8_t>(" 1111111", V(127));
    expectRead<int8_t>("1" + blanks(7), V(1));
    expectRead<int8_t>("1 1 1 1 ", V(15));
    expectRead<int8_t>(blanks(8), V(0));
    // Seven ones and eight zeros are 15 digits, so the value is 127 * 256 = 32512 and the sign bit
    // is 0.
    expectRead<int16_t>("1111111 00000000", V(32512));
    expectRead<int16_t>("1000000000000000", V(-32768));
    // Refused characters.
    expectRead<int8_t>("00000002", R);
    // Hexadecimal letters are refused, and a tab does not count as a blank at the start, in the
    // middle or at the end.
    expectRead<int8_t>("0000000A", R);
    expectRead<int8_t>("0000000a", R);
    expectRead<int8_t>("0000\t000", R);
    expectRead<int8_t>("\t0000000", R);
    expectRead<int8_t>("0000000\t", R);
    // A comma ends the field.
    expectRead<int8_t>("00001,11", V(1));
}

TEST(BitsRead, CommaEndsTheField)
{
    expectRead<int8_t>(",1111111", V(0));
    expectRead<int8_t>("1111111,", V(127));
    expectRead<int8_t>("1,2xxxxx", V(1));  // nothing after the comma is examined
    // The comma protects only what follows it; the 2 is met first and refuses the text.
    expectRead<int8_t>("2,111111", R);
    expectRead<int8_t>("1 1,,,,,", V(3));
    // Fifteen digits stand before the comma, so the leading 1 is bit 14, which is 16384.
    expectRead<int16_t>("1" + repeat('0', 14) + ",", V(16384));
    expectRead<int64_t>("," + repeat('x', 63), V(0));
    expectRead<int8_t>(",", V(0));
}

TEST(BitsRead, EveryWidthsExtremes)
{
    expectRead<int16_t>(repeat('1', 16), V(-1));
    expectRead<int16_t>("0" + repeat('1', 15), V(32767));
    expectRead<int32_t>(repeat('1', 32), V(-1));
    expectRead<int32_t>("1" + repeat('0', 31), V(INT32_MIN));
    expectRead<int32_t>("0" + repeat('1', 31), V(INT32_MAX));
    expectRead<int64_t>(repeat('1', 64), V(-1));
    expectRead<int64_t>("1" + repeat('0', 63), V(INT64_MIN));
    expectRead<int64_t>("0" + repeat('1', 63), V(INT64_MAX));
    expectRead<int64_t>(repeat('0', 63) + "1", V(1));
}

TEST(BitsRead, BlanksMoveTheDigitsTowardsBitZero)
{
    // Bits above the first digit are 0; a blank is never read as "0".
    expectRead<int8_t>("1       ", V(1));
    expectRead<int8_t>("       1", V(1));
    expectRead<int8_t>("1      0", V(2));
    expectRead<int16_t>("1" + blanks(15), V(1));
    expectRead<int16_t>(repeat('1', 8) + blanks(8), V(255));
    expectRead<int16_t>(blanks(8) + repeat('1', 8), V(255));
    // Seventeen digits remain, so the 1 lands on bit 16, giving 65536. Had the blanks been read as
    // zeros, it would be the sign bit.
    expectRead<int32_t>("1" + blanks(15) + repeat('0', 16), V(65536));
    expectRead<int32_t>(repeat('1', 16) + blanks(16), V(65535));
    expectRead<int64_t>(blanks(64), V(0));
    expectRead<int64_t>(repeat('1', 32) + blanks(32), V(4294967295LL));
    expectRead<int64_t>("1" + repeat('0', 31) + blanks(32), V(2147483648LL));
    // A field of 16 characters with 8 digits at width 1 (the blanks are not bits).
    expectRead<int8_t>("1 0 1 0 1 0 1 0 ", V(-86));
}

// The limit counts digits, leading zeros included, so nine zeros are refused at width 1 although
// their value would fit. Blanks do not count: 64 zeros and 100 blanks pass at width 8. A comma
// ends the count, so the 30 ones behind it do no harm.
TEST(BitsRead, MoreDigitsThanBitsAreRefused)
{
    expectRead<int8_t>("111111111", R);
    expectRead<int8_t>("000000000", R);
    expectRead<int8_t>("0 0000 0000", R);
    expectRead<int16_t>(repeat('0', 17), R);
    expectRead<int32_t>(repeat('1', 33), R);
    expectRead<int64_t>(repeat('0', 65), R);
    expectRead<int64_t>(repeat('0', 64) + blanks(100), V(0));
    expectRead<int8_t>(repeat('1', 8) + "," + repeat('1', 30), V(-1));
}

TEST(BitsRead, EmptyAndNullTexts)
{
    expectRead<int8_t>("", V(0));
    int32_t v = 7;
    EXPECT_EQ(READ_BITS(TextView(), v), CONVERSION_OK);
    EXPECT_EQ(v, 0);
    v = 7;
    // The length of 3 shuts out the '2', which would otherwise refuse the text; "101" is 5.
    EXPECT_EQ(READ_BITS(TextView("1012", 3), v), CONVERSION_OK);  // only what the view holds
    EXPECT_EQ(v, 5);
}

TEST(BitsRead, EveryByteValue)
{
    // The counter is an int because an 8-bit one would wrap before it passed 255 and the loop
    // would not end.
    for (int code = 0; code <= 255; ++code) {
        const char c = static_cast<char>(code);
        const bool digit = c == '0' || c == '1';
        // Alone.
        Outcome alone = R;
        if (digit)
            alone = V(c - '0');
        else if (c == ' ' || c == ',')
            alone = V(0);
        expectRead<int8_t>(std::string(1, c), alone);
        expectRead<int64_t>(std::string(1, c), alone);
        // Among the digits of a full string of 8 at width 1: "1010" c "101".
        Outcome mid = R;
        // "1010" fills bits 7 to 4 (0xA0), c is bit 3 and "101" is 5. With c = '1' this is 0xAD,
        // which the cast turns into -83, as the int8_t result will be.
        if (digit)
            mid = V(static_cast<int8_t>(0xA0 | ((c - '0') << 3) | 5) );
        else if (c == ' ')
            mid = V(0x55);  // 1010101: seven digits
        else if (c == ',')
            mid = V(0x0A);
        // The std::string comes first so that + appends the character; adding a char to a bare
        // literal would move a pointer.
        expectRead<int8_t>(std::string("1010") + c + "101", mid);
        // Behind a comma every byte is ignored.
        expectRead<int8_t>(std::string("11,") + c, V(3));
    }
}

// -------------------------------------------------------------- round trip

TEST(BitsRoundTrip, EveryValueOfWidth1)
{
    // v is an int so that it can reach 128 and end the loop; an int8_t never could.
    for (int v = -128; v <= 127; ++v)
        expectRoundTrip(static_cast<int8_t>(v));
}

TEST(BitsRoundTrip, EveryValueOfWidth2)
{
    for (int v = -32768; v <= 32767; ++v)
        expectRoundTrip(static_cast<int16_t>(v));
}

TEST(BitsRoundTrip, WideSampleOfWidth4)
{
    for (int32_t v : vt_test::sampleValues<int32_t>(100000))
        expectRoundTrip(v);
}

TEST(BitsRoundTrip, WideSampleOfWidth8)
{
    for (int64_t v : vt_test::sampleValues<int64_t>(100000))
        expectRoundTrip(v);
}

TEST(BitsRoundTrip, BlanksInsertedAnywhereKeepTheValue)
{
    // Splitting the written digits with blanks (as fields padded at their end
    // would) keeps every digit, so the value is the same.
    vt_test::Random r(42);
    for (int32_t v : vt_test::sampleValues<int32_t>(2000)) {
        std::string s = pattern(v);
        std::string spaced;
        for (char c : s) {
            // Each pass adds a blank with a chance of about one in four, so a digit may have no
            // blank before it or a long run. The digit count stays 32, the most that width 4
            // accepts, however long the text grows.
            while (r.next() % 4 == 0)
                spaced += ' ';
            spaced += c;
        }
        int32_t back = ~v;
        ASSERT_EQ(READ_BITS(TextView(spaced), back), CONVERSION_OK) << show(spaced);
        ASSERT_EQ(back, v) << show(spaced);
    }
}

TEST(BitsRoundTrip, FieldsOfTheDialogJoined)
{
    // Width 4 as the bit fields are joined: 16 + 8 + 8 characters, the middle field
    // short by two characters (padded with blanks at its end).
    FixedText<16> f31_16;
    FixedText<8> f15_8, f7_0;
    f31_16 = "0000000000000000";
    f15_8 = "000001";
    f7_0 = "11111111";
    FixedText<32> joined;
    // The three fields give 16 + 8 + 8 characters, with f15_8 contributing "000001" and two
    // blanks. Those blanks close up: the 1 becomes bit 8 and the result is 0x1FF. If they counted
    // as zeros it would be bit 10, giving 0x4FF.
    joined = f31_16 + f15_8 + f7_0;
    int32_t v = 0;
    EXPECT_EQ(READ_BITS(joined, v), CONVERSION_OK);
    EXPECT_EQ(v, 0x1FF);  // 000001 then 11111111: fourteen digits plus sixteen zeros
}
