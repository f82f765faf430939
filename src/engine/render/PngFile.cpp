/*
 * Turns a bottom-up RGBA image into the top-down row order that PNG stores and writes it with a
 * private static build of stb_image_write.
 */
#include "engine/render/PngFile.h"

#include <algorithm>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb_image_write.h>

namespace dd {

bool writePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba) {
  if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * height * 4)
    return false;
  const size_t row = static_cast<size_t>(width) * 4;
  // Output row 0 takes input row height - 1: with height 3, rows 0, 1, 2 come from 2, 1, 0.
  std::vector<uint8_t> topDown(rgba.size());
  for (int y = 0; y < height; ++y)
    std::copy_n(rgba.begin() + static_cast<std::ptrdiff_t>(row * (height - 1 - y)), row,
                topDown.begin() + static_cast<std::ptrdiff_t>(row * y));
  return stbi_write_png(path.c_str(), width, height, 4, topDown.data(), static_cast<int>(row)) != 0;
}

}  // namespace dd
