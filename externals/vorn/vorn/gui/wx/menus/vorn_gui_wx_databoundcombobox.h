#pragma once

#include <cstdint>
#include <optional>
#include <type_traits>

#include "vorn/base/vorn_string.h"
#include "vorn/gui/wx/core/vorn_gui_wx_string.h"
#include "vorn/gui/wx/menus/vorn_gui_wx_combobox.h"
#include "vorn/gui/wx/menus/vorn_gui_wx_comboboxnative.h"
#include "vorn/signal/vorn_guardedptr.h"

namespace vorn::gui::wx {

namespace detail {

// An entry's value lives in its untyped client-data word: integers and
// enumerations in its low bytes, pointers as the word itself.
template <class T>
requires(std::is_integral_v<T> || std::is_enum_v<T> || std::is_pointer_v<T>) struct ClientWord {
    static_assert(sizeof(T) <= sizeof(void*), "the value must fit the client-data word");

    using UnsignedOfWidth =
        std::conditional_t<sizeof(T) == 1, std::uint8_t,
                           std::conditional_t<sizeof(T) == 2, std::uint16_t,
                                              std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint64_t>>>;

    static void* wrap(T value) {
        if constexpr (std::is_pointer_v<T>) {
            return const_cast<void*>(static_cast<const void*>(value));
        } else {
            return reinterpret_cast<void*>(static_cast<std::uintptr_t>(value));
        }
    }

    // Only the low bytes of T's width count.
    static T narrow(const void* word) {
        if constexpr (std::is_pointer_v<T>) {
            return static_cast<T>(const_cast<void*>(word));
        } else {
            const auto bits = reinterpret_cast<std::uintptr_t>(word);
            if constexpr (std::is_same_v<T, bool>) {
                return static_cast<std::uint8_t>(bits) != 0;
            } else {
                return static_cast<T>(static_cast<UnsignedOfWidth>(bits));
            }
        }
    }
};

}  // namespace detail

// A combo box whose entries each carry a value of T; every change of the
// current entry to a real entry is announced as valueChanged, after the
// combo box's own signals.
template <class T, class Combo>
class DataBoundComboBoxBase : public Combo {
public:
    // Read-only: the user picks an entry, never types one.
    explicit DataBoundComboBoxBase(wxWindow* parent, long style = wxCB_READONLY) : Combo(parent, style) {}

    void append(const String& text, T value) {
        this->itemContainer().Append(toWxString(text), detail::ClientWord<T>::wrap(value));
    }

    // The value of entry n; 0 out of range or without untyped client data.
    T valueAt(int n) {
        wxItemContainer& items = this->itemContainer();
        if (n < 0 || n >= static_cast<int>(items.GetCount()) || !items.HasClientUntypedData()) {
            return detail::ClientWord<T>::narrow(nullptr);
        }
        return detail::ClientWord<T>::narrow(items.GetClientData(static_cast<unsigned>(n)));
    }

    // None while no entry is current.
    std::optional<T> currentValue() {
        const int current = this->getSelection();
        return current >= 0 ? std::optional<T>(valueAt(current)) : std::nullopt;
    }

    // Makes the entry holding value current (the current one when it holds
    // it, else the first); false, with nothing changed, when none does.
    bool setValue(const T& value) {
        const int current = this->getSelection();
        if (current >= 0 && valueAt(current) == value) {
            return true;
        }
        for (int i = 0; i < static_cast<int>(this->itemContainer().GetCount()); ++i) {
            if (valueAt(i) == value) {
                this->setSelection(i);
                return true;
            }
        }
        return false;
    }

    Signal<const T&> valueChanged;

protected:
    void onSelectionChanged(int index) override {
        // A slot of the combo box's own signals may destroy it.
        const GuardedPtr<DataBoundComboBoxBase> self(this);
        Combo::onSelectionChanged(index);
        if (index < 0 || !self) {
            return;
        }
        valueChanged.emit(valueAt(this->getSelection()));
    }
};

template <class T>
class DataBoundComboBox : public DataBoundComboBoxBase<T, ComboBox> {
public:
    using DataBoundComboBoxBase<T, ComboBox>::DataBoundComboBoxBase;
};

template <class T>
class DataBoundComboBoxNative : public DataBoundComboBoxBase<T, ComboBoxNative> {
public:
    using DataBoundComboBoxBase<T, ComboBoxNative>::DataBoundComboBoxBase;
};

}  // namespace vorn::gui::wx
