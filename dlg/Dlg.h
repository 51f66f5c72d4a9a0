// The dialog layer: a dialog record over the Windows dialog manager that
// keeps the state of every control of one dialog template, with handlers per
// control and event kind. Puts made inside a handler stay pending and reach
// the windows when the handler returns; a put never raises an event.
#ifndef VANTOREL_DLG_H
#define VANTOREL_DLG_H

#include <windows.h>

#include <memory>

#include "FixedText.h"

// Event kinds: the third argument of a handler.
constexpr int DLG_EVENT_INIT = 0;
constexpr int DLG_EVENT_DESTROY = -15;
constexpr int DLG_EVENT_CLICK = -4;
constexpr int DLG_EVENT_CHANGE = -6;
constexpr int DLG_EVENT_FOCUS_GAINED = -18;

// Property indices: the optional last argument of the reads and puts.
constexpr int DLG_PROP_CAPTION = -2;
constexpr int DLG_PROP_ENABLED = -3;
constexpr int DLG_PROP_VALUE = -5;
constexpr int DLG_PROP_TEXT_LENGTH = -22;

// "No property index" / "no event kind": the control kind's default.
constexpr int DLG_DEFAULT = 1;

struct DIALOG;

// A handler: the dialog record, the control's identifier and the event kind.
using DLG_HANDLER = void (*)(DIALOG& dlg, int& id, int& event);

struct DlgState;  // the record's contents, private to the layer

struct DIALOG {
    DIALOG();
    ~DIALOG();
    DIALOG(const DIALOG&) = delete;
    DIALOG& operator=(const DIALOG&) = delete;

    // The dialog window while it exists, null before and after.
    HWND window() const;
    // The identifier of the push button whose default action closed the
    // dialog (IDCANCEL for Esc and the close box); 0 while it is open.
    int result() const;

    std::unique_ptr<DlgState> state;
};

bool DLGLOAD(int templateId, DIALOG& dlg);
bool DLGSETCALLBACK(DIALOG& dlg, int id, DLG_HANDLER handler, int event = DLG_DEFAULT);
bool DLGPUTTEXT(DIALOG& dlg, int id, TextView text, int prop = DLG_DEFAULT);
bool DLGREADTEXT(DIALOG& dlg, int id, TextSpan text, int prop = DLG_DEFAULT);
bool DLGPUTINT(DIALOG& dlg, int id, int value, int prop = DLG_DEFAULT);
bool DLGREADINT(DIALOG& dlg, int id, int& value, int prop = DLG_DEFAULT);
bool DLGPUTLOGICAL(DIALOG& dlg, int id, bool value, int prop = DLG_DEFAULT);
bool DLGREADLOGICAL(DIALOG& dlg, int id, bool& value, int prop = DLG_DEFAULT);
void DLGPUTTITLE(DIALOG& dlg, TextView title);
bool DLGMODELESS(DIALOG& dlg, int showCmd, HWND parent = nullptr);
bool DLGFILTERMESSAGE(MSG& msg);
bool DLGPUSHPENDING(DIALOG& dlg, bool all);
void DLGRELEASE(DIALOG& dlg);

// Ends every message box that the calling thread has open, never the dialog
// itself: each box gets the OK command and closes when its own loop next
// runs. Boxes of other threads stay.
void DLGENDBOXES(DIALOG& dlg);

#endif
