// Reading generated JSON documents of three shapes into values, beside
// RapidJSON parsing the same bytes into its document: number-heavy (logged
// samples and coordinates), indentation-heavy (a pretty-printed layout) and
// string-heavy (a message catalogue).
#include <benchmark/benchmark.h>

#include <rapidjson/document.h>

#include <array>
#include <charconv>
#include <cstdint>
#include <initializer_list>
#include <random>
#include <string>
#include <string_view>

#include "vorn/json/vorn_jsonparser.h"
#include "vorn/json/vorn_jsonvaluebuilder.h"
#include "vorn/json/vorn_jsonvaluereader.h"

namespace {

#ifdef NDEBUG
constexpr std::size_t documentSize = 4u * 1024 * 1024;
#else
// The sanitised debug build only checks that the benchmarks still run.
constexpr std::size_t documentSize = 256 * 1024;
#endif

enum class Shape { Numbers, Indented, Strings };

// An integer below range, with the given number of decimals.
std::string decimal(std::mt19937& random, std::uint32_t range, int decimals) {
    std::string text = std::to_string(random() % range);
    if (decimals > 0) {
        text += '.';
        text += std::to_string(random() % 10000 + 10000).substr(1, static_cast<std::size_t>(decimals));
    }
    return text;
}

// A double in its shortest round-trip form, as other programs write them:
// mostly fifteen to seventeen digits.
std::string fullPrecision(std::mt19937& random, double scale) {
    const double value = (static_cast<double>(random()) / 4294967296.0 - 0.5) * scale;
    std::array<char, 32> buffer{};
    const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed).ptr;
    return std::string(buffer.data(), end);
}

// Logged samples: a time, integer channels, scaled values with a few
// decimals, a position at full precision and a small value with an
// exponent (after a fraction, which both readers take).
std::string numbers() {
    std::mt19937 random(7);
    std::string out =
        "{\"rate\":100,\"channels\":[\"time\",\"rpm\",\"speed\",\"oil\",\"lat\",\"lon\",\"lambda\"],"
        "\"samples\":[";
    for (int i = 0; out.size() < documentSize; ++i) {
        out += i > 0 ? ",[" : "[";
        out += std::to_string(i / 100);
        out += '.';
        out += std::to_string(i % 100 + 100).substr(1);
        for (const std::string& item :
             {std::to_string(random() % 8000), decimal(random, 250, 2), decimal(random, 40, 1).insert(0, 1, '-'),
              fullPrecision(random, 180.0), fullPrecision(random, 360.0), decimal(random, 10, 3)}) {
            out += ',';
            out += item;
        }
        out += "e-";
        out += std::to_string(random() % 9 + 1);
        out += ']';
    }
    out += "]}";
    return out;
}

// A display layout written with four blanks of indentation per level.
std::string indented() {
    std::mt19937 random(11);
    std::string out = "{\n    \"layout\": {\n        \"pages\": [";
    const auto line = [&out](int depth, std::initializer_list<std::string_view> pieces) {
        out += '\n';
        out.append(static_cast<std::size_t>(depth) * 4, ' ');
        for (const std::string_view piece : pieces) {
            out += piece;
        }
    };
    static const char* const kinds[] = {"gauge", "bar", "label"};
    for (int page = 0; out.size() < documentSize; ++page) {
        line(3, {page > 0 ? "}, {" : "{"});
        line(4, {"\"name\": \"page", std::to_string(page), "\","});
        line(4, {"\"widgets\": ["});
        for (int widget = 0; widget < 24; ++widget) {
            line(5, {widget > 0 ? "}, {" : "{"});
            line(6, {"\"id\": ", std::to_string(page * 100 + widget), ","});
            line(6, {"\"kind\": \"", kinds[widget % 3], "\","});
            line(6, {"\"rect\": {"});
            line(7, {"\"x\": ", std::to_string(random() % 800), ","});
            line(7, {"\"y\": ", std::to_string(random() % 480), ","});
            line(7, {"\"w\": ", std::to_string(random() % 200 + 8), ","});
            line(7, {"\"h\": ", std::to_string(random() % 120 + 8)});
            line(6, {"},"});
            line(6, {"\"visible\": ", (random() & 1) != 0 ? "true" : "false", ","});
            line(6, {"\"breakpoints\": ["});
            for (int point = 0; point < 4; ++point) {
                line(7, {std::to_string(point * 25), point < 3 ? "," : ""});
            }
            line(6, {"]"});
        }
        line(5, {"}"});
        line(4, {"]"});
    }
    line(3, {"}"});
    line(2, {"]"});
    line(1, {"}"});
    out += "\n}\n";
    return out;
}

