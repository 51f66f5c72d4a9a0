#ifndef VANTOREL_CHECK_EDIT_H
#define VANTOREL_CHECK_EDIT_H

#include <cstdint>

#include "FixedText.h"

// Replaces by "1" every one of the first N characters that is neither "0",
// "1" nor a blank; ERR tells whether any was replaced. Characters after the
// N-th are left alone.
void CHECK_EDIT(const int32_t& N, TextSpan BIT_CHAR, bool& ERR);

#endif
