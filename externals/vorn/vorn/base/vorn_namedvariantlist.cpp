#include "vorn/base/vorn_namedvariantlist.h"

#include <algorithm>
#include <string_view>

#include "vorn/base/vorn_exception.h"

namespace vorn {

namespace {

std::u16string_view nameOf(const BstrVariantPair* entry) {
    return entry->name ? entry->name->view() : std::u16string_view();
}

std::u16string_view textOf(const char16_t* name) {
    return name != nullptr ? std::u16string_view(name) : std::u16string_view();
}

}  // namespace

BstrVariantPair& NamedVariantList::add(const char16_t* name, const Variant& value) {
    const std::size_t count = entries_.size();
    if (count > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
        throwNarrowCastError("long __cdecl vorn::narrow_cast<long,unsigned __int64>(unsigned __int64)");
    }
    auto entry = std::make_unique<BstrVariantPair>(
        BstrVariantPair{static_cast<std::int32_t>(baseId + static_cast<std::int64_t>(count)),
                        name != nullptr ? std::optional<String>(String(std::u16string(name))) : std::nullopt, value});
    // Both places are reserved first, so nothing below can fail half-way.
    entries_.reserve(count + 1);
    byName_.reserve(count + 1);
    const auto place =
        std::upper_bound(byName_.begin(), byName_.end(), nameOf(entry.get()),
                         [](std::u16string_view text, const BstrVariantPair* other) { return text < nameOf(other); });
    byName_.insert(place, entry.get());
    entries_.push_back(std::move(entry));
    return *entries_.back();
}

BstrVariantPair* NamedVariantList::find(const char16_t* name) const {
    const std::u16string_view text = textOf(name);
    const auto found = std::lower_bound(
        byName_.begin(), byName_.end(), text,
        [](const BstrVariantPair* entry, std::u16string_view wanted) { return nameOf(entry) < wanted; });
    return found != byName_.end() && nameOf(*found) == text ? *found : nullptr;
}

BstrVariantPair* NamedVariantList::byId(std::int32_t id) const {
    const std::int64_t index = static_cast<std::int64_t>(id) - baseId;
    if (index < 0 || static_cast<std::uint64_t>(index) >= entries_.size()) {
        return nullptr;
    }
    return entries_[static_cast<std::size_t>(index)].get();
}

}  // namespace vorn
