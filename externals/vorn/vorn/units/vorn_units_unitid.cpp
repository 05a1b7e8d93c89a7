#include "vorn/units/vorn_units_unitid.h"

namespace vorn::units {

UnitID::UnitID(const String& text) {
    *this = text;
}

UnitID& UnitID::operator=(const String& text) {
    unit_.clear();
    quantity_.clear();
    extra_.clear();
    const std::u16string& units = text.str();
    const auto first = units.find(u':');
    if (first == std::u16string::npos) {
        unit_ = text;
        return *this;
    }
    quantity_ = text.mid(0, static_cast<std::ptrdiff_t>(first));
    const auto second = units.find(u':', first + 1);
    if (second == std::u16string::npos) {
        unit_ = text.mid(first + 1);
    } else {
        unit_ = text.mid(first + 1, static_cast<std::ptrdiff_t>(second - first - 1));
        extra_ = text.mid(second + 1);
    }
    return *this;
}

String UnitID::toString() const {
    if (quantity_.isEmpty() && extra_.isEmpty()) {
        return unit_;
    }
    String text = quantity_ + ":" + unit_;
    if (!extra_.isEmpty()) {
        text += ":";
        text += extra_;
    }
    return text;
}

}  // namespace vorn::units
