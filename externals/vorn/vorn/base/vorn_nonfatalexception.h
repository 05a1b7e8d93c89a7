#pragma once

#include "vorn/base/vorn_exception.h"

namespace vorn {

// A failure the program reports and carries on from.
class NonFatalException : public Exception {
public:
    using Exception::Exception;
};

}  // namespace vorn
