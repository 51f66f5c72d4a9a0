// Two hooks of the static C++ runtime, replaced so that the linker leaves out
// what the library's own versions would bring into the program file.
//
// Nothing in the program catches an exception, so a throw from the library
// (out of memory, a string beyond its largest size) ends in std::terminate
// and abort. These throw functions abort at once; the exception classes, their
// message strings and the string code behind them stay out (about 57 KB).
// They are every throw function of the library object that defines them: if
// the program came to need one more, the link would fail on a duplicate
// definition instead of taking that object in beside these.
//
// The verbose terminate handler writes the exception's demangled name to the
// standard error, which a GUI program has not got, and then aborts; it brings
// the demangler and a printf with it (about 75 KB).
#include <cstdlib>

namespace __gnu_cxx {
void __verbose_terminate_handler() { std::abort(); }
}  // namespace __gnu_cxx

namespace std {
void __throw_bad_exception() { std::abort(); }
void __throw_bad_alloc() { std::abort(); }
void __throw_bad_array_new_length() { std::abort(); }
void __throw_bad_cast() { std::abort(); }
void __throw_bad_typeid() { std::abort(); }
void __throw_logic_error(const char*) { std::abort(); }
void __throw_domain_error(const char*) { std::abort(); }
void __throw_invalid_argument(const char*) { std::abort(); }
void __throw_length_error(const char*) { std::abort(); }
void __throw_out_of_range(const char*) { std::abort(); }
void __throw_out_of_range_fmt(const char*, ...) { std::abort(); }
void __throw_runtime_error(const char*) { std::abort(); }
void __throw_range_error(const char*) { std::abort(); }
void __throw_overflow_error(const char*) { std::abort(); }
void __throw_underflow_error(const char*) { std::abort(); }
}  // namespace std
