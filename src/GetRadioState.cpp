#include "Comun.h"
#include "Vantorel.h"
#include "resource.h"

// IDC_KIND8 is never read: 8 is the answer when none of the others is checked.
void GETRADIOSTATE(DIALOG& dlg, int&, int&)
{
    bool checked = false;
    DLGREADLOGICAL(dlg, IDC_KIND1, checked);
    if (checked) { INT_KIND = 1; return; }
    DLGREADLOGICAL(dlg, IDC_KIND2, checked);
    if (checked) { INT_KIND = 2; return; }
    DLGREADLOGICAL(dlg, IDC_KIND4, checked);
    if (checked) { INT_KIND = 4; return; }
    INT_KIND = 8;
}
