/*
 * Carries out the cutting, comparing, joining and assigning of fixed-length texts. Both sub
 * methods send their 1-based bounds through one clamping helper and return a window on the same
 * characters, valid only while that storage lives. Joining and left-adjusting build new strings
 * instead, and assigning through a span fills exactly its own length.
 */
#include "FixedText.h"

#include <algorithm>

namespace {

// The run i..j of a text of n characters, clamped; start is 0-based.
struct Run {
    int start;
    int count;
};

// For n = 5, the run 3..10 gives start 2 and count 3; 4..2 gives an empty run.
Run clampRun(int n, int i, int j)
{
    i = std::max(i, 1);
    j = std::min(j, n);
    if (i > j)
        return {0, 0};
    return {i - 1, j - i + 1};
}

}  // namespace

TextView TextView::sub(int i, int j) const
{
    Run r = clampRun(n_, i, j);
    return TextView(p_ + r.start, r.count);
}

TextView TextView::trimmed() const
{
    int n = n_;
    while (n > 0 && p_[n - 1] == BLANK)
        --n;
    return TextView(p_, n);
}

bool operator==(TextView a, TextView b)
{
    const int common = std::min(a.size(), b.size());
    if (common > 0 && std::memcmp(a.data(), b.data(), static_cast<size_t>(common)) != 0)
        return false;
    // Only blanks may follow the common part: "AB" equals "AB  " but not "ABC".
    const TextView& longer = a.size() > b.size() ? a : b;
    for (int i = common + 1; i <= longer.size(); ++i)
        if (longer.at(i) != BLANK)
            return false;
    return true;
}

std::string operator+(TextView a, TextView b)
{
    std::string joined;
    joined.reserve(static_cast<size_t>(a.size()) + static_cast<size_t>(b.size()));
    joined.append(a.data() ? a.data() : "", static_cast<size_t>(a.size()));
    joined.append(b.data() ? b.data() : "", static_cast<size_t>(b.size()));
    return joined;
}

std::string ADJUSTL(TextView t)
{
    int lead = 0;
    while (lead < t.size() && t.at(lead + 1) == BLANK)
        ++lead;
    std::string out(t.data() + lead, static_cast<size_t>(t.size() - lead));
    // Puts back as many blanks as were skipped, so "  AB" becomes "AB  ".
    out.append(static_cast<size_t>(lead), BLANK);
    return out;
}

const TextSpan& TextSpan::operator=(TextView src) const
{
    const int copied = std::min(n_, src.size());
    // memmove: the source may overlap the target (a substring of the same variable).
    if (copied > 0)
        std::memmove(p_, src.data(), static_cast<size_t>(copied));
    if (n_ > copied)
        std::memset(p_ + copied, BLANK, static_cast<size_t>(n_ - copied));
    return *this;
}

TextSpan TextSpan::sub(int i, int j) const
{
    Run r = clampRun(n_, i, j);
    return TextSpan(p_ + r.start, r.count);
}
