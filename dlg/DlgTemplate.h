// Reading an extended dialog template (DIALOGEX) from a module's resources:
// the dialog's style and title and, in template order, every control's
// identifier, class, style and text. The raw bytes are kept as well, so that
// the window can be created from a copy of the very same template.
#ifndef VANTOREL_DLGTEMPLATE_H
#define VANTOREL_DLGTEMPLATE_H

#include <windows.h>

#include <string>
#include <vector>

enum class ControlClass { Button, Edit, Static, Other };

struct TemplateControl {
    int id = 0;
    ControlClass cls = ControlClass::Other;
    DWORD style = 0;
    std::string text;  // ANSI; empty for an ordinal (resource) text
};

struct DialogTemplate {
    std::vector<BYTE> bytes;  // the resource as it is stored
    DWORD style = 0;
    std::string title;
    std::vector<TemplateControl> controls;

    // A copy of the template without WS_VISIBLE, so that creating a window
    // from it shows nothing before the window is ready.
    std::vector<BYTE> hiddenCopy() const;
};

// False if the module has no dialog template with that identifier, or if it
// is not a well-formed extended template.
bool readDialogTemplate(HMODULE module, int templateId, DialogTemplate& out);

#endif
