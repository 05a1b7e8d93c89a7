#include "vorn/parsers/vorn_versionrangeexpr.h"

#include <cstdlib>
#include <string>

#include "vorn/parsers/vorn_parsers_langversionrange_parser.h"

namespace vorn {

using parsers::lang_version_range::Node;
using parsers::lang_version_range::NodePool;
using parsers::lang_version_range::Symbol;

class VersionRangeExprPrivate {
public:
    VersionRangeExprPrivate(std::string_view text, parsers::Reporter* reporter) : scanner_(text) {
        parsers::lang_version_range::Parser parser(scanner_, reporter, pool_);
        root_ = parser.parse();
    }

    const Node* root() const { return root_; }

private:
    parsers::Scanner scanner_;  // holds the text the nodes point into
    NodePool pool_;
    Node* root_ = nullptr;
};

namespace {

using Range = std::string_view;

// What one element of a matcher chain decides: the whole answer, or to go
// on with the rest of the version.
enum class Step { False, True, Next };

Step fromBool(bool value) {
    return value ? Step::True : Step::False;
}

Step matchInteger(const Node* node, Range& range, Symbol mode) {
    const std::string text(range.substr(0, 63));
    const int base = text.rfind("0x", 0) == 0 ? 16 : 10;
    char* end = nullptr;
    const unsigned long long number = std::strtoull(text.c_str(), &end, base);
    const auto read = static_cast<std::size_t>(end - text.c_str());
    if (read == 0) {
        return Step::False;
    }
    const std::uint64_t value = node->value;
    if (number != value) {
        switch (mode) {
            case Symbol::Le:
            case Symbol::Lt:
                return fromBool(number < value);
            case Symbol::Ge:
            case Symbol::Gt:
                return fromBool(number > value);
            default:
                return Step::False;
        }
    }
    range.remove_prefix(read);
    return Step::Next;
}

Step matchText(const Node* node, Range& range) {
    if (range.substr(0, node->text.size()) != node->text) {
        return Step::False;
    }
    range.remove_prefix(node->text.size());
    return Step::Next;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Skips a run of digits, or a run of other characters.
Step matchOptional(Range& range) {
    if (range.empty()) {
        return Step::False;
    }
    const bool digits = isDigit(range.front());
    std::size_t skipped = 0;
    while (skipped < range.size() && isDigit(range[skipped]) == digits) {
        ++skipped;
    }
    range.remove_prefix(skipped);
    return Step::Next;
}

Step matchElement(const Node* node, Range& range, Symbol mode) {
    switch (node->kind) {
        case Symbol::IntLiteral:
            return matchInteger(node, range, mode);
        case Symbol::Text:
            return matchText(node, range);
        default:
            return matchOptional(range);
    }
}

// Chains and right-nested And/Or are walked in a loop, so long expressions
// need no deep recursion. Both operands of And and Or see the same range.
bool matchNode(const Node* node, Range range, Symbol mode) {
    while (node != nullptr) {
        switch (node->kind) {
            case Symbol::IntLiteral:
            case Symbol::Text:
            case Symbol::Optional: {
                const Step step = matchElement(node, range, mode);
                if (step != Step::Next) {
                    return step == Step::True;
                }
                if (node->first == nullptr) {
                    // The chain ended: Lt and Gt needed a difference first.
                    return mode != Symbol::Lt && mode != Symbol::Gt && range.empty();
                }
                node = node->first;
                break;
            }
            case Symbol::And:
                if (!matchNode(node->first, range, Symbol::Eq)) {
                    return false;
                }
                node = node->second;
                mode = Symbol::Eq;
                break;
            case Symbol::Or:
                if (matchNode(node->first, range, Symbol::Eq)) {
                    return true;
                }
                node = node->second;
                mode = Symbol::Eq;
                break;
            case Symbol::Le:
            case Symbol::Ge:
            case Symbol::Eq:
            case Symbol::Lt:
            case Symbol::Gt:
                mode = node->kind;
                node = node->first;
                break;
            case Symbol::Not:
                return !matchNode(node->first, range, Symbol::Eq);
            case Symbol::Wild:
                return mode == Symbol::Le || mode == Symbol::Ge || mode == Symbol::Eq;
            default:
                return false;
        }
    }
    return false;
}

Range trimmed(Range text) {
    text = text.substr(0, text.find('\0'));
    const auto isSpace = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    while (!text.empty() && isSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isSpace(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

}  // namespace

VersionRangeExpr::VersionRangeExpr(std::string_view text, parsers::Reporter* reporter)
    : d_(std::make_shared<VersionRangeExprPrivate>(text, reporter)) {}

VersionRangeExpr VersionRangeExpr::fromText(const String& text, parsers::Reporter* reporter) {
    return VersionRangeExpr(toUtf8(text), reporter);
}

bool VersionRangeExpr::isValid() const {
    return d_ != nullptr && d_->root() != nullptr;
}

bool VersionRangeExpr::matches(std::string_view version) const {
    return isValid() && matchNode(d_->root(), trimmed(version), Symbol::Eq);
}

bool VersionRangeExpr::matches(const String& version) const {
    return matches(toUtf8(version));
}

}  // namespace vorn
