#pragma once

#include <cstddef>
#include <list>
#include <vector>

#include "vorn/base/vorn_string.h"

namespace vorn {

// An ordered list of Strings.
class StringList {
public:
    using const_iterator = std::list<String>::const_iterator;

    void clear() { items_.clear(); }
    void append(String text) { items_.push_back(std::move(text)); }
    std::size_t size() const { return items_.size(); }
    bool isEmpty() const { return items_.empty(); }
    const_iterator begin() const { return items_.begin(); }
    const_iterator end() const { return items_.end(); }

    // Clears the list, then appends the parts of text between separators.
    // Empty parts are kept only with keepEmpty; a trailing separator then
    // also gives a final empty part.
    void split(const String& text, char16_t separator, bool keepEmpty);
    // Clears the list, then appends the non-empty parts of text between any
    // of the separator characters.
    void splitAny(const String& text, const String& separators);
    // The texts in order with separator between them.
    String join(const String& separator) const;

private:
    template <class IsSeparator>
    void splitWhere(const String& text, IsSeparator isSeparator, bool keepEmpty);

    std::list<String> items_;
};

// Appends the comma-separated parts of [first, last) to out: every comma
// ends a part, which may be empty, so a trailing comma adds an empty part;
// an empty range adds nothing.
void splitCommaList(const char16_t* first, const char16_t* last, std::vector<String>& out);

}  // namespace vorn
