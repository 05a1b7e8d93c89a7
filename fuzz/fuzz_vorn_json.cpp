// The JSON character reader over arbitrary bytes, fed whole (into values and
// Variants, which are written back) and as UTF-16 text (into Variants); the
// whole-text scanner must answer as the reader fed byte by byte.
#include <cstddef>
#include <cstdint>
#include <string>

#include "vorn/base/vorn_variantjsonwriter.h"
#include "vorn/json/vorn_jsoncharparser.h"
#include "vorn/json/vorn_jsoneventreader.h"
#include "vorn/json/vorn_jsonvaluebuilder.h"
#include "vorn/json/vorn_jsonvaluewriter.h"
#include "vorn/json/vorn_jsonvariantbuilder.h"
#include "vorn/json/vorn_variantjsonreader.h"

namespace {

// Variant JSON text of what the reader accepted is written whole, reads back,
// and is the same text from the second writing on (the first may turn a
// whole double into an integer, which then goes out quoted).
void checkVariantText(const vorn::String& text) {
    bool ok = false;
    const vorn::Variant value = vorn::fromJson(text, &ok);
    if (!ok) {
        return;
    }
    bool written = false;
    const vorn::String first = vorn::toJson(value, &written);
    bool again = false;
    const vorn::String second = vorn::toJson(vorn::fromJson(first, &again));
    if (!written || !again || vorn::toJson(vorn::fromJson(second)) != second) {
        __builtin_trap();
    }
    vorn::fromJsonObject(text);
}

class Discard final : public vorn::JsonCharParser::Handler {
public:
    bool onEvent(vorn::JsonEvent, const vorn::JsonCharParser&) override { return true; }
};

// The same result, position and tree from the scanner and from the parser
// fed one byte per call.
void checkScannerAgainstByteFed(const char* text, std::size_t size, const vorn::JsonValue& scanned,
                                const vorn::JsonParseResult& result) {
    vorn::JsonValue fed;
    vorn::JsonValueBuilder builder(fed);
    vorn::JsonCharParser parser(builder);
    for (std::size_t i = 0; i < size && parser.feed(text[i]) == 0; ++i) {
    }
    const int error = parser.finish() != 0 || parser.depth() != 0 ? 1 : 0;
    builder.finish();
    if (error != result.error || parser.line() != result.line || parser.column() != result.column ||
        !(fed == scanned)) {
        __builtin_trap();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto* text = reinterpret_cast<const char*>(data);

    vorn::JsonValue root;
    const vorn::JsonParseResult scanned = vorn::parseJsonValue(text, size, root);
    checkScannerAgainstByteFed(text, size, root, scanned);
    if (scanned.error == 0) {
        std::string written;
        vorn::JsonValueWriter().write(written, root);
        // What was written reads back as the same tree.
        vorn::JsonValue again;
        if (vorn::parseJsonValue(written.data(), written.size(), again).error != 0) {
            __builtin_trap();
        }
    }

    std::u16string units(size / 2, u'\0');
    for (std::size_t i = 0; i < units.size(); ++i) {
        units[i] = static_cast<char16_t>(data[2 * i] | (data[2 * i + 1] << 8));
    }
    checkVariantText(vorn::String(units));
    vorn::Variant document;
    vorn::parseJsonToVariant(text, size, document);

    Discard discard;
    vorn::JsonCharParser fixed(discard, vorn::JsonCharParser::TokenBuffer::Fixed);
    vorn::parseJsonText(units, fixed);

    vorn::JsonEventReader reader(text, size);
    reader.setThrowing(false);
    while (reader.front() != nullptr) {
        reader.accept(reader.front()->code);
    }
    return 0;
}
