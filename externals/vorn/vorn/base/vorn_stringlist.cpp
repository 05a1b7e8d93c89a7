#include "vorn/base/vorn_stringlist.h"

#include <string_view>

namespace vorn {

namespace {

// Hands each part of text between separators to emit; empty parts only with
// keepEmpty, which also makes a trailing separator give a final empty part.
template <class IsSeparator, class Emit>
void splitParts(std::u16string_view text, IsSeparator isSeparator, bool keepEmpty, Emit emit) {
    const std::size_t n = text.size();
    std::size_t partStart = 0;
    for (std::size_t p = 0; p < n; ++p) {
        if (!isSeparator(text[p])) {
            continue;
        }
        if (keepEmpty || p > partStart) {
            emit(text.substr(partStart, p - partStart));
        }
        if (keepEmpty && p + 1 == n) {
            emit(std::u16string_view());
            return;
        }
        partStart = p + 1;
    }
    if (partStart < n) {
        emit(text.substr(partStart));
    }
}

}  // namespace

template <class IsSeparator>
void StringList::splitWhere(const String& text, IsSeparator isSeparator, bool keepEmpty) {
    clear();
    splitParts(text.view(), isSeparator, keepEmpty, [this](std::u16string_view part) { append(String(part)); });
}

void StringList::split(const String& text, char16_t separator, bool keepEmpty) {
    splitWhere(
        text, [separator](char16_t unit) { return unit == separator; }, keepEmpty);
}

void StringList::splitAny(const String& text, const String& separators) {
    splitWhere(
        text, [&separators](char16_t unit) { return separators.view().find(unit) != std::u16string_view::npos; },
        false);
}

String StringList::join(const String& separator) const {
    String result;
    bool first = true;
    for (const String& item : items_) {
        if (!first) {
            result += separator;
        }
        result += item;
        first = false;
    }
    return result;
}

void splitCommaList(const char16_t* first, const char16_t* last, std::vector<String>& out) {
    splitParts(
        std::u16string_view(first, static_cast<std::size_t>(last - first)), [](char16_t unit) { return unit == u','; },
        true, [&out](std::u16string_view part) { out.emplace_back(part); });
}

}  // namespace vorn
