// The rules of fixed-length text, and the zero bytes at load.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "Comun.h"
#include "FixedText.h"
#include "test_support.h"

using vt_test::blanks;
using vt_test::ExactBuffer;
using vt_test::show;

namespace {

// Gives the whole capacity as a std::string, padding and zero bytes included, so that expectations
// compare every position and not just the visible text.
template <int N>
std::string S(const FixedText<N>& t) { return TextView(t).str(); }

// Static storage, never assigned: must start as N characters of code 0.
FixedText<25> g_never_assigned;
// No test may assign this text or the one above it, or the load test would depend on the order in
// which tests run.
FixedText<1> g_never_assigned_1;

// Three texts side by side, so that a write past the middle one would show
// in its neighbours (characters have alignment 1: no padding between them).
struct Guarded {
    FixedText<4> before;
    FixedText<8> middle;
    FixedText<4> after;
};
static_assert(sizeof(Guarded) == 16, "no padding between the texts");

// Call it before writing to middle, and expectGuards after. The two fills differ, so a failure
// tells on which side the write went out.
void fillGuards(Guarded& g)
{
    g.before = "<<<<";
    g.after = ">>>>";
}

void expectGuards(const Guarded& g)
{
    EXPECT_EQ(S(g.before), "<<<<");
    EXPECT_EQ(S(g.after), ">>>>");
}

}  // namespace

// ---------------------------------------------------------------- load image

TEST(FixedTextLoad, StaticTextStartsAsZeroBytes)
{
    EXPECT_EQ(S(g_never_assigned), std::string(25, '\0'));
    EXPECT_EQ(S(g_never_assigned_1), std::string(1, '\0'));
    // Code 0 is not a blank: the text is not empty, and nothing trims away.
    EXPECT_FALSE(TextView(g_never_assigned) == "");
    // Zero bytes count as text, so the trimmed length is the full capacity of 25.
    EXPECT_EQ(LEN_TRIM(g_never_assigned), 25);
}

TEST(FixedTextLoad, ComunVariablesStartAsZeroBytes)
{
    // No test in this program writes the COMUN variables.
    EXPECT_EQ(INT_KIND, 0);
    EXPECT_EQ(LANGUAGE, 0);
    EXPECT_EQ(VALUE1, 0);
    EXPECT_EQ(VALUE2, 0);
    EXPECT_EQ(VALUE4, 0);
    EXPECT_EQ(VALUE8, 0);
    EXPECT_EQ(VALUE_TEXT.size(), 25);
    EXPECT_EQ(S(VALUE_TEXT), std::string(25, '\0'));
}

// ---------------------------------------------------------------- assignment

