// The binary reading rule on any text at the four widths, and
// the writing rule with blanks put among the digits, read back, and into a
// target too short for all the bits.
#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>

#include "BitString.h"
#include "FixedText.h"
#include "fuzz_support.h"

namespace {

template <typename Int>
std::string written(Int v)
{
    constexpr int d = 8 * sizeof(Int);
    vt_fuzz::Exact target(std::string(d, '#'));
    WRITE_BITS(v, TextSpan(target.data(), target.size()));
    return target.str();
}

// Any text: accepted exactly when its field (before the first comma) holds
// only "0", "1" and blanks, at most d digits; then the written form of the
// value is the field without its blanks, zero-extended to d characters.
template <typename Int>
void checkText(const vt_fuzz::Exact& text, Int sentinel)
{
    constexpr int d = 8 * sizeof(Int);
    const std::string s = text.str();
    const std::string field = s.substr(0, s.find(','));
    std::string digits;
    bool valid = true;
    for (char c : field) {
        if (c == '0' || c == '1')
            digits += c;
        else if (c != ' ')
            valid = false;
    }
    if (digits.size() > static_cast<size_t>(d))
        valid = false;

    Int v = sentinel;
    const int code = READ_BITS(TextView(text.data(), text.size()), v);
    FUZZ_CHECK(code == CONVERSION_OK || code == CONVERSION_ERROR);
    FUZZ_CHECK((code == CONVERSION_OK) == valid);
    if (!valid) {
        FUZZ_CHECK(v == sentinel);
        return;
    }
    FUZZ_CHECK(written(v) == std::string(d - digits.size(), '0') + digits);
}

// A value from the input bytes, written, spread with blanks as the input
// says, and read back.
template <typename Int>
void checkValue(vt_fuzz::Bytes in)
{
    using U = typename std::make_unsigned<Int>::type;
    constexpr int d = 8 * sizeof(Int);
    const Int v = vt_fuzz::valueFrom<Int>(in);
    U u;
    std::memcpy(&u, &v, sizeof u);
    const std::string bits = written(v);
    FUZZ_CHECK(static_cast<int>(bits.size()) == d);
    for (int k = 0; k < d; ++k)
        FUZZ_CHECK(bits[k] == (((u >> (d - 1 - k)) & 1U) ? '1' : '0'));

    std::string spaced;
    for (char c : bits) {
        spaced.append(in.next() % 3, ' ');
        spaced += c;
    }
    spaced.append(in.next() % 5, ' ');
    const vt_fuzz::Exact text(spaced);
    Int back = static_cast<Int>(~v);
    FUZZ_CHECK(READ_BITS(TextView(text.data(), text.size()), back) == CONVERSION_OK);
    FUZZ_CHECK(back == v);

    // The buffer of the value-to-bits road, longer than the digits: blanks after them.
    vt_fuzz::Exact cx(std::string(d == 64 ? 64 : 32, '#'));
    WRITE_BITS(v, TextSpan(cx.data(), cx.size()));
    FUZZ_CHECK(cx.str() == bits + std::string(cx.size() - d, ' '));

    // A target shorter than the bits: their leading characters.
    const int shorter = in.next() % d;
    vt_fuzz::Exact cut(std::string(static_cast<size_t>(shorter), '#'));
    WRITE_BITS(v, TextSpan(cut.data(), cut.size()));
    FUZZ_CHECK(cut.str() == bits.substr(0, static_cast<size_t>(shorter)));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string input(reinterpret_cast<const char*>(data), size);
    const vt_fuzz::Exact text(input);
    checkText<int8_t>(text, 0x21);
    checkText<int16_t>(text, 0x2121);
    checkText<int32_t>(text, 0x21212121);
    checkText<int64_t>(text, 0x2121212121212121LL);
    FUZZ_CHECK(text.str() == input);

    checkValue<int8_t>(vt_fuzz::Bytes(data, size));
    checkValue<int16_t>(vt_fuzz::Bytes(data, size));
    checkValue<int32_t>(vt_fuzz::Bytes(data, size));
    checkValue<int64_t>(vt_fuzz::Bytes(data, size));
    return 0;
}
