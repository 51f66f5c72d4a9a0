// Number of characters of the decimal text of a value: digits, plus one for
// the sign of a negative value; 1 for zero.
#ifndef VANTOREL_WIDTH1_8_H
#define VANTOREL_WIDTH1_8_H

#include <cstdint>

int32_t WIDTH1(const int8_t& v);
int32_t WIDTH2(const int16_t& v);
int32_t WIDTH(const int32_t& v);
int32_t WIDTH8(const int64_t& v);

#endif
