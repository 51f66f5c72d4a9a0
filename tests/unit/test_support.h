// Helpers shared by the unit tests of the logic.
#ifndef VANTOREL_TEST_SUPPORT_H
#define VANTOREL_TEST_SUPPORT_H

#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "FixedText.h"

namespace vt_test {

// A heap block of exactly n characters, so that AddressSanitizer catches any
// read or write just outside it (a TextSpan or TextView over it has no slack).
class ExactBuffer {
public:
    explicit ExactBuffer(const std::string& s)
        : n_(static_cast<int>(s.size())), p_(new char[s.empty() ? 1 : s.size()])
    {
        if (!s.empty())
            std::memcpy(p_.get(), s.data(), s.size());
    }
    TextSpan span() { return TextSpan(p_.get(), n_); }
    TextView view() const { return TextView(p_.get(), n_); }
    std::string str() const { return std::string(p_.get(), static_cast<size_t>(n_)); }
    int size() const { return n_; }

private:
    int n_;
    std::unique_ptr<char[]> p_;
};

inline std::string blanks(int n) { return std::string(static_cast<size_t>(n), ' '); }
inline std::string repeat(char c, int n) { return std::string(static_cast<size_t>(n), c); }

// Printable form of a text for failure messages: control and high bytes as \xNN.
inline std::string show(const std::string& s)
{
    static const char hex[] = "0123456789ABCDEF";
    std::string out = "\"";
    for (unsigned char c : s) {
        if (c >= 32 && c < 127 && c != '"' && c != '\\') {
            out += static_cast<char>(c);
        } else {
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    out += "\" (" + std::to_string(s.size()) + " chars)";
    return out;
}

// A deterministic pseudo-random sequence (splitmix64).
class Random {
public:
    explicit Random(uint64_t seed) : s_(seed) {}
    uint64_t next()
    {
        uint64_t z = (s_ += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }

private:
    uint64_t s_;
};

// A wide sample of values of a width: both extremes and their neighbours,
// zero and its neighbours, every power of two and of ten with their
// neighbours, both signs, and `randomCount` pseudo-random values.
template <typename Int>
std::vector<Int> sampleValues(int randomCount)
{
    using U = typename std::make_unsigned<Int>::type;
    const int64_t lo = std::numeric_limits<Int>::min();
    const int64_t hi = std::numeric_limits<Int>::max();
    std::vector<Int> out;
    auto add = [&](int64_t v) {
        if (v >= lo && v <= hi)
            out.push_back(static_cast<Int>(v));
    };
    add(lo); add(lo + 1); add(lo + 2); add(hi); add(hi - 1); add(hi - 2);
    add(0); add(1); add(-1); add(2); add(-2);
    for (int k = 0; k < 63; ++k) {
        const int64_t p = int64_t(1) << k;
        add(p); add(p - 1); add(p + 1); add(-p); add(-p + 1); add(-p - 1);
    }
    int64_t ten = 1;
    for (int k = 0; k <= 18; ++k) {
        add(ten); add(ten - 1); add(ten + 1); add(-ten); add(-ten + 1); add(-ten - 1);
        if (k < 18)
            ten *= 10;
    }
    Random r(0x5EED0000ULL + sizeof(Int));
    for (int i = 0; i < randomCount; ++i) {
        U u = static_cast<U>(r.next());
        Int v;
        std::memcpy(&v, &u, sizeof v);
        out.push_back(v);
    }
    return out;
}

}  // namespace vt_test

#endif
