#include "vorn/system/vorn_winapiexception.h"

#include <cerrno>

namespace vorn {

namespace {

struct SystemError {
    int errnoValue;  // 0: no errno maps here
    std::int32_t code;
    const char* text;
};

// errno values on the left map to the Windows number beside them; the first
// row of a number gives its text.
constexpr SystemError systemErrors[] = {
    {ENOENT, 2, "The system cannot find the file specified."},
    {ENOTDIR, 3, "The system cannot find the path specified."},
    {ELOOP, 3, nullptr},
    {EMFILE, 4, "The system cannot open the file."},
    {ENFILE, 4, nullptr},
    {EACCES, 5, "Access is denied."},
    {EPERM, 5, nullptr},
    {EISDIR, 5, nullptr},
    {EBADF, 6, "The handle is invalid."},
    {ENOMEM, 8, "Not enough memory resources are available to process this command."},
    {EROFS, 19, "The media is write protected."},
    {0, 29, "The system cannot write to the specified device."},
    {EIO, 30, "The system cannot read from the specified device."},
    {0, 31, "A device attached to the system is not functioning."},
    {EWOULDBLOCK, 32, "The process cannot access the file because it is being used by another process."},
    {ETXTBSY, 32, nullptr},
    {EBUSY, 32, nullptr},
    {0, 13, "The data is invalid."},
    {0, 38, "Reached the end of the file."},
    {0, 53, "The network path was not found."},
    {EEXIST, 80, "The file exists."},
    {EINVAL, 87, "The parameter is incorrect."},
    {ESPIPE, 87, nullptr},
    {EPIPE, 109, "The pipe has been ended."},
    {ENOSPC, 112, "There is not enough space on the disk."},
    {EDQUOT, 112, nullptr},
    {EFBIG, 112, nullptr},
    {ENOTEMPTY, 145, "The directory is not empty."},
    {ENAMETOOLONG, 206, "The filename or extension is too long."},
    {0, 231, "All pipe instances are busy."},
    {EXDEV, 17, "The system cannot move the file to a different disk drive."},
    {ECHILD, 128, "There are no child processes to wait for."},
    {ENOEXEC, 193, "%1 is not a valid Win32 application."},
    {EINTR, 995, "The I/O operation has been aborted because of either a thread exit or an application request."},
    {0, 1012, "The configuration registry key could not be read."},
    {0, 1013, "The configuration registry key could not be written."},
    {ETIMEDOUT, 1460, "This operation returned because the timeout period expired."},
};

}  // namespace

WinApiException::WinApiException(const String& context, std::int32_t code)
    : Exception(describe(context, code)), code_(code) {}

String WinApiException::describe(const String& context, std::int32_t code) {
    return context + "\n\n" + formatSystemError(static_cast<std::uint32_t>(code));
}

String WinApiException::formatSystemError(std::uint32_t code) {
    for (const SystemError& error : systemErrors) {
        if (static_cast<std::uint32_t>(error.code) == code && error.text) {
            return String(error.text);
        }
    }
    if (code >= 12000 && code <= 12500) {
        return String("WinHTTP Error: %0").arg(code);
    }
    return String("WinApi Error: %0").arg(code);
}

std::int32_t WinApiException::fromErrno(int error) {
    if (error != 0) {
        for (const SystemError& row : systemErrors) {
            if (row.errnoValue == error) {
                return row.code;
            }
        }
    }
    return winerror::GenFailure;
}

std::int32_t WinApiException::lastError() {
    return fromErrno(errno);
}

}  // namespace vorn
