#include "storage/itemidremapper.h"

#include "storage/tavolin5_ids.h"
#include "vorn/base/vorn_hex.h"

#include <algorithm>
#include <vector>

namespace tavolin5 {

namespace {

bool readUtf8(TV5_ITEM item, std::string& text) {
    if (!TV5_valueHandle(item, tavolin5::VID_UUID_STR)) {
        return false;
    }
    text.assign(TV5_getUtf8(item, tavolin5::VID_UUID_STR, nullptr, 0), '\0');
    TV5_getUtf8(item, tavolin5::VID_UUID_STR, text.data(), static_cast<uint32_t>(text.size()));
    if (!text.empty()) {
        text.pop_back();
    }
    return true;
}

}  // namespace

std::string newItemId() {
    std::string text;
    vorn::Uuid::newPackedString(text);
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
    TV5_setUtf8(item, tavolin5::VID_UUID_STR, renewed.c_str());
}

void ItemIdRemapper::renewIds(TV5_ITEM item) {
    walk(item, [this](TV5_ITEM at) {
        if (TV5_getTid(at, nullptr) != tavolin5::TID_REFERENCE && TV5_valueHandle(at, tavolin5::VID_UUID_STR)) {
            renew(at);
        }
    });
}

void ItemIdRemapper::renewReferences(TV5_ITEM item) {
    walk(item, [this](TV5_ITEM at) {
        if (TV5_getTid(at, nullptr) == tavolin5::TID_REFERENCE && readUtf8(at, scratch_) && newIds_.count(scratch_)) {
            renew(at);
        }
    });
}

// Decided on the text's length: stored texts carry a UTF-8 mark after their NUL.
bool readItemGuid(TV5_ITEM item, vorn::Uuid& guid) {
    std::string text;
    if (!readUtf8(item, text)) {
        return false;
    }
    if (text.size() > 32) {
        return vorn::Uuid::tryParse(text, guid);
    }
    // A damaged identity is no GUID, rather than one with zeros in its place.
    const auto isDigit = [](char ch) { return vorn::isHexDigit(static_cast<unsigned char>(ch)); };
    if (text.size() != 32 || !std::all_of(text.begin(), text.end(), isDigit)) {
        return false;
    }
    guid = vorn::Uuid::fromHexDigits(text.c_str());
    return true;
}

}  // namespace tavolin5
