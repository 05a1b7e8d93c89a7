#pragma once

#include <map>
#include <type_traits>
#include <utility>
#include <vector>

#include "vorn/base/vorn_string.h"
#include "vorn/base/vorn_stringcompare.h"

namespace vorn {

// The process-wide table of names of one enumeration, through which its values
// are stored and shown by name. Each enumeration supplies its names by
// specialising fill().
template <class E>
class EnumNameTable {
public:
    using Value = std::underlying_type_t<E>;

    // The table of E, filled once on first use; threads that meet it first
    // together wait for the one that fills it.
    static EnumNameTable& instance() {
        static EnumNameTable table = filled();
        return table;
    }

    void add(E value, const String& name) {
        byName_.try_emplace(name, static_cast<Value>(value));
        byValue_[static_cast<Value>(value)] = name;
        entries_.emplace_back(name, static_cast<Value>(value));
    }

    // The name of value, or an empty text when it has none.
    String nameOf(E value) const {
        const auto it = byValue_.find(static_cast<Value>(value));
        return it == byValue_.end() ? String() : it->second;
    }

    // Looks name up without regard to case; an unknown name yields the default.
    bool valueOf(const String& name, E& value) const {
        const auto it = byName_.find(name);
        if (it == byName_.end()) {
            value = defaultValue_;
            return false;
        }
        value = static_cast<E>(it->second);
        return true;
    }

    E defaultValue() const { return defaultValue_; }
    void setDefaultValue(E value) { defaultValue_ = value; }
    // Names with their values, sorted without regard to case (choice lists).
    const std::map<String, Value, LessNoCase>& byName() const { return byName_; }
    // Names with their values in the order they were added.
    const std::vector<std::pair<String, Value>>& entries() const { return entries_; }

private:
    EnumNameTable() = default;
    static EnumNameTable filled() {
        EnumNameTable table;
        table.fill();
        return table;
    }
    void fill();

    E defaultValue_{};
    std::map<String, Value, LessNoCase> byName_;
    std::map<Value, String> byValue_;
    std::vector<std::pair<String, Value>> entries_;
};

}  // namespace vorn
