#pragma once

#include "platform/tavolin5/tavolin5.h"
#include "storage/tavolin5_readwritevaluemixin.h"
#include "vorn/base/vorn_exception.h"
#include "vorn/base/vorn_string.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tavolin5 {

class SetupItemAdaptor;

// The one interface through which the values of a store item are read and
// written; typed reads and writes are checked against the library's declared size.
class ValueInterface : public tavolin5::ReadWriteValueMixin<ValueInterface> {
public:
    virtual ~ValueInterface() = default;

    virtual bool getValue(TV5_VID vid, void* buffer, uint32_t size) const = 0;
    virtual bool setValue(TV5_VID vid, const void* data, uint32_t size) = 0;
    virtual bool hasValue(TV5_VID vid) const = 0;
    virtual bool valueList(std::vector<uint16_t>& vids) const = 0;
    virtual uint32_t declaredSize(TV5_VID vid) const = 0;
    virtual uint64_t valueSize(TV5_VID vid) const = 0;
    virtual bool isText(TV5_VID vid) const = 0;
    virtual bool isLongText(TV5_VID vid) const = 0;
    virtual bool deleteValue(TV5_VID vid) = 0;
    virtual bool setText(TV5_VID vid, const char* text) = 0;
    virtual bool setUtf8(TV5_VID vid, const char* text) = 0;
    virtual bool setUtf16(TV5_VID vid, const char16_t* text) = 0;
    virtual bool insertData(uint32_t count, const void* address) = 0;
    virtual bool insertDataFrom(const char16_t* path) = 0;
    virtual bool getRawString(TV5_VID vid, std::string& text) const = 0;
    virtual bool getUtf8String(TV5_VID vid, std::string& text) const = 0;
    virtual bool getUtf16String(TV5_VID vid, std::u16string& text) const = 0;
    virtual uint32_t getUtf8(TV5_VID vid, char* buffer, uint32_t length) const = 0;
    virtual uint32_t getUtf16(TV5_VID vid, char16_t* buffer, uint32_t length) const = 0;

    // The store item the values belong to.
    virtual TV5_ITEM item() const = 0;

    // The library's declared size of a value id, the same for every item.
    static uint32_t vidSize(TV5_VID vid) { return TV5_vidSize(vid, nullptr); }

    template <class T>
    bool getValueTP(TV5_VID vid, T& out) const {
        if (declaredSize(vid) != sizeof(T)) {
            throw vorn::InternalException(vorn::String("ValueInterface::getValueTP: incorrect sizeof"));
        }
        return getValue(vid, &out, sizeof(T));
    }

    template <class T>
    bool insertValueT(TV5_VID vid, T value) {
        if (declaredSize(vid) != sizeof(T)) {
            throw vorn::InternalException(vorn::String("ValueInterface::insertValueT: incorrect sizeof"));
        }
        return setValue(vid, &value, sizeof(T));
    }

    // Reads without the size check: the stored value, or the fallback when it
    // cannot be read; ok tells which.
    template <class T>
    T getValueT(TV5_VID vid, T fallback, bool* ok = nullptr) const {
        T value{};
        const bool read = getValue(vid, &value, sizeof(T));
        if (ok) {
            *ok = read;
        }
        return read ? value : fallback;
    }

    // The stored double, or the fallback when it cannot be read; ok tells which.
    double getDouble(TV5_VID vid, double fallback, bool* ok = nullptr) const;
    // The stored 32-bit value, or the fallback when it cannot be read; ok tells which.
    uint32_t getUInt32(TV5_VID vid, uint32_t fallback, bool* ok = nullptr) const;

    using ReadWriteValueMixin::getString;
    SetupItemAdaptor toAdaptor() const;
};

}  // namespace tavolin5
