// Stress, end to end: very long pastes, fast typing, storms of clicks, message
// boxes stacked on each other and the dialog closed under them. Each run
// prints the windows, kernel handles and commit of vantorel.exe at its start
// and its end, and fails when they grow as a leak per event would make them.
// Under Wine the GDI and USER objects of a process cannot be counted
// (GetGuiResources answers 0), so a leaked icon, brush or bitmap shows only
// through the memory it holds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <thread>

#include "Session.h"

namespace e2e {
namespace {

using namespace std::chrono;
using namespace std::chrono_literals;

const char* const kInvalidValue = "Invalid Value";
const char* const kWarning = "Invalid input for bit !\n(It is being replaced by \"1\")";
const char* const kExcess = "1 Bit in Excess !\n(The last bit is being removed)";

// More than three times what Wine's edit box takes (30,000 characters by
// default), so every paste below also runs into the box's own limit.
const size_t kLongPaste = 100000;

// ---------------------------------------------------------------- resources

// What one run does, for the memory it may grow by.
struct Events {
    int inputs = 0;      // keys, clicks and short pastes
    int boxes = 0;       // message boxes opened and closed
    int longPastes = 0;  // pastes of kLongPaste characters
};

// Commit that the program grows by under Wine without a leak, measured over
// runs of each kind, and the allowance taken from it:
// - once per run, up to 64 KB (the heap's first growth), up to 110 KB with
//   boxes nested four deep: 256 KB;
// - a box opened and closed, about 1 KB (300 boxes: 290 KB): 2 KB each;
// - keys and clicks, no growth with their number (100 clicks: 28 KB, 1,000
//   clicks: 20 KB): 64 bytes each;
// - a long paste, up to 700 KB for the first and 940 KB for 3 or 6 (the heap
//   then holds the longest text there was): 448 KB each.
// A leaked icon and brush per flag click grows it by about 6 KB per flag
// click; a window leaked per box shows in the exact count of windows.
const long long kCommitOnce = 256 << 10;
const long long kCommitPerInput = 64;
const long long kCommitPerBox = 2 << 10;
const long long kCommitPerLongPaste = 448 << 10;

long long commitAllowance(const Events& e) {
    return kCommitOnce + e.inputs * kCommitPerInput + e.boxes * kCommitPerBox + e.longPastes * kCommitPerLongPaste;
}

// Wine opens 2 handles in the process at its first mouse click, once.
const long kHandlesOfFirstClick = 2;

struct Stats {
    long windows = -1, handles = -1;
    long long commit = -1, ws = -1;
};

std::optional<Stats> readStats() {
    Reply r = Probe::get().ask("procstats");
    if (!r.ok) {
        ADD_FAILURE() << "procstats: " << r.value;
        return std::nullopt;
    }
    auto v = namedFigures(r.value);
    Stats s;
    s.windows = static_cast<long>(v["windows"]);
    s.handles = static_cast<long>(v["handles"]);
    s.commit = v["commit"];
    s.ws = v["ws"];
    return s;
}

void print(const char* when, const Stats& s) {
    std::cout << "resources " << when << ": windows=" << s.windows << " handles=" << s.handles
              << " commit=" << s.commit << " ws=" << s.ws << std::endl;
}

// One run's figures: taken when the dialog is up, compared when the run is done
// and no box of the program is open any more.
class Resources {
public:
    Resources() : begin_(steady_clock::now()) {
        std::cout << "not measurable under Wine: GDI and USER objects (GetGuiResources answers 0)" << std::endl;
        if (auto s = readStats()) start_ = *s;
        print("start", start_);
    }

    // Figures only, for a moment when boxes are open on purpose.
    void report(const char* when) {
        if (auto s = readStats()) print(when, *s);
    }

