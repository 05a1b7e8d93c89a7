#pragma once

#include <cstdint>

#include "vorn/base/vorn_exception.h"

namespace vorn {

// A failed system call: the message is the context text, a blank line and
// the system's text for the error. Errors carry the Windows error numbers the
// rest of the system prints and compares, translated from errno in one table.
class WinApiException : public Exception {
public:
    WinApiException(const String& context, std::int32_t code);

    std::int32_t code() const { return code_; }

    // The system's text for a Windows error number; "WinApi Error: %0" when
    // there is none ("WinHTTP Error: %0" for 12000 to 12500).
    static String formatSystemError(std::uint32_t code);

    // The message of a system failure: context, a blank line and the
    // system's text for code.
    static String describe(const String& context, std::int32_t code);

    // The Windows error number for an errno value (ERROR_GEN_FAILURE, 31,
    // for one the table lacks).
    static std::int32_t fromErrno(int error);

    // fromErrno(errno) of the calling thread.
    static std::int32_t lastError();

private:
    std::int32_t code_;
};

// Windows error numbers used by name in the code.
namespace winerror {
inline constexpr std::int32_t AccessDenied = 5;
inline constexpr std::int32_t WriteProtect = 19;
inline constexpr std::int32_t WriteFault = 29;
inline constexpr std::int32_t ReadFault = 30;
inline constexpr std::int32_t GenFailure = 31;
inline constexpr std::int32_t HandleEof = 38;
}  // namespace winerror

}  // namespace vorn
