// The contents of a dialog record, shared by the operations (Dlg.cpp) and the
// window side of the layer (DlgWindow.cpp). Not part of the interface.
#ifndef VANTOREL_DLGRECORD_H
#define VANTOREL_DLGRECORD_H

#include <string>
#include <vector>

#include "Dlg.h"
#include "DlgTemplate.h"

enum class ControlKind { Edit, PushButton, RadioButton, Label, GroupBox, Other };

// The parts of a control window that the layer can know without asking it.
// The enabled flag is not among them: reading it costs no message.
enum ShownPart : unsigned { SHOWN_TEXT = 1, SHOWN_SELECTION = 2, SHOWN_CHECK = 4 };

struct Control {
    ControlKind kind = ControlKind::Other;
    int id = 0;
    DWORD style = 0;
    std::string text;  // caption, or an edit box's text; its size is the text length
    int caret = 0;     // edit box: the insertion point
    bool enabled = true;
    bool checked = false;  // radio button
    int group = -1;        // radio button: index into DlgState::groups
    bool pending = false;  // the stored state holds a change the window lacks
    HWND hwnd = nullptr;

    // What the window shows, as far as `known` says: the layer's own writes
    // and reads set a part, every message that may change it clears it.
    unsigned known = 0;
    std::string shownText;
    DWORD shownSelStart = 0, shownSelEnd = 0;
    bool shownChecked = false;
    WNDPROC windowProc = nullptr;  // the window's own procedure, under the layer's watch

    DLG_HANDLER onClick = nullptr;
    DLG_HANDLER onChange = nullptr;
    DLG_HANDLER onFocus = nullptr;
};

struct DlgState {
    explicit DlgState(DIALOG& d) : owner(d) {}

    DIALOG& owner;
    int templateId = 0;
    DialogTemplate tpl;
    std::string title;
    bool titleKnown = false;  // the window's title is `shownTitle`
    std::string shownTitle;
    std::vector<Control> controls;
    std::vector<std::vector<int>> groups;  // radio groups, as control indices
    DLG_HANDLER dialogHandler = nullptr;
    HWND hwnd = nullptr;
    int result = 0;

    bool inMessage = false;  // a message of this dialog is being handled
    int writing = 0;         // the layer is writing: notifications are its own
};

// The control that bears this identifier, if exactly one does.
Control* findControl(DlgState& st, int id);

// Window side, all no-ops while the dialog window does not exist.
void refreshControl(DlgState& st, Control& c);
void writeTitle(DlgState& st);
void writeControl(DlgState& st, Control& c);
void writePending(DlgState& st, bool all);

bool createDialogWindow(DlgState& st, int showCmd, HWND parent);
// With the destruction sequence, or silently, the record letting go first.
void destroyDialogWindow(DlgState& st, bool runSequence);
bool filterDialogMessage(MSG& msg);

#endif
