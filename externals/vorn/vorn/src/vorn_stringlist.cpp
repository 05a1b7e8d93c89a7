#include "vorn_stringlist.h"

namespace vorn {

void StringList::split(const String& text, char16_t separator, bool keepEmpty) {
    clear();
    const std::size_t n = text.length();
    std::size_t partStart = 0;
    for (std::size_t p = 0; p < n; ++p) {
        if (text[p] != separator) {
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
