// Ending the message boxes of the calling thread, for a program that closes
// while some still wait.
#include "Dlg.h"

namespace {

// Every dialog-class top-level window of the thread except the dialog is a
// box; the box's own loop ends it when it takes the OK command.
BOOL CALLBACK endBox(HWND window, LPARAM dialogWindow)
{
    char className[16] = {};
    GetClassNameA(window, className, sizeof className);
    if (window != reinterpret_cast<HWND>(dialogWindow) && lstrcmpA(className, "#32770") == 0)
        PostMessageA(window, WM_COMMAND, IDOK, 0);
    return TRUE;
}

}  // namespace

void DLGENDBOXES(DIALOG& dlg)
{
    EnumThreadWindows(GetCurrentThreadId(), endBox, reinterpret_cast<LPARAM>(dlg.window()));
}
