#pragma once

// PNG pictures of the host's images, through libpng.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>

#include "host/hostimage.h"

namespace quorrel {

// The picture held in bytes, as 32-bit pixels; none when the bytes are not
// a PNG picture or it is wider than a frame's 16-bit stride allows.
std::optional<OwnedImage> decodePng(std::span<const std::uint8_t> bytes);

// Writes image as a PNG file, replacing path atomically. Favours speed over
// size. Throws std::runtime_error when the file cannot be written.
void writePng(const ImageRef& image, const std::filesystem::path& path);

}  // namespace quorrel
