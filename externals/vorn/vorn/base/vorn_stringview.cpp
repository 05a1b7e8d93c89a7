#include "vorn/base/vorn_stringview.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "vorn/base/vorn_exception.h"
#include "vorn/base/vorn_tr.h"

namespace vorn {
namespace {

template <class Char>
bool isSpace(Char c) {
    const auto code = static_cast<std::make_unsigned_t<Char>>(c);
    return code == ' ' || (code >= '\t' && code <= '\r');
}

}  // namespace

template <class Char>
TStringView<Char>::TStringView(const Char* begin, const Char* end) : begin_(begin), end_(end) {
    const bool bothNull = !begin && !end;
    const bool bothSet = begin && end && end >= begin;
    if (!bothNull && !bothSet) {
        throw InternalException(tr("StringView: invalid range: 0x%0...0x%1")
                                    .arg(static_cast<const void*>(begin))
                                    .arg(static_cast<const void*>(end)));
    }
}

template <class Char>
TStringView<Char> TStringView<Char>::takeUntil(Char ch) {
    const Char* found = std::find(begin_, end_, ch);
    TStringView head;
    head.begin_ = begin_;
    head.end_ = found;
    begin_ = found == end_ ? end_ : found + 1;
    return head;
}

template <class Char>
TStringView<Char> TStringView<Char>::trimmed() const {
    const Char* first = begin_;
    while (first != end_ && isSpace(*first)) {
        ++first;
    }
    const Char* last = std::find(first, end_, Char(0));
    while (last != first && isSpace(*(last - 1))) {
        --last;
    }
    TStringView result;
    result.begin_ = first;
    result.end_ = last;
    return result;
}

template <class Char>
std::int64_t TStringView<Char>::toInt64(int base, bool* ok) const requires std::is_same_v<Char, char> {
    const std::string text(begin_, end_);
    if (base == 0) {
        base = text.starts_with("0x") ? 16 : 10;
    }
    char* stop = nullptr;
    const long long value = std::strtoll(text.c_str(), &stop, base);
    if (ok != nullptr) {
        *ok = stop != text.c_str();
    }
    return value;
}

template <class Char>
String TStringView<Char>::toString() const requires std::is_same_v<Char, char> {
    String out;
    out.reserve(size());
    for (const Char* p = begin_; p != end_; ++p) {
        const auto code = static_cast<unsigned char>(*p);
        out += static_cast<char16_t>(code >= 0x20 && code < 0x7F ? code : '?');
    }
    return out;
}

template class TStringView<char16_t>;
template class TStringView<char>;

}  // namespace vorn
