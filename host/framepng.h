#pragma once

#include <filesystem>

#include "host/hostimage.h"

namespace quorrel {

// Writes an image as a PNG file, replacing path atomically.
void writeFramePng(const ImageRef& image, const std::filesystem::path& path);

}  // namespace quorrel