    // The working set is printed only: it also holds the pages of code and
    // fonts that a run happens to touch.
    void expectFlat(const Events& e) {
        auto s = readStats();
        if (!s) return;
        print("end", *s);
        const long long allowance = commitAllowance(e);
        std::cout << "run: " << e.inputs << " inputs, " << e.boxes << " boxes, " << e.longPastes
                  << " long pastes in " << duration_cast<milliseconds>(steady_clock::now() - begin_).count()
                  << " ms; commit grew by " << s->commit - start_.commit << " of " << allowance << " bytes allowed"
                  << std::endl;
        EXPECT_EQ(s->windows, start_.windows) << "windows once the boxes are closed";
        EXPECT_LE(s->handles, start_.handles + kHandlesOfFirstClick) << "kernel handles";
        EXPECT_LE(s->commit, start_.commit + allowance) << "commit";
    }

private:
    steady_clock::time_point begin_;
    Stats start_;
};

// ---------------------------------------------------------------- helpers

constexpr const Width& kWidth1 = kWidths[0];
constexpr const Width& kWidth2 = kWidths[1];
constexpr const Width& kWidth4 = kWidths[2];
constexpr const Width& kWidth8 = kWidths[3];

// The fields that a value of the width shows (the two's-complement pattern
// split over the fields), the fields beyond the width empty.
Fields pattern(int bytes, int64_t value) {
    std::string bits;
    for (int i = 8 * bytes - 1; i >= 0; --i) bits += ((static_cast<uint64_t>(value) >> i) & 1) ? '1' : '0';
    Fields f;
    size_t n = bits.size();
    f.b7_0 = bits.substr(n - 8);
    if (bytes >= 2) f.b15_8 = bits.substr(n - 16, 8);
    if (bytes >= 4) f.b31_16 = bits.substr(n - 32, 16);
    if (bytes >= 8) f.b63_32 = bits.substr(0, 32);
    return f;
}

// The value of bit fields that hold only digits, at the width.
int64_t valueOf(int bytes, const Fields& f) {
    std::string bits = f.b7_0;
    if (bytes >= 2) bits = f.b15_8 + bits;
    if (bytes >= 4) bits = f.b31_16 + bits;
    if (bytes >= 8) bits = f.b63_32 + bits;
    uint64_t u = 0;
    for (char c : bits) u = (u << 1) | (c == '1');
    int shift = 64 - 8 * bytes;
    return static_cast<int64_t>(u << shift) >> shift;
}

// Keys by X keysym name, a given delay between them, in batches so that one
// xdotool run stays short.
void keys(const std::vector<std::string>& names, int delayMs) {
    for (size_t i = 0; i < names.size(); i += 100) {
        std::vector<std::string> args{"key", "--delay", std::to_string(delayMs)};
        args.insert(args.end(), names.begin() + i, names.begin() + std::min(names.size(), i + 100));
        xdotool(args);
    }
}

std::vector<std::string> keysOf(const std::string& text) {
    std::vector<std::string> out;
    for (char c : text) out.push_back(c == '-' ? "minus" : c == '+' ? "plus" : std::string(1, c));
    return out;
}

std::set<std::string> handles(App& app) {
    std::set<std::string> out;
    for (const Box& b : app.boxes()) out.insert(b.handle);
    return out;
}

// Waits for a box that is not among the known ones; checks its text and caption.
std::string waitNewBox(App& app, const std::set<std::string>& known, const std::string& text) {
    std::optional<Box> found;
    eventually([&] {
        for (const Box& b : app.boxes())
            if (!known.count(b.handle)) {
                found = b;
                return true;
            }
        return false;
    });
    if (!found) {
        ADD_FAILURE() << "no new box \"" << text << "\"";
        return "";
    }
    EXPECT_EQ(found->text, text);
    EXPECT_EQ(found->caption, "Error");
    return found->handle;
}

// Types at the end of the value box, which the click brings to the front even
// while boxes of the program are open (they have no owner).
void typeAtEndOfValue(App& app, const std::string& text) {
    app.click(IDC_VALUE);
    app.key("End");
    app.type(text);
}

// ---------------------------------------------------------------- long pastes

// A paste far longer than any value: refused at every width (its leading
// digits are out of every range), and the fields keep the pattern they had.
struct LongValue {
    const char* name;
    Width width;
    int64_t before;
};

class LongPasteIntoValue : public ::testing::TestWithParam<LongValue> {};

TEST_P(LongPasteIntoValue, IsRefusedAndTheFieldsKeepTheirTexts) {
    const LongValue& c = GetParam();
    App app;
    Resources res;
    selectWidth(app, c.width);
    app.paste(IDC_VALUE, std::to_string(c.before));
    const Fields before = pattern(c.width.bytes, c.before);
    ASSERT_EQ(describe(waitFields(app, before)), describe(before));

    const int rounds = 3;
    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE("paste " + std::to_string(round + 1));
        if (round > 0) {
            // Each round from the short value, typed over the long text:
            // typing works again after a refused long text. (A paste straight
            // over the full box arrives too, though Wine takes 0.5 to 0.8 s to
            // take it; the probe waits until a paste has arrived.)
            app.typeValue(std::to_string(c.before));
            ASSERT_EQ(app.waitText(IDC_VALUE, std::to_string(c.before)), std::to_string(c.before));
            ASSERT_TRUE(app.noBoxFor(300ms));
        }
        // Another text each round, so that every paste changes the text.
        std::string digits;
        while (digits.size() < kLongPaste + 10) digits += "1234567890";
        digits = digits.substr(round, kLongPaste);
        auto t0 = steady_clock::now();
        app.paste(IDC_VALUE, digits);
        auto box = app.waitBox(20s);
        ASSERT_TRUE(box) << "no \"Invalid Value\"";
        std::cout << "paste of " << digits.size() << " digits: box after "
                  << duration_cast<milliseconds>(steady_clock::now() - t0).count() << " ms" << std::endl;
        EXPECT_EQ(box->text, kInvalidValue);
        EXPECT_EQ(box->caption, "Error");
        EXPECT_EQ(box->icon, "warning");
        EXPECT_EQ(app.boxes().size(), 1u);
        EXPECT_EQ(describe(readFields(app)), describe(before)) << "while the box is open";
        std::string shown = app.text(IDC_VALUE);
        std::cout << "the value box holds " << shown.size() << " characters" << std::endl;
        EXPECT_GT(shown.size(), 25u);
        EXPECT_EQ(shown.substr(0, 10), digits.substr(0, 10));
        EXPECT_TRUE(app.closeBox(*box));
        EXPECT_TRUE(app.noBoxFor());
        EXPECT_EQ(describe(readFields(app)), describe(before));
    }

