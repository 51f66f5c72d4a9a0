// FLIP_BITS: the inverse of a bit string, blanks for non-bits.
#include "FlipBits.h"

void FLIP_BITS(const int32_t& N, TextView BIT_CHAR, TextSpan F_BIT)
{
    // Never beyond either text, whatever N says; a position that F_BIT has
    // but BIT_CHAR lacks holds no bit and becomes a blank.
    const int n = N < F_BIT.size() ? N : F_BIT.size();
    char* out = F_BIT.data();
    for (int i = 0; i < n; ++i)
        out[i] = BLANK;
    const char* in = BIT_CHAR.data();
    const int m = n < BIT_CHAR.size() ? n : BIT_CHAR.size();
    for (int i = 0; i < m; ++i) {
        if (in[i] == '0')
            out[i] = '1';
        else if (in[i] == '1')
            out[i] = '0';
    }
}
