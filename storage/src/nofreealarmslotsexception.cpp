#include "nofreealarmslotsexception.h"

#include "vorn_tr.h"

NoFreeAlarmSlotsException::NoFreeAlarmSlotsException(const vorn::String& itemName)
    : vorn::Exception(vorn::tr(vorn::String("No free alarm condition slots for %0")).arg(itemName)) {}
