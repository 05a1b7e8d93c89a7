#pragma once

#include "storage/valueinterface.h"
#include "vorn/base/vorn_string.h"
#include "vorn/xml/vorn_archive.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <type_traits>
#include <utility>

namespace kestal {

// How a field type is stored in the item and written to the archive. A bool
// is stored as a byte (any non-zero byte is true) so a stray byte never
// becomes an invalid bool; int8 and int32 keep their bit pattern in an
// unsigned element.
template <class T>
struct SetupValueTraits {
    using Stored = T;
    using Element = T;
};
template <>
struct SetupValueTraits<bool> {
    using Stored = uint8_t;
    using Element = bool;
};
template <>
struct SetupValueTraits<int8_t> {
    using Stored = int8_t;
    using Element = uint8_t;
};
template <>
struct SetupValueTraits<int32_t> {
    using Stored = int32_t;
    using Element = uint32_t;
};

// One setting of a store item kept under one value id: caches the last value
// read or written, and writes only a value that differs from the stored one,
// so an unchanged setting makes no store change (and no undo step). The field
// does not hold the item; each operation is given it.
template <class T>
class SetupValueField {
public:
    using Stored = typename SetupValueTraits<T>::Stored;
    using Element = typename SetupValueTraits<T>::Element;
    // Applied to a value before it is stored (a clamp, say); empty for none.
    using Filter = std::function<T(T)>;

    explicit SetupValueField(TV5_VID vid, T defaultValue = T{}, Filter filter = {})
        : vid_(vid), default_(defaultValue), value_(defaultValue), filter_(std::move(filter)) {}

    TV5_VID vid() const { return vid_; }
    T value() const { return value_; }
    T defaultValue() const { return default_; }

    // Reads the stored value into the cache (the default when it cannot be
    // read); false, cache untouched, when the item lacks the value. Throws
    // vorn::InternalException when the id is declared with another size.
    bool refresh(const tavolin5::ValueInterface& item) {
        if (!item.hasValue(vid_)) {
            return false;
        }
        Stored stored{};
        value_ = item.getValueTP(vid_, stored) ? fromStored(stored) : default_;
        return true;
    }

    // Stores value (filtered) unless the item already holds it. True when the
    // item holds the value afterwards; false when the store refused the
    // write, which leaves the cache as it was. Throws vorn::InternalException,
    // nothing written, when the id is declared with another size.
    bool set(tavolin5::ValueInterface& item, T value) {
        if (refresh(item) && value_ == value) {  // a NaN never equals, so it is always written
            return true;
        }
        if (filter_) {
            value = filter_(value);
        }
        if (!item.insertValueT<Stored>(vid_, toStored(value))) {
            return false;
        }
        value_ = value;
        return true;
    }

private:
    friend class SetupValueTransfer;

    static T fromElement(Element element) { return static_cast<T>(element); }
    static Element toElement(T value) { return static_cast<Element>(value); }
    static T fromStored(Stored stored) {
        if constexpr (std::is_same_v<T, bool>) {
            return stored != 0;
        } else {
            return stored;
        }
    }
    static Stored toStored(T value) { return static_cast<Stored>(value); }

    TV5_VID vid_;
    T default_;
    T value_;
    Filter filter_;
};

extern template class SetupValueField<bool>;
extern template class SetupValueField<int8_t>;
extern template class SetupValueField<uint16_t>;
extern template class SetupValueField<int32_t>;
extern template class SetupValueField<double>;

// The item's setup name (its text under VID 1007), empty when absent; false
// when the item lacks it.
bool readSetupName(const tavolin5::ValueInterface& item, vorn::String& text);

// Moves the fields of one property record between its store item and the
// setup's XML export, each field as a named child element. Loading sets the
// fields (an element that is missing changes nothing); saving writes only the
// values the item holds.
class SetupValueTransfer {
public:
    SetupValueTransfer(vorn::Archive& archive, tavolin5::ValueInterface& item) : archive_(archive), item_(item) {}

    template <class T>
    void transfer(const vorn::String& name, SetupValueField<T>& field);
    // The setup name (VID 1007) kept as plain text.
    void transfer(const vorn::String& name, vorn::String& text);

private:
    vorn::Archive& archive_;
    tavolin5::ValueInterface& item_;
};

template <class T>
void SetupValueTransfer::transfer(const vorn::String& name, SetupValueField<T>& field) {
    using Element = typename SetupValueField<T>::Element;
    if (archive_.isLoading()) {
        Element element{};
        if (archive_.element(name, element)) {
            field.set(item_, SetupValueField<T>::fromElement(element));
        }
    } else if (field.refresh(item_)) {
        Element element = SetupValueField<T>::toElement(field.value());
        archive_.element(name, element);
    }
}

extern template void SetupValueTransfer::transfer(const vorn::String&, SetupValueField<bool>&);
extern template void SetupValueTransfer::transfer(const vorn::String&, SetupValueField<int8_t>&);
extern template void SetupValueTransfer::transfer(const vorn::String&, SetupValueField<uint16_t>&);
extern template void SetupValueTransfer::transfer(const vorn::String&, SetupValueField<int32_t>&);
extern template void SetupValueTransfer::transfer(const vorn::String&, SetupValueField<double>&);

// The identifier word of a "can_id" element's text: "#" and hexadecimal
// digits, blanks around it ignored; more than three characters after the "#"
// make an extended identifier. None without the "#" or without digits.
std::optional<uint32_t> parseCanIdText(const vorn::String& text);

}  // namespace kestal
