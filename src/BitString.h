// Bit strings: the two's-complement storage of a value as "0" and "1"
// characters, most significant bit first.
#ifndef VANTOREL_BITSTRING_H
#define VANTOREL_BITSTRING_H

#include <cstdint>

#include "DecimalText.h"  // CONVERSION_OK, CONVERSION_ERROR
#include "FixedText.h"

// Blanks the target, then writes the 8n bits of the value (n its width in
// bytes) into its first 8n characters. A target shorter than that gets the
// leading bits that fit.
void WRITE_BITS(const int8_t& value, TextSpan target);
void WRITE_BITS(const int16_t& value, TextSpan target);
void WRITE_BITS(const int32_t& value, TextSpan target);
void WRITE_BITS(const int64_t& value, TextSpan target);

// Reads a bit string into the variable of its width. The field ends before
// the first comma; blanks are skipped wherever they stand, the last digit is
// bit 0 and the bits above the first digit are 0. Any other character, or
// more digits than the width has bits, gives CONVERSION_ERROR and leaves the
// variable unchanged.
int READ_BITS(TextView text, int8_t& value);
int READ_BITS(TextView text, int16_t& value);
int READ_BITS(TextView text, int32_t& value);
int READ_BITS(TextView text, int64_t& value);

#endif
