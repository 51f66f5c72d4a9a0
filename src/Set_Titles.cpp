/*
 * Puts the titles of the current language on the window and its controls, from the table that
 * INI_TITLES must have filled before.
 */
#include "Comun.h"
#include "Titles.h"
#include "Vantorel.h"
#include "resource.h"

void SET_TITLES(DIALOG& dlg, int&, int&)
{
    // Both numbers count from 1, so LANGUAGE must be 1 or 2 here: item(7) in English reads
    // TITLES[6][1], "EXIT".
    auto item = [](int i) -> TextView { return TITLES[i - 1][LANGUAGE - 1]; };
    DLGPUTTITLE(dlg, item(1));
    DLGPUTTEXT(dlg, IDC_LANGUAGE, item(8));
    DLGPUTTEXT(dlg, IDC_GROUP_VALUE, item(2));
    DLGPUTTEXT(dlg, IDC_GROUP_BITS, item(3));
    DLGPUTTEXT(dlg, IDC_BYTES_LABEL, item(4));
    DLGPUTTEXT(dlg, IDC_KIND_LABEL, item(5));
    DLGPUTTEXT(dlg, IDC_RANGE_LABEL, item(6));
    DLGPUTTEXT(dlg, IDC_EXIT, item(7), DLG_PROP_CAPTION);
    DLGPUTTEXT(dlg, IDC_GROUP_KIND, item(9), DLG_PROP_CAPTION);
    DLGPUTTEXT(dlg, IDC_FILL0, item(10), DLG_PROP_CAPTION);
    DLGPUTTEXT(dlg, IDC_FILL1, item(11), DLG_PROP_CAPTION);
}
