#pragma once
#include <memory>
#include <string>

#include <glm/glm.hpp>

namespace dd {

class RenderTarget;
class Texture;

// A picture inside a texture, usually a packed atlas, or inside what cameras rendered into
// a render texture (pictures of 3D models taken once).
struct Sprite {
  std::string name;
  std::shared_ptr<Texture> texture;
  std::shared_ptr<RenderTarget> target;  // drawn from instead of texture when set
  glm::vec4 uvRect{0, 0, 1, 1};  // u0, v0, u1, v1 (v up, like the texture's rows)
  glm::ivec2 sizePixels{0};
};

}  // namespace dd