// Messages in several languages: long texts with escapes, UTF-8 beyond
// ASCII, links with escaped slashes, a few short members.
std::string strings() {
    std::mt19937 random(13);
    static const char* const words[] = {"pressure",
                                        "Öltemperatur",
                                        "zu",
                                        "high",
                                        "check",
                                        "the",
                                        "sensor",
                                        "\\\"limp home\\\"",
                                        "température",
                                        "élevée",
                                        "réduire",
                                        "la",
                                        "vitesse",
                                        "\\u00b0C",
                                        "回転数",
                                        "警告",
                                        "service",
                                        "due",
                                        "in",
                                        "km",
                                        "line\\nbreak",
                                        "tab\\tstop",
                                        "back\\\\slash",
                                        "€"};
    static const char* const languages[] = {"de", "fr", "ja"};
    std::string out = "{\"catalogue\":[";
    for (int i = 0; out.size() < documentSize; ++i) {
        out += i > 0 ? ",{" : "{";
        out += "\"id\":\"MSG-";
        out += std::to_string(10000 + i);
        out += "\",\"lang\":\"";
        out += languages[i % 3];
        out += "\",\"text\":\"";
        const std::uint32_t count = random() % 40 + 8;
        for (std::uint32_t w = 0; w < count; ++w) {
            out += w > 0 ? " " : "";
            out += words[random() % std::size(words)];
        }
        out += "\",\"help\":\"https:\\/\\/service.example\\/manual\\/";
        out += std::to_string(random() % 500);
        out += "#section-";
        out += std::to_string(random() % 40);
        out += "\",\"tags\":[\"dash\",\"warning\",\"level";
        out += std::to_string(random() % 4);
        out += "\"]}";
    }
    out += "]}";
    return out;
}

const std::string& document(Shape shape) {
    static const std::string documents[] = {numbers(), indented(), strings()};
    return documents[static_cast<int>(shape)];
}

void BM_JsonReaderIntoValues(benchmark::State& state, Shape shape) {
    const std::string& text = document(shape);
    for (auto _ : state) {
        vorn::JsonValue root;
        if (vorn::parseJsonValue(text.data(), text.size(), root).error != 0) {
            state.SkipWithError("parse failed");
        }
        benchmark::DoNotOptimize(root);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void BM_JsonxReaderIntoValues(benchmark::State& state, Shape shape) {
    const std::string& text = document(shape);
    for (auto _ : state) {
        vorn::JsonValue root;
        if (vorn::readJsonValue(text, root).status != 0) {
            state.SkipWithError("parse failed");
        }
        benchmark::DoNotOptimize(root);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void BM_RapidJsonDocument(benchmark::State& state, Shape shape) {
    const std::string& text = document(shape);
    for (auto _ : state) {
        rapidjson::Document root;
        root.Parse(text.data(), text.size());
        if (root.HasParseError()) {
            state.SkipWithError("parse failed");
        }
        benchmark::DoNotOptimize(root);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

// The jsonx token reader on its own, which reports the errors of the
// texts the whole-text reader leaves to it.
void BM_JsonxPullParserWalk(benchmark::State& state, Shape shape) {
    const std::string& text = document(shape);
    for (auto _ : state) {
        vorn::parsers::Scanner scanner(text);
        vorn::parsers::ListReporter reporter;
        vorn::JsonParser parser(scanner, &reporter);
        std::int64_t steps = 0;
        while (parser.next()) {
            ++steps;
        }
        benchmark::DoNotOptimize(steps);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

#define JSON_SHAPES(bench)                                                              \
    BENCHMARK_CAPTURE(bench, numbers, Shape::Numbers)->Unit(benchmark::kMillisecond);   \
    BENCHMARK_CAPTURE(bench, indented, Shape::Indented)->Unit(benchmark::kMillisecond); \
    BENCHMARK_CAPTURE(bench, strings, Shape::Strings)->Unit(benchmark::kMillisecond)

JSON_SHAPES(BM_JsonReaderIntoValues);
JSON_SHAPES(BM_JsonxReaderIntoValues);
JSON_SHAPES(BM_RapidJsonDocument);
BENCHMARK_CAPTURE(BM_JsonxPullParserWalk, numbers, Shape::Numbers)->Unit(benchmark::kMillisecond);

}  // namespace
