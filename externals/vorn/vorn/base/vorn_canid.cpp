#include "vorn/base/vorn_canid.h"

#include "vorn/base/vorn_stringconv.h"

namespace vorn {

bool canIdFromText(NarrowStringView& text, std::uint32_t& id) {
    text = text.trimmed();
    if (text.front() != '#') {
        return false;
    }
    text.advance(1);
    bool read = false;
    const std::uint64_t value = stringToUInt64Base(text.begin(), text.end(), 16, &read);
    if (!read) {
        return false;
    }
    if (text.size() > 3) {
        id = (static_cast<std::uint32_t>(value) & canIdExtendedMask) | canIdExtendedFlag;
    } else {
        id = static_cast<std::uint32_t>(value) & canIdStandardMask;
    }
    return true;
}

String canIdToText(std::uint32_t id) {
    const bool extended = (id & canIdExtendedFlag) != 0;
    const String digits = String::numberHex(id & canIdExtendedMask);
    const int width = extended ? 8 : 3;
    // Fill only: a value wider than its field keeps all its digits.
    const String padded = digits.length() < static_cast<std::size_t>(width) ? digits.padded(width, u'0') : digits;
    return String("#") + padded;
}

}  // namespace vorn
