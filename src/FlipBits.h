#ifndef VANTOREL_FLIPBITS_H
#define VANTOREL_FLIPBITS_H

#include <cstdint>

#include "FixedText.h"

// F_BIT's first N characters become the inverse of BIT_CHAR's: "0" and "1"
// swap, every other character becomes a blank.
void FLIP_BITS(const int32_t& N, TextView BIT_CHAR, TextSpan F_BIT);

#endif
