#include "vorn/json/vorn_variantjsonreader.h"

#include "vorn/json/vorn_jsonvariantbuilder.h"

namespace vorn {

Variant fromJson(const String& text, bool* ok) {
    Variant result;
    const JsonParseResult parsed = parseJsonText(text.view(), result);
    if (ok != nullptr) {
        *ok = parsed.error == 0;
    }
    return result;
}

VariantMap fromJsonObject(const String& text, bool* ok) {
    Variant result = fromJson(text);
    VariantMap* map = result.mapValue();
    if (ok != nullptr) {
        *ok = map != nullptr;
    }
    return map != nullptr ? std::move(*map) : VariantMap{};
}

}  // namespace vorn
