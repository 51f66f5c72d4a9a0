// CHECK_EDIT and FLIP_BITS.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>

#include "BitString.h"
#include "Check_Edit.h"
#include "DecimalText.h"
#include "FixedText.h"
#include "FlipBits.h"
#include "test_support.h"

using vt_test::blanks;
using vt_test::ExactBuffer;
using vt_test::repeat;
using vt_test::show;

namespace {

// Runs CHECK_EDIT on an exact-size heap copy of the text and returns the edited copy. The caller's
// err goes in as it stands, so a test can preset it to the opposite of what it expects and prove
// that the call sets or clears it.
std::string checked(int32_t n, const std::string& text, bool& err)
{
    ExactBuffer b(text);
    CHECK_EDIT(n, b.span(), err);
    return b.str();
}

// The target supplies both the length and the old contents of the output, so a '#' still there in
// the result marks a position that FLIP_BITS did not write.
std::string flipped(int32_t n, const std::string& bits, const std::string& target)
{
    ExactBuffer in(bits), out(target);
    FLIP_BITS(n, in.view(), out.span());
    EXPECT_EQ(in.str(), bits) << "BIT_CHAR must not change";
    return out.str();
}

}  // namespace

// --------------------------------------------------------------- CHECK_EDIT

TEST(CheckEdit, ReferenceCases)
{
    bool err = false;
    // The 2 and the x among the first eight characters become 1, while the blank at position 8
    // stays. The eight 2s after it lie beyond N and survive.
    EXPECT_EQ(checked(8, "10201x1 " + repeat('2', 8), err), "1010111 " + repeat('2', 8));
    EXPECT_TRUE(err);

    // Starting from true shows that valid text clears the flag instead of leaving it alone; the
    // second run starts from false.
    err = true;
    EXPECT_EQ(checked(8, "01 01   ", err), "01 01   ");
    EXPECT_FALSE(err);
    err = false;
    EXPECT_EQ(checked(8, "01 01   ", err), "01 01   ");
    EXPECT_FALSE(err);

    err = false;
    EXPECT_EQ(checked(8, "0\t10", err), "0110");  // a span shorter than N
    EXPECT_TRUE(err);
}

TEST(CheckEdit, TheCallersBuffers)
{
    // The bit-field handler's calls: N = 8 with 16 characters, 16 with 32, 32 with 64; the
    // second half is not examined.
    struct Case { int32_t n; int size; };
    const Case cases[] = {{8, 16}, {16, 32}, {32, 64}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        std::string text = repeat('x', c.size);
        bool err = false;
        const std::string out = checked(c.n, text, err);
        EXPECT_EQ(out, repeat('1', c.n) + repeat('x', c.size - c.n));
        EXPECT_TRUE(err);
    }
}

TEST(CheckEdit, NOfZeroOrLessExaminesNothing)
{
    for (int32_t n : {0, -1, -8, INT32_MIN}) {
        SCOPED_TRACE(n);
        // The flag must be cleared even though no character is examined and the text is full of
        // characters that would otherwise be replaced.
        bool err = true;
        EXPECT_EQ(checked(n, "xx2\t", err), "xx2\t");
        EXPECT_FALSE(err);
    }
}

TEST(CheckEdit, ASpanShorterThanNStaysInside)
{
    // The span is part of a variable: nothing after it changes.
    FixedText<16> t;
    t = "2222222222222222";
    bool err = false;
    // The span covers positions 1 to 4 of t, so N = 8 reaches four characters past its end. Those
    // are 2s, which would turn into 1s if the span's length were ignored.
    CHECK_EDIT(8, t.sub(1, 4), err);
    EXPECT_EQ(TextView(t).str(), "1111222222222222");
    EXPECT_TRUE(err);
    // Exact heap blocks for the sanitizers.
    for (int size = 0; size <= 8; ++size) {
        // N runs from an exact fit to INT32_MAX, where adding to N in a loop bound would overflow.
        for (int32_t n : {size, size + 1, 64, INT32_MAX}) {
            // Starts as the opposite of the expected result: true for the empty text, which must
            // clear it, and false for the others, which must set it.
            err = size == 0;
            EXPECT_EQ(checked(n, repeat('a', size), err), repeat('1', size));
            EXPECT_EQ(err, size > 0);
        }
    }
    err = true;
    EXPECT_EQ(checked(8, "", err), "");
    EXPECT_FALSE(err);
}

