// The operations of the dialog layer on the stored state of a dialog record.
// Every read or put first brings the control up to date with its window
// (unless it holds a pending change); a put made outside the dialog's own
// messages reaches the windows at once, one made inside stays pending until
// the handler returns (DlgWindow.cpp).
#include "Dlg.h"

#include <algorithm>

#include "DlgRecord.h"

namespace {

// The kind decides which properties and events a control accepts; whatever is not recognised
// becomes Other, which has no events.
ControlKind kindOf(const TemplateControl& t)
{
    switch (t.cls) {
    case ControlClass::Edit:
        return ControlKind::Edit;
    case ControlClass::Static:
        return ControlKind::Label;
    case ControlClass::Button:
        // The button type is a number in the low style bits, not a set of flags, so it is masked
        // out and compared whole. Only BS_AUTORADIOBUTTON counts as a radio button.
        switch (t.style & BS_TYPEMASK) {
        case BS_PUSHBUTTON:
        case BS_DEFPUSHBUTTON:
            return ControlKind::PushButton;
        case BS_GROUPBOX:
            return ControlKind::GroupBox;
        case BS_AUTORADIOBUTTON:
            return ControlKind::RadioButton;
        default:
            return ControlKind::Other;
        }
    default:
        return ControlKind::Other;
    }
}

std::string trimmed(TextView t)
{
    TextView kept = t.trimmed();
    return kept.size() > 0 ? kept.str() : std::string();
}

// A radio button that no open group holds starts a group; the group runs up
// to the next control with WS_GROUP and takes in its automatic radio buttons.
// Its first button starts checked.
void formRadioGroups(DlgState& st)
{
    std::vector<Control>& cs = st.controls;
    for (size_t i = 0; i < cs.size(); ++i) {
        // Buttons taken in by an earlier group are skipped, so each belongs to exactly one group.
        if (cs[i].kind != ControlKind::RadioButton || cs[i].group >= 0)
            continue;
        const int g = static_cast<int>(st.groups.size());
        st.groups.emplace_back();
        // The starting button may carry WS_GROUP itself, hence j == i. With radio buttons at 0, 1,
        // 3 and 4, a label at 2 and WS_GROUP on 0 and 4, the groups are {0, 1, 3} and {4}.
        for (size_t j = i; j < cs.size() && (j == i || !(cs[j].style & WS_GROUP)); ++j) {
            if (cs[j].kind != ControlKind::RadioButton)
                continue;
            cs[j].group = g;
            cs[j].checked = j == i;
            st.groups[g].push_back(static_cast<int>(j));
        }
    }
}

void fillFromTemplate(DlgState& st)
{
    st.controls.clear();
    st.groups.clear();
    for (const TemplateControl& t : st.tpl.controls) {
        // Each control starts from a fresh record, so handlers and state from an earlier load do
        // not carry over.
        Control c;
        c.kind = kindOf(t);
        c.id = t.id;
        c.style = t.style;
        c.text = trimmed(t.text);
        c.enabled = !(t.style & WS_DISABLED);
        st.controls.push_back(c);
    }
    // Groups hold positions in st.controls, so they are formed once the list is complete; adding
    // or removing a control later would shift them.
    formRadioGroups(st);
    st.title = trimmed(st.tpl.title);
}

// The template's bytes are the only mark of a loaded dialog; DLGRELEASE empties them.
bool loaded(const DlgState& st) { return !st.tpl.bytes.empty(); }


bool isEdit(const Control& c) { return c.kind == ControlKind::Edit; }
bool isRadio(const Control& c) { return c.kind == ControlKind::RadioButton; }

// An edit box's text is its value; every other kind has a caption.
bool textApplies(const Control& c, int prop)
{
    if (prop == DLG_DEFAULT)
        return true;
    return prop == (isEdit(c) ? DLG_PROP_VALUE : DLG_PROP_CAPTION);
}

bool textLengthApplies(const Control& c, int prop)
{
    return isEdit(c) && (prop == DLG_DEFAULT || prop == DLG_PROP_TEXT_LENGTH);
}

enum class Flag { None, Enabled, Checked };

// DLG_DEFAULT means the check mark for a radio button and the enabled flag for every other kind.
// None tells the callers to refuse the property.
Flag flagOf(const Control& c, int prop)
{
    if (prop == DLG_DEFAULT)
        return isRadio(c) ? Flag::Checked : Flag::Enabled;
    if (prop == DLG_PROP_ENABLED)
        return Flag::Enabled;
    if (prop == DLG_PROP_VALUE && isRadio(c))
        return Flag::Checked;
    return Flag::None;
}

// Returns the place where the handler is stored, or null if this kind of control does not raise
// the event. The default is the click for buttons and the change for edit boxes.
DLG_HANDLER* handlerSlot(Control& c, int event)
{
    switch (c.kind) {
    case ControlKind::PushButton:
    case ControlKind::RadioButton:
        return event == DLG_DEFAULT || event == DLG_EVENT_CLICK ? &c.onClick : nullptr;
    case ControlKind::Edit:
        if (event == DLG_DEFAULT || event == DLG_EVENT_CHANGE)
            return &c.onChange;
        return event == DLG_EVENT_FOCUS_GAINED ? &c.onFocus : nullptr;
    default:
        return nullptr;
    }
}

// Needed after every put that can shorten the text: a caret at 6 moves to 3 when only 3 characters
// remain. It is never moved forward.
void clampCaret(Control& c) { c.caret = std::min(c.caret, static_cast<int>(c.text.size())); }

// Outside the dialog's own messages a put shows at once.
void changed(DlgState& st, Control& c)
{
    // Marked even when no window is open, so that the put is not lost before one is.
    c.pending = true;
    if (st.hwnd && !st.inMessage)
        writePending(st, false);
}

// Putting true checks the button, false the group's first; the whole group
// gets the change.
void putChecked(DlgState& st, Control& c, bool value)
{
    // Only radio buttons get here, through flagOf, and formRadioGroups has given each of them a
    // group, so the index is valid and the group not empty.
    const std::vector<int>& group = st.groups[static_cast<size_t>(c.group)];
    // In a group {3, 5, 6}, false put to 5 checks 3 and clears the others, even if 6 was the one
    // checked. False put to 3 therefore leaves 3 checked.
    const Control* chosen = value ? &c : &st.controls[static_cast<size_t>(group.front())];
    for (int i : group) {
        Control& member = st.controls[static_cast<size_t>(i)];
        // Has to come before the pending mark, since a control with a pending change is no longer
        // brought up to date and its other fields would stay stale.
        refreshControl(st, member);
        member.checked = &member == chosen;
        member.pending = true;
    }
    // Called once, after the loop, so that the windows are not written while the group has two
    // buttons checked or none.
    changed(st, c);
}

}  // namespace

