// Texts and text lengths: the same rules hold for the stored state before
// the window exists and for what the window shows once it does.
#include <string>

#include "dlg_test_support.h"

using namespace dt;

namespace {

std::string blanks(int n) { return std::string(static_cast<size_t>(n), ' '); }

// Runs each case once in the loaded record and once with the dialog on screen.
class DlgTextTest : public DlgTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        DlgTest::SetUp();
        if (onScreen())
            show();
    }
    bool onScreen() const { return GetParam(); }

    // The text as stored (through the length) and, on screen, as shown.
    void expectText(int id, const std::string& want)
    {
        EXPECT_EQ(readLength(dlg, id), static_cast<int>(want.size()));
        EXPECT_EQ(read(dlg, id, static_cast<int>(want.size()) + 3), want + blanks(3));
        if (onScreen()) {
            EXPECT_EQ(shown(dlg, id), want);
        }
    }
};

std::string screenName(const ::testing::TestParamInfo<bool>& p) { return p.param ? "OnScreen" : "Loaded"; }

}  // namespace

INSTANTIATE_TEST_SUITE_P(Text, DlgTextTest, ::testing::Bool(), screenName);

TEST_P(DlgTextTest, TextLengthPadsWithBlanksOrCuts)
{
    struct Row {
        const char* put;
        int length;
        std::string want;
    };
    const Row rows[] = {
        {"0", 4, "0   "},
        {"", 8, blanks(8)},
        {"00000000", 0, ""},
        {"123456", 3, "123"},
        {"ab", 2, "ab"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string("put \"") + r.put + "\", length " + std::to_string(r.length));
        ASSERT_TRUE(DLGPUTTEXT(dlg, IDC_BITS_7_0, r.put));
        ASSERT_TRUE(DLGPUTINT(dlg, IDC_BITS_7_0, r.length, DLG_PROP_TEXT_LENGTH));
        expectText(IDC_BITS_7_0, r.want);
    }
}

TEST_P(DlgTextTest, PutDropsTrailingBlanksOnly)
{
    struct Row {
        std::string put;
        std::string want;
    };
    const Row rows[] = {
        {"  12  ", "  12"},
        {blanks(5), ""},
        {"a\t", "a\t"},  // a TAB is not a blank
        {"7 7 ", "7 7"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE("put \"" + r.put + "\"");
        ASSERT_TRUE(DLGPUTTEXT(dlg, IDC_VALUE, r.put));
        expectText(IDC_VALUE, r.want);
    }
    ASSERT_TRUE(DLGPUTTEXT(dlg, IDC_EXIT, "EXIT   "));
    EXPECT_EQ(read(dlg, IDC_EXIT, 6), "EXIT  ");
    if (onScreen()) {
        EXPECT_EQ(shown(dlg, IDC_EXIT), "EXIT");
    }
}

TEST_P(DlgTextTest, ReadFillsOrCutsTheVariable)
{
    struct Row {
        const char* text;
        std::string want;  // into 8 characters
    };
    const Row rows[] = {
        {"101", "101" + blanks(5)},
        {"0123456789", "01234567"},
        {"", blanks(8)},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string("text \"") + r.text + "\"");
        if (onScreen())
            SetWindowTextA(item(dlg, IDC_VALUE), r.text);  // as if the user had typed it
        else
            DLGPUTTEXT(dlg, IDC_VALUE, r.text);
        EXPECT_EQ(read(dlg, IDC_VALUE, 8), r.want);
        EXPECT_EQ(readLength(dlg, IDC_VALUE), static_cast<int>(std::string(r.text).size()));
    }
}

TEST_P(DlgTextTest, CaptionsOfEveryKindArePutAndRead)
{
    for (int id : {IDC_EXIT, IDC_KIND4, IDC_FLAG_RO, IDC_RANGE_LABEL, IDC_GROUP_BITS}) {
        ASSERT_TRUE(DLGPUTTEXT(dlg, id, "Caption ", DLG_PROP_CAPTION)) << "id " << id;
        EXPECT_EQ(read(dlg, id, 9, DLG_PROP_CAPTION), "Caption  ") << "id " << id;
        if (onScreen()) {
            EXPECT_EQ(shown(dlg, id), "Caption") << "id " << id;
        }
    }
}

TEST_P(DlgTextTest, EnabledFlagOfEveryKind)
{
    for (int id : {IDC_BITS_63_32, IDC_FILL1, IDC_KIND8, IDC_BYTES_LABEL, IDC_GROUP_VALUE}) {
        ASSERT_TRUE(DLGPUTLOGICAL(dlg, id, false, DLG_PROP_ENABLED)) << "id " << id;
        EXPECT_FALSE(stored(dlg, id, DLG_PROP_ENABLED)) << "id " << id;
        if (onScreen()) {
            EXPECT_FALSE(IsWindowEnabled(item(dlg, id))) << "id " << id;
        }
    }
    if (!onScreen()) {
        show();  // the window opens with the stored flags
        EXPECT_FALSE(IsWindowEnabled(item(dlg, IDC_BITS_63_32)));
        EXPECT_TRUE(IsWindowEnabled(item(dlg, IDC_BITS_31_16)));
    }
}

// A paste can leave a text far longer than any variable of the program; the
// read sees all of it and cuts it only to the variable.
TEST_F(DlgTest, ReadsAHundredThousandCharacterText)
{
    show();
    std::string big(100000, 'x');
    big += "tail";
    SetWindowTextA(item(dlg, IDC_VALUE), big.c_str());
    EXPECT_EQ(readLength(dlg, IDC_VALUE), 100004);
    EXPECT_EQ(read(dlg, IDC_VALUE, 100010), big + "      ");
    EXPECT_EQ(read(dlg, IDC_VALUE, 8), "xxxxxxxx");

    std::string other(100000, 'y');
    ASSERT_TRUE(DLGPUTTEXT(dlg, IDC_BITS_63_32, other));
    EXPECT_EQ(shown(dlg, IDC_BITS_63_32), other);
}
