#include "Vantorel.h"

// A bit field gained the focus: show the value that the bits hold.
void RETRIEVEANDOUTPUTINTEGER(DIALOG& dlg, int& id, int& event)
{
    GETEDITSANDRETRIEVEINTEGER(dlg, id, event);
    OUTPUTINTEGERVALUE(dlg, id, event);
}
