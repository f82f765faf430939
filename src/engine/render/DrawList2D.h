#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

namespace dd {

class Texture;
class RenderTarget;

// The 2D layer drawn over the 3D view each frame: the UI fills it (screen pixels, origin
// bottom-left, y up) and the renderer draws it in order. One per engine:
// engine.shared<DrawList2D>(), cleared by the renderer after it is drawn.
struct Vertex2D {
  glm::vec2 position{0};
  glm::vec2 uv{0};
  glm::vec4 color{1};
};

struct DrawCommand2D {
  std::shared_ptr<Texture> texture;       // null: plain colour
  std::shared_ptr<RenderTarget> target;   // a camera's render texture (the minimap)
  uint32_t firstIndex = 0;
  uint32_t indexCount = 0;
  glm::vec4 clipRect{0, 0, 1e9f, 1e9f};   // x, y, w, h in pixels (scroll lists)
  bool alphaTexture = false;              // texture holds coverage in alpha only (glyphs)
};

class DrawList2D {
 public:
  std::vector<Vertex2D> vertices;
  std::vector<uint32_t> indices;
  std::vector<DrawCommand2D> commands;

  // Appends a quad (corners counter-clockwise from bottom-left), merging with the last
  // command when it draws with the same texture and clip.
  void addQuad(const Vertex2D (&corners)[4], const DrawCommand2D& state);
  void addTriangles(const std::vector<Vertex2D>& verts, const std::vector<uint32_t>& idx,
                    const DrawCommand2D& state);
  void clear() {
    vertices.clear();
    indices.clear();
    commands.clear();
  }
};

}  // namespace dd
