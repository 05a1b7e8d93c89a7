#include "designer/setup/parseversion.h"

#include <cstdio>

namespace kestal {

std::array<int32_t, 4> parseVersion(const vorn::String& text) {
    std::array<int32_t, 4> parts{};
    const std::string ansi = vorn::toAnsi(text);
    std::sscanf(ansi.c_str(), "%d.%d.%d.%d", &parts[0], &parts[1], &parts[2], &parts[3]);
    return parts;
}

}  // namespace kestal