    // Still working: a short value shows its bits.
    app.typeValue("-3");
    const Fields after = pattern(c.width.bytes, -3);
    EXPECT_EQ(describe(waitFields(app, after)), describe(after));
    EXPECT_TRUE(app.noBoxFor(300ms));
    // Inputs: the width's click, the short paste, two short values typed
    // with their clicks and keys, and the last one.
    res.expectFlat({25, rounds, rounds});
    EXPECT_TRUE(app.running());
}

INSTANTIATE_TEST_SUITE_P(Widths, LongPasteIntoValue,
                         ::testing::Values(LongValue{"Width1", kWidth1, -5}, LongValue{"Width8", kWidth8, -12345}),
                         [](const auto& info) { return std::string(info.param.name); });

// A bit field given a paste far beyond its capacity: its first N characters
// stay (corrected first where they are no bits), the rest goes, and the value
// is that of the fields. The tail is zeros: Wine's edit box takes seconds for
// a long run of the character "1" (about 15 s for 100,000 of them), which
// would make this a test of Wine's text layout instead of the program.
struct LongBits {
    const char* name;
    Width width;
    int field;
    std::string head;        // the first N characters pasted
    std::string kept;        // what the field keeps
    bool warning;            // the head holds characters that are no bits
    bool cutBeforeExcessBox; // 8-bit fields are cut before the box opens
};

class LongPasteIntoBits : public ::testing::TestWithParam<LongBits> {};

TEST_P(LongPasteIntoBits, IsCutToTheFieldAndTheValueRecomputed) {
    const LongBits& c = GetParam();
    App app;
    Resources res;
    selectWidth(app, c.width);
    std::string text = c.head;
    text.resize(kLongPaste, '0');

    Fields expected = pattern(c.width.bytes, 0);
    if (c.field == IDC_BITS_7_0) expected.b7_0 = c.kept;
    if (c.field == IDC_BITS_15_8) expected.b15_8 = c.kept;
    if (c.field == IDC_BITS_31_16) expected.b31_16 = c.kept;
    if (c.field == IDC_BITS_63_32) expected.b63_32 = c.kept;
    const std::string value = std::to_string(valueOf(c.width.bytes, expected));

    const int rounds = 3;
    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE("paste " + std::to_string(round + 1));
        auto t0 = steady_clock::now();
        app.paste(c.field, text);
        if (c.warning) {
            auto box = app.waitBox(20s);
            ASSERT_TRUE(box) << "no warning";
            EXPECT_EQ(box->text, kWarning);
            EXPECT_EQ(box->icon, "warning");
            EXPECT_EQ(app.boxes().size(), 1u);
            EXPECT_EQ(app.text(c.field).substr(0, c.kept.size()), c.kept) << "corrected before the warning";
            EXPECT_TRUE(app.closeBox(*box));
        }
        auto box = app.waitBox(20s);
        ASSERT_TRUE(box) << "no excess box";
        std::cout << "paste of " << text.size() << " characters: excess box after "
                  << duration_cast<milliseconds>(steady_clock::now() - t0).count() << " ms" << std::endl;
        EXPECT_EQ(box->text, kExcess);
        EXPECT_EQ(box->caption, "Error");
        EXPECT_EQ(box->icon, "error");
        EXPECT_EQ(app.boxes().size(), 1u);
        std::string open = app.text(c.field);
        if (c.cutBeforeExcessBox) {
            EXPECT_EQ(show(open), show(c.kept)) << "while the excess box is open";
        } else {
            std::cout << "while the excess box is open the field holds " << open.size() << " characters"
                      << std::endl;
            EXPECT_GT(open.size(), c.kept.size()) << "while the excess box is open";
            EXPECT_EQ(open.substr(0, c.kept.size()), c.kept);
        }
        auto t1 = steady_clock::now();
        EXPECT_TRUE(app.closeBox(*box));
        EXPECT_EQ(app.waitText(IDC_VALUE, value, 20s), value);
        std::cout << "after OK: settled in " << duration_cast<milliseconds>(steady_clock::now() - t1).count()
                  << " ms" << std::endl;
        EXPECT_EQ(describe(waitFields(app, expected)), describe(expected));
        EXPECT_TRUE(app.noBoxFor());
    }
    res.expectFlat({1, rounds * (c.warning ? 2 : 1), rounds});
    EXPECT_TRUE(app.running());
}

