// GoogleTest's customization point (gtest-port.h includes this file first),
// put ahead of GoogleTest's own empty one only in the MinGW build.
//
// GoogleTest 1.12 implements its internal Notification class with std::mutex
// and std::condition_variable, which MinGW's win32 thread model (GCC 12)
// does not have (googletest issue 4031): gtest-all.cc does not compile. The
// documented knob GTEST_HAS_NOTIFICATION_ says that this header provides the
// class instead. Only GoogleTest's own thread tests use it, never ours.
#ifndef VANTOREL_GTEST_CUSTOM_PORT_H
#define VANTOREL_GTEST_CUSTOM_PORT_H

#include <atomic>

#if defined(__MINGW32__) && !defined(_GLIBCXX_HAS_GTHREADS)
#define GTEST_HAS_NOTIFICATION_ 1

namespace testing {
namespace internal {

class Notification {
public:
    Notification() : notified_(false) {}
    Notification(const Notification&) = delete;
    Notification& operator=(const Notification&) = delete;

    void Notify() { notified_.store(true, std::memory_order_release); }
    void WaitForNotification()
    {
        while (!notified_.load(std::memory_order_acquire)) {
        }
    }

private:
    std::atomic<bool> notified_;
};

}  // namespace internal
}  // namespace testing
#endif

#endif