TEST(CheckEdit, NLessThanTheTextChecksOnlyTheFirstN)
{
    bool err = false;
    EXPECT_EQ(checked(3, "a1ba", err), "111a");
    EXPECT_TRUE(err);
    err = true;
    // The invalid character is at position 4, beyond N = 3, so it neither changes nor raises the
    // flag.
    EXPECT_EQ(checked(3, "01 a", err), "01 a");
    EXPECT_FALSE(err);
}

TEST(CheckEdit, EveryByteValue)
{
    for (int code = 0; code <= 255; ++code) {
        const char c = static_cast<char>(code);
        const bool keep = c == '0' || c == '1' || c == ' ';
        SCOPED_TRACE(code);
        bool err = !keep;
        // The tested byte stands at position 2, inside N = 3, and again at position 4, outside it,
        // so one call shows both treatments. Building a std::string keeps code 0 as an ordinary
        // character.
        const std::string out = checked(3, std::string("0") + c + "1" + c, err);
        EXPECT_EQ(out, std::string("0") + (keep ? c : '1') + "1" + c);
        EXPECT_EQ(err, !keep);
    }
}

TEST(CheckEdit, LeavesOnlyBitsAndBlanks)
{
    vt_test::Random r(7);
    for (int round = 0; round < 2000; ++round) {
        std::string text;
        const int size = static_cast<int>(r.next() % 70);
        for (int i = 0; i < size; ++i)
            text += static_cast<char>(r.next() % 256);
        // N falls between -5 and 74 and the size between 0 and 69, so the rounds include a
        // negative N, one inside the text and one past its end.
        const int32_t n = static_cast<int32_t>(r.next() % 80) - 5;
        bool err = false;
        const std::string out = checked(n, text, err);
        ASSERT_EQ(out.size(), text.size());
        bool replaced = false;
        for (int i = 0; i < size; ++i) {
            if (i < n) {
                ASSERT_TRUE(out[i] == '0' || out[i] == '1' || out[i] == ' ') << show(out);
                // Comparing with the input finds every replacement, because a character that was
                // already 1 is kept and never counts as replaced. The flag must then match
                // exactly.
                if (out[i] != text[i]) {
                    ASSERT_EQ(out[i], '1');
                    replaced = true;
                }
            } else {
                ASSERT_EQ(out[i], text[i]);
            }
        }
        ASSERT_EQ(err, replaced);
    }
}

// ---------------------------------------------------------------- FLIP_BITS

TEST(FlipBits, ReferenceCases)
{
    EXPECT_EQ(flipped(8, "00001111", "########"), "11110000");
    // The blank and the x both come out as blanks, so the output no longer tells them apart.
    EXPECT_EQ(flipped(8, "0101 x10", "########"), "1010  01");
}

TEST(FlipBits, CharactersAfterNAreLeftAlone)
{
    EXPECT_EQ(flipped(4, "00001111", "########"), "1111####");
    EXPECT_EQ(flipped(1, "0", "##"), "1#");
}

TEST(FlipBits, NOfZeroOrLessChangesNothing)
{
    for (int32_t n : {0, -1, -8, INT32_MIN}) {
        SCOPED_TRACE(n);
        EXPECT_EQ(flipped(n, "0101", "####"), "####");
    }
}

TEST(FlipBits, SpansShorterThanN)
{
    // F_BIT shorter: only its characters are written.
    EXPECT_EQ(flipped(8, "00001111", "####"), "1111");
    EXPECT_EQ(flipped(INT32_MAX, "01", "##"), "10");
    EXPECT_EQ(flipped(8, "01", ""), "");
    // BIT_CHAR shorter: the positions it lacks hold no bit and become blanks.
    EXPECT_EQ(flipped(8, "01", "########"), "10      ");
    EXPECT_EQ(flipped(8, "", "########"), blanks(8));
    // N, not the length of BIT_CHAR, decides how far the blanks go: positions 3 and 4 are blanked,
    // 5 to 8 keep their '#'.
    EXPECT_EQ(flipped(4, "01", "########"), "10  ####");
    // Parts of variables: nothing after the span changes.
    FixedText<8> in, out;
    in = "01010101";
    out = "########";
    // Reads 010 and writes 101, then blanks positions 4 and 5 of the five-character target;
    // positions 6 to 8 are outside the span.
    FLIP_BITS(8, in.sub(1, 3), out.sub(1, 5));
    EXPECT_EQ(TextView(out).str(), "101  ###");
}

