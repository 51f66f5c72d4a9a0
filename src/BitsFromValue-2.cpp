// From the value box's text to the bit fields.
#include "BitString.h"
#include "Comun.h"
#include "DecimalText.h"
#include "Vantorel.h"
#include "resource.h"

namespace {
FixedText<32> CX;   // bits of widths 1, 2 and 4
FixedText<64> CX8;  // bits of width 8

int READ_VALUE_TEXT()
{
    switch (INT_KIND) {
    case 1: return READ_DECIMAL(VALUE_TEXT, VALUE1);
    case 2: return READ_DECIMAL(VALUE_TEXT, VALUE2);
    case 4: return READ_DECIMAL(VALUE_TEXT, VALUE4);
    default: return READ_DECIMAL(VALUE_TEXT, VALUE8);
    }
}
}  // namespace

// The value box itself is never written here: it keeps the text as typed.
void BITSFROMVALUE(DIALOG& dlg, int&, int&)
{
    CX = " ";
    CX8 = " ";
    if (READ_VALUE_TEXT() == CONVERSION_ERROR) {
        INVALID_VALUE_BOX(dlg);
        return;
    }
    switch (INT_KIND) {
    case 1:
        WRITE_BITS(VALUE1, CX);
        DLGPUTTEXT(dlg, IDC_BITS_7_0, CX.sub(1, 8));
        break;
    case 2:
        WRITE_BITS(VALUE2, CX);
        DLGPUTTEXT(dlg, IDC_BITS_15_8, CX.sub(1, 8));
        DLGPUTTEXT(dlg, IDC_BITS_7_0, CX.sub(9, 16));
        break;
    case 4:
        WRITE_BITS(VALUE4, CX);
        DLGPUTTEXT(dlg, IDC_BITS_31_16, CX.sub(1, 16));
        DLGPUTTEXT(dlg, IDC_BITS_15_8, CX.sub(17, 24));
        DLGPUTTEXT(dlg, IDC_BITS_7_0, CX.sub(25, 32));
        break;
    default:
        WRITE_BITS(VALUE8, CX8);
        DLGPUTTEXT(dlg, IDC_BITS_63_32, CX8.sub(1, 32));
        DLGPUTTEXT(dlg, IDC_BITS_31_16, CX8.sub(33, 48));
        DLGPUTTEXT(dlg, IDC_BITS_15_8, CX8.sub(49, 56));
        DLGPUTTEXT(dlg, IDC_BITS_7_0, CX8.sub(57, 64));
        break;
    }
}
