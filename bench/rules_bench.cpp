// Throughput of the decimal and binary text rules, next to yardsticks that do
// the same work on the same inputs: the standard library's conversions with
// the same checks and padding, and plain loops over the characters.
#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "BitString.h"
#include "DecimalText.h"
#include "FixedText.h"

namespace {

// The generator has a fixed seed, so each run of the benchmark works on the same 4096 values and
// the figures of two runs can be compared.
std::vector<int64_t> sampleValues()
{
    std::mt19937_64 rng(20261221);
    std::vector<int64_t> values(4096);
    // A plain 64-bit draw has nearly always 18 or 19 digits. The right shift by 0 to 63 keeps the
    // sign and spreads the lengths: a shift of 56 leaves -128 to 127, a shift of 63 leaves 0 or
    // -1.
    for (auto& v : values)
        v = static_cast<int64_t>(rng()) >> (rng() % 64);  // every magnitude
    return values;
}

const std::vector<int64_t>& values()
{
    // Built on the first call and kept, so the text lists and the write benchmarks work from one
    // list, and text i belongs to value i.
    static const std::vector<int64_t> v = sampleValues();
    return v;
}

// The value texts as the value box holds them: 25 characters, blank-padded.
const std::vector<FixedText<25>>& decimalTexts()
{
    static const std::vector<FixedText<25>> texts = [] {
        std::vector<FixedText<25>> t(values().size());
        // The longest value, -9223372036854775808, takes 20 characters, so each one fits in the
        // 25.
        for (size_t i = 0; i < t.size(); ++i)
            t[i] = std::to_string(values()[i]);
        return t;
    }();
    return texts;
}

const std::vector<FixedText<64>>& bitTexts()
{
    // The texts come from WRITE_BITS itself, so both bit readers are timed on the layout that the
    // rule writes.
    static const std::vector<FixedText<64>> texts = [] {
        std::vector<FixedText<64>> t(values().size());
        for (size_t i = 0; i < t.size(); ++i)
            WRITE_BITS(values()[i], t[i]);
        return t;
    }();
    return texts;
}

void ReadDecimal(benchmark::State& state)
{
    // Fetched before the timed loop, so that building the texts on first use is not timed.
    const auto& texts = decimalTexts();
    for (auto _ : state)
        for (const auto& t : texts) {
            int64_t v = 0;
            // The result and the value both go to DoNotOptimize; otherwise the compiler could drop
            // work whose outcome nothing reads.
            benchmark::DoNotOptimize(READ_DECIMAL(t, v));
            benchmark::DoNotOptimize(v);
        }
    // One iteration is a pass over all the texts, so the count is scaled up: 1000 iterations
    // report 4,096,000 items, and the rate is per text, not per pass.
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(texts.size()));
}

void ReadDecimalFromChars(benchmark::State& state)
{
    const auto& texts = decimalTexts();
    for (auto _ : state)
        for (const auto& t : texts) {
            // The trailing blanks checked, and every other character taken.
            TextView s = t.trimmed();
            int64_t v = 0;
            const std::from_chars_result r = std::from_chars(s.data(), s.data() + s.size(), v);
            // from_chars stops at the first character it cannot use and still reports success:
            // "12x" gives 12 with ptr at the x. Hence the second test, that ptr has reached the
            // end. A number too large for int64_t shows in ec.
            benchmark::DoNotOptimize(r.ec == std::errc() && r.ptr == s.data() + s.size());
            benchmark::DoNotOptimize(v);
        }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(texts.size()));
}

// Right-justified in a field of 20 characters of a 26-character target.
constexpr int kField = 20;

void WriteDecimal(benchmark::State& state)
{
    FixedText<26> out;
    for (auto _ : state)
        for (int64_t v : values()) {
            WRITE_DECIMAL(v, kField, out);
            benchmark::DoNotOptimize(out);
        }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(values().size()));
}

void WriteDecimalToChars(benchmark::State& state)
{
    char out[26];
    for (auto _ : state)
        for (int64_t v : values()) {
            // Room for the longest int64_t with its sign, so to_chars cannot run out of space and
            // len never exceeds kField in the offset below.
            char text[20];
            const char* end = std::to_chars(text, text + sizeof text, v).ptr;
            const auto len = static_cast<size_t>(end - text);
            std::memset(out, ' ', sizeof out);
            // The last digit lands in column 20: for -42, len is 3 and the text fills out[17] to
            // out[19], while out[20] to out[25] stay blank.
            std::memcpy(out + kField - len, text, len);
            benchmark::DoNotOptimize(out);
            benchmark::ClobberMemory();
        }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(values().size()));
}

void ReadBits(benchmark::State& state)
{
    const auto& texts = bitTexts();
    for (auto _ : state)
        for (const auto& t : texts) {
            int64_t v = 0;
            benchmark::DoNotOptimize(READ_BITS(t, v));
            benchmark::DoNotOptimize(v);
        }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(texts.size()));
}

// A loop that checks what the rule checks: digits, blanks skipped, the field
// ended by a comma, any other character refused.
void ReadBitsPlainLoop(benchmark::State& state)
{
    const auto& texts = bitTexts();
    for (auto _ : state)
        for (const auto& t : texts) {
            uint64_t v = 0;
            bool ok = true;
            for (int i = 1; i <= 64; ++i) {
                const char c = t.at(i);
                // A digit moves the earlier ones up one place, a blank moves nothing: "101" and "1
                // 01" both give 5.
                if (c == '0' || c == '1')
                    v = v << 1 | static_cast<uint64_t>(c - '0');
                else if (c == ',')
                    break;
                else if (c != ' ') {
                    ok = false;
                    break;
                }
            }
            benchmark::DoNotOptimize(ok);
            benchmark::DoNotOptimize(v);
        }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(texts.size()));
}

void WriteBits(benchmark::State& state)
{
    FixedText<64> out;
    for (auto _ : state)
        for (int64_t v : values()) {
            WRITE_BITS(v, out);
            benchmark::DoNotOptimize(out);
        }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(values().size()));
}

void WriteBitsPlainLoop(benchmark::State& state)
{
    char out[64];
    for (auto _ : state)
        for (int64_t v : values()) {
            // Bit 63 goes to out[0] and bit 0 to out[63]: 5 gives 61 zeros, then 101. A negative
            // value gives its two's complement pattern.
            const auto u = static_cast<uint64_t>(v);
            for (int i = 0; i < 64; ++i)
                out[i] = static_cast<char>('0' + ((u >> (63 - i)) & 1));
            benchmark::DoNotOptimize(out);
            benchmark::ClobberMemory();
        }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(values().size()));
}

}  // namespace

// Each rule is registered just before its yardstick and the library runs them in this order, so
// the two figures to compare stand next to each other.
BENCHMARK(ReadDecimal);
BENCHMARK(ReadDecimalFromChars);
BENCHMARK(WriteDecimal);
BENCHMARK(WriteDecimalToChars);
BENCHMARK(ReadBits);
BENCHMARK(ReadBitsPlainLoop);
BENCHMARK(WriteBits);
BENCHMARK(WriteBitsPlainLoop);

BENCHMARK_MAIN();
