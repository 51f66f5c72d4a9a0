// The decimal reading rule on any text, at the four
// widths, against an independent reading; every accepted value written with
// its width function and read back; and the writing rule, for a value from
// the input's bytes, against the standard library's decimal text.
#include <cstdint>
#include <limits>
#include <string>

#include "DecimalText.h"
#include "FixedText.h"
#include "fuzz_support.h"
#include "width1_8.h"

namespace {

// The reference: drop the blanks, an optional sign first, then digits only;
// the value exact in 128 bits, or "too large" beyond 20 significant digits.
struct Reference {
    bool wellFormed = false;
    bool tooLarge = false;
    __int128 value = 0;
};

Reference referenceRead(const std::string& text)
{
    Reference r;
    std::string s;
    for (char c : text)
        if (c != ' ')
            s += c;
    size_t i = 0;
    bool negative = false;
    if (!s.empty() && (s[0] == '+' || s[0] == '-')) {
        negative = s[0] == '-';
        i = 1;
    }
    for (size_t k = i; k < s.size(); ++k)
        if (s[k] < '0' || s[k] > '9')
            return r;
    r.wellFormed = true;
    while (i < s.size() && s[i] == '0')
        ++i;
    if (s.size() - i > 20) {
        r.tooLarge = true;
        return r;
    }
    unsigned __int128 v = 0;
    for (; i < s.size(); ++i)
        v = v * 10 + static_cast<unsigned>(s[i] - '0');
    r.value = negative ? -static_cast<__int128>(v) : static_cast<__int128>(v);
    return r;
}

int32_t widthOf(int8_t v) { return WIDTH1(v); }
int32_t widthOf(int16_t v) { return WIDTH2(v); }
int32_t widthOf(int32_t v) { return WIDTH(v); }
int32_t widthOf(int64_t v) { return WIDTH8(v); }

template <typename Int>
void checkWidth(const vt_fuzz::Exact& text, const Reference& ref, Int sentinel)
{
    const __int128 lo = std::numeric_limits<Int>::min();
    const __int128 hi = std::numeric_limits<Int>::max();
    const bool expectAccepted = ref.wellFormed && !ref.tooLarge && ref.value >= lo && ref.value <= hi;

    Int v = sentinel;
    const int code = READ_DECIMAL(TextView(text.data(), text.size()), v);
    FUZZ_CHECK(code == CONVERSION_OK || code == CONVERSION_ERROR);
    FUZZ_CHECK((code == CONVERSION_OK) == expectAccepted);
    if (code != CONVERSION_OK) {
        FUZZ_CHECK(v == sentinel);  // a refusal leaves the variable alone
        return;
    }
    FUZZ_CHECK(static_cast<__int128>(v) == ref.value);
    FUZZ_CHECK(static_cast<__int128>(v) >= lo && static_cast<__int128>(v) <= hi);

    // The written form: the width function, the writing rule into the
    // program's target (13 characters, 26 at width 8), read back.
    const int size = sizeof(Int) == 8 ? 26 : 13;
    vt_fuzz::Exact target(std::string(static_cast<size_t>(size), '#'));
    const int32_t w = widthOf(v);
    FUZZ_CHECK(w >= 1 && w <= 20);
    WRITE_DECIMAL(v, w, TextSpan(target.data(), target.size()));
    const TextView out(target.data(), target.size());
    FUZZ_CHECK(LEN_TRIM(out) == w);  // exactly the decimal text, then blanks
    FUZZ_CHECK(out.at(1) != ' ');
    for (int i = 1; i <= w; ++i)
        FUZZ_CHECK((out.at(i) >= '0' && out.at(i) <= '9') || (i == 1 && out.at(i) == '-'));
    if (w > 1)
        FUZZ_CHECK(out.at(1) != '0' && !(out.at(1) == '-' && out.at(2) == '0'));
    Int back = static_cast<Int>(~v);
    FUZZ_CHECK(READ_DECIMAL(out, back) == CONVERSION_OK);
    FUZZ_CHECK(back == v);
}

// A value of the width from the input's first bytes, written with a field
// width and into a target of a size from the next bytes, checked against the
// standard library's decimal text: right-justified in the field, the field
// at least as wide as the text and at most the target, blanks elsewhere; a
// target too short for the text takes its leading characters.
template <typename Int>
void checkWriting(vt_fuzz::Bytes in)
{
    const Int v = vt_fuzz::valueFrom<Int>(in);
    const std::string text = std::to_string(static_cast<long long>(v));
    const int len = static_cast<int>(text.size());
    const int size = in.next() % 32;
    const int w = vt_fuzz::smallInt(in.next());
    vt_fuzz::Exact target(std::string(static_cast<size_t>(size), '#'));
    WRITE_DECIMAL(v, w, TextSpan(target.data(), target.size()));

    int field = w < len ? len : w;
    if (field > size)
        field = size;
    const std::string expected = len <= field ? std::string(static_cast<size_t>(field - len), ' ') + text
                                              : text.substr(0, static_cast<size_t>(field));
    FUZZ_CHECK(target.str() == expected + std::string(static_cast<size_t>(size - field), ' '));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string input(reinterpret_cast<const char*>(data), size);
    const vt_fuzz::Exact text(input);
    const Reference ref = referenceRead(input);
    const uint8_t s = size > 0 ? data[0] : 0;
    checkWidth<int8_t>(text, ref, static_cast<int8_t>(s));
    checkWidth<int16_t>(text, ref, static_cast<int16_t>(s * 257));
    checkWidth<int32_t>(text, ref, static_cast<int32_t>(s * 0x01010101U));
    checkWidth<int64_t>(text, ref, static_cast<int64_t>(s * 0x0101010101010101ULL));
    FUZZ_CHECK(text.str() == input);  // the text itself is never changed

    checkWriting<int8_t>(vt_fuzz::Bytes(data, size));
    checkWriting<int16_t>(vt_fuzz::Bytes(data, size));
    checkWriting<int32_t>(vt_fuzz::Bytes(data, size));
    checkWriting<int64_t>(vt_fuzz::Bytes(data, size));
    return 0;
}
