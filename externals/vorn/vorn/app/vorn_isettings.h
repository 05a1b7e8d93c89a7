#pragma once

#include "vorn/base/vorn_string.h"
#include "vorn/base/vorn_variant.h"

namespace vorn {

// What everything reads and writes settings through: a flat map from
// slash-grouped keys ("geometry/main", "folders/setups") to values.
class ISettings {
public:
    virtual ~ISettings() = default;

    // Stores value under key; an invalid value removes the key. Answers
    // whether anything changed.
    virtual bool setValue(const String& key, const Variant& value) = 0;
    // A copy of the stored value, or of defaultValue when the key is absent.
    virtual Variant getValue(const String& key, const Variant& defaultValue) const = 0;
    virtual void removeValue(const String& key) = 0;

protected:
    ISettings() = default;
    ISettings(const ISettings&) = default;
    ISettings& operator=(const ISettings&) = default;
};

}  // namespace vorn
