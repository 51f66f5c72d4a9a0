// The decimal reading and writing rules:
// exact integer arithmetic on the characters themselves, no library
// conversion, no floating point.
#include "DecimalText.h"

#include <cstdint>
#include <cstring>
#include <limits>

namespace {

using U = unsigned long long;

// Above these magnitudes one more digit, or eight more, exceed every width's
// range; up to them, the step cannot wrap the 64 bits.
constexpr U kLastSafeMagnitude = (U(1) << 63) / 10;
constexpr U kLastSafeBeforeEight = (U(1) << 63) / 100000000;

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "eight characters are read as one word");

// True when the next eight characters (of the `left` that there are) are all
// decimal digits; then their value. The test: every byte's upper half is 3,
// also after adding 6 (so that the byte is at most '9'). The value: each
// pair of digits, then each four, then the eight, the first character the
// most significant.
bool eightDecimalDigits(const char* p, int left, unsigned& value)
{
    if (left < 8)
        return false;
    uint64_t x;
    std::memcpy(&x, p, 8);
    constexpr uint64_t upperHalves = 0xF0F0F0F0F0F0F0F0ULL;
    if (((x & upperHalves) | (((x + 0x0606060606060606ULL) & upperHalves) >> 4)) != 0x3333333333333333ULL)
        return false;
    x -= 0x3030303030303030ULL;
    x = x * 10 + (x >> 8);
    x = (((x & 0x000000FF000000FFULL) * (100 + (1000000ULL << 32))) +
         (((x >> 16) & 0x000000FF000000FFULL) * (1 + (10000ULL << 32)))) >> 32;
    value = static_cast<unsigned>(x);
    return true;
}

// Blanks ignored wherever they stand; an optional sign as the first character
// that is not a blank; then decimal digits only, eight at a time where eight
// stand together. The magnitude is checked against the width's range once, at
// the end: the step limits above keep it exact until then, and a magnitude
// beyond them is refused at once.
template <typename Int>
int readDecimal(TextView text, Int& value)
{
    static_assert(std::numeric_limits<Int>::is_signed, "signed widths only");
    const U maxPositive = static_cast<U>(std::numeric_limits<Int>::max());

    const char* p = text.data();
    int n = text.size();
    // The blanks at either end first, in loops of their own: the value box
    // holds mostly blanks after the number.
    while (n > 0 && p[n - 1] == BLANK)
        --n;
    int i = 0;
    while (i < n && p[i] == BLANK)
        ++i;
    bool negative = false;
    if (i < n && (p[i] == '+' || p[i] == '-')) {
        negative = p[i] == '-';
        ++i;
    }
    U magnitude = 0;
    for (; i < n; ++i) {
        unsigned eight;
        if (eightDecimalDigits(p + i, n - i, eight)) {
            if (magnitude > kLastSafeBeforeEight)
                return CONVERSION_ERROR;
            magnitude = magnitude * 100000000 + eight;
            i += 7;
            continue;
        }
        const unsigned digit = static_cast<unsigned char>(p[i]) - unsigned('0');
        if (digit < 10) {
            if (magnitude > kLastSafeMagnitude)
                return CONVERSION_ERROR;
            magnitude = magnitude * 10 + digit;
        } else if (p[i] != BLANK) {
            return CONVERSION_ERROR;
        }
    }
    if (magnitude > maxPositive + (negative ? 1 : 0))
        return CONVERSION_ERROR;

    // -(magnitude) computed without signed overflow: magnitude <= maxPositive + 1.
    if (negative && magnitude != 0)
        value = static_cast<Int>(-static_cast<Int>(magnitude - 1) - 1);
    else
        value = static_cast<Int>(magnitude);
    return CONVERSION_OK;
}

// "00" to "99", two characters for each pair of digits.
constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// Writes the decimal text of the value so that it ends just before end;
// returns where it starts.
char* decimalTextBefore(char* end, int64_t value)
{
    U magnitude = value < 0 ? 0ULL - static_cast<U>(value) : static_cast<U>(value);
    char* p = end;
    while (magnitude >= 100) {
        p -= 2;
        std::memcpy(p, kDigitPairs + 2 * (magnitude % 100), 2);
        magnitude /= 100;
    }
    if (magnitude >= 10) {
        p -= 2;
        std::memcpy(p, kDigitPairs + 2 * magnitude, 2);
    } else {
        *--p = static_cast<char>('0' + magnitude);
    }
    if (value < 0)
        *--p = '-';
    return p;
}

}  // namespace

int READ_DECIMAL(TextView text, int8_t& value) { return readDecimal(text, value); }
int READ_DECIMAL(TextView text, int16_t& value) { return readDecimal(text, value); }
int READ_DECIMAL(TextView text, int32_t& value) { return readDecimal(text, value); }
int READ_DECIMAL(TextView text, int64_t& value) { return readDecimal(text, value); }

void WRITE_DECIMAL(int64_t value, int w, TextSpan target)
{
    char buf[20];  // the longest decimal text: "-9223372036854775808"
    const char* text = decimalTextBefore(buf + sizeof buf, value);
    const int len = static_cast<int>(buf + sizeof buf - text);

    const int size = target.size();
    if (size == 0)
        return;
    char* out = target.data();
    std::memset(out, BLANK, static_cast<size_t>(size));

    int field = w < len ? len : w;
    if (field > size)
        field = size;
    // A target too short for the text gets its leading characters.
    if (len <= field)
        std::memcpy(out + field - len, text, static_cast<size_t>(len));
    else
        std::memcpy(out, text, static_cast<size_t>(field));
}
