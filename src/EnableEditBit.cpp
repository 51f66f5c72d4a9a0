#include "Comun.h"
#include "Vantorel.h"
#include "resource.h"

// The bits 7 to 0 are used at every width and stay enabled.
void ENABLEEDITBIT(DIALOG& dlg, int& id, int& event)
{
    GETRADIOSTATE(dlg, id, event);
    DLGPUTLOGICAL(dlg, IDC_BITS_15_8, INT_KIND >= 2, DLG_PROP_ENABLED);
    DLGPUTLOGICAL(dlg, IDC_BITS_31_16, INT_KIND >= 4, DLG_PROP_ENABLED);
    DLGPUTLOGICAL(dlg, IDC_BITS_63_32, INT_KIND == 8, DLG_PROP_ENABLED);
}
