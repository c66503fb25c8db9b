// Two parts of the C++ runtime that a windowed program does not need, replaced by
// smaller ones of its own. Defining them here keeps the runtime's own definitions, and
// what those bring along, out of the link.
#include <cstdlib>
#include <exception>
#include <new>
#include <typeinfo>

// The default handler for an exception nobody catches writes the exception's demangled
// type to the console before it aborts. A windowed program has no console, and the
// demangler and formatted output it needs are a sixth of the executable.
void __gnu_cxx::__verbose_terminate_handler() { std::abort(); }

// The standard library's failed checks (a string longer than memory, a position out of
// range) throw through these. The runtime's own throw the logic_error family, whose
// messages bring a second, reference-counted string implementation along. The program
// catches none of them by type: one small exception type with the same text serves.
namespace {
class LibraryCheckFailed : public std::exception {
  public:
    explicit LibraryCheckFailed(const char* what) noexcept : what_(what) {}
    const char* what() const noexcept override { return what_; }

  private:
    const char* what_;
};
}  // namespace

// All of them are defined here, so that the runtime's file of them is never linked.
namespace std {
void __throw_bad_alloc() { throw bad_alloc(); }
void __throw_bad_array_new_length() { throw bad_array_new_length(); }
void __throw_bad_cast() { throw bad_cast(); }
void __throw_bad_typeid() { throw bad_typeid(); }
void __throw_bad_exception() { throw bad_exception(); }
void __throw_logic_error(const char* what) { throw LibraryCheckFailed(what); }
void __throw_domain_error(const char* what) { throw LibraryCheckFailed(what); }
void __throw_invalid_argument(const char* what) { throw LibraryCheckFailed(what); }
void __throw_length_error(const char* what) { throw LibraryCheckFailed(what); }
void __throw_out_of_range(const char* what) { throw LibraryCheckFailed(what); }
void __throw_out_of_range_fmt(const char* format, ...) { throw LibraryCheckFailed(format); }
void __throw_runtime_error(const char* what) { throw LibraryCheckFailed(what); }
void __throw_range_error(const char* what) { throw LibraryCheckFailed(what); }
void __throw_overflow_error(const char* what) { throw LibraryCheckFailed(what); }
void __throw_underflow_error(const char* what) { throw LibraryCheckFailed(what); }
}  // namespace std
