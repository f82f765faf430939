#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Sprite.h"

namespace dd {

class Texture;

// Packs pictures made in code into one texture, in rows. A full atlas refuses a picture
// (null), which the caller logs; a picture is never cut.
class SpriteAtlas {
 public:
  explicit SpriteAtlas(std::string name, int width = 1024, int height = 1024);

  // pixels: width * height RGBA, first row the bottom. A second picture of the same name
  // replaces the first one's pixels when it is the same size.
  std::shared_ptr<Sprite> add(const std::string& name, int width, int height,
                              const std::vector<uint8_t>& rgba);
  std::shared_ptr<Sprite> find(const std::string& name) const;
  const std::shared_ptr<Texture>& texture() const { return texture_; }
  size_t size() const { return sprites_.size(); }

 private:
  static constexpr int kPadding = 1;  // pixels between pictures, so filtering never bleeds
  std::shared_ptr<Texture> texture_;
  std::map<std::string, std::shared_ptr<Sprite>> sprites_;
  std::map<std::string, glm::ivec2> origins_;
  int rowX_ = 0, rowY_ = 0, rowHeight_ = 0;
};

}  // namespace dd
