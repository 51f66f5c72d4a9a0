// CHECK_EDIT on any text and any N.
// Input: one byte for N (vt_fuzz::smallInt), one byte whose low bit is ERR
// before the call, then the text.
#include <cstdint>
#include <string>

#include "Check_Edit.h"
#include "FixedText.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    vt_fuzz::Bytes in(data, size);
    const int32_t n = vt_fuzz::smallInt(in.next());
    bool err = (in.next() & 1) != 0;
    const std::string before = in.rest();
    vt_fuzz::Exact text(before);

    CHECK_EDIT(n, TextSpan(text.data(), text.size()), err);

    const std::string after = text.str();
    FUZZ_CHECK(after.size() == before.size());
    bool replaced = false;
    for (size_t i = 0; i < before.size(); ++i) {
        const char b = before[i], a = after[i];
        const bool bit = b == '0' || b == '1' || b == ' ';
        if (static_cast<int64_t>(i) < n) {
            // Only "0", "1" and blanks in the first N; the others became "1".
            FUZZ_CHECK(a == '0' || a == '1' || a == ' ');
            FUZZ_CHECK(a == (bit ? b : '1'));
            replaced = replaced || !bit;
        } else {
            FUZZ_CHECK(a == b);  // nothing changed after them
        }
    }
    FUZZ_CHECK(err == replaced);
    return 0;
}
