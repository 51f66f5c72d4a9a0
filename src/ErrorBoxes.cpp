// The message boxes that the handlers show. They have no owner, so the dialog
// stays usable while one is open and handlers may run nested inside its wait.
#include <windows.h>

#include "Vantorel.h"

namespace {

// Every box runs its own message loop nested inside the handler that opened
// it, and the platform stops calling window procedures some 64 levels deep;
// the dialog would stop answering there. Well below that, a further box is
// left out: its handler still does all its work, and the boxes already open
// say what went wrong.
constexpr int MAX_OPEN_BOXES = 32;
int OPEN_BOXES = 0;

}  // namespace

void ERROR_BOX(DIALOG& dlg, const char* text, unsigned icon)
{
    if (!dlg.window() || OPEN_BOXES >= MAX_OPEN_BOXES)
        return;
    ++OPEN_BOXES;
    MessageBoxA(nullptr, text, "Error", icon);
    --OPEN_BOXES;
    // A box's own message loop may have taken the quit message that the
    // dialog's destruction posted; post it again for the main loop.
    if (!dlg.window())
        PostQuitMessage(0);
}

void INVALID_VALUE_BOX(DIALOG& dlg)
{
    ERROR_BOX(dlg, "Invalid Value", MB_ICONWARNING);
}
