#include "vorn/base/vorn_codepage.h"

#include <array>
#include <cstdint>

namespace vorn {
namespace {

using HighHalf = std::array<char16_t, 128>;

// Bytes 0x80-0xFF of Windows-1252; the five unassigned bytes map to the C1
// controls of the same value, as the platform's converter does.
constexpr HighHalf windows1252 = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152,
    0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122,
    0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, 0x00A0, 0x00A1, 0x00A2, 0x00A3, 0x00A4, 0x00A5, 0x00A6,
    0x00A7, 0x00A8, 0x00A9, 0x00AA, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x00AF, 0x00B0, 0x00B1, 0x00B2, 0x00B3,
    0x00B4, 0x00B5, 0x00B6, 0x00B7, 0x00B8, 0x00B9, 0x00BA, 0x00BB, 0x00BC, 0x00BD, 0x00BE, 0x00BF, 0x00C0,
    0x00C1, 0x00C2, 0x00C3, 0x00C4, 0x00C5, 0x00C6, 0x00C7, 0x00C8, 0x00C9, 0x00CA, 0x00CB, 0x00CC, 0x00CD,
    0x00CE, 0x00CF, 0x00D0, 0x00D1, 0x00D2, 0x00D3, 0x00D4, 0x00D5, 0x00D6, 0x00D7, 0x00D8, 0x00D9, 0x00DA,
    0x00DB, 0x00DC, 0x00DD, 0x00DE, 0x00DF, 0x00E0, 0x00E1, 0x00E2, 0x00E3, 0x00E4, 0x00E5, 0x00E6, 0x00E7,
    0x00E8, 0x00E9, 0x00EA, 0x00EB, 0x00EC, 0x00ED, 0x00EE, 0x00EF, 0x00F0, 0x00F1, 0x00F2, 0x00F3, 0x00F4,
    0x00F5, 0x00F6, 0x00F7, 0x00F8, 0x00F9, 0x00FA, 0x00FB, 0x00FC, 0x00FD, 0x00FE, 0x00FF,
};

// Bytes 0x80-0xFF of code page 437. Bytes below 0x80 are ASCII: the
// converter does not substitute the glyphs of the control characters.
constexpr HighHalf oem437 = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE,
    0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, 0x00FF, 0x00D6,
    0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA,
    0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502,
    0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510, 0x2514,
    0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550,
    0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C,
    0x2588, 0x2584, 0x258C, 0x2590, 0x2580, 0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320,
    0x2321, 0x00F7, 0x2248, 0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};

constexpr HighHalf latin1 = [] {
    HighHalf table{};
    for (unsigned i = 0; i < table.size(); ++i) {
        table[i] = static_cast<char16_t>(0x80 + i);
    }
    return table;
}();

const HighHalf* singleByteTable(int codePage) {
    switch (codePage) {
        case CodePageAnsi:
        case CodePage1252:
            return &windows1252;
        case CodePageOem:
        case CodePage437:
            return &oem437;
        case CodePageLatin1:
            return &latin1;
        default:
            return nullptr;
    }
}

bool isAscii(std::string_view bytes) {
    unsigned char allBits = 0;
    for (const char byte : bytes) {
        allBits |= static_cast<unsigned char>(byte);
    }
    return allBits < 0x80;
}

std::u16string singleByteToWide(const HighHalf& table, std::string_view bytes) {
    if (isAscii(bytes)) {
        // The common case, and one the compiler converts in vector steps.
        return std::u16string(bytes.begin(), bytes.end());
    }
    std::u16string out;
    out.resize(bytes.size());
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        out[i] = byte < 0x80 ? char16_t(byte) : table[byte - 0x80];
    }
    return out;
}

char wideToSingleByte(const HighHalf& table, char16_t unit) {
    if (unit < 0x80) {
        return static_cast<char>(unit);
    }
    for (unsigned i = 0; i < table.size(); ++i) {
        if (table[i] == unit) {
            return static_cast<char>(0x80 + i);
        }
    }
    return codePageDefaultChar;
}

bool isHighSurrogate(char16_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool isLowSurrogate(char16_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

bool startsSurrogatePair(std::u16string_view text, std::size_t i) {
    return isHighSurrogate(text[i]) && i + 1 < text.size() && isLowSurrogate(text[i + 1]);
}

// One byte per character: a surrogate pair is one character the page lacks.
std::string wideToSingleByte(const HighHalf& table, std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (startsSurrogatePair(text, i)) {
            out.push_back(codePageDefaultChar);
            ++i;
        } else {
            out.push_back(wideToSingleByte(table, text[i]));
        }
    }
    return out;
}

constexpr char32_t replacementChar = 0xFFFD;

bool isContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

void appendUtf16(std::u16string& out, char32_t cp) {
    if (cp >= 0x10000) {
        cp -= 0x10000;
        out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
        out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
        out.push_back(static_cast<char16_t>(cp));
    }
}

// Decodes one UTF-8 sequence at bytes[i], advancing i past it. An invalid
// sequence yields U+FFFD and consumes its longest valid prefix (at least one byte).
char32_t decodeUtf8(std::string_view bytes, std::size_t& i) {
    const auto lead = static_cast<unsigned char>(bytes[i++]);
    if (lead < 0x80) {
        return lead;
    }
    int length = 0;
    char32_t cp = 0;
    unsigned char low = 0x80, high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 1;
        cp = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 2;
        cp = lead & 0x0F;
        if (lead == 0xE0)
            low = 0xA0;
        if (lead == 0xED)
            high = 0x9F;  // no encoded surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 3;
        cp = lead & 0x07;
        if (lead == 0xF0)
            low = 0x90;
        if (lead == 0xF4)
            high = 0x8F;
    } else {
        return replacementChar;
    }
    for (int k = 0; k < length; ++k) {
        if (i >= bytes.size()) {
            return replacementChar;
        }
        const auto byte = static_cast<unsigned char>(bytes[i]);
        const bool inRange = k == 0 ? (byte >= low && byte <= high) : isContinuation(byte);
        if (!inRange) {
            return replacementChar;
        }
        cp = (cp << 6) | (byte & 0x3F);
        ++i;
    }
    return cp;
}

std::u16string utf8ToWide(std::string_view bytes) {
    std::u16string out;
    out.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size();) {
        appendUtf16(out, decodeUtf8(bytes, i));
    }
    return out;
}

void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

std::string wideToUtf8(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        if (startsSurrogatePair(text, i)) {
            const char32_t cp = 0x10000 + ((char32_t(unit) - 0xD800) << 10) + (char32_t(text[i + 1]) - 0xDC00);
            appendUtf8(out, cp);
            ++i;
        } else if (isHighSurrogate(unit) || isLowSurrogate(unit)) {
            appendUtf8(out, replacementChar);
        } else {
            appendUtf8(out, unit);
        }
    }
    return out;
}

}  // namespace

std::u16string multiByteToWide(int codePage, std::string_view bytes) {
    if (codePage == CodePageUtf8) {
        return utf8ToWide(bytes);
    }
    if (const HighHalf* table = singleByteTable(codePage)) {
        return singleByteToWide(*table, bytes);
    }
    return {};
}

std::string wideToMultiByte(int codePage, std::u16string_view text) {
    if (codePage == CodePageUtf8) {
        return wideToUtf8(text);
    }
    if (const HighHalf* table = singleByteTable(codePage)) {
        return wideToSingleByte(*table, text);
    }
    return {};
}

}  // namespace vorn
