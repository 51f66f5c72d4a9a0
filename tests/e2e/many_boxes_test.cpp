// One input fault after another at width 1, none of the boxes closed: each
// box waits nested inside the handler of the fault before it. Far below the
// platform's limit of nested window procedures the program stops adding
// boxes, and every further fault still has all its work done: the bit field
// corrected and cut, the bits kept on a refused value, the value recomputed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iostream>
#include <string>

#include "Session.h"

namespace e2e {
namespace {

using namespace std::chrono_literals;

const int kFaults = 70;
const size_t kMostBoxes = 32;  // the program's own limit of boxes open at once

// Faults alternate between the value box and the 7..0 field, so that no two
// clicks in a row land on the same spot (which would make a double click).
// A value fault types a letter at the end of the value box: refused.
// A bit fault types a digit at the front of the field: "0" and "1" stay and
// the ninth character is cut; any other digit becomes "1", the field already
// shorter by the warning's correction. Either way the field shifts right.
const char kLetters[] = "xqzkw";
const char kDigits[] = "2091730";

struct Model {
    std::string bits = "00000000";
    // Warnings shown whose handlers still owe the excess box: it opens when
    // the warning is closed.
    size_t owedExcessBoxes = 0;

    void typeAtFront(char digit) { bits = std::string(1, digit == '0' ? '0' : '1') + bits.substr(0, 7); }

    std::string value() const {
        int v = 0;
        for (char c : bits) v = v * 2 + (c == '1');
        return std::to_string(static_cast<int8_t>(v));
    }
};

// Makes the faults; after each, the field holds the corrected bits and one box
// more is open, up to the limit.
void makeFaults(App& app, Model& model) {
    for (int i = 0; i < kFaults; ++i) {
        SCOPED_TRACE("fault " + std::to_string(i + 1));
        const size_t before = app.boxCount();
        ASSERT_LE(before, kMostBoxes);
        if (i % 2 == 0) {
            const std::string letter(1, kLetters[(i / 2) % 5]);
            app.click(IDC_VALUE);
            app.key("End");
            app.type(letter);
            // The refused text stays as typed, and the bits as they were.
            EXPECT_TRUE(eventually([&] {
                const std::string t = app.text(IDC_VALUE);
                return !t.empty() && t.back() == letter[0];
            })) << "value box " << show(app.text(IDC_VALUE));
        } else {
            const char digit = kDigits[(i / 2) % 7];
            app.click(IDC_BITS_7_0);
            app.key("Home");
            app.type(std::string(1, digit));
            model.typeAtFront(digit);
            if (before < kMostBoxes && digit != '0' && digit != '1') ++model.owedExcessBoxes;
        }
        EXPECT_EQ(show(app.waitText(IDC_BITS_7_0, model.bits)), show(model.bits));
        const size_t expected = std::min(before + 1, kMostBoxes);
        EXPECT_TRUE(eventually([&] { return app.boxCount() == expected; }))
            << app.boxCount() << " boxes open, " << expected << " expected";
        if (::testing::Test::HasFailure()) return;
    }
}

struct Ending {
    const char* name;
    void (*end)(App&);
};

void PrintTo(const Ending& e, std::ostream* os) { *os << e.name; }

// The dialog is activated first with a click on the range box, which does
// nothing else: keys go to the active window.
const Ending kEndings[] = {
    {"AltF4",
     [](App& a) {
         a.click(IDC_RANGE);
         a.key("alt+F4");
     }},
    {"CloseBox", [](App& a) { a.clickCloseBox(); }},
};

class CloseOverManyBoxes : public ::testing::TestWithParam<Ending> {};

TEST_P(CloseOverManyBoxes, EndsWithZero) {
    App app;
    Model model;
    makeFaults(app, model);
    ASSERT_FALSE(HasFailure());
    // The last fault was a bit fault beyond the limit: its value is there at once.
    EXPECT_EQ(app.waitText(IDC_VALUE, model.value()), model.value());
    GetParam().end(app);
    EXPECT_EQ(app.waitExit(20s), std::optional<int>(0));
    EXPECT_TRUE(eventually([&] { return app.boxes().empty(); }, 3s)) << "a box is left";
}

INSTANTIATE_TEST_SUITE_P(Ways, CloseOverManyBoxes, ::testing::ValuesIn(kEndings),
                         [](const auto& info) { return std::string(info.param.name); });

// Closing the boxes one by one lets each waiting handler finish; a warning's
// handler then shows the excess box that its fault still owes. At the end the
// dialog has as many windows as when it opened, and it still answers.
TEST(ManyBoxes, ClosedOneByOneLeaveTheDialogAnswering) {
    App app;
    const long windowsAtStart = app.windowCount();
    Model model;
    makeFaults(app, model);
    ASSERT_FALSE(HasFailure());
    EXPECT_EQ(app.waitText(IDC_VALUE, model.value()), model.value());

    size_t closed = 0;
    while (auto box = app.waitBox(1s)) {
        ASSERT_LE(app.boxCount(), kMostBoxes);
        ASSERT_TRUE(app.closeBox(*box)) << "box " << closed + 1;
        ASSERT_LT(++closed, 3u * kFaults) << "boxes keep opening";
    }
    EXPECT_EQ(closed, kMostBoxes + model.owedExcessBoxes);
    EXPECT_EQ(show(app.text(IDC_BITS_7_0)), show(model.bits));
    EXPECT_EQ(app.waitText(IDC_VALUE, model.value()), model.value());
    EXPECT_TRUE(eventually([&] { return app.windowCount() == windowsAtStart; }))
        << app.windowCount() << " windows, " << windowsAtStart << " at the start";
    std::cout << closed << " boxes closed; windows " << windowsAtStart << " at the start, " << app.windowCount()
              << " after" << std::endl;

    app.typeValue("-7");
    EXPECT_EQ(app.waitText(IDC_BITS_7_0, "11111001"), "11111001");
    EXPECT_TRUE(app.noBoxFor(300ms));
    app.key("Return");
    EXPECT_EQ(app.waitExit(), std::optional<int>(0));
}

}  // namespace
}  // namespace e2e