TEST(FixedTextAssign, ShorterSourceIsPaddedLongerIsCut)
{
    // std::string carries its own length, so a source can hold a zero byte. "a\0b" is built with
    // length 3, because a plain literal would end at the zero.
    struct Case { std::string src; std::string expected; };
    const Case cases[] = {
        {"abc", "abc     "},
        {"abcdefghijkl", "abcdefgh"},
        {"abcdefgh", "abcdefgh"},
        {"", blanks(8)},
        {"a", "a       "},
        {std::string("a\0b", 3), std::string("a\0b     ", 8)},
        {"\t", "\t       "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(show(c.src));
        FixedText<8> t;
        // Filled with 'X' first, so a position that the next assignment fails to pad would show.
        t = "XXXXXXXX";
        t = c.src;
        EXPECT_EQ(S(t), c.expected);
    }
}

TEST(FixedTextAssign, EverySourceLengthAgainstEveryCapacityOfAnExactBuffer)
{
    for (int cap = 0; cap <= 12; ++cap) {
        for (int len = 0; len <= 14; ++len) {
            SCOPED_TRACE("capacity " + std::to_string(cap) + ", source " + std::to_string(len));
            ExactBuffer target(std::string(static_cast<size_t>(cap), '#'));
            ExactBuffer source(std::string(static_cast<size_t>(len), 'a'));
            // Assigning to a span writes characters into the buffer it covers. Capacity 8 with a
            // source of 3 must give three 'a' and five blanks.
            target.span() = source.view();
            const int kept = len < cap ? len : cap;
            EXPECT_EQ(target.str(), std::string(static_cast<size_t>(kept), 'a') + blanks(cap - kept));
        }
    }
}

TEST(FixedTextAssign, BetweenTextsOfDifferentCapacity)
{
    FixedText<4> small;
    FixedText<12> big;
    big = "0123456789AB";
    small = big;
    EXPECT_EQ(S(small), "0123");
    small = "xy";
    // The source is all four characters "xy  ", and eight more blanks follow. Nothing of the
    // earlier "0123456789AB" may remain.
    big = small;
    EXPECT_EQ(S(big), "xy          ");
    FixedText<12> other;
    other = "zz";
    // With equal capacities C++ can choose a copy assignment over the conversion from a text, and
    // the result has to be the same.
    big = other;
    EXPECT_EQ(S(big), "zz          ");
    big = big;  // self-assignment keeps the text
    EXPECT_EQ(S(big), "zz          ");
}

TEST(FixedTextAssign, NullAndNegativeLengthSourcesAreEmpty)
{
    FixedText<5> t;
    t = "abcde";
    // The cast makes this a null C string. The text is refilled before each source, so the blanks
    // can come only from the assignment under test.
    t = static_cast<const char*>(nullptr);
    EXPECT_EQ(S(t), blanks(5));
    t = "abcde";
    // The pointer is valid here and only the length is negative, which must count as an empty
    // source.
    t = TextView("xyz", -3);
    EXPECT_EQ(S(t), blanks(5));
    t = "abcde";
    t = TextView();
    EXPECT_EQ(S(t), blanks(5));
}

TEST(FixedTextAssign, DefaultViewIsEmptyForEveryRule)
{
    const TextView none;
    EXPECT_EQ(none.size(), 0);
    EXPECT_EQ(none.sub(1, 3).size(), 0);
    EXPECT_EQ(none.sub(INT_MIN, INT_MAX).size(), 0);
    EXPECT_EQ(none.trimmed().size(), 0);
    EXPECT_EQ(LEN_TRIM(none), 0);
    EXPECT_TRUE(none == "");
    // An empty view equals any run of blanks, since the shorter side is compared as if padded.
    EXPECT_TRUE(none == "   ");
    EXPECT_FALSE(none == "x");
    EXPECT_EQ(none.str(), "");
    EXPECT_EQ(ADJUSTL(none), "");
    EXPECT_EQ(none + none, "");
    // A span without storage must ignore assignments, both directly and through a substring of it.
    TextSpan nothing(nullptr, 0);
    nothing = "abc";
    nothing.sub(1, 5) = "abc";
    EXPECT_EQ(TextView(nothing).size(), 0);
}

TEST(FixedTextAssign, SpanOfNegativeLengthWritesNothing)
{
    char buf[4] = {'a', 'b', 'c', 'd'};
    // Starts one character into the buffer, so a write on either side of the start would change
    // "abcd".
    TextSpan s(buf + 1, -2);
    EXPECT_EQ(s.size(), 0);
    s = "zzzz";
    EXPECT_EQ(std::string(buf, 4), "abcd");
}

// ---------------------------------------------------------------- substrings

TEST(FixedTextSubstring, AssignToMiddleChangesOnlyThosePositions)
{
    struct Case { int i, j; std::string src; std::string expected; };
    const Case cases[] = {
        {3, 4, "xy", "abxyefgh"},
        {3, 4, "x", "abx efgh"},
        {3, 4, "xyz", "abxyefgh"},
        {3, 4, "", "ab  efgh"},
        {1, 1, "Q", "Qbcdefgh"},
        {8, 8, "Q", "abcdefgQ"},
        {1, 8, "12", "12      "},
        {5, 8, "123456", "abcd1234"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.i) + ".." + std::to_string(c.j) + " = " + show(c.src));
        Guarded g;
        fillGuards(g);
        g.middle = "abcdefgh";
        // Bounds count from 1 and include both ends. The substring is padded or cut by itself: "x"
        // into 3..4 writes "x " and gives "abx efgh", with the rest not shifted.
        g.middle.sub(c.i, c.j) = c.src;
        EXPECT_EQ(S(g.middle), c.expected);
        expectGuards(g);
    }
}

