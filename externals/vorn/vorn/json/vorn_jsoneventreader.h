#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>

#include "vorn/json/vorn_jsoncharparser.h"

namespace vorn {

// Pulls the character parser's events one by one from a UTF-8 text.
class JsonEventReader final : private JsonCharParser::Handler {
public:
    struct Event {
        JsonEvent code;
        JsonValueKind kind;  // for Value events
        std::string text;    // the key, or the value's text
        std::int64_t line;
        std::int32_t column;
    };

    JsonEventReader(const char* data, std::size_t length);

    // With throwing off, expect and the skips answer false instead of raising.
    void setThrowing(bool throwing) { throwing_ = throwing; }

    // The front event, or null at the end of the text or after a syntax error.
    const Event* front();
    // Consumes the front event when it has that code.
    bool accept(JsonEvent code);
    // accept, or JsonParserException "expect: unexpected symbol" with the
    // position of the front event (or of the refused character).
    bool expect(JsonEvent code);
    // Consume the rest of the current array (values and containers inside
    // them) or object (keys and their values), up to and with its end.
    bool skipToArrayEnd();
    bool skipToObjectEnd();

    bool failed() const { return parser_.failed(); }

private:
    bool onEvent(JsonEvent event, const JsonCharParser& parser) override;
    bool skipTo(JsonEvent end);
    bool fail();

    const char* next_;
    const char* end_;
    bool finished_ = false;
    bool throwing_ = true;
    JsonCharParser parser_;
    std::deque<Event> events_;
};

}  // namespace vorn
