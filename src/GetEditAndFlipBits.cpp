// Inverts every bit of the active bit fields.
#include "Comun.h"
#include "FlipBits.h"
#include "Vantorel.h"
#include "resource.h"

namespace {
struct FlipField {
    int id;
    int minKind;  // the smallest width that uses the field
    TextSpan text;
    TextSpan flipped;
};

FixedText<8> BITS_7_0, FLIPPED_7_0;
FixedText<8> BITS_15_8, FLIPPED_15_8;
FixedText<16> BITS_31_16, FLIPPED_31_16;
FixedText<32> BITS_63_32, FLIPPED_63_32;

FlipField FLIP_FIELDS[] = {
    {IDC_BITS_7_0, 1, BITS_7_0, FLIPPED_7_0},
    {IDC_BITS_15_8, 2, BITS_15_8, FLIPPED_15_8},
    {IDC_BITS_31_16, 4, BITS_31_16, FLIPPED_31_16},
    {IDC_BITS_63_32, 8, BITS_63_32, FLIPPED_63_32},
};
}  // namespace

// All reads come before the first put.
void GETEDITANDFLIPBITS(DIALOG& dlg, int&, int&)
{
    for (FlipField& f : FLIP_FIELDS)
        if (INT_KIND >= f.minKind)
            DLGREADTEXT(dlg, f.id, f.text, DLG_PROP_VALUE);
    for (FlipField& f : FLIP_FIELDS) {
        if (INT_KIND < f.minKind)
            continue;
        FLIP_BITS(f.text.size(), f.text, f.flipped);
        DLGPUTTEXT(dlg, f.id, f.flipped, DLG_PROP_VALUE);
    }
}
