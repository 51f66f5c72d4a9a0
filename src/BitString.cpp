// The binary writing and reading rules.
#include "BitString.h"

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

template <typename Int>
int readBits(TextView text, Int& value)
{
    using U = typename std::make_unsigned<Int>::type;
    constexpr int d = 8 * static_cast<int>(sizeof(Int));

    // The field ends before the first comma.
    const char* p = text.data();
    int field = 0;
    while (field < text.size() && p[field] != ',')
        ++field;

    U pattern = 0;
    int bit = 0;
    // Runs from the last digit, which is bit 0, towards the first. Blanks take up no bit, so "1
    // 01" reads as 5, and an empty field as 0.
    for (int i = field - 1; i >= 0; --i) {
        const char c = p[i];
        if (c == BLANK)
            continue;
        if (c != '0' && c != '1')
            return CONVERSION_ERROR;
        // Leading zeros count as digits too, so nine zeros fail for int8_t. Testing first also
        // keeps the shift below the type's width.
        if (bit >= d)
            return CONVERSION_ERROR;  // more digits than the width has bits
        if (c == '1')
            pattern = static_cast<U>(pattern | static_cast<U>(U(1) << bit));
        ++bit;
    }
    // Reached only on success, so a failed read leaves the caller's value untouched.
    Int result;
    std::memcpy(&result, &pattern, sizeof result);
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
