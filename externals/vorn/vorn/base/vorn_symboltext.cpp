#include "vorn/base/vorn_symboltext.h"

#include <stdexcept>

namespace vorn {
namespace {

constexpr std::uint32_t symbolBase = sizeof symbolTextAlphabet - 1;
constexpr int symbolsPerGroup = 5;
static_assert(symbolBase == 28);

}  // namespace

String bytesToSymbolText(const std::uint8_t* bytes, std::size_t length) {
    if (length % 3 != 0) {
        throw std::runtime_error("bytesToSymbolText: the length is not a multiple of 3");
    }
    String text;
    text.reserve(length / 3 * (symbolsPerGroup + 1));
    for (std::size_t at = 0; at < length; at += 3) {
        if (at != 0) {
            text += u'-';
        }
        std::uint32_t value = std::uint32_t{bytes[at]} << 16 | std::uint32_t{bytes[at + 1]} << 8 | bytes[at + 2];
        for (int i = 0; i < symbolsPerGroup; ++i) {
            text += static_cast<char16_t>(symbolTextAlphabet[value % symbolBase]);
            value /= symbolBase;
        }
    }
    return text;
}

}  // namespace vorn
