#include "vorn/json/vorn_jsoneventreader.h"

#include "vorn/json/vorn_jsonexception.h"

namespace vorn {

JsonEventReader::JsonEventReader(const char* data, std::size_t length)
    : next_(data), end_(data + length), parser_(*this) {}

bool JsonEventReader::onEvent(JsonEvent event, const JsonCharParser& parser) {
    events_.push_back(Event{event, event == JsonEvent::Value ? parser.valueKind() : JsonValueKind::None,
                            std::string(parser.tokenText()), parser.line(), parser.column()});
    return true;
}

// Feeds characters until an event is queued or the text is done.
const JsonEventReader::Event* JsonEventReader::front() {
    while (events_.empty() && !finished_) {
        if (next_ == end_) {
            finished_ = true;
            if (parser_.finish() == 0 && parser_.depth() == 0) {
                break;
            }
        } else if (parser_.feed(*next_++) != 0) {
            finished_ = true;
        }
    }
    return events_.empty() ? nullptr : &events_.front();
}

bool JsonEventReader::accept(JsonEvent code) {
    const Event* event = front();
    if (event == nullptr || event->code != code) {
        return false;
    }
    events_.pop_front();
    return true;
}

bool JsonEventReader::fail() {
    if (!throwing_) {
        return false;
    }
    const Event* event = front();
    if (event != nullptr) {
        throw JsonParserException("expect: unexpected symbol", event->line, event->column);
    }
    throw JsonParserException("expect: unexpected symbol", parser_.line(), parser_.column());
}

bool JsonEventReader::expect(JsonEvent code) {
    return accept(code) || fail();
}

bool JsonEventReader::skipTo(JsonEvent end) {
    for (int depth = 0;;) {
        const Event* event = front();
        if (event == nullptr) {
            return fail();
        }
        const JsonEvent code = event->code;
        events_.pop_front();
        if (code == JsonEvent::ObjectStart || code == JsonEvent::ArrayStart) {
            ++depth;
        } else if (code == JsonEvent::ObjectEnd || code == JsonEvent::ArrayEnd) {
            if (depth == 0) {
                return code == end || fail();
            }
            --depth;
        }
    }
}

bool JsonEventReader::skipToArrayEnd() {
    return skipTo(JsonEvent::ArrayEnd);
}

bool JsonEventReader::skipToObjectEnd() {
    return skipTo(JsonEvent::ObjectEnd);
}

}  // namespace vorn
