// The dialog's texts in two languages: TITLES[item - 1][language - 1].
#ifndef VANTOREL_TITLES_H
#define VANTOREL_TITLES_H

#include "FixedText.h"

constexpr int TITLE_ITEMS = 11;
extern FixedText<30> TITLES[TITLE_ITEMS][2];

#endif
