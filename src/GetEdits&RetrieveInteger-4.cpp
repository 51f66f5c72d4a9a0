// From the bit fields of the active width to its value.
#include "BitString.h"
#include "Comun.h"
#include "Vantorel.h"
#include "resource.h"

namespace {
FixedText<8> BIT81_CHAR;
FixedText<8> BIT82_CHAR;
FixedText<16> BIT16_CHAR;
FixedText<32> BIT32_CHAR;
FixedText<64> BIT64_CHAR;
}  // namespace

// Every field holds only "0", "1" and blanks in its first characters, and
// each read is cut to the field's size, so the reading cannot fail.
void GETEDITSANDRETRIEVEINTEGER(DIALOG& dlg, int&, int&)
{
    const int k = INT_KIND;
    DLGREADTEXT(dlg, IDC_BITS_7_0, BIT81_CHAR, DLG_PROP_VALUE);
    if (k >= 2)
        DLGREADTEXT(dlg, IDC_BITS_15_8, BIT82_CHAR, DLG_PROP_VALUE);
    if (k >= 4)
        DLGREADTEXT(dlg, IDC_BITS_31_16, BIT16_CHAR, DLG_PROP_VALUE);
    if (k == 8)
        DLGREADTEXT(dlg, IDC_BITS_63_32, BIT32_CHAR, DLG_PROP_VALUE);

    switch (k) {
    case 1:
        READ_BITS(BIT81_CHAR, VALUE1);
        break;
    case 2:
        BIT16_CHAR = BIT82_CHAR + BIT81_CHAR;
        READ_BITS(BIT16_CHAR, VALUE2);
        break;
    case 4:
        BIT32_CHAR = BIT16_CHAR + BIT82_CHAR + BIT81_CHAR;
        READ_BITS(BIT32_CHAR, VALUE4);
        break;
    default:
        BIT64_CHAR = BIT32_CHAR + BIT16_CHAR + BIT82_CHAR + BIT81_CHAR;
        READ_BITS(BIT64_CHAR, VALUE8);
        break;
    }
}
