#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace dd {

// Writes RGBA8 pixels (bottom row first, as GL reads them) as a PNG; false on failure.
bool writePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba);

}  // namespace dd
