// The binary writing and reading rules.
#include "BitString.h"

#include <cstdint>
#include <cstring>
#include <type_traits>

namespace {

template <typename Int>
void writeBits(Int value, TextSpan target)
{
    using U = typename std::make_unsigned<Int>::type;
    constexpr int d = 8 * static_cast<int>(sizeof(Int));
    // Copying into the unsigned type keeps a negative value's bits and makes the right shift bring
    // in zeros: int8_t -1 becomes 0xFF and is written as "11111111".
    U pattern;
    std::memcpy(&pattern, &value, sizeof pattern);

    const int size = target.size();
    char* out = target.data();
    for (int i = 0; i < size; ++i)
        out[i] = BLANK;
    // A target shorter than d gets the highest bits, not the lowest: int8_t 5 gives "0000" in four
    // characters, and "00000101" plus two blanks in ten.
    const int count = size < d ? size : d;
    for (int k = 1; k <= count; ++k)  // character k is bit d - k
        out[k - 1] = ((pattern >> (d - k)) & 1U) ? '1' : '0';
}

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "eight characters are read as one word");

// True when the next eight characters (of the `left` that there are) are all
// "0" or "1", that is each byte 0x30 or 0x31; then their bits, the first
// character the highest. The multiplication moves bit 0 of byte i to bit
// 63 - i; its partial products all fall on different bits, so none carries.
bool eightBitDigits(const char* p, int left, unsigned& bits)
{
    constexpr uint64_t eachByte = 0x0101010101010101ULL;
    if (left < 8)
        return false;
    uint64_t eight;
    std::memcpy(&eight, p, 8);
    if ((eight & ~eachByte) != 0x30 * eachByte)
        return false;
    bits = static_cast<unsigned>(((eight & eachByte) * 0x8040201008040201ULL) >> 56);
    return true;
}

// From the first character to the field's end: a run of eight digits at a
// time, one character at a time where a blank, a comma or another character
// stands among them. Each digit shifts the pattern so far one place up, so
// the last digit is bit 0 and a blank takes no place.
template <typename Int>
int readBits(TextView text, Int& value)
{
    constexpr int d = 8 * static_cast<int>(sizeof(Int));
    const char* p = text.data();
    const int n = text.size();

    uint64_t pattern = 0;
    int digits = 0;
    int i = 0;
    while (i < n) {
        unsigned eight;
        if (eightBitDigits(p + i, n - i, eight)) {
            pattern = pattern << 8 | eight;
            digits += 8;
            i += 8;
        } else {
            const char c = p[i++];
            if (c == '0' || c == '1') {
                pattern = pattern << 1 | static_cast<unsigned>(c - '0');
                ++digits;
            } else if (c == ',') {
                break;  // the field ends before the first comma
            } else if (c != BLANK) {
                return CONVERSION_ERROR;
            }
        }
        if (digits > d)
            return CONVERSION_ERROR;  // more digits than the width has bits
    }
    using U = typename std::make_unsigned<Int>::type;
    const U bits = static_cast<U>(pattern);
    Int result;
    std::memcpy(&result, &bits, sizeof result);
    value = result;
    return CONVERSION_OK;
}

}  // namespace

void WRITE_BITS(const int8_t& value, TextSpan target) { writeBits(value, target); }
void WRITE_BITS(const int16_t& value, TextSpan target) { writeBits(value, target); }
void WRITE_BITS(const int32_t& value, TextSpan target) { writeBits(value, target); }
void WRITE_BITS(const int64_t& value, TextSpan target) { writeBits(value, target); }

int READ_BITS(TextView text, int8_t& value) { return readBits(text, value); }
int READ_BITS(TextView text, int16_t& value) { return readBits(text, value); }
int READ_BITS(TextView text, int32_t& value) { return readBits(text, value); }
int READ_BITS(TextView text, int64_t& value) { return readBits(text, value); }
