// The road of the bits across the dialog's four bit fields, without a window,
// shared by the unit tests and the fuzz targets: which fields a width uses,
// what the bit-field handler leaves in a field the user changed, and the
// fields joined as the program joins them before reading.
#ifndef VANTOREL_BIT_FIELDS_ROAD_H
#define VANTOREL_BIT_FIELDS_ROAD_H

#include <iterator>
#include <string>
#include <vector>

#include "Check_Edit.h"
#include "FixedText.h"

namespace vt_road {

// The characters each bit field holds, most significant field first: bits
// 63..32, 31..16, 15..8 and 7..0. A width of n bytes uses the last ones,
// which together hold its 8n bits.
inline std::vector<int> fieldSizesOf(int bytes)
{
    static const int sizes[] = {32, 16, 8, 8};
    const int used = bytes == 1 ? 1 : bytes == 2 ? 2 : bytes == 4 ? 3 : 4;
    return std::vector<int>(std::end(sizes) - used, std::end(sizes));
}

// What the bit-field handler leaves in a field of n characters that the user
// changed to `typed`: read into the check buffer of 2n characters, checked,
// and cut to the first n when anything was replaced or the text is too long.
inline std::string checkedAndCut(int n, const std::string& typed)
{
    std::string buffer(static_cast<size_t>(2 * n), '#');
    const TextSpan b(&buffer[0], 2 * n);
    b = TextView(typed);
    bool err = false;
    CHECK_EDIT(n, b, err);
    if (!err && static_cast<int>(typed.size()) <= n)
        return typed;
    return TextView(b.sub(1, n)).trimmed().str();
}

// The texts of the fields that a width uses, in their order, each read into a
// buffer of its field's size (cut, or filled with blanks) and joined.
inline std::string joined(const std::vector<std::string>& fields, int bytes)
{
    const std::vector<int> sizes = fieldSizesOf(bytes);
    std::string out;
    for (size_t i = 0; i < sizes.size() && i < fields.size(); ++i) {
        std::string buffer(static_cast<size_t>(sizes[i]), '#');
        TextSpan(&buffer[0], sizes[i]) = TextView(fields[i]);
        out += buffer;
    }
    return out;
}

}  // namespace vt_road

#endif
