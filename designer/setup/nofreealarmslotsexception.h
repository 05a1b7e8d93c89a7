#pragma once

#include "vorn/base/vorn_exception.h"
#include "vorn/base/vorn_string.h"

namespace kestal {

// A new alarm condition finds none of its item's condition slots free.
class NoFreeAlarmSlotsException : public vorn::Exception {
public:
    explicit NoFreeAlarmSlotsException(const vorn::String& itemName);
};

}  // namespace kestal
