#pragma once

#include <exception>
#include <limits>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "vorn/base/vorn_string.h"

namespace vorn {

// Base of the system's own failures: a message and a detail text. Making one
// writes the message to the process log, so catch sites need not log again.
class Exception : public std::runtime_error {
public:
    explicit Exception(const String& message);
    Exception(const Exception&) = default;
    Exception& operator=(const Exception&) = default;
    ~Exception() override = default;

    const char* what() const noexcept override;
    virtual const String& message() const { return message_; }
    virtual const String& detail() const { return detail_; }
    // Extends the message (what() keeps its text) and logs the extended one.
    void appendMessage(const String& text);

protected:
    enum class Logging { Log, Silent };
    Exception(const String& message, Logging logging);

private:
    String message_;
    String detail_;
};

// An internal consistency error; it is not written to the log.
class InternalException : public Exception {
public:
    explicit InternalException(const String& message) : Exception(message, Logging::Silent) {}
};

// A resource the program carries could not be found.
class ResourceNotFoundException : public Exception {
public:
    using Exception::Exception;
};

class narrow_cast_error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A guard word's count of watching pointers is full.
class EBadGuardedPtr : public std::exception {
public:
    const char* what() const noexcept override { return "EBadGuardedPtr"; }
};

// Converts value to T and throws narrow_cast_error unless converting the
// result back gives value again. Only the round trip is checked, so a sign
// change that survives it passes.
[[noreturn]] void throwNarrowCastError(const char* signature);

template <class T, class S>
T narrow_cast(S value) {
    if constexpr (std::is_floating_point_v<S> && std::is_integral_v<T> && !std::is_same_v<T, bool>) {
        // Out-of-range float to integer casts are undefined, so range-check first.
        constexpr auto low = static_cast<long double>(std::numeric_limits<T>::min()) - 1.0L;
        constexpr auto high = static_cast<long double>(std::numeric_limits<T>::max()) + 1.0L;
        if (!(static_cast<long double>(value) > low && static_cast<long double>(value) < high)) {
            throwNarrowCastError(__PRETTY_FUNCTION__);
        }
    }
    const T result = static_cast<T>(value);
    if (static_cast<S>(result) != value) {
        throwNarrowCastError(__PRETTY_FUNCTION__);
    }
    return result;
}

}  // namespace vorn
