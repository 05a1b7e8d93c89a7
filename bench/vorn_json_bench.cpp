// Reading a generated 10 MB JSON document into values, beside RapidJSON
// parsing the same bytes into its document.
#include <benchmark/benchmark.h>

#include <rapidjson/document.h>

#include <cstdint>
#include <random>
#include <string>

#include "vorn/json/vorn_jsonparser.h"
#include "vorn/json/vorn_jsonvaluebuilder.h"
#include "vorn/json/vorn_jsonvaluereader.h"

namespace {

#ifdef NDEBUG
constexpr std::size_t documentSize = 10u * 1024 * 1024;
#else
// The sanitised debug build only checks that the benchmarks still run.
constexpr std::size_t documentSize = 1024 * 1024;
#endif

// Records of mixed members (numbers, strings with escapes, flags, nested
// arrays) until the text reaches the document size. Numbers carry a fraction before any
// exponent, which both readers take.
const std::string& document() {
    static const std::string text = [] {
        std::mt19937 random(42);
        std::string out = "{\"records\":[";
        for (int i = 0; out.size() < documentSize; ++i) {
            if (i > 0) {
                out += ',';
            }
            out += "{\"id\":" + std::to_string(i) + ",\"name\":\"channel \\\"" + std::to_string(random() % 1000) +
                   "\\\"\\tunit\",\"value\":" + std::to_string(random() % 100000) + "." +
                   std::to_string(random() % 1000) +
                   ",\"scale\":1.5e-3,\"enabled\":" + ((random() & 1) != 0 ? "true" : "false") + ",\"limits\":[-" +
                   std::to_string(random() % 500) + ".25," + std::to_string(random() % 500) +
                   ".75,null],\"tags\":{\"group\":\"g" + std::to_string(i % 17) + "\",\"colour\":\"#FF" +
                   std::to_string(random() % 9999) + "\"}}";
        }
        out += "]}";
        return out;
    }();
    return text;
}

void BM_JsonReaderIntoValues(benchmark::State& state) {
    const std::string& text = document();
    for (auto _ : state) {
        vorn::JsonValue root;
        const auto result = vorn::parseJsonValue(text.data(), text.size(), root);
        if (result.error != 0) {
            state.SkipWithError("parse failed");
        }
        benchmark::DoNotOptimize(root);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_JsonReaderIntoValues)->Unit(benchmark::kMillisecond);

void BM_JsonxReaderIntoValues(benchmark::State& state) {
    const std::string& text = document();
    for (auto _ : state) {
        vorn::JsonValue root;
        if (vorn::readJsonValue(text, root).status != 0) {
            state.SkipWithError("parse failed");
        }
        benchmark::DoNotOptimize(root);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_JsonxReaderIntoValues)->Unit(benchmark::kMillisecond);

void BM_JsonxPullParserWalk(benchmark::State& state) {
    const std::string& text = document();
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
BENCHMARK(BM_JsonxPullParserWalk)->Unit(benchmark::kMillisecond);

void BM_RapidJsonDocument(benchmark::State& state) {
    const std::string& text = document();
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
BENCHMARK(BM_RapidJsonDocument)->Unit(benchmark::kMillisecond);

}  // namespace
