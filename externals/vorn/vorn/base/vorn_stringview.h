#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "vorn/base/vorn_string.h"

namespace vorn {

// A checked range of characters {begin, end}: both null, or both set with
// end not before begin.
template <class Char>
class TStringView {
public:
    TStringView() = default;
    // Throws InternalException for an invalid range.
    TStringView(const Char* begin, const Char* end);

    const Char* begin() const { return begin_; }
    const Char* end() const { return end_; }
    std::size_t size() const { return static_cast<std::size_t>(end_ - begin_); }
    bool isEmpty() const { return begin_ == end_; }

    // The part before the first ch; the view moves past that ch. Without ch,
    // the whole rest is returned and the view is left empty.
    TStringView takeUntil(Char ch);
    // The first character, or 0 for an empty view.
    Char front() const { return isEmpty() ? Char(0) : *begin_; }
    // Without leading white space, cut at the first NUL, then without
    // trailing white space.
    TStringView trimmed() const;
    void advance(std::size_t count) { begin_ += count; }

    // The integer at the start of a narrow view, after white space and an
    // optional sign; base 0 reads hexadecimal after "0x", else decimal.
    // ok tells whether any digit was read; out of range gives the limit.
    std::int64_t toInt64(int base, bool* ok = nullptr) const requires std::is_same_v<Char, char>;
    // A narrow view's text with every unprintable byte (outside ' '..'~') as '?'.
    String toString() const requires std::is_same_v<Char, char>;

private:
    const Char* begin_ = nullptr;
    const Char* end_ = nullptr;
};

using StringView = TStringView<char16_t>;
using NarrowStringView = TStringView<char>;

extern template class TStringView<char16_t>;
extern template class TStringView<char>;

}  // namespace vorn