INSTANTIATE_TEST_SUITE_P(
    Fields, LongPasteIntoBits,
    ::testing::Values(
        LongBits{"Bits7_0", kWidth1, IDC_BITS_7_0, "10000001", "10000001", false, true},
        LongBits{"Bits7_0WithNoBits", kWidth1, IDC_BITS_7_0, "01200x00", "01100100", true, true},
        LongBits{"Bits15_8", kWidth2, IDC_BITS_15_8, "10000001", "10000001", false, true},
        LongBits{"Bits31_16", kWidth4, IDC_BITS_31_16, "1000000000000001", "1000000000000001", false, false},
        LongBits{"Bits63_32", kWidth8, IDC_BITS_63_32, "10000000000000000000000000000001",
                 "10000000000000000000000000000001", false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- fast typing

// About 1,000 keys, 8 ms apart: the largest value of 8 bytes typed and
// deleted digit by digit, again and again (every text on the way is a valid
// value), then a last value. No box may open, and the fields end with the
// last value's pattern.
TEST(FastTyping, ValueBoxFollowsAThousandKeys) {
    App app;
    Resources res;
    selectWidth(app, kWidth8);
    app.click(IDC_VALUE);
    keys({"End", "shift+Home", "BackSpace"}, 40);
    ASSERT_EQ(app.waitText(IDC_VALUE, ""), "");

    const std::string big = "9223372036854775807";
    const std::string last = "-12345";
    std::vector<std::string> names;
    while (names.size() + last.size() < 1000) {
        for (const std::string& k : keysOf(big)) names.push_back(k);
        for (size_t i = 0; i < big.size(); ++i) names.push_back("BackSpace");
    }
    for (const std::string& k : keysOf(last)) names.push_back(k);

    auto t0 = steady_clock::now();
    keys(names, 8);
    std::cout << names.size() << " keys sent in " << duration_cast<milliseconds>(steady_clock::now() - t0).count()
              << " ms" << std::endl;
    const Fields expected = pattern(8, -12345);
    EXPECT_EQ(app.waitText(IDC_VALUE, last, 30s), last);
    EXPECT_EQ(describe(waitFields(app, expected, 30s)), describe(expected));
    std::cout << "settled " << duration_cast<milliseconds>(steady_clock::now() - t0).count() << " ms after the first key"
              << std::endl;
    EXPECT_TRUE(app.noBoxFor());
    res.expectFlat({static_cast<int>(names.size()) + 5, 0, 0});
    EXPECT_TRUE(app.running());
}

// About 1,000 keys into a bit field: the field emptied with BackSpace and
// filled again with N bits, round after round, so that it never holds more
// than N characters nor anything but bits: no box, and the value is that of
// the last N bits.
struct TypedBits {
    const char* name;
    Width width;
    int field;
    size_t capacity;
};

class FastTypingBits : public ::testing::TestWithParam<TypedBits> {};

TEST_P(FastTypingBits, FieldFollowsAThousandKeys) {
    const TypedBits& c = GetParam();
    App app;
    Resources res;
    selectWidth(app, c.width);
    app.click(c.field);
    app.key("End");

    uint32_t seed = 12345;
    std::string lastBits;
    std::vector<std::string> names;
    while (names.size() < 1000) {
        for (size_t i = 0; i < c.capacity; ++i) names.push_back("BackSpace");
        lastBits.clear();
        for (size_t i = 0; i < c.capacity; ++i) {
            seed = seed * 1103515245u + 12345u;
            lastBits += ((seed >> 16) & 1) ? '1' : '0';
        }
        for (const std::string& k : keysOf(lastBits)) names.push_back(k);
    }

    auto t0 = steady_clock::now();
    keys(names, 8);
    std::cout << names.size() << " keys sent in " << duration_cast<milliseconds>(steady_clock::now() - t0).count()
              << " ms" << std::endl;
    Fields expected = pattern(c.width.bytes, 0);
    if (c.field == IDC_BITS_7_0) expected.b7_0 = lastBits;
    if (c.field == IDC_BITS_63_32) expected.b63_32 = lastBits;
    const std::string value = std::to_string(valueOf(c.width.bytes, expected));
    EXPECT_EQ(describe(waitFields(app, expected, 30s)), describe(expected));
    EXPECT_EQ(app.waitText(IDC_VALUE, value, 10s), value);
    EXPECT_TRUE(app.noBoxFor());
    res.expectFlat({static_cast<int>(names.size()) + 3, 0, 0});
    EXPECT_TRUE(app.running());
}

INSTANTIATE_TEST_SUITE_P(Fields, FastTypingBits,
                         ::testing::Values(TypedBits{"Bits7_0", kWidth1, IDC_BITS_7_0, 8},
                                           TypedBits{"Bits63_32", kWidth8, IDC_BITS_63_32, 32}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- clicks

// 500 clicks as fast as xdotool makes them, a flag button and a width button
// in turn: never twice at one spot in a row, so no double click. The end is
// the last width's state and the last language's texts.
TEST(ClickStorm, FiveHundredClicksOnWidthsAndFlags) {
    App app;
    Resources res;
    std::map<int, std::pair<int, int>> centre;
    const int widths[] = {IDC_KIND2, IDC_KIND4, IDC_KIND8, IDC_KIND1};
    for (int id : {IDC_KIND1, IDC_KIND2, IDC_KIND4, IDC_KIND8, IDC_FLAG_RO, IDC_FLAG_EN}) {
        Reply r = Probe::get().ask("centre " + std::to_string(id));
        ASSERT_TRUE(r.ok) << r.value;
        std::istringstream in(r.value);
        in >> centre[id].first >> centre[id].second;
    }
    const int clicks = 500;
    auto t0 = steady_clock::now();
    for (int i = 0; i < clicks; ++i) {
        int id = i % 2 == 0 ? (i % 4 == 0 ? IDC_FLAG_RO : IDC_FLAG_EN) : widths[(i / 2) % 4];
        app.clickAt(centre[id].first, centre[id].second);
    }
    std::cout << clicks << " clicks in " << duration_cast<milliseconds>(steady_clock::now() - t0).count() << " ms"
              << std::endl;
    // The last click is number 499, on widths[249 % 4]: 4 bytes; the last flag, number 498, is the English one.
    EXPECT_EQ(app.waitText(IDC_KIND_LABEL, "Integer(4)", 20s), "Integer(4)");
    EXPECT_EQ(app.waitText(IDC_LANGUAGE, "English", 10s), "English");
    const Fields zeros4 = pattern(4, 0);
    EXPECT_EQ(describe(waitFields(app, zeros4)), describe(zeros4));
    EXPECT_EQ(app.text(IDC_VALUE), "0");
    EXPECT_EQ(app.text(IDC_RANGE), "-2147483648 ... +2147483647");
    EXPECT_TRUE(app.enabled(IDC_BITS_7_0));
    EXPECT_TRUE(app.enabled(IDC_BITS_15_8));
    EXPECT_TRUE(app.enabled(IDC_BITS_31_16));
    EXPECT_FALSE(app.enabled(IDC_BITS_63_32));
    for (int id : widths) EXPECT_EQ(app.checked(id), id == IDC_KIND4) << "width button " << id;
    EXPECT_TRUE(app.checked(IDC_FLAG_RO));  // each flag is a group of its own: both stay checked
    EXPECT_TRUE(app.checked(IDC_FLAG_EN));
    EXPECT_EQ(app.title(), "Vantorel");
    EXPECT_EQ(app.text(IDC_GROUP_VALUE), "VALUE");
    EXPECT_EQ(app.text(IDC_GROUP_BITS), "REPRESENTATION");
    EXPECT_EQ(app.text(IDC_BYTES_LABEL), "Number of bytes");
    EXPECT_EQ(app.text(IDC_RANGE_LABEL), "Range");
    EXPECT_EQ(app.text(IDC_EXIT), "EXIT");
    EXPECT_EQ(app.text(IDC_GROUP_KIND), "Integer KIND");
    EXPECT_EQ(app.text(IDC_FILL0), "0's");
    EXPECT_EQ(app.text(IDC_FILL1), "1's");
    EXPECT_TRUE(app.noBoxFor(300ms));
    res.expectFlat({clicks, 0, 0});
    EXPECT_TRUE(app.running());
}

// ---------------------------------------------------------------- stacked boxes

// Opens four "Invalid Value" boxes at once at width 1, typing while the
// earlier ones are open: "12" shows its bits, "12a", "12ab" and "12abc" are
// refused, then "-7" (typed over the whole text) is accepted and "-7z"
// refused. Returns the boxes in the order they opened.
std::vector<std::string> openFourBoxes(App& app) {
    std::vector<std::string> opened;
    selectWidth(app, kWidth1);  // empties the fields beyond the width
    app.typeValue("12");
    EXPECT_EQ(app.waitText(IDC_BITS_7_0, "00001100"), "00001100");
    for (const char* letter : {"a", "b", "c"}) {
        auto known = handles(app);
        typeAtEndOfValue(app, letter);
        opened.push_back(waitNewBox(app, known, kInvalidValue));
        EXPECT_EQ(app.text(IDC_BITS_7_0), "00001100") << "after the refused " << letter;
    }
    app.typeValue("-7");
    EXPECT_EQ(app.waitText(IDC_BITS_7_0, "11111001"), "11111001") << "accepted while three boxes are open";
    auto known = handles(app);
    typeAtEndOfValue(app, "z");
    opened.push_back(waitNewBox(app, known, kInvalidValue));
    EXPECT_EQ(app.boxes().size(), 4u);
    return opened;
}

struct CloseOrder {
    const char* name;
    std::vector<int> order;  // indices into the boxes in the order they opened
};

class StackedBoxes : public ::testing::TestWithParam<CloseOrder> {};

TEST_P(StackedBoxes, CloseInAnyOrderAndTheLastAcceptedTextStays) {
    const CloseOrder& c = GetParam();
    App app;
    Resources res;
    auto opened = openFourBoxes(app);
    ASSERT_EQ(opened.size(), 4u);
    size_t left = opened.size();
    for (int i : c.order) {
        SCOPED_TRACE("closing box " + std::to_string(i + 1));
        Box b;
        b.handle = opened[i];
        EXPECT_TRUE(app.closeBox(b));
        --left;
        EXPECT_EQ(app.boxes().size(), left);
        EXPECT_EQ(app.text(IDC_BITS_7_0), "11111001");
        if (left == 2) {
            // Typing while boxes are still open, after some have closed: a
            // refused text changes nothing and opens one more box.
            auto known = handles(app);
            typeAtEndOfValue(app, "q");
            std::string extra = waitNewBox(app, known, kInvalidValue);
            EXPECT_EQ(app.text(IDC_BITS_7_0), "11111001");
            Box e;
            e.handle = extra;
            EXPECT_TRUE(app.closeBox(e));
            EXPECT_EQ(app.boxes().size(), left);
        }
    }
    EXPECT_TRUE(app.noBoxFor());
    EXPECT_EQ(describe(readFields(app)), describe(pattern(1, -7)));

    // The dialog works on.
    app.typeValue("100");
    EXPECT_EQ(app.waitText(IDC_BITS_7_0, "01100100"), "01100100");
    app.click(IDC_FILL1);
    EXPECT_EQ(app.waitText(IDC_VALUE, "-1"), "-1");
    EXPECT_EQ(app.text(IDC_BITS_7_0), "11111111");
    EXPECT_TRUE(app.noBoxFor(300ms));
    // Opening the four boxes takes 23 inputs, the extra one 3, the end 7.
    res.expectFlat({33, 5, 0});
    EXPECT_TRUE(app.running());
}

INSTANTIATE_TEST_SUITE_P(Orders, StackedBoxes,
                         ::testing::Values(CloseOrder{"FirstOpenedFirst", {0, 1, 2, 3}},
                                           CloseOrder{"LastOpenedFirst", {3, 2, 1, 0}},
                                           CloseOrder{"MiddleFirst", {1, 2, 0, 3}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Many rounds of a box opened and closed: a leak per box shows here.
TEST(BoxRounds, HundredBoxesOneAfterAnother) {
    App app;
    Resources res;
    selectWidth(app, kWidth1);
    app.typeValue("12");
    ASSERT_EQ(app.waitText(IDC_BITS_7_0, "00001100"), "00001100");
    const int rounds = 100;
    for (int i = 0; i < rounds; ++i) {
        SCOPED_TRACE("round " + std::to_string(i));
        // Alternately a refused value and a bit field's warning.
        const bool value = i % 2 == 0;
        app.paste(value ? IDC_VALUE : IDC_BITS_7_0, value ? "12x" : "2");
        auto box = app.waitBox();
        ASSERT_TRUE(box);
        EXPECT_EQ(box->text, value ? kInvalidValue : kWarning);
        ASSERT_TRUE(app.closeBox(*box));
    }
    EXPECT_TRUE(app.noBoxFor());
    EXPECT_EQ(app.waitText(IDC_VALUE, "1"), "1");
    EXPECT_EQ(app.text(IDC_BITS_7_0), "1");
    res.expectFlat({6, rounds, 0});
}

// ---------------------------------------------------------------- closing under boxes

struct Closing {
    const char* name;
    void (*close)(App&);
};

// The dialog is activated first with a click on the range box, which does
// nothing else: keys go to the active window.
const Closing kClosings[] = {
    {"CloseBox", [](App& a) { a.clickCloseBox(); }},
    {"AltF4",
     [](App& a) {
         a.click(IDC_RANGE);
         a.key("alt+F4");
     }},
};

// The end itself shows that every box was closed: the main loop runs on only
// once the handlers waiting in the boxes have returned. (Boxes cannot be
// looked for after the end: they go with the process.)
class CloseUnderBoxes : public ::testing::TestWithParam<Closing> {};

TEST_P(CloseUnderBoxes, EndsWithCodeZero) {
    App app;
    Resources res;
    auto opened = openFourBoxes(app);
    ASSERT_EQ(opened.size(), 4u);
    // One more of another kind: a bit field's warning, nested inside the others.
    auto known = handles(app);
    app.paste(IDC_BITS_7_0, "2");
    waitNewBox(app, known, kWarning);
    EXPECT_EQ(app.boxes().size(), 5u);
    res.report("before the close");  // five boxes open: more windows, on purpose

    auto t0 = steady_clock::now();
    GetParam().close(app);
    EXPECT_EQ(app.waitExit(10s), std::optional<int>(0));
    std::cout << "ended " << duration_cast<milliseconds>(steady_clock::now() - t0).count() << " ms after the close"
              << std::endl;
}

INSTANTIATE_TEST_SUITE_P(Ways, CloseUnderBoxes, ::testing::ValuesIn(kClosings),
                         [](const auto& info) { return std::string(info.param.name); });

// While a box waits, the thread runs the box's own message loop, which does
// the keyboard handling of the box alone: Esc in the dialog reaches no
// "CANCEL" button, as on Windows. Nothing breaks; the close box still ends it.
TEST(CloseUnderBoxes, EscapeInTheDialogLeavesItOpenAndTheCloseBoxEndsIt) {
    App app;
    auto opened = openFourBoxes(app);
    ASSERT_EQ(opened.size(), 4u);
    app.click(IDC_RANGE);
    app.key("Escape");
    EXPECT_FALSE(eventually([&] { return !app.running(); }, 2s)) << "Esc ended the program";
    EXPECT_TRUE(app.dialogExists());
    app.clickCloseBox();
    EXPECT_EQ(app.waitExit(10s), std::optional<int>(0));
}

}  // namespace
}  // namespace e2e
