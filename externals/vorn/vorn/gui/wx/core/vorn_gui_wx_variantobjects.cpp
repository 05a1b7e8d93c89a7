#include "vorn/gui/wx/core/vorn_gui_wx_variantobjects.h"

#include <memory>

namespace vorn::gui::wx {

namespace {

// Copies share the toolkit's reference-counted data, as the toolkit's own
// copies do.
template <class T>
class ToolkitObject : public VariantObject {
public:
    explicit ToolkitObject(const T& value) : value_(value) {}

    std::unique_ptr<VariantObject> clone() const override { return std::make_unique<ToolkitObject>(value_); }
    bool equals(const VariantObject& other) const override {
        if constexpr (std::is_same_v<T, wxFont>) {
            const auto* font = dynamic_cast<const ToolkitObject*>(&other);
            return font != nullptr && font->value_ == value_;
        } else {
            return false;
        }
    }

    const T& value() const { return value_; }

private:
    T value_;
};

template <class T>
Variant makeVariant(VariantType kind, const T& value) {
    return Variant(kind, std::make_unique<ToolkitObject<T>>(value));
}

// The payload when value is of kind, else null.
template <class T>
const T* payload(const Variant& value, VariantType kind) {
    if (value.type() != kind) {
        return nullptr;
    }
    const auto* object = dynamic_cast<const ToolkitObject<T>*>(value.object());
    return object != nullptr ? &object->value() : nullptr;
}

template <class T>
T valueOr(const Variant& value, VariantType kind) {
    const T* found = payload<T>(value, kind);
    return found != nullptr ? *found : T();
}

template <class T>
bool assignTo(const Variant& value, VariantType kind, T& out) {
    const T* found = payload<T>(value, kind);
    if (found == nullptr) {
        return false;
    }
    if (found != &out) {
        out = *found;
    }
    return true;
}

}  // namespace

Variant variantFromBitmap(const wxBitmap& bitmap) {
    return makeVariant(VariantType::Bitmap, bitmap);
}

Variant variantFromFont(const wxFont& font) {
    return makeVariant(VariantType::Font, font);
}

Variant variantFromIcon(const Icon& icon) {
    return makeVariant(VariantType::Icon, icon);
}

wxFont toFont(const Variant& value) {
    return valueOr<wxFont>(value, VariantType::Font);
}

wxBitmap toBitmap(const Variant& value) {
    return valueOr<wxBitmap>(value, VariantType::Bitmap);
}

Icon toIcon(const Variant& value) {
    return valueOr<Icon>(value, VariantType::Icon);
}

bool toBitmap(const Variant& value, wxBitmap& out) {
    return assignTo(value, VariantType::Bitmap, out);
}

bool toIcon(const Variant& value, Icon& out) {
    return assignTo(value, VariantType::Icon, out);
}

}  // namespace vorn::gui::wx
