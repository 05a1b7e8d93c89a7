#include "designer/setup/channelfilterchoices.h"

#include "vorn/base/vorn_tr.h"

namespace vorn {

using kestal::EID_cid_enum;
using kestal::FilterResetTrigger;

template <>
void EnumNameTable<EID_cid_enum>::fill() {
    setDefaultValue(EID_cid_enum::Less);
    add(EID_cid_enum::Less, "<");
    add(EID_cid_enum::Greater, ">");
    add(EID_cid_enum::Equal, "=");
    add(EID_cid_enum::NotEqual, "<>");
    add(EID_cid_enum::LessOrEqual, "<=");
    add(EID_cid_enum::GreaterOrEqual, ">=");
}

template <>
void EnumNameTable<FilterResetTrigger>::fill() {
    setDefaultValue(FilterResetTrigger::RisingEdge);
    add(FilterResetTrigger::RisingEdge, tr("Rising Edge"));
    add(FilterResetTrigger::FallingEdge, tr("Falling Edge"));
    add(FilterResetTrigger::LevelOn, tr("Level: ON"));
    add(FilterResetTrigger::LevelOff, tr("Level: OFF"));
    add(FilterResetTrigger::AnyEdge, tr("Any Edge"));
}

}  // namespace vorn
