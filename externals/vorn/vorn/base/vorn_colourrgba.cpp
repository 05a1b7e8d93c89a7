#include "vorn/base/vorn_colourrgba.h"

#include <array>

#include "vorn/base/vorn_hex.h"
#include "vorn/base/vorn_stringconv.h"

namespace vorn {
namespace {

String hexByte(unsigned char value) {
    return String(byteToHexUpper(value).c_str());
}

bool isTrimSpace(char16_t c) {
    return c == u' ' || (c >= u'\t' && c <= u'\r');
}

String trimmed(const String& text) {
    std::size_t first = 0;
    std::size_t last = text.length();
    while (first < last && isTrimSpace(text[first])) {
        ++first;
    }
    while (last > first && isTrimSpace(text[last - 1])) {
        --last;
    }
    return text.mid(first, static_cast<std::ptrdiff_t>(last - first));
}

}  // namespace

String colourToHtml(const Colour& c) {
    String text("#");
    if (c.alpha != 255) {
        text += hexByte(c.alpha);
    }
    return text + hexByte(c.red) + hexByte(c.green) + hexByte(c.blue);
}

void colourToText(const Colour& c, String& out) {
    if (c.alpha == 255) {
        out = String("%1, %2, %3").arg(c.red).arg(c.green).arg(c.blue);
    } else {
        out = String("%1, %2, %3, %4").arg(c.red).arg(c.green).arg(c.blue).arg(c.alpha);
    }
}

bool parseHexColour(const String& text, Colour& colour) {
    if (text.isEmpty() || text[0] != u'#') {
        return false;
    }
    const std::string narrow = toAnsi(text);
    std::array<unsigned char, 4> bytes{};
    std::size_t pairs = 0;
    for (std::size_t at = 1; pairs < bytes.size() && at + 1 < narrow.size(); at += 2) {
        if (!hexPairToByteChecked(static_cast<unsigned char>(narrow[at]), static_cast<unsigned char>(narrow[at + 1]),
                                  bytes[pairs])) {
            break;
        }
        ++pairs;
    }
    if (pairs == 3) {
        colour = {bytes[0], bytes[1], bytes[2], 255};
    } else if (pairs == 4) {
        colour = {bytes[1], bytes[2], bytes[3], bytes[0]};
    } else {
        return false;
    }
    return true;
}

bool parseColour(const String& text, Colour& colour) {
    if (text.startsWith(String("#"))) {
        return parseHexColour(text, colour);
    }
    std::vector<String> parts;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.length(); ++i) {
        if (i == text.length() || text[i] == u',') {
            parts.push_back(text.mid(start, static_cast<std::ptrdiff_t>(i - start)));
            start = i + 1;
        }
    }
    if (parts.size() < 3) {
        return false;
    }
    unsigned char* channels[] = {&colour.red, &colour.green, &colour.blue, &colour.alpha};
    bool ok = false;
    for (std::size_t i = 0; i < parts.size() && i < 4; ++i) {
        ok = false;  // an empty part leaves the flag alone: it counts as a failure
        const std::int32_t value = stringToInt32(trimmed(parts[i]), &ok, 10);
        if (!ok) {
            break;
        }
        *channels[i] = static_cast<unsigned char>(value & 0xFF);
    }
    return ok;
}

}  // namespace vorn