Control* findControl(DlgState& st, int id)
{
    Control* found = nullptr;
    for (Control& c : st.controls) {
        if (c.id != id)
            continue;
        // An identifier used twice names no control, so puts and reads on it return false rather
        // than pick one of them.
        if (found)
            return nullptr;
        found = &c;
    }
    return found;
}

DIALOG::DIALOG() : state(std::make_unique<DlgState>(*this)) {}

DIALOG::~DIALOG()
{
    // Done in the body because the state the window works with is freed only after it.
    if (state)
        destroyDialogWindow(*state, false);
}

HWND DIALOG::window() const { return state ? state->hwnd : nullptr; }

int DIALOG::result() const { return state ? state->result : 0; }

bool DLGLOAD(int templateId, DIALOG& dlg)
{
    DlgState& st = *dlg.state;
    if (st.hwnd)
        return false;  // the open window still belongs to the loaded controls
    // Read into a local first: if the template cannot be read, the dialog keeps what it had
    // loaded.
    DialogTemplate tpl;
    if (!readDialogTemplate(GetModuleHandleA(nullptr), templateId, tpl))
        return false;
    // Clears the previous load, its handlers included, so callbacks have to be set again after
    // every DLGLOAD.
    DLGRELEASE(dlg);
    st.templateId = templateId;
    st.tpl = std::move(tpl);
    fillFromTemplate(st);
    return true;
}

bool DLGSETCALLBACK(DIALOG& dlg, int id, DLG_HANDLER handler, int event)
{
    DlgState& st = *dlg.state;
    if (!loaded(st))
        return false;
    // Tested before the controls, so a control with the template's own identifier cannot be given
    // a handler. The dialog itself takes only the default event.
    if (id == st.templateId) {
        if (event != DLG_DEFAULT)
            return false;
        st.dialogHandler = handler;
        return true;
    }
    Control* c = findControl(st, id);
    DLG_HANDLER* slot = c ? handlerSlot(*c, event) : nullptr;
    if (!slot)
        return false;
    *slot = handler;
    return true;
}

