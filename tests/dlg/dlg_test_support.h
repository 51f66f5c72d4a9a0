// Shared by the dialog layer's tests: a fixture that loads the program's own
// template, a recording handler, a message pump that works like the
// program's loop, and real input into the dialog.
#ifndef VANTOREL_DLG_TEST_SUPPORT_H
#define VANTOREL_DLG_TEST_SUPPORT_H

#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "Dlg.h"
#include "resource.h"

namespace dt {

struct Call {
    int id;
    int event;
    bool operator==(const Call& o) const { return id == o.id && event == o.event; }
};
void PrintTo(const Call& c, std::ostream* os);

// What the recording handler saw, and what it does on each call.
extern std::vector<Call> calls;
extern std::function<void(DIALOG&, int id, int event)> action;

void recordingHandler(DIALOG& dlg, int& id, int& event);
int callCount(int id, int event);

// Handles queued messages as the program's loop does (the dialog's keyboard
// handling first) until none has arrived for a short while.
void pump(DWORD quietMs = 40);

std::string windowText(HWND h);
HWND item(DIALOG& dlg, int id);
std::string shown(DIALOG& dlg, int id);  // what the control's window shows
bool shownChecked(DIALOG& dlg, int id);
bool stored(DIALOG& dlg, int id, int prop = DLG_DEFAULT);  // DLGREADLOGICAL

// DLGREADTEXT into a variable of n characters.
std::string read(DIALOG& dlg, int id, int n, int prop = DLG_DEFAULT);
int readLength(DIALOG& dlg, int id);

// Real keyboard input (SendInput) to the focused window of the dialog.
void typeText(const std::string& text);
void pressKey(WORD vk, bool alt = false);
void focus(DIALOG& dlg, int id);  // as the Tab key would: through the dialog manager

class DlgTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    void show(int showCmd = SW_SHOWNORMAL);

    DIALOG dlg;
};

}  // namespace dt

#endif
