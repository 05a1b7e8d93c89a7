#include "vorn/system/vorn_wildcardlist.h"

namespace vorn {

namespace {

char16_t upper(char16_t c) {
    return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - 32) : c;
}

}  // namespace

WildcardList::WildcardList(const String& text) {
    std::size_t start = 0;
    const std::u16string& source = text.str();
    while (start <= source.size()) {
        std::size_t end = source.find(u';', start);
        if (end == std::u16string::npos) {
            end = source.size();
        }
        if (end > start) {
            patterns_.emplace_back(source.substr(start, end - start));
        }
        start = end + 1;
    }
}

bool WildcardList::matches(const String& name) const {
    for (const String& pattern : patterns_) {
        if (matchesPattern(name, pattern)) {
            return true;
        }
    }
    return false;
}

// Same answers as trying every split of each '*', but backtracking only to
// the last '*', so no pattern takes more than length products of steps.
bool WildcardList::matchesPattern(const String& name, const String& pattern) {
    const std::u16string_view n = name.view();
    const std::u16string_view p = pattern.view();
    std::size_t ni = 0, pi = 0;
    std::size_t starAt = std::u16string_view::npos, resumeAt = 0;
    while (ni < n.size()) {
        if (pi < p.size() && (p[pi] == u'?' || (p[pi] != u'*' && upper(p[pi]) == upper(n[ni])))) {
            ++ni;
            ++pi;
        } else if (pi < p.size() && p[pi] == u'*') {
            starAt = pi++;
            resumeAt = ni;
        } else if (starAt != std::u16string_view::npos) {
            pi = starAt + 1;
            ni = ++resumeAt;
        } else {
            return false;
        }
    }
    while (pi < p.size() && p[pi] == u'*') {
        ++pi;
    }
    return pi == p.size();
}

}  // namespace vorn
