// Fixed-length text: every text of the program has a capacity set where it
// is declared and always holds exactly that many 8-bit characters. Assigning
// pads with blanks or cuts; the blank is the space character alone.
//
// TextView is a read-only run of characters (a literal, a variable, part of
// one, or a joined text); TextSpan is a writable run inside a variable, so
// that assigning to it leaves the rest of the variable alone. Positions are
// counted from 1, and every position is clamped to the text, so no operation
// reads or writes outside it.
#ifndef VANTOREL_FIXEDTEXT_H
#define VANTOREL_FIXEDTEXT_H

#include <cstring>
#include <string>

constexpr char BLANK = ' ';

class TextView {
public:
    constexpr TextView() : p_(nullptr), n_(0) {}
    constexpr TextView(const char* p, int n) : p_(p), n_(n < 0 ? 0 : n) {}
    TextView(const char* s) : p_(s), n_(s ? static_cast<int>(std::strlen(s)) : 0) {}
    TextView(const std::string& s) : p_(s.data()), n_(static_cast<int>(s.size())) {}

    const char* data() const { return p_; }
    int size() const { return n_; }
    char at(int i) const { return p_[i - 1]; }  // 1-based; caller keeps 1 <= i <= size()

    // Characters i to j, clamped to the text; empty when nothing is left.
    TextView sub(int i, int j) const;
    // Without its trailing blanks.
    TextView trimmed() const;
    std::string str() const { return std::string(p_, static_cast<size_t>(n_)); }

private:
    const char* p_;
    int n_;
};

// Equal when equal after padding the shorter with blanks.
bool operator==(TextView a, TextView b);
inline bool operator!=(TextView a, TextView b) { return !(a == b); }

// The joined text; assigning it to one of its own operands is safe, since the
// join is a copy.
std::string operator+(TextView a, TextView b);

// Same length, leading blanks moved to the end.
std::string ADJUSTL(TextView t);
// Length of the text without its trailing blanks.
inline int LEN_TRIM(TextView t) { return t.trimmed().size(); }

class TextSpan {
public:
    TextSpan(char* p, int n) : p_(p), n_(n < 0 ? 0 : n) {}
    TextSpan(const TextSpan&) = default;  // copies the view; assignment copies characters

    char* data() const { return p_; }
    int size() const { return n_; }
    char& at(int i) const { return p_[i - 1]; }
    operator TextView() const { return TextView(p_, n_); }

    // Copies src from the first position, pads with blanks, cuts what is beyond.
    const TextSpan& operator=(TextView src) const;
    const TextSpan& operator=(const TextSpan& src) const { return *this = TextView(src); }
    const TextSpan& operator=(const char* src) const { return *this = TextView(src); }
    const TextSpan& operator=(const std::string& src) const { return *this = TextView(src); }

    TextSpan sub(int i, int j) const;

private:
    char* p_;
    int n_;
};

// A text variable of N characters. No constructor: a variable of static
// storage starts as N characters of code 0, like every variable of the program.
template <int N>
class FixedText {
    static_assert(N > 0, "a text holds at least one character");

public:
    static constexpr int capacity = N;

    FixedText& operator=(TextView src) { span() = src; return *this; }
    FixedText& operator=(const char* src) { return *this = TextView(src); }
    FixedText& operator=(const std::string& src) { return *this = TextView(src); }
    template <int M>
    FixedText& operator=(const FixedText<M>& src) { return *this = TextView(src); }
    FixedText& operator=(const FixedText& src) { return *this = TextView(src); }

    operator TextView() const { return TextView(c_, N); }
    operator TextSpan() { return span(); }
    TextSpan span() { return TextSpan(c_, N); }

    TextSpan sub(int i, int j) { return span().sub(i, j); }
    TextView sub(int i, int j) const { return TextView(*this).sub(i, j); }
    char& at(int i) { return c_[i - 1]; }
    char at(int i) const { return c_[i - 1]; }
    int size() const { return N; }
    TextView trimmed() const { return TextView(*this).trimmed(); }

private:
    char c_[N];
};

#endif
