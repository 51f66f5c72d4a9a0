// The rules of fixed-length text: a program of operations read
// from the input, run on heap variables of five capacities and on a model of
// plain strings; after every operation each variable must equal its model.
//
// Each operation is one byte (its kind and operands) followed by bytes for
// positions (vt_fuzz::smallInt) and literal texts.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>

#include "FixedText.h"
#include "fuzz_support.h"

namespace {

// The variables, each a heap object of exactly its capacity, starting as zero
// bytes like every variable of the program.
struct Vars {
    std::unique_ptr<FixedText<1>> a{new FixedText<1>()};
    std::unique_ptr<FixedText<5>> b{new FixedText<5>()};
    std::unique_ptr<FixedText<8>> c{new FixedText<8>()};
    std::unique_ptr<FixedText<8>> d{new FixedText<8>()};
    std::unique_ptr<FixedText<25>> e{new FixedText<25>()};
    static constexpr int count = 5;

    TextSpan span(int i)
    {
        switch (i) {
        case 0: return *a;
        case 1: return *b;
        case 2: return *c;
        case 3: return *d;
        default: return *e;
        }
    }
};
constexpr int kCapacity[Vars::count] = {1, 5, 8, 8, 25};

// The model of the rules on std::string.
struct Run {
    int start;
    int count;
};
Run clamp(int n, int32_t i, int32_t j)
{
    const int64_t lo = std::max<int64_t>(i, 1);
    const int64_t hi = std::min<int64_t>(j, n);
    if (lo > hi)
        return {0, 0};
    return {static_cast<int>(lo - 1), static_cast<int>(hi - lo + 1)};
}
std::string modelSub(const std::string& s, int32_t i, int32_t j)
{
    const Run r = clamp(static_cast<int>(s.size()), i, j);
    return s.substr(static_cast<size_t>(r.start), static_cast<size_t>(r.count));
}
void modelAssign(std::string& target, int start, int count, const std::string& src)
{
    for (int k = 0; k < count; ++k)
        target[static_cast<size_t>(start + k)] = k < static_cast<int>(src.size()) ? src[static_cast<size_t>(k)] : ' ';
}
bool modelEqual(std::string x, std::string y)
{
    const size_t n = std::max(x.size(), y.size());
    x.resize(n, ' ');
    y.resize(n, ' ');
    return x == y;
}
std::string modelTrim(const std::string& s)
{
    size_t n = s.size();
    while (n > 0 && s[n - 1] == ' ')
        --n;
    return s.substr(0, n);
}
std::string modelAdjustl(const std::string& s)
{
    size_t lead = 0;
    while (lead < s.size() && s[lead] == ' ')
        ++lead;
    return s.substr(lead) + std::string(lead, ' ');
}

std::string str(TextView t) { return t.str(); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    vt_fuzz::Bytes in(data, size);
    Vars v;
    std::string model[Vars::count];
    for (int k = 0; k < Vars::count; ++k) {
        model[k] = std::string(static_cast<size_t>(kCapacity[k]), '\0');
        FUZZ_CHECK(str(v.span(k)) == model[k]);  // zero bytes at load
    }

    int steps = 0;
    while (!in.empty() && steps++ < 64) {
        const uint8_t op = in.next();
        const int t = (op >> 3) % Vars::count;  // target or first operand
        const int s = in.next() % Vars::count;  // second operand
        switch (op & 7) {
        case 0: {  // assign a literal, from an exact heap block
            const vt_fuzz::Exact lit(in.take(in.next() % 40));
            v.span(t) = TextView(lit.data(), lit.size());
            modelAssign(model[t], 0, kCapacity[t], lit.str());
            break;
        }
        case 1: {  // substring = substring, possibly of the same variable
            const int32_t i = vt_fuzz::smallInt(in.next()), j = vt_fuzz::smallInt(in.next());
            const int32_t i2 = vt_fuzz::smallInt(in.next()), j2 = vt_fuzz::smallInt(in.next());
            v.span(t).sub(i, j) = TextView(v.span(s).sub(i2, j2));
            const std::string src = modelSub(model[s], i2, j2);
            const Run r = clamp(kCapacity[t], i, j);
            modelAssign(model[t], r.start, r.count, src);
            break;
        }
        case 2: {  // concatenation into a variable that may be an operand
            const int u = in.next() % Vars::count;
            v.span(t) = TextView(v.span(s)) + TextView(v.span(u));
            const std::string joined = model[s] + model[u];
            FUZZ_CHECK(joined.size() == static_cast<size_t>(kCapacity[s] + kCapacity[u]));
            modelAssign(model[t], 0, kCapacity[t], joined);
            break;
        }
        case 3: {  // trimmed operands joined, into a substring
            const int32_t i = vt_fuzz::smallInt(in.next()), j = vt_fuzz::smallInt(in.next());
            const std::string joined = TextView(v.span(s)).trimmed() + TextView(v.span(t)).trimmed();
            FUZZ_CHECK(joined == modelTrim(model[s]) + modelTrim(model[t]));
            v.span(t).sub(i, j) = joined;
            const Run r = clamp(kCapacity[t], i, j);
            modelAssign(model[t], r.start, r.count, joined);
            break;
        }
        case 4: {  // left adjustment into its own operand or another
            const std::string adjusted = ADJUSTL(v.span(s));
            FUZZ_CHECK(adjusted == modelAdjustl(model[s]));
            FUZZ_CHECK(adjusted.size() == model[s].size());
            v.span(t) = adjusted;
            modelAssign(model[t], 0, kCapacity[t], adjusted);
            break;
        }
        case 5: {  // comparison of substrings and of a literal
            const int32_t i = vt_fuzz::smallInt(in.next()), j = vt_fuzz::smallInt(in.next());
            const TextView x = TextView(v.span(t)).sub(i, j);
            const TextView y = v.span(s);
            const bool eq = modelEqual(modelSub(model[t], i, j), model[s]);
            FUZZ_CHECK((x == y) == eq);
            FUZZ_CHECK((y == x) == eq);
            FUZZ_CHECK((x != y) == !eq);
            const vt_fuzz::Exact lit(in.take(in.next() % 12));
            const TextView l(lit.data(), lit.size());
            FUZZ_CHECK((x == l) == modelEqual(modelSub(model[t], i, j), lit.str()));
            break;
        }
        case 6: {  // trimming
            const TextView x = v.span(t);
            FUZZ_CHECK(str(x.trimmed()) == modelTrim(model[t]));
            FUZZ_CHECK(LEN_TRIM(x) == static_cast<int>(modelTrim(model[t]).size()));
            FUZZ_CHECK((x == "") == modelTrim(model[t]).empty());
            break;
        }
        default: {  // reading substrings, of a view and of a span
            const int32_t i = vt_fuzz::smallInt(in.next()), j = vt_fuzz::smallInt(in.next());
            const std::string expected = modelSub(model[t], i, j);
            FUZZ_CHECK(str(TextView(v.span(t)).sub(i, j)) == expected);
            FUZZ_CHECK(v.span(t).sub(i, j).size() == static_cast<int>(expected.size()));
            break;
        }
        }
        for (int k = 0; k < Vars::count; ++k)
            FUZZ_CHECK(str(v.span(k)) == model[k]);
    }
    return 0;
}