TEST(FixedTextSubstring, ReadIsClampedToTheText)
{
    // A lower bound below 1 acts as 1, an upper bound above 8 acts as 8, and a range that is then
    // reversed is empty. So 0..3 gives "abc", 6..100 gives "fgh", and 0..0 gives nothing.
    struct Case { int i, j; std::string expected; };
    const Case cases[] = {
        {1, 8, "abcdefgh"},
        {3, 4, "cd"},
        {5, 5, "e"},
        {0, 3, "abc"},
        {-5, 2, "ab"},
        {6, 100, "fgh"},
        {-10, 100, "abcdefgh"},
        {INT_MIN, INT_MAX, "abcdefgh"},
        {INT_MAX, INT_MAX, ""},
        {INT_MIN, INT_MIN, ""},
        {9, 12, ""},
        {5, 3, ""},
        {0, 0, ""},
        {8, 8, "h"},
        {1, 1, "a"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.i) + ".." + std::to_string(c.j));
        FixedText<8> t;
        t = "abcdefgh";
        // The const reference reads through the const form of sub, while the size check below
        // calls it on the modifiable text. Both must clamp alike.
        const FixedText<8>& ct = t;
        EXPECT_EQ(ct.sub(c.i, c.j).str(), c.expected);
        EXPECT_EQ(t.sub(c.i, c.j).size(), static_cast<int>(c.expected.size()));
        // The same on an exact heap block, for the sanitizers.
        ExactBuffer b("abcdefgh");
        EXPECT_EQ(b.view().sub(c.i, c.j).str(), c.expected);
        EXPECT_EQ(TextView(b.span().sub(c.i, c.j)).str(), c.expected);
    }
}

TEST(FixedTextSubstring, WriteThroughAnOutOfRangeSubstringStaysInside)
{
    struct Case { int i, j; std::string expected; };
    const Case cases[] = {
        {-3, 20, "zzzzzzzz"},
        {0, 2, "zzcdefgh"},
        {7, 50, "abcdefzz"},
        {9, 12, "abcdefgh"},
        {5, 3, "abcdefgh"},
        {INT_MIN, INT_MAX, "zzzzzzzz"},
        {INT_MAX, INT_MAX, "abcdefgh"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.i) + ".." + std::to_string(c.j));
        Guarded g;
        fillGuards(g);
        g.middle = "abcdefgh";
        // The source is longer than the whole text, so the clamped bounds alone limit the write.
        // 7..50 changes positions 7 and 8, and 9..12 changes nothing.
        g.middle.sub(c.i, c.j) = "zzzzzzzzzzzzzzzzzzzzzz";
        EXPECT_EQ(S(g.middle), c.expected);
        expectGuards(g);

        // The same write without neighbours: the guards show a stray write in a plain build, while
        // the exact block lets AddressSanitizer report it.
        ExactBuffer b("abcdefgh");
        b.span().sub(c.i, c.j) = "zzzzzzzzzzzzzzzzzzzzzz";
        EXPECT_EQ(b.str(), c.expected);
    }
}

TEST(FixedTextSubstring, SubstringOfASubstringCountsFromItsOwnStart)
{
    FixedText<8> t;
    t = "abcdefgh";
    TextSpan mid = t.sub(3, 6);  // "cdef"
    EXPECT_EQ(TextView(mid.sub(2, 3)).str(), "de");
    EXPECT_EQ(TextView(mid.sub(3, 10)).str(), "ef");  // clamped to the substring
    // 2..10 is clamped to 2..4 of mid, which is 4..6 of t. "XYZW" loses its last character, and
    // the 'g' at position 7 stays.
    mid.sub(2, 10) = "XYZW";
    EXPECT_EQ(S(t), "abcXYZgh");
}

TEST(FixedTextSubstring, OverlappingAssignmentWithinOneVariable)
{
    FixedText<8> t;
    t = "abcdefgh";
    // The target starts inside the source. A plain forward copy would read characters it had just
    // overwritten and give "abababab".
    t.sub(3, 8) = t.sub(1, 6);
    EXPECT_EQ(S(t), "ababcdef");
    t = "abcdefgh";
    // The overlap in the other direction, where a plain backward copy would give "ghghghgh".
    t.sub(1, 6) = t.sub(3, 8);
    EXPECT_EQ(S(t), "cdefghgh");
    t = "abcdefgh";
    // The five characters must be moved before the tail is padded. Blanking positions 6 to 8 first
    // would destroy "fgh" while it is still needed.
    t = t.sub(4, 8);
    EXPECT_EQ(S(t), "defgh   ");
    t = "abcdefgh";
    t.sub(1, 4) = t.sub(7, 8);
    EXPECT_EQ(S(t), "gh  efgh");
}

