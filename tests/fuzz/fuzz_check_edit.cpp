// CHECK_EDIT on any text and any N, and on the bit fields' road.
// Input: one byte for N (vt_fuzz::smallInt), one byte whose low bit is ERR
// before the call, then the text. The road reads the same input as four
// texts, each after a byte that gives its length.
#include <cstdint>
#include <string>
#include <vector>

#include "BitString.h"
#include "Check_Edit.h"
#include "FixedText.h"
#include "bit_fields_road.h"
#include "fuzz_support.h"

namespace {

// The fields that the width uses, the last of the four, read as the program
// reads them.
template <typename Int>
bool readsAtWidth(const std::vector<std::string>& fields)
{
    const std::vector<std::string> used(fields.end() - vt_road::fieldSizesOf(sizeof(Int)).size(), fields.end());
    vt_fuzz::Exact text(vt_road::joined(used, sizeof(Int)));
    Int v = 0;
    return READ_BITS(TextView(text.data(), text.size()), v) == CONVERSION_OK;
}

// After the check and the cut, reading the bits never fails: the input cut
// into four texts, one per field, at every width.
void checkRoadAcrossFields(vt_fuzz::Bytes in)
{
    std::vector<std::string> fields;
    for (int n : vt_road::fieldSizesOf(8))
        fields.push_back(vt_road::checkedAndCut(n, in.take(in.next() % 80)));
    FUZZ_CHECK(readsAtWidth<int8_t>(fields));
    FUZZ_CHECK(readsAtWidth<int16_t>(fields));
    FUZZ_CHECK(readsAtWidth<int32_t>(fields));
    FUZZ_CHECK(readsAtWidth<int64_t>(fields));
}

}  // namespace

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

    checkRoadAcrossFields(vt_fuzz::Bytes(data, size));
    return 0;
}
