#include "vorn/json/vorn_jsonvaluereader.h"

#include <algorithm>
#include <limits>
#include <string>

#include "vorn/base/vorn_tr.h"
#include "vorn/json/vorn_jsonexception.h"
#include "vorn/json/vorn_jsonparser.h"
#include "vorn/json/vorn_jsontreebuilder.h"
#include "vorn/json/vorn_jsonxtextscanner.h"

namespace vorn {

namespace {

using Symbol = JsonParser::Symbol;

// The token reader: the jsonx lexer under the pull parser, which says what
// is wrong with a text and where.
class ValueReader {
public:
    explicit ValueReader(std::string_view text)
        : scanner_(text), parser_(scanner_, &reporter_), begin_(scanner_.sources().at(0)->begin()) {}

    JsonReadResult read(JsonValue& target) {
        while (parser_.next()) {
            step(parser_.last());
        }
        JsonReadResult result;
        result.errors = reporter_.errors();
        if (!result.errors.empty()) {
            result.status = result.errors.front().code;
        } else {
            tree_.finish(target);
        }
        return result;
    }

private:
    void step(const parsers::Token& token) {
        const auto symbol = static_cast<Symbol>(token.kind);
        switch (symbol) {
            case Symbol::BeginObject:
            case Symbol::BeginArray:
                if (++depth_ > maxJsonValueDepth) {
                    parser_.reportSyntaxError(toUtf8(tr("JSON nested too deeply")), parser_.locate(token.view));
                    return;
                }
                placed(symbol == Symbol::BeginObject ? tree_.beginObject(offsetOf(token))
                                                     : tree_.beginArray(offsetOf(token)),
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
        if (tree_.complete()) {
            placed(false, token);
            return;
        }
        tree_.put(scalar(token), offsetOf(token));
    }

    // A value after the document's value has no place.
    void placed(bool taken, const parsers::Token& token) {
        if (!taken) {
            parser_.reportUnexpected(static_cast<Symbol>(token.kind), token.source(), parser_.locate(token.view));
        }
    }

    std::int32_t offsetOf(const parsers::Token& token) const {
        const auto offset = static_cast<std::int64_t>(token.view.begin() - begin_);
        return static_cast<std::int32_t>(std::min<std::int64_t>(offset, std::numeric_limits<std::int32_t>::max()));
    }

    JsonValue scalar(const parsers::Token& token) {
        const std::string_view text = token.source();
        switch (static_cast<Symbol>(token.kind)) {
            case Symbol::StringLiteral:
                return JsonValue(text);
            case Symbol::True:
            case Symbol::False:
                return JsonValue(static_cast<Symbol>(token.kind) == Symbol::True);
            case Symbol::Null:
                return JsonValue(JsonValue::Type::Null);
            case Symbol::IntegerLiteral:
            case Symbol::DoubleLiteral: {
                JsonNumber number;
                if (!readJsonxNumber(text, number)) {
                    failed(static_cast<Symbol>(token.kind) == Symbol::IntegerLiteral
                               ? "Failed to parse integer value %0"
                               : "Failed to parse double value %0",
                           token);
                }
                return JsonValue(number);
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
    JsonTreeBuilder tree_;
    parsers::Position begin_;
    std::size_t depth_ = 0;
};

}  // namespace

JsonReadResult readJsonValue(std::string_view text, JsonValue& target) {
    const bool scanned = withThreadTreeBuilder([&](JsonTreeBuilder& tree) {
        if (!scanJsonxText(text, tree)) {
            return false;
        }
        tree.finish(target);
        return true;
    });
    return scanned ? JsonReadResult{} : readJsonValueByTokens(text, target);
}

JsonReadResult readJsonValueByTokens(std::string_view text, JsonValue& target) {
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
