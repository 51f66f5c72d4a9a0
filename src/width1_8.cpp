// The width functions: the number of characters of a value's
// decimal text, by repeated division of the magnitude, exact for every value.
#include "width1_8.h"

namespace {

int32_t decimalWidth(int64_t v)
{
    unsigned long long magnitude =
        v < 0 ? 0ULL - static_cast<unsigned long long>(v) : static_cast<unsigned long long>(v);
    int32_t count = v < 0 ? 2 : 1;
    while (magnitude >= 10) {
        magnitude /= 10;
        ++count;
    }
    return count;
}

}  // namespace

int32_t WIDTH1(const int8_t& v) { return decimalWidth(v); }
int32_t WIDTH2(const int16_t& v) { return decimalWidth(v); }
int32_t WIDTH(const int32_t& v) { return decimalWidth(v); }
int32_t WIDTH8(const int64_t& v) { return decimalWidth(v); }
