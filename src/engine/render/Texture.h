#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace dd {

// RGBA8 pixels made in code (procedural textures, font atlases, sprites).
class Texture {
 public:
  std::string name;
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  // width * height * 4, first row is the bottom
  bool repeat = true;
  bool mipmaps = true;
  bool nearest = false;  // pixel-exact sampling (UI atlases)
  uint64_t revision = 0;
};

// A texture a camera renders into (the minimap), or an image effect's source and destination.
class ImageDevice;

class RenderTarget {
 public:
  RenderTarget(int width, int height) : width(width), height(height) {}
  virtual ~RenderTarget() = default;
  int width;
  int height;
  // Back-end handle; 0 in the null back end.
  uint32_t colorTexture = 0;
  uint32_t framebuffer = 0;
  // The back end that owns the handles (image effects blit through it); null when headless.
  ImageDevice* device = nullptr;
};

}  // namespace dd
