/*
 * Fills the title table, Romanian in column 0 and English in column 1; SET_TITLES picks rows by
 * number, so their order must match its calls and this must run first.
 */
#include "Titles.h"
#include "Vantorel.h"

FixedText<30> TITLES[TITLE_ITEMS][2];

void INI_TITLES()
{
    static const char* const texts[TITLE_ITEMS][2] = {
        {"Vantorel", "Vantorel"},
        {"VALOARE", "VALUE"},
        {"REPREZENTARE", "REPRESENTATION"},
        {"Numar de octeti", "Number of bytes"},
        {"Integer(n)", "Integer(n)"},
        {"Plaja", "Range"},
        {"IESIRE", "EXIT"},
        {"Romana", "English"},
        {"TIP Intreg", "Integer KIND"},
        {"0", "0's"},
        {"1", "1's"},
    };
    for (int item = 0; item < TITLE_ITEMS; ++item)
        for (int language = 0; language < 2; ++language)
            TITLES[item][language] = texts[item][language];
}
