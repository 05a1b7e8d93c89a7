#pragma once

#include <vector>

#include "vorn/base/vorn_string.h"

namespace vorn {

// The ';'-separated name patterns of a file filter: '?' is any one
// character, '*' any run; other characters compare with A-Z folded.
class WildcardList {
public:
    WildcardList() = default;
    // Empty parts are dropped; the others are kept exactly, blanks included.
    explicit WildcardList(const String& text);

    bool matches(const String& name) const;
    const std::vector<String>& patterns() const { return patterns_; }

    static bool matchesPattern(const String& name, const String& pattern);

private:
    std::vector<String> patterns_;
};

}  // namespace vorn
