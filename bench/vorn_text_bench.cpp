// Message substitution and number/text conversion of the framework, each
// beside the standard library or {fmt} doing the same job.
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <charconv>
#include <cstdint>
#include <string>

#include "vorn/base/vorn_string.h"
#include "vorn/base/vorn_stringconv.h"
#include "vorn/base/vorn_tr.h"

namespace {

void substituteTwoArguments(benchmark::State& state) {
    const vorn::String message("Could not open setup file\n%0\n\n%1");
    const vorn::String path("/home/user/setups/car1.vko");
    const vorn::String reason("The file is damaged");
    for (auto _ : state) {
        vorn::String result = message.arg(path).arg(reason);
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(substituteTwoArguments);

// As the code writes it: the message is a narrow literal made a String and
// passed through the translation hook (none installed) on every use.
void translatedTwoArguments(benchmark::State& state) {
    const vorn::String path("/home/user/setups/car1.vko");
    const vorn::String reason("The file is damaged");
    for (auto _ : state) {
        vorn::String result = vorn::tr("Could not open setup file\n%0\n\n%1").arg(path).arg(reason);
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(translatedTwoArguments);

void fmtTwoArguments(benchmark::State& state) {
    const std::u16string path = u"/home/user/setups/car1.vko";
    const std::u16string reason = u"The file is damaged";
    // {fmt} has no UTF-16 output, so it formats UTF-8 text of the same length.
    const std::string path8(path.begin(), path.end());
    const std::string reason8(reason.begin(), reason.end());
    for (auto _ : state) {
        std::string result = fmt::format("Could not open setup file\n{0}\n\n{1}", path8, reason8);
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(fmtTwoArguments);

void substituteIntegers(benchmark::State& state) {
    const vorn::String message("Row %0 of %1 (%2)");
    int row = 0;
    for (auto _ : state) {
        vorn::String result = message.arg(++row).arg(100000).arg(-7);
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(substituteIntegers);

void fmtIntegers(benchmark::State& state) {
    int row = 0;
    for (auto _ : state) {
        std::string result = fmt::format("Row {} of {} ({})", ++row, 100000, -7);
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(fmtIntegers);

void numberToText(benchmark::State& state) {
    std::int64_t value = 1234567890123;
    for (auto _ : state) {
        vorn::String text = vorn::String::number(value++);
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(numberToText);

void toCharsInteger(benchmark::State& state) {
    std::int64_t value = 1234567890123;
    char buffer[24];
    for (auto _ : state) {
        auto result = std::to_chars(buffer, buffer + sizeof buffer, value++);
        std::string text(buffer, result.ptr);
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(toCharsInteger);

// The same job as numberToText: its 13 UTF-16 units do not fit a string's
// inline buffer, where the 13 bytes above do.
void toCharsIntegerUtf16(benchmark::State& state) {
    std::int64_t value = 1234567890123;
    char buffer[24];
    for (auto _ : state) {
        auto result = std::to_chars(buffer, buffer + sizeof buffer, value++);
        std::u16string text(buffer, result.ptr);
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(toCharsIntegerUtf16);

void doubleToText(benchmark::State& state) {
    double value = 3.14159265358979;
    for (auto _ : state) {
        vorn::String text = vorn::String::number(value, 'g', -1);
        value += 0.001;
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(doubleToText);

void toCharsDouble(benchmark::State& state) {
    double value = 3.14159265358979;
    char buffer[64];
    for (auto _ : state) {
        auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 10);
        std::string text(buffer, result.ptr);
        value += 0.001;
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(toCharsDouble);

// The same job as doubleToText, whose 11 UTF-16 units need a buffer of their own.
void toCharsDoubleUtf16(benchmark::State& state) {
    double value = 3.14159265358979;
    char buffer[64];
    for (auto _ : state) {
        auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 10);
        std::u16string text(buffer, result.ptr);
        value += 0.001;
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(toCharsDoubleUtf16);

// Text built number after number, as the writers and text builders do:
// one String cleared and appended to, beside std::to_chars into one buffer.
void numberIntoText(benchmark::State& state) {
    std::int64_t value = 1234567890123;
    vorn::String text;
    for (auto _ : state) {
        text.clear();
        text.appendNumber(value++);
        benchmark::DoNotOptimize(text.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(numberIntoText);

void toCharsIntegerIntoBuffer(benchmark::State& state) {
    std::int64_t value = 1234567890123;
    char buffer[24];
    for (auto _ : state) {
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, value++);
        benchmark::DoNotOptimize(result.ptr);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(toCharsIntegerIntoBuffer);

void doubleIntoText(benchmark::State& state) {
    double value = 3.14159265358979;
    vorn::String text;
    for (auto _ : state) {
        text.clear();
        text.appendNumber(value, 'g', -1);
        value += 0.001;
        benchmark::DoNotOptimize(text.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(doubleIntoText);

void toCharsDoubleIntoBuffer(benchmark::State& state) {
    double value = 3.14159265358979;
    char buffer[64];
    for (auto _ : state) {
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 10);
        value += 0.001;
        benchmark::DoNotOptimize(result.ptr);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(toCharsDoubleIntoBuffer);

void textToInteger(benchmark::State& state) {
    const vorn::String text("1234567890");
    for (auto _ : state) {
        bool ok = false;
        benchmark::DoNotOptimize(vorn::stringToInt64(text, &ok, 10));
    }
}
BENCHMARK(textToInteger);

void textToIntegerAutoBase(benchmark::State& state) {
    const vorn::String text("0x499602D2");
    for (auto _ : state) {
        bool ok = false;
        benchmark::DoNotOptimize(vorn::stringToInt64(text, &ok, -1));
    }
}
BENCHMARK(textToIntegerAutoBase);

void fromCharsInteger(benchmark::State& state) {
    const std::string text = "1234567890";
    for (auto _ : state) {
        std::int64_t value = 0;
        std::from_chars(text.data(), text.data() + text.size(), value);
        benchmark::DoNotOptimize(value);
    }
}
BENCHMARK(fromCharsInteger);

void textToDouble(benchmark::State& state) {
    const vorn::String text("-12345.678e-3");
    for (auto _ : state) {
        bool ok = false;
        benchmark::DoNotOptimize(vorn::stringToDouble(text, &ok));
    }
}
BENCHMARK(textToDouble);

void fromCharsDouble(benchmark::State& state) {
    const std::string text = "-12345.678e-3";
    for (auto _ : state) {
        double value = 0;
        std::from_chars(text.data(), text.data() + text.size(), value);
        benchmark::DoNotOptimize(value);
    }
}
BENCHMARK(fromCharsDouble);

}  // namespace