TEST(FixedTextSubstring, SingleCharacterAccess)
{
    FixedText<3> t;
    t = "xyz";
    EXPECT_EQ(t.at(1), 'x');
    EXPECT_EQ(t.at(3), 'z');
    // at counts from 1 and gives access to the character itself, so assigning to it changes the
    // text.
    t.at(2) = '0';
    EXPECT_EQ(S(t), "x0z");
    EXPECT_EQ(t.sub(2, 2).size(), 1);
    EXPECT_TRUE(t.sub(2, 2) == "0");
}

// ---------------------------------------------------------------- comparison

TEST(FixedTextCompare, ShorterIsPaddedWithBlanks)
{
    // The shorter side is compared as if extended with blanks, and only the blank counts as
    // padding. Four zero bytes differ from two, because position 3 compares code 0 with a blank.
    struct Case { std::string a, b; bool equal; };
    const Case cases[] = {
        {"0       ", "0", true},
        {blanks(8), "", true},
        {"\t", "", false},
        {"   \t    ", "", false},
        {"0\t", "0", false},
        {std::string(1, '\0'), "", false},
        {std::string(4, '\0'), std::string(2, '\0'), false},
        {std::string("a\0", 2), std::string("a\0  ", 4), true},
        {"", "", true},
        {" ", "", true},
        {"a", "", false},
        {"a", "a", true},
        {"a", "b", false},
        {"ab", "a", false},
        {"a ", "a", true},
        {" a", "a", false},
        {"abc   ", "abc ", true},
        {"abc   x", "abc", false},
        {"\xFF", "\xFF ", true},
        {"\xFF", "\x7F", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(show(c.a) + " vs " + show(c.b));
        ExactBuffer a(c.a), b(c.b);
        EXPECT_EQ(a.view() == b.view(), c.equal);
        // Each pair is compared in both orders, so the padding rule is tested with the shorter
        // text on either side.
        EXPECT_EQ(b.view() == a.view(), c.equal);
        EXPECT_EQ(a.view() != b.view(), !c.equal);
    }
}

TEST(FixedTextCompare, FixedTextsAgainstLiterals)
{
    FixedText<8> t;
    t = "0";
    EXPECT_TRUE(t == "0");
    EXPECT_TRUE(t == "0  ");
    EXPECT_FALSE(t == "00");
    t = "";
    EXPECT_TRUE(t == "");
    EXPECT_TRUE(t == TextView());
    // One TAB in an otherwise blank text: the whole is no longer blank, but the parts on both
    // sides of position 5 still are.
    t.at(5) = '\t';
    EXPECT_FALSE(t == "");
    EXPECT_TRUE(t.sub(1, 4) == "");
    EXPECT_FALSE(t.sub(5, 5) == "");  // a single TAB is not a blank
    EXPECT_TRUE(t.sub(6, 6) == "");
}

// ------------------------------------------------------------- concatenation

TEST(FixedTextConcat, LengthIsTheSumAndOrderIsKept)
{
    EXPECT_EQ(std::string(TextView("ab") + TextView("cde")), "abcde");
    // The trailing blank of "ab " is kept: 3 + 2 = 5 characters.
    EXPECT_EQ((TextView("ab ") + " c").size(), 5);
    EXPECT_EQ(TextView("") + "", "");
    EXPECT_EQ(TextView() + TextView(), "");
    EXPECT_EQ(TextView() + "x", "x");
    // Both lengths are given explicitly, so the zero bytes are part of the operands and must not
    // end the text early.
    const std::string withNul = TextView(std::string("a\0", 2)) + TextView(std::string("\0b", 2));
    EXPECT_EQ(withNul, std::string("a\0\0b", 4));
}

TEST(FixedTextConcat, TwoSixteenCharacterTextsIntoASixteenCharacterVariable)
{
    FixedText<16> a, b, c;
    a = "0123456789ABCDEF";
    b = "ghijklmnopqrstuv";
    // The sum has 32 characters and the variable takes the first 16, so nothing of the second
    // operand is left.
    c = a + b;
    EXPECT_EQ(S(c), "0123456789ABCDEF");
    c = b + a;
    EXPECT_EQ(S(c), "ghijklmnopqrstuv");
}

TEST(FixedTextConcat, IntoItsOwnOperand)
{
    FixedText<16> a, b;
    a = "0123456789ABCDEF";
    b = "ghijklmnopqrstuv";
    a = a + b;  // first operand is the target
    EXPECT_EQ(S(a), "0123456789ABCDEF");
    a = b + a;  // second operand is the target
    EXPECT_EQ(S(a), "ghijklmnopqrstuv");

    FixedText<8> x;
    x = "ab";
    // Without trimmed() the "cd" would start at position 9 and be cut off.
    x = x.trimmed() + "cd";
    EXPECT_EQ(S(x), "abcd    ");
    // The right side has to be complete before x is written. Storing "12" first would overwrite
    // the "ab" that still has to be read.
    x = TextView("12") + x;
    EXPECT_EQ(S(x), "12abcd  ");
    // 6 + 6 = 12 characters, of which the first 8 are kept: "12abcd" and "12".
    x = x.trimmed() + x.trimmed();
    EXPECT_EQ(S(x), "12abcd12");
    x = x.sub(5, 8) + x.sub(1, 4);
    EXPECT_EQ(S(x), "cd1212ab");
    // The target 3..6 lies between its two sources. "cd" and "ab" give "cdab", and positions 1, 2,
    // 7 and 8 keep their characters.
    x.sub(3, 6) = x.sub(1, 2) + x.sub(7, 8);
    EXPECT_EQ(S(x), "cdcdabab");
}

TEST(FixedTextConcat, IntoALongerVariableIsPadded)
{
    FixedText<32> t;
    FixedText<8> a, b;
    a = "11110000";
    b = "1010";
    // b takes part with its full capacity, "1010" and four blanks, so the sum has 16 characters
    // and the other 16 are padding.
    t = a + b;
    EXPECT_EQ(S(t), "111100001010    " + blanks(16));
}

// ------------------------------------------------------------------ trimming

TEST(FixedTextTrim, TrailingBlanksGoLeadingBlanksStay)
{
    struct Case { std::string text; std::string trimmed; };
    const Case cases[] = {
        {blanks(8), ""},
        {"", ""},
        {"  12  ", "  12"},
        {"12", "12"},
        {" ", ""},
        {"a b  ", "a b"},
        {"a\t", "a\t"},
        {"a\t  ", "a\t"},
        {std::string("a\0 ", 3), std::string("a\0", 2)},
        {std::string(3, '\0'), std::string(3, '\0')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(show(c.text));
        ExactBuffer b(c.text);
        EXPECT_EQ(b.view().trimmed().str(), c.trimmed);
        EXPECT_EQ(LEN_TRIM(b.view()), static_cast<int>(c.trimmed.size()));
        // trimmed() gives a shorter view of the same storage, not a copy, so the start address
        // must match even when nothing is left.
        EXPECT_EQ(b.view().trimmed().data(), b.view().data());
    }
    FixedText<6> t;
    t = "  12";
    EXPECT_EQ(t.trimmed().str(), "  12");
    // The two leading blanks count: the length runs to the last character that is not a blank.
    EXPECT_EQ(LEN_TRIM(t), 4);
    t = "";
    EXPECT_EQ(LEN_TRIM(t), 0);
}

// ----------------------------------------------------------- left adjustment

TEST(FixedTextAdjustl, LeadingBlanksMoveToTheEnd)
{
    // The length never changes: leading blanks move to the end, and inner blanks stay, as in "  1
    // 2 " giving "1 2   ". A TAB or zero byte stops the shift like any other character.
    struct Case { std::string text; std::string adjusted; };
    const Case cases[] = {
        {"  12", "12  "},
        {"12  ", "12  "},
        {"  1 2 ", "1 2   "},
        {blanks(5), blanks(5)},
        {"", ""},
        {"x", "x"},
        {" x", "x "},
        {"\t x", "\t x"},
        {std::string("  \0", 3), std::string("\0  ", 3)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(show(c.text));
        ExactBuffer b(c.text);
        EXPECT_EQ(ADJUSTL(b.view()), c.adjusted);
    }
    FixedText<4> t;
    t = "  12";
    t = ADJUSTL(t);  // into its own operand
    EXPECT_EQ(S(t), "12  ");
    EXPECT_EQ(ADJUSTL(TextView()), "");
}
