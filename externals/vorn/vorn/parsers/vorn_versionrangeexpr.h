#pragma once

#include <memory>
#include <string_view>

#include "vorn/base/vorn_string.h"

namespace vorn {

namespace parsers {
class Reporter;
}

class VersionRangeExprPrivate;

// Decides whether a version text lies in a range, for example ">=2.1 <3",
// "1.2.*", "1.?.3", "!1.0" or "(1.2 | 1.4) & !1.4.1". Numbers compare as
// numbers, other text as bytes; "?" skips a run of digits or of other
// characters, "*" ends a pattern and takes any rest. Copies share the parsed
// expression.
class VersionRangeExpr {
public:
    // No expression: matches nothing.
    VersionRangeExpr() = default;
    // Parses text (UTF-8); errors go to reporter. Without a reporter they are
    // thrown (parsers::SyntaxError and its kinds).
    VersionRangeExpr(std::string_view text, parsers::Reporter* reporter);

    static VersionRangeExpr fromText(const String& text, parsers::Reporter* reporter);

    // Whether the text held an expression that parsed.
    bool isValid() const;

    // The version text is trimmed of white space at both ends (and cut at a
    // NUL character) first.
    bool matches(std::string_view version) const;
    bool matches(const char* version) const { return matches(std::string_view(version)); }
    bool matches(const String& version) const;

private:
    std::shared_ptr<const VersionRangeExprPrivate> d_;
};

}  // namespace vorn
