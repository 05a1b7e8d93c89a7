#pragma once

#include "platform/tavolin5/tavolin5.h"
#include "vorn/base/vorn_exception.h"

#include <cstdint>

namespace tavolin5 {

// A failure of the storage library, with the session's error code and text.
class TavolinError : public vorn::Exception {
public:
    // "Tavolin Error: " and the session's last error text.
    explicit TavolinError(TV5_SESSION session);
    // The prefix (untranslated), ": " and the session's last error text.
    TavolinError(TV5_SESSION session, const char* prefix);
    // A failure found by the client itself, not by the library.
    TavolinError(const vorn::String& message, int32_t code);

    int32_t code() const { return code_; }

private:
    int32_t code_;
};

}  // namespace tavolin5
