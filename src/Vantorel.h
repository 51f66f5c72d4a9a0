// The program's routines. Handlers and the routines they call take the
// dialog record, a control identifier and an event kind.
#ifndef VANTOREL_VANTOREL_H
#define VANTOREL_VANTOREL_H

#include "Dlg.h"

// Start-up up to the dialog on screen: icons, template, handlers, texts and
// the initial state. False when the template cannot be loaded or the window
// cannot be created.
bool START_DIALOG(HINSTANCE instance, int showCmd);

// Handlers registered with the dialog layer.
void VANTORELSUB(DIALOG& dlg, int& id, int& event);
void SUB_VANTOREL(DIALOG& dlg, int& id, int& event);
void SUB_01(DIALOG& dlg, int& id, int& event);
void RETRIEVEANDOUTPUTINTEGER(DIALOG& dlg, int& id, int& event);

// Routines the handlers call.
void BITSFROMVALUE(DIALOG& dlg, int& id, int& event);
void GETEDITSANDRETRIEVEINTEGER(DIALOG& dlg, int& id, int& event);
void OUTPUTINTEGERVALUE(DIALOG& dlg, int& id, int& event);
void GETEDITANDFLIPBITS(DIALOG& dlg, int& id, int& event);
void GETRADIOSTATE(DIALOG& dlg, int& id, int& event);
void ENABLEEDITBIT(DIALOG& dlg, int& id, int& event);
void INI_TITLES();
void SET_TITLES(DIALOG& dlg, int& id, int& event);

// The program's message boxes while the dialog runs: no owner, caption
// "Error", one OK button. Once the dialog window is gone none opens, nor
// while 32 of them are open already.
void ERROR_BOX(DIALOG& dlg, const char* text, unsigned icon);
void INVALID_VALUE_BOX(DIALOG& dlg);

#endif
