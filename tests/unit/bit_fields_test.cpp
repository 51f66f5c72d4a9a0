// The road of a value across the four bit fields, without a window: its bit
// string split over the fields that its width uses and joined back, and a
// field as the user may leave it, checked and cut, joined with the others.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

#include "BitString.h"
#include "DecimalText.h"
#include "FixedText.h"
#include "bit_fields_road.h"
#include "test_support.h"

using vt_test::ExactBuffer;
using vt_test::repeat;
using vt_test::show;

namespace {

using vt_road::fieldSizesOf;

// The value's bit string, written into the program's buffer (32 characters,
// 64 at width 8), cut into the fields in their order.
template <typename Int>
std::vector<std::string> split(Int v)
{
    ExactBuffer cx(repeat('#', sizeof(Int) == 8 ? 64 : 32));
    WRITE_BITS(v, cx.span());
    std::vector<std::string> fields;
    int first = 1;
    for (int size : fieldSizesOf(sizeof(Int))) {
        fields.push_back(cx.view().sub(first, first + size - 1).str());
        first += size;
    }
    return fields;
}

template <typename Int>
int join(const std::vector<std::string>& fields, Int& value)
{
    ExactBuffer b(vt_road::joined(fields, sizeof(Int)));
    return READ_BITS(b.view(), value);
}

template <typename Int>
void expectSplitAndJoinedBack(Int v)
{
    const std::vector<std::string> fields = split(v);
    for (const std::string& f : fields)
        ASSERT_EQ(f.find_first_not_of("01"), std::string::npos) << show(f);
    Int back = static_cast<Int>(~v);
    ASSERT_EQ(join(fields, back), CONVERSION_OK) << static_cast<long long>(v);
    ASSERT_EQ(back, v);
}

// Any byte, with bits, blanks and commas more often than the others.
std::string anyText(vt_test::Random& r)
{
    static const char common[] = "0101 ,2";
    std::string s;
    const int length = static_cast<int>(r.next() % 70);
    for (int i = 0; i < length; ++i)
        s += r.next() % 2 ? common[r.next() % 7] : static_cast<char>(r.next() % 256);
    return s;
}

// The independent reading: the digits that remain with the blanks dropped,
// the last one bit 0 and the bits above the first one 0.
template <typename Int>
Int digitsValue(const std::vector<std::string>& fields)
{
    using U = typename std::make_unsigned<Int>::type;
    U u = 0;
    const std::vector<int> sizes = fieldSizesOf(sizeof(Int));
    for (size_t i = 0; i < fields.size(); ++i)
        for (char c : fields[i].substr(0, static_cast<size_t>(sizes[i])))
            if (c != ' ')
                u = static_cast<U>((u << 1) | (c == '1'));
    Int v;
    std::memcpy(&v, &u, sizeof v);
    return v;
}

template <typename Int>
void expectCheckedFieldsAlwaysRead(uint64_t seed)
{
    vt_test::Random r(seed);
    const std::vector<int> sizes = fieldSizesOf(sizeof(Int));
    for (int round = 0; round < 3000; ++round) {
        std::vector<std::string> fields;
        for (int n : sizes)
            fields.push_back(vt_road::checkedAndCut(n, anyText(r)));
        Int v = 0;
        ASSERT_EQ(join(fields, v), CONVERSION_OK) << show(fields.front()) << " ... " << show(fields.back());
        ASSERT_EQ(v, digitsValue<Int>(fields));
    }
}

}  // namespace

TEST(BitFields, EveryValueOfWidths1And2SplitAndJoinedBack)
{
    for (int v = -128; v <= 127; ++v)
        expectSplitAndJoinedBack(static_cast<int8_t>(v));
    for (int v = -32768; v <= 32767; ++v)
        expectSplitAndJoinedBack(static_cast<int16_t>(v));
}

TEST(BitFields, WideSamplesOfWidths4And8SplitAndJoinedBack)
{
    for (int32_t v : vt_test::sampleValues<int32_t>(20000))
        expectSplitAndJoinedBack(v);
    for (int64_t v : vt_test::sampleValues<int64_t>(20000))
        expectSplitAndJoinedBack(v);
}

// After the check and the cut every field holds only bits and blanks within
// its size, so reading the joined fields can no longer fail.
TEST(BitFields, AfterTheCheckAndTheCutReadingNeverFails)
{
    expectCheckedFieldsAlwaysRead<int8_t>(11);
    expectCheckedFieldsAlwaysRead<int16_t>(12);
    expectCheckedFieldsAlwaysRead<int32_t>(14);
    expectCheckedFieldsAlwaysRead<int64_t>(18);
}
