// Entry routine, the dialog's own handler and the flip button's handler.
#include <windows.h>

#include "Comun.h"
#include "Vantorel.h"
#include "Vantorelglobals.h"
#include "resource.h"

namespace {

HICON LOAD_ICON(int id, int cx, int cy)
{
    return static_cast<HICON>(LoadImageA(APP_INSTANCE, MAKEINTRESOURCEA(id), IMAGE_ICON, cx, cy, LR_DEFAULTCOLOR));
}

void REGISTER_HANDLERS()
{
    DLGSETCALLBACK(MAIN_DLG, IDD_MAIN, VANTORELSUB);
    const int mainControls[] = {IDC_VALUE, IDC_FILL0, IDC_FILL1, IDC_BITS_7_0, IDC_BITS_15_8,
                                IDC_BITS_31_16, IDC_BITS_63_32, IDC_KIND1, IDC_KIND2, IDC_KIND4,
                                IDC_KIND8, IDC_FLAG_RO, IDC_FLAG_EN};
    for (int id : mainControls)
        DLGSETCALLBACK(MAIN_DLG, id, SUB_VANTOREL);
    DLGSETCALLBACK(MAIN_DLG, IDC_FLIP, SUB_01);
    // The same four bit fields get a second handler, for the focus event: it reads the bits back
    // into the value without the repair that SUB_VANTOREL makes.
    for (int id : {IDC_BITS_7_0, IDC_BITS_15_8, IDC_BITS_31_16, IDC_BITS_63_32})
        DLGSETCALLBACK(MAIN_DLG, id, RETRIEVEANDOUTPUTINTEGER, DLG_EVENT_FOCUS_GAINED);
}

// Romanian texts, 1-byte width, value 0; the window does not exist yet, so
// every put only stores its value in the record.
void STORE_INITIAL_STATE()
{
    int unused = 0;
    DLGPUTLOGICAL(MAIN_DLG, IDC_FLAG_RO, true);
    // Set before SET_TITLES, which would index column -1 with the starting 0.
    LANGUAGE = 1;
    SET_TITLES(MAIN_DLG, unused, unused);
    DLGPUTLOGICAL(MAIN_DLG, IDC_KIND1, true);
    // Agrees with the width button just checked and must precede the enabled flags below, which
    // are computed from it: 1 turns off the three upper fields.
    INT_KIND = 1;
    // Comes after SET_TITLES, which puts "Integer(n)" in this label.
    DLGPUTTEXT(MAIN_DLG, IDC_KIND_LABEL, "Integer(1)");
    DLGPUTTEXT(MAIN_DLG, IDC_RANGE, "-128 ... +127");
    DLGPUTTEXT(MAIN_DLG, IDC_VALUE, "0");
    DLGPUTINT(MAIN_DLG, IDC_VALUE, 4, DLG_PROP_TEXT_LENGTH);
    DLGPUTINT(MAIN_DLG, IDC_BITS_7_0, 8, DLG_PROP_TEXT_LENGTH);
    DLGPUTINT(MAIN_DLG, IDC_BITS_15_8, 8, DLG_PROP_TEXT_LENGTH);
    DLGPUTINT(MAIN_DLG, IDC_BITS_31_16, 16, DLG_PROP_TEXT_LENGTH);
    DLGPUTINT(MAIN_DLG, IDC_BITS_63_32, 32, DLG_PROP_TEXT_LENGTH);
    DLGPUTLOGICAL(MAIN_DLG, IDC_BITS_7_0, true, DLG_PROP_ENABLED);
    DLGPUTLOGICAL(MAIN_DLG, IDC_BITS_15_8, INT_KIND >= 2, DLG_PROP_ENABLED);
    DLGPUTLOGICAL(MAIN_DLG, IDC_BITS_31_16, INT_KIND >= 4, DLG_PROP_ENABLED);
    DLGPUTLOGICAL(MAIN_DLG, IDC_BITS_63_32, INT_KIND == 8, DLG_PROP_ENABLED);
    // Assigning "0" to the whole variable would pad the other seven positions with blanks, so each
    // position is written through its own one-character span.
    for (int i = 1; i <= 8; ++i)
        BITSTRING.sub(i, i) = "0";
    DLGPUTTEXT(MAIN_DLG, IDC_BITS_7_0, BITSTRING);
}

}  // namespace

bool START_DIALOG(HINSTANCE instance, int showCmd)
{
    APP_INSTANCE = instance;
    const int smallX = GetSystemMetrics(SM_CXSMICON);
    const int smallY = GetSystemMetrics(SM_CYSMICON);
    WINDOW_ICON = LOAD_ICON(IDI_SMALL, smallX, smallY);
    FLAG_EN_ICON = LOAD_ICON(IDI_FLAG_EN, 21, 16);
    FLAG_RO_ICON = LOAD_ICON(IDI_FLAG_RO, 16, 11);

    if (!DLGLOAD(IDD_MAIN, MAIN_DLG))
        return false;
    // The record is loaded before handlers and values go into it, and the titles are filled before
    // the initial state uses them; the window comes last.
    REGISTER_HANDLERS();
    INI_TITLES();
    STORE_INITIAL_STATE();
    return DLGMODELESS(MAIN_DLG, showCmd);
}

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int showCmd)
{
    if (!START_DIALOG(instance, showCmd)) {
        MessageBoxA(nullptr, "Error initializing application Vantorel", "Error", MB_OK);
        return 0;
    }
    while (GetMessageA(&LOOP_MSG, nullptr, 0, 0) != 0) {
        if (DLGFILTERMESSAGE(LOOP_MSG))
            continue;
        TranslateMessage(&LOOP_MSG);
        DispatchMessageA(&LOOP_MSG);
    }
    DLGRELEASE(MAIN_DLG);
    // The WM_QUIT message that ended the loop carries the code given to PostQuitMessage.
    return static_cast<int>(LOOP_MSG.wParam);
}

void VANTORELSUB(DIALOG& dlg, int&, int& event)
{
    HWND window = dlg.window();
    switch (event) {
    case DLG_EVENT_DESTROY:
        PostQuitMessage(0);
        DLGENDBOXES(dlg);
        break;
    case DLG_EVENT_INIT:
        SendMessageA(window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(WINDOW_ICON));
        SendDlgItemMessageA(window, IDC_FLAG_EN, BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(FLAG_EN_ICON));
        SendDlgItemMessageA(window, IDC_FLAG_RO, BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(FLAG_RO_ICON));
        break;
    default:
        break;
    }
}

// The value is derived from the flipped fields, so they are put first and then read again: at
// width 1, 00000101 becomes 11111010, which reads as -6 and is shown in the value box.
void SUB_01(DIALOG& dlg, int& id, int& event)
{
    // A second flip would undo the first, so other events are ignored.
    if (event != DLG_EVENT_CLICK)
        return;
    GETEDITANDFLIPBITS(dlg, id, event);
    GETEDITSANDRETRIEVEINTEGER(dlg, id, event);
    OUTPUTINTEGERVALUE(dlg, id, event);
}
