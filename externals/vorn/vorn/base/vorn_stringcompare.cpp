#include "vorn/base/vorn_stringcompare.h"

#include <algorithm>

namespace vorn {

char16_t foldCase(char16_t unit) {
    struct Range {
        char16_t first;
        char16_t last;
        char16_t offset;
    };
    static constexpr Range ranges[] = {
        {u'A', u'Z', 0x20},     {0x00C0, 0x00D6, 0x20}, {0x00D8, 0x00DE, 0x20}, {0x0391, 0x03A1, 0x20},
        {0x03A3, 0x03AB, 0x20}, {0x0400, 0x040F, 0x50}, {0x0410, 0x042F, 0x20},
    };
    for (const Range& r : ranges) {
        if (unit >= r.first && unit <= r.last) {
            return static_cast<char16_t>(unit + r.offset);
        }
    }
    return unit;
}

int compareNoCase(std::u16string_view a, std::u16string_view b) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const char16_t x = foldCase(a[i]);
        const char16_t y = foldCase(b[i]);
        if (x != y) {
            return x < y ? -1 : 1;
        }
    }
    return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

namespace {
char lowerAscii(char byte) {
    return byte >= 'A' && byte <= 'Z' ? static_cast<char>(byte - 'A' + 'a') : byte;
}
}  // namespace

std::string toLowerAscii(std::string_view text) {
    std::string out(text);
    for (char& byte : out) {
        byte = lowerAscii(byte);
    }
    return out;
}

bool iequalsAscii(std::string_view text, const char* other) {
    const std::string_view b = other != nullptr ? std::string_view(other) : std::string_view();
    return text.size() == b.size() && std::equal(text.begin(), text.end(), b.begin(),
                                                 [](char x, char y) { return lowerAscii(x) == lowerAscii(y); });
}

}  // namespace vorn
