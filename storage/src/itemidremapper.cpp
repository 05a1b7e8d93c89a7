#include "itemidremapper.h"

#include "tavolin5_ids.h"
#include "vorn_hex.h"

#include <random>
#include <vector>

namespace {

bool readUtf8(TV5_ITEM item, std::string& text) {
    if (!TV5_valueHandle(item, Tavolin5::VID_UUID_STR)) {
        return false;
    }
    text.assign(TV5_getUtf8(item, Tavolin5::VID_UUID_STR, nullptr, 0), '\0');
    TV5_getUtf8(item, Tavolin5::VID_UUID_STR, text.data(), static_cast<uint32_t>(text.size()));
    if (!text.empty()) {
        text.pop_back();
    }
    return true;
}

// Two hexadecimal digits a byte, the first digit high.
bool packHexDigits(const char* digits, size_t count, uint8_t* out) {
    for (size_t i = 0; i < count; ++i) {
        unsigned char byte = 0;
        if (!vorn::hexPairToByteChecked(static_cast<unsigned char>(digits[2 * i]),
                                        static_cast<unsigned char>(digits[2 * i + 1]), byte)) {
            return false;
        }
        out[i] = byte;
    }
    return true;
}

// The standard text form: 8-4-4-4-12 digits; the first three fields are
// numbers stored little-endian, as the platform's GUIDs are.
bool parseUuidText(const std::string& text, std::array<uint8_t, 16>& guid) {
    if (text.size() != 36 || text[8] != '-' || text[13] != '-' || text[18] != '-' || text[23] != '-') {
        return false;
    }
    std::string digits;
    for (char ch : text) {
        if (ch != '-') {
            digits += ch;
        }
    }
    std::array<uint8_t, 16> bytes{};
    if (digits.size() != 32 || !packHexDigits(digits.c_str(), 16, bytes.data())) {
        return false;
    }
    guid = bytes;
    std::swap(guid[0], guid[3]);
    std::swap(guid[1], guid[2]);
    std::swap(guid[4], guid[5]);
    std::swap(guid[6], guid[7]);
    return true;
}

}  // namespace

std::string newItemId() {
    std::random_device source;
    std::array<unsigned char, 16> bytes{};
    for (size_t i = 0; i < bytes.size(); i += 4) {
        const uint32_t word = source();
        for (size_t j = 0; j < 4; ++j) {
            bytes[i + j] = static_cast<unsigned char>(word >> (8 * j));
        }
    }
    bytes[7] = static_cast<unsigned char>((bytes[7] & 0x0F) | 0x40);  // version 4, in the GUID's memory order
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80);
    std::string text(32, '\0');
    vorn::toHexUpper(bytes.data(), bytes.size(), text.data());
    return text;
}

template <class Visit>
void ItemIdRemapper::walk(TV5_ITEM top, Visit visit) {
    std::vector<TV5_ITEM> pending{top};
    std::vector<uint16_t> tids;
    while (!pending.empty()) {
        TV5_ITEM item = pending.back();
        pending.pop_back();
        visit(item);
        tids.assign(TV5_getTypeList(item, nullptr, 0), 0);
        TV5_getTypeList(item, tids.data(), static_cast<uint32_t>(tids.size()));
        // Pushed in reverse so the children are visited in store order.
        for (auto tid = tids.rbegin(); tid != tids.rend(); ++tid) {
            for (uint32_t i = TV5_getItemCount(item, *tid); i-- > 0;) {
                pending.push_back(TV5_getItem(item, *tid, i));
            }
        }
    }
}

void ItemIdRemapper::renew(TV5_ITEM item) {
    if (!readUtf8(item, scratch_)) {
        return;
    }
    std::string& renewed = newIds_[scratch_];
    if (renewed.empty()) {
        renewed = newItemId();
    }
    TV5_setUtf8(item, Tavolin5::VID_UUID_STR, renewed.c_str());
}

void ItemIdRemapper::renewIds(TV5_ITEM item) {
    walk(item, [this](TV5_ITEM at) {
        if (TV5_getTid(at, nullptr) != Tavolin5::TID_REFERENCE && TV5_valueHandle(at, Tavolin5::VID_UUID_STR)) {
            renew(at);
        }
    });
}

void ItemIdRemapper::renewReferences(TV5_ITEM item) {
    walk(item, [this](TV5_ITEM at) {
        if (TV5_getTid(at, nullptr) == Tavolin5::TID_REFERENCE && readUtf8(at, scratch_) && newIds_.count(scratch_)) {
            renew(at);
        }
    });
}

// Decided on the text's length: stored texts carry a UTF-8 mark after their NUL.
bool readItemGuid(TV5_ITEM item, std::array<uint8_t, 16>& guid) {
    std::string text;
    if (!readUtf8(item, text)) {
        return false;
    }
    if (text.size() > 32) {
        return parseUuidText(text, guid);
    }
    std::array<uint8_t, 16> bytes{};
    if (text.size() != 32 || !packHexDigits(text.c_str(), 16, bytes.data())) {
        return false;
    }
    guid = bytes;
    return true;
}
