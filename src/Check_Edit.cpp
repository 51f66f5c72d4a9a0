// CHECK_EDIT: repairs the first N characters of a bit field.
#include "Check_Edit.h"

void CHECK_EDIT(const int32_t& N, TextSpan BIT_CHAR, bool& ERR)
{
    ERR = false;
    // Never beyond the text handed over, whatever N says.
    const int n = N < BIT_CHAR.size() ? N : BIT_CHAR.size();
    char* p = BIT_CHAR.data();
    for (int i = 0; i < n; ++i) {
        if (p[i] != '0' && p[i] != '1' && p[i] != BLANK) {
            ERR = true;
            p[i] = '1';
        }
    }
}
