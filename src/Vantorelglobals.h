// Module VANTORELGLOBALS: what start-up keeps for the whole run.
#ifndef VANTOREL_VANTORELGLOBALS_H
#define VANTOREL_VANTORELGLOBALS_H

#include <windows.h>

#include "Dlg.h"
#include "FixedText.h"

extern HINSTANCE APP_INSTANCE;
extern DIALOG MAIN_DLG;
extern HICON WINDOW_ICON;
extern HICON FLAG_EN_ICON;
extern HICON FLAG_RO_ICON;
extern MSG LOOP_MSG;
extern FixedText<8> BITSTRING;

#endif
