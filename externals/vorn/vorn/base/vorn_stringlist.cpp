#include "vorn/base/vorn_stringlist.h"

namespace vorn {

template <class IsSeparator>
void StringList::splitWhere(const String& text, IsSeparator isSeparator, bool keepEmpty) {
    clear();
    const std::size_t n = text.length();
    std::size_t partStart = 0;
    for (std::size_t p = 0; p < n; ++p) {
        if (!isSeparator(text[p])) {
            continue;
        }
        if (keepEmpty || p > partStart) {
            append(text.mid(partStart, static_cast<std::ptrdiff_t>(p - partStart)));
        }
        if (keepEmpty && p + 1 == n) {
            append(String());
            return;
        }
        partStart = p + 1;
    }
    if (partStart < n) {
        append(text.mid(partStart));
    }
}

void StringList::split(const String& text, char16_t separator, bool keepEmpty) {
    splitWhere(
        text, [separator](char16_t unit) { return unit == separator; }, keepEmpty);
}

void StringList::splitAny(const String& text, const String& separators) {
    splitWhere(
        text, [&separators](char16_t unit) { return separators.view().find(unit) != std::u16string_view::npos; },
        false);
}

String StringList::join(const String& separator) const {
    String result;
    bool first = true;
    for (const String& item : items_) {
        if (!first) {
            result += separator;
        }
        result += item;
        first = false;
    }
    return result;
}

}  // namespace vorn
