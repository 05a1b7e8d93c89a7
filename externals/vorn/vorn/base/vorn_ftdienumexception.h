#pragma once

#include "vorn/base/vorn_exception.h"

namespace vorn {

// The FTDI port layer could not read the device list: "Failed to enumerate
// ftdi devices".
class FtdiEnumException : public Exception {
public:
    FtdiEnumException();
    FtdiEnumException(const FtdiEnumException&) = default;
    FtdiEnumException& operator=(const FtdiEnumException&) = default;
};

}  // namespace vorn
