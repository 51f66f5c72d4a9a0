// The handler of the value box, the bit fields, the fill, width and flag buttons.
#include <windows.h>

#include "Check_Edit.h"
#include "Comun.h"
#include "Vantorel.h"
#include "resource.h"

namespace {
FixedText<26> RANGE1;
FixedText<26> RANGE2;
FixedText<27> RANGE4;
FixedText<45> RANGE8;
FixedText<16> STRING0;
FixedText<16> STRING1;
FixedText<16> STRING_BLANK;
// Check buffers, twice a field's size, so that what was typed beyond the
// field is seen and can be cut.
FixedText<16> CHAR16;
FixedText<32> CHAR32;
FixedText<64> CHAR64;

// Every variable starts as zero bytes and no module has start-up code of its
// own, so the handler gives these texts their values on entry: the first
// run, whichever control it comes for, and every nested run find them set,
// and since each run sets the same values they never change.
void SET_FIXED_TEXTS()
{
    RANGE1 = "-128 ... +127";
    RANGE2 = "-32768 ... +32767";
    RANGE4 = "-2147483648 ... +2147483647";
    RANGE8 = "-9223372036854775808 ... +9223372036854775807";
    STRING0 = " ";
    STRING1 = " ";
    STRING_BLANK = " ";
    for (int i = 1; i <= 16; ++i) {
        STRING0.sub(i, i) = "0";
        STRING1.sub(i, i) = "1";
    }
}

void FLAG_CASE(DIALOG& dlg, int& id, int& event, int language)
{
    LANGUAGE = language;
    SET_TITLES(dlg, id, event);
}

// A width change starts again from 0; nothing is converted.
void WIDTH_CASE(DIALOG& dlg, int& id, int& event, int n, const char* label, TextView range)
{
    DLGPUTTEXT(dlg, IDC_KIND_LABEL, label);
    ENABLEEDITBIT(dlg, id, event);
    DLGPUTTEXT(dlg, IDC_BITS_7_0, STRING0.sub(1, 8));
    DLGPUTTEXT(dlg, IDC_BITS_15_8, (n >= 2 ? STRING0 : STRING_BLANK).sub(1, 8));
    DLGPUTTEXT(dlg, IDC_BITS_31_16, n >= 4 ? STRING0 : STRING_BLANK);
    DLGPUTTEXT(dlg, IDC_BITS_63_32, n == 8 ? STRING0 + STRING0 : STRING_BLANK + STRING_BLANK);
    DLGPUTTEXT(dlg, IDC_VALUE, "0");
    DLGPUTTEXT(dlg, IDC_RANGE, range);
}

// Only the first 25 characters fit in VALUE_TEXT; a longer text cannot be
// read whole, so it is refused rather than cut.
void VALUE_CASE(DIALOG& dlg, int& id, int& event)
{
    int len = 0;
    DLGREADINT(dlg, IDC_VALUE, len, DLG_PROP_TEXT_LENGTH);
    if (len > VALUE_TEXT.capacity) {
        INVALID_VALUE_BOX(dlg);
        return;
    }
    DLGREADTEXT(dlg, IDC_VALUE, VALUE_TEXT);
    BITSFROMVALUE(dlg, id, event);
}

void FILL_CASE(DIALOG& dlg, int& id, int& event, FixedText<16>& s)
{
    DLGPUTTEXT(dlg, IDC_BITS_7_0, s.sub(1, 8));
    if (INT_KIND >= 2)
        DLGPUTTEXT(dlg, IDC_BITS_15_8, s.sub(1, 8));
    if (INT_KIND >= 4)
        DLGPUTTEXT(dlg, IDC_BITS_31_16, s);
    if (INT_KIND == 8)
        DLGPUTTEXT(dlg, IDC_BITS_63_32, s + s);
    GETEDITSANDRETRIEVEINTEGER(dlg, id, event);
    OUTPUTINTEGERVALUE(dlg, id, event);
}

// Replaces what is not a bit by "1" and cuts what is beyond the field's n
// characters, each with its message. A nested run may change the field
// while a box waits, so the field is read again before it is cut.
void BIT_FIELD_CASE(DIALOG& dlg, int& id, int& event, int n, TextSpan b)
{
    int len = 0;
    DLGREADINT(dlg, id, len, DLG_PROP_TEXT_LENGTH);
    DLGREADTEXT(dlg, id, b, DLG_PROP_VALUE);
    bool err = false;
    CHECK_EDIT(n, b, err);
    if (err) {
        DLGPUTTEXT(dlg, id, b.sub(1, n), DLG_PROP_VALUE);
        DLGPUSHPENDING(dlg, false);
        ERROR_BOX(dlg, "Invalid input for bit !\n(It is being replaced by \"1\")", MB_ICONWARNING);
    }
    if (len > n) {
        const char* excess = "1 Bit in Excess !\n(The last bit is being removed)";
        // The two orders are the program's behaviour as its users know it,
        // and the end-to-end tests (ExcessBit) hold both: an 8-bit field is
        // cut and pushed before its box, so it shows its 8 bits while the
        // box waits; a 16- or 32-bit field still shows the whole text, the
        // bits that go included, beside the message and is cut after OK.
        // Either way the field is read again just before the cut, since a
        // nested run may have changed it.
        if (n == 8) {
            DLGREADTEXT(dlg, id, b, DLG_PROP_VALUE);
            DLGPUTTEXT(dlg, id, b.sub(1, n), DLG_PROP_VALUE);
            DLGPUSHPENDING(dlg, false);
            ERROR_BOX(dlg, excess, MB_ICONERROR);
        } else {
            ERROR_BOX(dlg, excess, MB_ICONERROR);
            DLGREADTEXT(dlg, id, b, DLG_PROP_VALUE);
            DLGPUTTEXT(dlg, id, b.sub(1, n), DLG_PROP_VALUE);
        }
    }
    GETEDITSANDRETRIEVEINTEGER(dlg, id, event);
    OUTPUTINTEGERVALUE(dlg, id, event);
}
}  // namespace

// The event kind is not looked at: each case does the same whatever the event.
void SUB_VANTOREL(DIALOG& dlg, int& id, int& event)
{
    SET_FIXED_TEXTS();
    switch (id) {
    case IDC_FLAG_RO: FLAG_CASE(dlg, id, event, 1); break;
    case IDC_FLAG_EN: FLAG_CASE(dlg, id, event, 2); break;
    case IDC_KIND1: WIDTH_CASE(dlg, id, event, 1, "Integer(1)", RANGE1); break;
    case IDC_KIND2: WIDTH_CASE(dlg, id, event, 2, "Integer(2)", RANGE2); break;
    case IDC_KIND4: WIDTH_CASE(dlg, id, event, 4, "Integer(4)", RANGE4); break;
    case IDC_KIND8: WIDTH_CASE(dlg, id, event, 8, "Integer(8)", RANGE8); break;
    case IDC_VALUE: VALUE_CASE(dlg, id, event); break;
    case IDC_FILL0: FILL_CASE(dlg, id, event, STRING0); break;
    case IDC_FILL1: FILL_CASE(dlg, id, event, STRING1); break;
    case IDC_BITS_7_0:
    case IDC_BITS_15_8: BIT_FIELD_CASE(dlg, id, event, 8, CHAR16); break;
    case IDC_BITS_31_16: BIT_FIELD_CASE(dlg, id, event, 16, CHAR32); break;
    case IDC_BITS_63_32: BIT_FIELD_CASE(dlg, id, event, 32, CHAR64); break;
    default: break;
    }
}
