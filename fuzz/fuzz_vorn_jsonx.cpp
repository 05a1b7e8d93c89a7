// The jsonx lexer, the pull parser and the value reader over it, and version
// range expressions, over arbitrary bytes. What the one-pass reader takes,
// the token reader takes alike, positions included.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "vorn/json/vorn_jsonexception.h"
#include "vorn/json/vorn_jsonparser.h"
#include "vorn/json/vorn_jsonvaluereader.h"
#include "vorn/json/vorn_jsonvaluewriter.h"
#include "vorn/json/vorn_jsonxtextscanner.h"
#include "vorn/parsers/vorn_parsers_langjsonx_lexer.h"
#include "vorn/parsers/vorn_versionrangeexpr.h"

namespace {

bool samePlaces(const vorn::JsonValue& a, const vorn::JsonValue& b) {
    if (a.position() != b.position()) {
        return false;
    }
    if (a.type() == vorn::JsonValue::Type::Array) {
        for (std::size_t i = 0; i < a.array().size(); ++i) {
            if (!samePlaces(a.array()[i], b.array()[i])) {
                return false;
            }
        }
    } else if (a.type() == vorn::JsonValue::Type::Object) {
        for (std::size_t i = 0; i < a.object().size(); ++i) {
            if (!samePlaces(a.object()[i].value, b.object()[i].value)) {
                return false;
            }
        }
    }
    return true;
}

void checkOnePassAgainstTokens(std::string_view text) {
    vorn::JsonTreeBuilder tree;
    if (!vorn::scanJsonxText(text, tree)) {
        return;
    }
    vorn::JsonValue scanned;
    tree.finish(scanned);
    vorn::JsonValue read;
    // The token reader throws for no text the one-pass reader takes.
    if (vorn::readJsonValueByTokens(text, read).status != 0 || !(read == scanned) || !samePlaces(read, scanned)) {
        __builtin_trap();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    using vorn::parsers::EncodingException;
    using vorn::parsers::ListReporter;
    using vorn::parsers::Scanner;

    try {
        Scanner scanner(text);
        ListReporter reporter;
        vorn::parsers::lang_jsonx::Lexer lexer(scanner, &reporter);
        while (lexer.nextToken() && lexer.symbol() != vorn::parsers::lang_jsonx::Symbol::Undefined) {
        }
    } catch (const EncodingException&) {
        // Surrogates cannot be written as UTF-8; the lexer says so.
    }

    try {
        Scanner scanner(text);
        ListReporter reporter;
        vorn::JsonParser parser(scanner, &reporter);
        while (parser.next()) {
        }
    } catch (const EncodingException&) {
    }

    checkOnePassAgainstTokens(text);

    try {
        vorn::JsonValue root;
        if (vorn::readJsonValue(text, root).status == 0 && root.type() != vorn::JsonValue::Type::None) {
            std::string written;
            vorn::JsonValueWriter().write(written, root);
        }
    } catch (const EncodingException&) {
    } catch (const vorn::JsonUnhandledValueType&) {
        // An identifier as a value.
    }

    ListReporter reporter;
    const vorn::VersionRangeExpr expr(text.substr(0, size / 2), &reporter);
    expr.matches(text.substr(size / 2));
    return 0;
}
