// Decimal text of integers of the four widths.
#ifndef VANTOREL_DECIMALTEXT_H
#define VANTOREL_DECIMALTEXT_H

#include <cstdint>

#include "FixedText.h"

constexpr int CONVERSION_OK = 0;
constexpr int CONVERSION_ERROR = 64;

// Reads the whole text as a signed decimal integer of the variable's width.
// Blanks are ignored wherever they stand; what remains must be an optional
// "+" or "-" in first place and decimal digits, with a value in the width's
// range. Blanks only, or a sign alone, read as 0. Returns CONVERSION_OK and
// stores the value, or CONVERSION_ERROR and leaves the variable unchanged.
int READ_DECIMAL(TextView text, int8_t& value);
int READ_DECIMAL(TextView text, int16_t& value);
int READ_DECIMAL(TextView text, int32_t& value);
int READ_DECIMAL(TextView text, int64_t& value);

// Writes the decimal text of the value right-justified in the first w
// characters of the target and blanks the rest of it. A w smaller than the
// text, or larger than the target, is taken as the text's length or the
// target's size. A target shorter than the text gets its leading characters.
void WRITE_DECIMAL(int64_t value, int w, TextSpan target);

#endif
