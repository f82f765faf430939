#pragma once
#include <memory>
#include <string>

#include <glm/glm.hpp>

namespace dd {

class Texture;

// A picture inside a texture, usually a packed atlas.
struct Sprite {
  std::string name;
  std::shared_ptr<Texture> texture;
  glm::vec4 uvRect{0, 0, 1, 1};  // u0, v0, u1, v1 (v up, like the texture's rows)
  glm::ivec2 sizePixels{0};
};

}  // namespace dd
