#include "designer/setup/nofreealarmslotsexception.h"

#include "vorn/base/vorn_tr.h"

namespace kestal {

NoFreeAlarmSlotsException::NoFreeAlarmSlotsException(const vorn::String& itemName)
    : vorn::Exception(vorn::tr(vorn::String("No free alarm condition slots for %0")).arg(itemName)) {}

}  // namespace kestal
