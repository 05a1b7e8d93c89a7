#pragma once

#include "platform/tavolin5/tavolin5.h"
#include "storage/tavolin5_childiterator.h"
#include "vorn/base/vorn_exception.h"
#include "vorn/base/vorn_string.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace tavolin5 {

inline constexpr TV5_VID vidVersion = 1003;

// Read accessors over one store item; Derived supplies it as item().
template <class Derived>
class ReadWriteValueMixin {
public:
    TV5_TID getTid() const { return TV5_getTid(item(), nullptr); }
    TV5_ITEM getParent() const { return TV5_getParent(item()); }

    TV5_ITEM getItem(TV5_TID tid, uint32_t index) const {
        return index < TV5_getItemCount(item(), tid) ? TV5_getItem(item(), tid, index) : nullptr;
    }
    TV5_ITEM firstItem(TV5_TID tid) const { return getItem(tid, 0); }

    // The new last child of the TID, or null when it could not be appended.
    TV5_ITEM appendItem(TV5_TID tid) const {
        if (TV5_appendItems(item(), tid, 1) != 0) {
            return nullptr;
        }
        return TV5_getItem(item(), tid, TV5_getItemCount(item(), tid) - 1);
    }

    ChildIterator childIterator(TV5_TID tid) const { return ChildIterator(item(), tid); }

    // The TIDs of the item's child groups, in their order.
    void getTypeList(std::vector<uint16_t>& tids) const { fillList(tids, &TV5_getTypeList); }
    std::vector<uint16_t> getTypeList() const {
        std::vector<uint16_t> tids;
        getTypeList(tids);
        return tids;
    }
    // The VIDs of the item's values.
    void getValueList(std::vector<uint16_t>& vids) const { fillList(vids, &TV5_getValueList); }
    std::vector<uint16_t> getValueList() const {
        std::vector<uint16_t> vids;
        getValueList(vids);
        return vids;
    }

    std::vector<uint8_t> getValueBytes(TV5_VID vid) const {
        std::vector<uint8_t> bytes(static_cast<size_t>(TV5_getValueSize(item(), vid)));
        TV5_getValue(item(), vid, bytes.data(), static_cast<uint32_t>(bytes.size()));
        return bytes;
    }

    // The stored bytes up to the first NUL; false when the value is absent.
    bool getRawString(TV5_VID vid, std::string& text) const {
        const uint64_t size = TV5_getValueSize(item(), vid);
        if (size == 0) {
            text.clear();
            return hasValue(vid);
        }
        text.assign(static_cast<size_t>(size), '\0');
        TV5_getValue(item(), vid, text.data(), static_cast<uint32_t>(size));
        text.resize(text.find('\0') == std::string::npos ? text.size() : text.find('\0'));
        return true;
    }

    bool getUtf16(TV5_VID vid, std::u16string& text) const {
        if (vid == vidVersion) {
            throw std::domain_error("getUtf16(VID_VERSION) not allowed");
        }
        return readText(vid, text, [this, vid](std::u16string& buffer) {
            return TV5_getUtf16(item(), vid, reinterpret_cast<uint16_t*>(buffer.data()),
                                static_cast<uint32_t>(buffer.size()));
        });
    }

    bool getUtf8(TV5_VID vid, std::string& text) const {
        if (vid == vidVersion) {
            throw std::domain_error("getUtf8(VID_VERSION) not allowed");
        }
        return readText(vid, text, [this, vid](std::string& buffer) {
            return TV5_getUtf8(item(), vid, buffer.data(), static_cast<uint32_t>(buffer.size()));
        });
    }
    std::string getUtf8(TV5_VID vid) const {
        std::string text;
        getUtf8(vid, text);
        return text;
    }

    // Leaves text untouched when the value is absent.
    bool getString(TV5_VID vid, vorn::String& text) const {
        std::u16string read;
        if (!getUtf16(vid, read)) {
            return false;
        }
        text = vorn::String(std::move(read));
        return true;
    }
    vorn::String getString(TV5_VID vid) const {
        vorn::String text;
        getString(vid, text);
        return text;
    }

    // The stored value when it has exactly the size of T, else the fallback; ok tells which.
    template <class T>
    T getValueOr(TV5_VID vid, T fallback, bool* ok = nullptr) const {
        T value{};
        const bool read =
            TV5_getValueSize(item(), vid) == sizeof(T) && TV5_getValue(item(), vid, &value, sizeof(T)) == sizeof(T);
        if (ok) {
            *ok = read;
        }
        return read ? value : fallback;
    }

    // Writes the value only when it differs from the stored one (a NaN never
    // equals); true when it was written.
    template <class T>
    bool changeValueT(TV5_VID vid, T value) {
        if constexpr (sizeof(T) == 1) {
            if (TV5_vidSize(vid, item()) != 1) {
                throw vorn::InternalException(vorn::String("ValueInterface::getValueTP: incorrect sizeof"));
            }
        }
        bool stored = false;
        const T current = getValueOr<T>(vid, T{}, &stored);
        if (stored && current == value) {
            return false;
        }
        return TV5_setValue(item(), vid, &value, sizeof(T)) == 0;
    }

protected:
    ReadWriteValueMixin() = default;

private:
    TV5_ITEM item() const { return static_cast<const Derived&>(*this).item(); }
    bool hasValue(TV5_VID vid) const { return TV5_valueHandle(item(), vid) != nullptr; }

    void fillList(std::vector<uint16_t>& ids, uint32_t (*list)(TV5_ITEM, uint16_t*, uint32_t)) const {
        const uint32_t count = list(item(), nullptr, 0);
        ids.assign(count, 0);
        if (!ids.empty()) {
            list(item(), ids.data(), count);
        }
    }

    // Reads into the string's whole capacity, grows it when the library needs
    // more, then cuts the text at its first NUL.
    template <class Text, class Read>
    bool readText(TV5_VID vid, Text& text, Read read) const {
        text.resize(text.capacity());
        uint32_t needed = read(text);
        if (needed == 0) {
            text.clear();
            return hasValue(vid);
        }
        if (needed > text.size()) {
            text.resize(needed);
            needed = read(text);
        }
        const auto end = text.find(typename Text::value_type(0));
        if (end != Text::npos) {
            text.resize(end);
        }
        return true;
    }
};

}  // namespace tavolin5
