// FLIP_BITS on any text, any N and any target length.
// Input: one byte for N (vt_fuzz::smallInt), one byte for the length of
// F_BIT, then BIT_CHAR.
#include <cstdint>
#include <string>

#include "FixedText.h"
#include "FlipBits.h"
#include "fuzz_support.h"

namespace {

char flipped(char c) { return c == '0' ? '1' : c == '1' ? '0' : ' '; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    vt_fuzz::Bytes in(data, size);
    const int32_t n = vt_fuzz::smallInt(in.next());
    const int targetSize = in.next();
    const std::string bits = in.rest();
    const vt_fuzz::Exact source(bits);
    const std::string fill(static_cast<size_t>(targetSize), '#');
    vt_fuzz::Exact once(fill);

    FLIP_BITS(n, TextView(source.data(), source.size()), TextSpan(once.data(), once.size()));
    FUZZ_CHECK(source.str() == bits);  // BIT_CHAR is not changed
    const std::string f = once.str();
    for (int i = 0; i < targetSize; ++i) {
        if (i < n) {
            const char expected = i < source.size() ? flipped(bits[static_cast<size_t>(i)]) : ' ';
            FUZZ_CHECK(f[static_cast<size_t>(i)] == expected);
        } else {
            FUZZ_CHECK(f[static_cast<size_t>(i)] == '#');  // nothing after N
        }
    }

    // Twice, over the common length: "0" and "1" come back, others are blanks.
    const int common = source.size() < targetSize ? source.size() : targetSize;
    vt_fuzz::Exact first(std::string(static_cast<size_t>(common), '#'));
    vt_fuzz::Exact second(std::string(static_cast<size_t>(common), '#'));
    FLIP_BITS(common, TextView(source.data(), common), TextSpan(first.data(), first.size()));
    FLIP_BITS(common, TextView(first.data(), first.size()), TextSpan(second.data(), second.size()));
    for (int i = 0; i < common; ++i) {
        const char c = bits[static_cast<size_t>(i)];
        FUZZ_CHECK(second.data()[i] == ((c == '0' || c == '1') ? c : ' '));
    }
    return 0;
}
