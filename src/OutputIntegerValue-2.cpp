// The value of the active width, as decimal text, into the value box.
#include "Comun.h"
#include "DecimalText.h"
#include "Vantorel.h"
#include "resource.h"
#include "width1_8.h"

namespace {
// Has room for the longest text of widths 1, 2 and 4, the 11 characters of -2147483648.
FixedText<13> VALUE_OUT;
FixedText<26> VALUE_OUT8;
}  // namespace

// WRITE_DECIMAL right-justifies the text in the first w characters, and just those go to the box,
// so the padding behind them is left out.
void OUTPUTINTEGERVALUE(DIALOG& dlg, int&, int&)
{
    int w = 0;
    switch (INT_KIND) {
    case 1: w = WIDTH1(VALUE1); WRITE_DECIMAL(VALUE1, w, VALUE_OUT); break;
    case 2: w = WIDTH2(VALUE2); WRITE_DECIMAL(VALUE2, w, VALUE_OUT); break;
    case 4: w = WIDTH(VALUE4); WRITE_DECIMAL(VALUE4, w, VALUE_OUT); break;
    default:
        w = WIDTH8(VALUE8);
        WRITE_DECIMAL(VALUE8, w, VALUE_OUT8);
        DLGPUTTEXT(dlg, IDC_VALUE, VALUE_OUT8.sub(1, w));
        return;
    }
    DLGPUTTEXT(dlg, IDC_VALUE, VALUE_OUT.sub(1, w));
}
