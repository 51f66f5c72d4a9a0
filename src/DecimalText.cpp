// The decimal reading and writing rules:
// exact integer arithmetic on the characters themselves, no library
// conversion, no floating point.
#include "DecimalText.h"

#include <limits>

namespace {

// Reads the whole text: blanks ignored wherever they stand; an optional sign
// as the first character that is not a blank; then decimal digits only. The
// magnitude is accumulated in 64 unsigned bits and checked against the
// width's limit before every step, so a long number never wraps.
template <typename Int>
int readDecimal(TextView text, Int& value)
{
    static_assert(std::numeric_limits<Int>::is_signed, "signed widths only");
    using U = unsigned long long;
    const U maxPositive = static_cast<U>(std::numeric_limits<Int>::max());
    const U maxNegative = maxPositive + 1;  // magnitude of the most negative value

    bool negative = false;
    bool seenNonBlank = false;
    U magnitude = 0;
    bool overflow = false;

    const int n = text.size();
    const char* p = text.data();
    for (int i = 0; i < n; ++i) {
        const char c = p[i];
        if (c == BLANK)
            continue;
        if (!seenNonBlank) {
            seenNonBlank = true;
            if (c == '+' || c == '-') {
                negative = (c == '-');
                continue;
            }
        }
        if (c < '0' || c > '9')
            return CONVERSION_ERROR;
        const U digit = static_cast<U>(c - '0');
        // Keep scanning after an overflow: the verdict is refusal either way,
        // but there is no need to compute further.
        if (overflow)
            continue;
        const U limit = negative ? maxNegative : maxPositive;
        if (magnitude > (limit - digit) / 10) {
            overflow = true;
            continue;
        }
        magnitude = magnitude * 10 + digit;
    }
    if (overflow)
        return CONVERSION_ERROR;

    if (negative) {
        // -(magnitude) computed without signed overflow: magnitude <= maxNegative.
        if (magnitude == 0)
            value = 0;
        else
            value = static_cast<Int>(-static_cast<Int>(magnitude - 1) - 1);
    } else {
        value = static_cast<Int>(magnitude);
    }
    return CONVERSION_OK;
}

}  // namespace

int READ_DECIMAL(TextView text, int8_t& value) { return readDecimal(text, value); }
int READ_DECIMAL(TextView text, int16_t& value) { return readDecimal(text, value); }
int READ_DECIMAL(TextView text, int32_t& value) { return readDecimal(text, value); }
int READ_DECIMAL(TextView text, int64_t& value) { return readDecimal(text, value); }

void WRITE_DECIMAL(int64_t value, int w, TextSpan target)
{
    // The decimal text, built from its last digit backwards.
    char digits[20];
    int count = 0;
    unsigned long long magnitude =
        value < 0 ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
    do {
        digits[count++] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);

    char textBuf[21];
    int len = 0;
    if (value < 0)
        textBuf[len++] = '-';
    while (count > 0)
        textBuf[len++] = digits[--count];

    const int size = target.size();
    char* out = target.data();
    for (int i = 0; i < size; ++i)
        out[i] = BLANK;

    int field = w < len ? len : w;
    if (field > size)
        field = size;
    if (len <= field) {
        const int start = field - len;
        for (int i = 0; i < len; ++i)
            out[start + i] = textBuf[i];
    } else {
        // A target too short for the text gets its leading characters.
        for (int i = 0; i < field; ++i)
            out[i] = textBuf[i];
    }
}
