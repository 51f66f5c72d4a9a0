// Shared by the fuzz targets: a property check that stops the run with a
// message (libFuzzer then saves the input as a crash artifact), and the
// decoding of small integers from input bytes.
#ifndef VANTOREL_FUZZ_SUPPORT_H
#define VANTOREL_FUZZ_SUPPORT_H

#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <type_traits>

#define FUZZ_CHECK(cond)                                                              \
    do {                                                                              \
        if (!(cond)) {                                                                \
            std::fprintf(stderr, "%s:%d: property failed: %s\n", __FILE__, __LINE__, #cond); \
            std::abort();                                                             \
        }                                                                             \
    } while (0)

namespace vt_fuzz {

// A count or position from one byte: the signed value of the byte, except
// 0x80 and 0x81, which stand for the extremes of a 4-byte integer.
inline int32_t smallInt(uint8_t b)
{
    if (b == 0x80)
        return INT32_MIN;
    if (b == 0x81)
        return INT32_MAX;
    return static_cast<int8_t>(b);
}

// Input bytes taken one after another; 0 once they are used up.
class Bytes {
public:
    Bytes(const uint8_t* p, size_t n) : p_(p), n_(n) {}
    bool empty() const { return n_ == 0; }
    uint8_t next()
    {
        if (n_ == 0)
            return 0;
        --n_;
        return *p_++;
    }
    // Up to `count` bytes, fewer when the input ends.
    std::string take(size_t count)
    {
        if (count > n_)
            count = n_;
        std::string s(reinterpret_cast<const char*>(p_), count);
        p_ += count;
        n_ -= count;
        return s;
    }
    std::string rest() { return take(n_); }

private:
    const uint8_t* p_;
    size_t n_;
};

// A value of the width from the next bytes, least significant first.
template <typename Int>
Int valueFrom(Bytes& in)
{
    using U = typename std::make_unsigned<Int>::type;
    U u = 0;
    for (size_t i = 0; i < sizeof(Int); ++i)
        u = static_cast<U>(u | (static_cast<U>(in.next()) << (8 * i)));
    Int v;
    std::memcpy(&v, &u, sizeof v);
    return v;
}

// A heap block of exactly the text's characters, so that AddressSanitizer
// sees any access just outside it.
class Exact {
public:
    explicit Exact(const std::string& s) : n_(static_cast<int>(s.size())), p_(new char[s.size() + (s.empty() ? 1 : 0)])
    {
        if (!s.empty())
            std::memcpy(p_.get(), s.data(), s.size());
    }
    char* data() { return p_.get(); }
    const char* data() const { return p_.get(); }
    int size() const { return n_; }
    std::string str() const { return std::string(p_.get(), static_cast<size_t>(n_)); }

private:
    int n_;
    std::unique_ptr<char[]> p_;
};

}  // namespace vt_fuzz

#endif
