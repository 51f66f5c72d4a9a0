// Timing for the benchmarks that run under Wine: the performance counter,
// and the median of a run's figures.
#ifndef VANTOREL_BENCHCLOCK_H
#define VANTOREL_BENCHCLOCK_H

#include <windows.h>

#include <algorithm>
#include <vector>

inline LONGLONG ticks()
{
    LARGE_INTEGER t;
    QueryPerformanceCounter(&t);
    return t.QuadPart;
}

inline double secondsPerTick()
{
    LARGE_INTEGER freq;
    QueryPerformanceFrequency(&freq);
    return 1.0 / static_cast<double>(freq.QuadPart);
}

inline double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

#endif
