#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace quorrel {

// What the host tells the designer about itself, gathered from the layout
// and the plug-in.
struct HostInfoFacts {
    std::string layoutText;  // a JSON object whose top-level members come first
    std::string name;
    std::string version;
    std::uint32_t loggingVersion = 0;
    std::uint32_t pageSize = 0;
    std::uint32_t eccSize = 0;
    std::string setupPath;                 // UTF-8; left out when empty
    std::optional<std::string> extraText;  // a JSON object whose members are set last
};

// The host information document as compact JSON text: the layout's members,
// then "name", "version", "logging_version", "page_size", "ecc_size",
// "setup_path", then the extra members. Setting an existing member replaces
// its value where it stands.
std::string hostInfoText(const HostInfoFacts& facts);

}  // namespace quorrel