TEST(FlipBits, EveryByteValue)
{
    for (int code = 0; code <= 255; ++code) {
        const char c = static_cast<char>(code);
        const char expected = c == '0' ? '1' : c == '1' ? '0' : ' ';
        SCOPED_TRACE(code);
        EXPECT_EQ(flipped(1, std::string(1, c), "#"), std::string(1, expected));
        EXPECT_EQ(flipped(3, std::string("0") + c + "1", "####"), std::string("1") + expected + "0#");
    }
}

TEST(FlipBits, TwiceRestoresBitsAndBlanksOthers)
{
    vt_test::Random r(11);
    for (int round = 0; round < 2000; ++round) {
        const int size = static_cast<int>(r.next() % 40);
        std::string text;
        for (int i = 0; i < size; ++i) {
            // Three draws in four give a 0, a 1 or a blank, so bits stay frequent; the fourth
            // gives an arbitrary byte.
            const uint64_t pick = r.next() % 4;
            text += pick == 0 ? '0' : pick == 1 ? '1' : pick == 2 ? ' ' : static_cast<char>(r.next() % 256);
        }
        const std::string once = flipped(size, text, repeat('#', size));
        const std::string twice = flipped(size, once, repeat('#', size));
        for (int i = 0; i < size; ++i) {
            const char c = text[i];
            // An x becomes a blank in the first pass and stays one in the second, so only bits
            // survive the round trip.
            ASSERT_EQ(twice[i], (c == '0' || c == '1') ? c : ' ') << show(text);
        }
    }
}

TEST(FlipBits, ReadsBackAsTheComplement)
{
    // Width 1, value 5: written 00000101, flipped 11111010, read back -6.
    FixedText<8> bits, flip;
    const int8_t five = 5;
    WRITE_BITS(five, bits);
    EXPECT_EQ(TextView(bits).str(), "00000101");
    FLIP_BITS(8, bits, flip);
    EXPECT_EQ(TextView(flip).str(), "11111010");
    int8_t v = 0;
    EXPECT_EQ(READ_BITS(flip, v), CONVERSION_OK);
    EXPECT_EQ(v, -6);

    // Every value of width 2 and a sample of width 8: -v - 1.
    for (int x = -32768; x <= 32767; ++x) {
        const int16_t v2 = static_cast<int16_t>(x);
        FixedText<16> b, f;
        WRITE_BITS(v2, b);
        FLIP_BITS(16, b, f);
        int16_t back = 0;
        ASSERT_EQ(READ_BITS(f, back), CONVERSION_OK);
        // The arithmetic is done in int, so x = -32768 gives 32767 without overflow.
        ASSERT_EQ(back, static_cast<int16_t>(-x - 1));
    }
    for (int64_t v8 : vt_test::sampleValues<int64_t>(5000)) {
        FixedText<64> b, f;
        WRITE_BITS(v8, b);
        FLIP_BITS(64, b, f);
        int64_t back = 0;
        ASSERT_EQ(READ_BITS(f, back), CONVERSION_OK);
        // Written as ~v8 because the sample holds the smallest int64_t, whose negation would
        // overflow.
        ASSERT_EQ(back, ~v8);
    }
}

TEST(FlipBits, BlanksKeepTheirPlace)
{
    // Field 7-0 short by three characters: 00101 and three blanks.
    FixedText<8> bits, flip;
    bits = "00101";
    FLIP_BITS(8, bits, flip);
    EXPECT_EQ(TextView(flip).str(), "11010   ");
    int8_t v = 0;
    EXPECT_EQ(READ_BITS(flip, v), CONVERSION_OK);
    // The trailing blanks add no digits: 11010 reads as 26, not as 11010000.
    EXPECT_EQ(v, 0x1A);
}
