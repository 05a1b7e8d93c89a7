#include "vorn/json/vorn_jsonvaluereader.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <string>

#include "vorn/base/vorn_tr.h"
#include "vorn/json/vorn_jsonexception.h"
#include "vorn/json/vorn_jsonparser.h"
#include "vorn/json/vorn_jsonvaluebuilder.h"

namespace vorn {

namespace {

using Symbol = JsonParser::Symbol;

// Signed when the text starts with "-", else unsigned; the whole text must
// be the number.
bool readInteger(std::string_view text, JsonNumber& number) {
    const bool negative = !text.empty() && text.front() == '-';
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        text.remove_prefix(1);
    }
    int base = 10;
    if (text.size() > 2 && text[0] == '0') {
        switch (text[1]) {
            case 'x':
            case 'X':
                base = 16;
                break;
            case 'b':
            case 'B':
                base = 2;
                break;
            case 'o':
            case 'O':
                base = 8;
                break;
            default:
                break;
        }
        if (base != 10) {
            text.remove_prefix(2);
        }
    }
    std::uint64_t magnitude = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), magnitude, base);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size()) {
        return false;
    }
    if (!negative) {
        number = JsonNumber(magnitude);
        return true;
    }
    constexpr std::uint64_t lowest = std::uint64_t{1} << 63;
    if (magnitude > lowest) {
        return false;
    }
    number = JsonNumber(magnitude == lowest ? std::numeric_limits<std::int64_t>::min()
                                            : -static_cast<std::int64_t>(magnitude));
    return true;
}

class ValueReader {
public:
    explicit ValueReader(std::string_view text)
        : scanner_(text), parser_(scanner_, &reporter_), tree_(root_), begin_(scanner_.sources().at(0)->begin()) {}

    JsonReadResult read(JsonValue& target) {
        while (parser_.next()) {
            step(parser_.last());
        }
        JsonReadResult result;
        result.errors = reporter_.errors();
        if (!result.errors.empty()) {
            result.status = result.errors.front().code;
        } else {
            target = std::move(root_);
        }
        return result;
    }

private:
    void step(const parsers::Token& token) {
        switch (static_cast<Symbol>(token.kind)) {
            case Symbol::BeginObject:
            case Symbol::BeginArray:
                if (++depth_ > maxJsonValueDepth) {
                    parser_.reportSyntaxError(toUtf8(tr("JSON nested too deeply")), parser_.locate(token.view));
                    return;
                }
                placed(
                    static_cast<Symbol>(token.kind) == Symbol::BeginObject ? tree_.beginObject() : tree_.beginArray(),
                    token);
                return;
            case Symbol::EndObject:
            case Symbol::EndArray:
                --depth_;
                tree_.end();
                return;
            case Symbol::Key:
                tree_.key(token.source());
                return;
            default:
                break;
        }
        JsonValue* value = tree_.value();
        if (placed(value, token)) {
            scalar(*value, token);
            value->setPosition(offsetOf(token));
            tree_.valueDone();
        }
    }

    // A value after the document's value has no place.
    bool placed(JsonValue* value, const parsers::Token& token) {
        if (value == nullptr) {
            parser_.reportUnexpected(static_cast<Symbol>(token.kind), token.source(), parser_.locate(token.view));
            return false;
        }
        value->setPosition(offsetOf(token));
        return true;
    }

    std::int32_t offsetOf(const parsers::Token& token) const {
        const auto offset = static_cast<std::int64_t>(token.view.begin() - begin_);
        return static_cast<std::int32_t>(std::min<std::int64_t>(offset, std::numeric_limits<std::int32_t>::max()));
    }

    void scalar(JsonValue& value, const parsers::Token& token) {
        const std::string_view text = token.source();
        switch (static_cast<Symbol>(token.kind)) {
            case Symbol::StringLiteral:
                value.makeString() = text;
                return;
            case Symbol::True:
            case Symbol::False:
                value = JsonValue(static_cast<Symbol>(token.kind) == Symbol::True);
                return;
            case Symbol::Null:
                value.setNull();
                return;
            case Symbol::IntegerLiteral: {
                JsonNumber number;
                if (!readInteger(text, number)) {
                    failed("Failed to parse integer value %0", token);
                }
                value = JsonValue(number);
                return;
            }
            case Symbol::DoubleLiteral: {
                bool complete = false;
                const double number = jsonNumberValue(text.substr(0, 63), &complete);
                if (!complete) {
                    failed("Failed to parse double value %0", token);
                }
                value = JsonValue(number);
                return;
            }
            default:
                throw JsonUnhandledValueType();
        }
    }

    void failed(const char* message, const parsers::Token& token) {
        parser_.reportSyntaxError(toUtf8(tr(message).arg(String::fromUtf8(token.source()))),
                                  parser_.locate(token.view));
    }

    parsers::Scanner scanner_;
    parsers::ListReporter reporter_;
    JsonParser parser_;
    JsonValue root_;
    JsonTreeBuilder tree_;
    parsers::Position begin_;
    std::size_t depth_ = 0;
};

}  // namespace

JsonReadResult readJsonValue(std::string_view text, JsonValue& target) {
    return ValueReader(text).read(target);
}

JsonReadResult readJsonDocument(std::string_view text, JsonObject& target) {
    JsonValue root;
    JsonReadResult result = readJsonValue(text, root);
    if (result.status != 0) {
        return result;
    }
    if (root.type() != JsonValue::Type::Object) {
        constexpr std::int32_t requiredObject = 3010;
        result.status = requiredObject;
        parsers::Error error;
        error.code = requiredObject;
        error.message = toUtf8(tr("JSON does not specify an object at the document root."));
        result.errors.push_back(std::move(error));
        return result;
    }
    target = std::move(root.object());
    return result;
}

}  // namespace vorn
