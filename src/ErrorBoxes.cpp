// The message boxes that the handlers show. They have no owner, so the dialog
// stays usable while one is open and handlers may run nested inside its wait.
#include <windows.h>

#include "Vantorel.h"

void ERROR_BOX(DIALOG& dlg, const char* text, unsigned icon)
{
    if (!dlg.window())
        return;
    MessageBoxA(nullptr, text, "Error", icon);
    // A box's own message loop may have taken the quit message that the
    // dialog's destruction posted; post it again for the main loop.
    if (!dlg.window())
        PostQuitMessage(0);
}

void INVALID_VALUE_BOX(DIALOG& dlg)
{
    ERROR_BOX(dlg, "Invalid Value", MB_ICONWARNING);
}