bool DLGPUTTEXT(DIALOG& dlg, int id, TextView text, int prop)
{
    DlgState& st = *dlg.state;
    Control* c = findControl(st, id);
    if (!c || !textApplies(*c, prop))
        return false;
    // The refresh comes first: the put sets the pending mark, and from then on what the user
    // changed in the window would not be read.
    refreshControl(st, *c);
    c->text = trimmed(text);
    clampCaret(*c);
    changed(st, *c);
    return true;
}

bool DLGREADTEXT(DIALOG& dlg, int id, TextSpan text, int prop)
{
    DlgState& st = *dlg.state;
    Control* c = findControl(st, id);
    if (!c || !textApplies(*c, prop))
        return false;
    refreshControl(st, *c);
    text = TextView(c->text);
    return true;
}

bool DLGPUTINT(DIALOG& dlg, int id, int value, int prop)
{
    DlgState& st = *dlg.state;
    Control* c = findControl(st, id);
    // A negative length would turn into a huge one in the cast below.
    if (!c || !textLengthApplies(*c, prop) || value < 0)
        return false;
    refreshControl(st, *c);
    // Length 5 on "12" adds three blanks, length 1 leaves "1" and 0 empties the box. Unlike in
    // DLGPUTTEXT, blanks at the end are kept.
    c->text.resize(static_cast<size_t>(value), BLANK);
    clampCaret(*c);
    changed(st, *c);
    return true;
}

bool DLGREADINT(DIALOG& dlg, int id, int& value, int prop)
{
    DlgState& st = *dlg.state;
    Control* c = findControl(st, id);
    if (!c || !textLengthApplies(*c, prop))
        return false;
    refreshControl(st, *c);
    value = static_cast<int>(c->text.size());
    return true;
}

bool DLGPUTLOGICAL(DIALOG& dlg, int id, bool value, int prop)
{
    DlgState& st = *dlg.state;
    Control* c = findControl(st, id);
    // An unknown identifier gives None as well, so one test covers both reasons to refuse.
    const Flag flag = c ? flagOf(*c, prop) : Flag::None;
    if (flag == Flag::None)
        return false;
    if (flag == Flag::Checked) {
        // Handled apart because it changes the whole group; putChecked does its own refreshing and
        // marking.
        putChecked(st, *c, value);
        return true;
    }
    refreshControl(st, *c);
    c->enabled = value;
    changed(st, *c);
    return true;
}

bool DLGREADLOGICAL(DIALOG& dlg, int id, bool& value, int prop)
{
    DlgState& st = *dlg.state;
    Control* c = findControl(st, id);
    const Flag flag = c ? flagOf(*c, prop) : Flag::None;
    if (flag == Flag::None)
        return false;
    refreshControl(st, *c);
    value = flag == Flag::Checked ? c->checked : c->enabled;
    return true;
}

void DLGPUTTITLE(DIALOG& dlg, TextView title)
{
    DlgState& st = *dlg.state;
    st.title = trimmed(title);
    writeTitle(st);
}

bool DLGMODELESS(DIALOG& dlg, int showCmd, HWND parent)
{
    DlgState& st = *dlg.state;
    // One record has at most one window, and it has to be loaded first.
    if (!loaded(st) || st.hwnd)
        return false;
    return createDialogWindow(st, showCmd, parent);
}

bool DLGFILTERMESSAGE(MSG& msg) { return filterDialogMessage(msg); }

bool DLGPUSHPENDING(DIALOG& dlg, bool all)
{
    DlgState& st = *dlg.state;
    if (!st.hwnd)
        return false;
    writePending(st, all);
    return true;
}

void DLGRELEASE(DIALOG& dlg)
{
    DlgState& st = *dlg.state;
    // The window goes first, while the controls it refers to are still in place.
    destroyDialogWindow(st, true);
    st.controls.clear();
    st.groups.clear();
    // An empty template makes loaded() false, so DLGSETCALLBACK and DLGMODELESS refuse until the
    // next DLGLOAD. The result is not reset here.
    st.tpl = DialogTemplate();
    st.title.clear();
    st.dialogHandler = nullptr;
}
