#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/DrawList2D.h"
#include "engine/ui/RectTransform.h"

namespace dd {

// Vertices in an element's frame, turned into screen pixels when they are committed. Edges
// of the procedural shapes fade out over one screen pixel so that they look smooth.
class ShapeBuilder {
 public:
  // uvRect maps the element's rectangle onto a sprite (u0, v0, u1, v1).
  ShapeBuilder(const UiLayout& layout, glm::vec4 color, glm::vec4 uvRect = {0, 0, 1, 1});

  void rect(const UiRect& r);
  void roundedRect(const UiRect& r, float radius);
  void ellipse(const UiRect& r);
  void ring(const UiRect& r, float thickness);
  // Points along +x: a shaft of shaftFraction of the height, a head of headFraction of the width.
  void arrow(const UiRect& r, float shaftFraction = 0.4f, float headFraction = 0.45f);
  // A convex outline, counter-clockwise, filled, with a soft edge.
  void convex(const std::vector<glm::vec2>& outline);

  void commit(DrawList2D& out, const DrawCommand2D& state);

 private:
  uint32_t vertex(glm::vec2 local, float alphaScale = 1);
  void band(const std::vector<glm::vec2>& inner, const std::vector<glm::vec2>& outer,
            float innerAlpha, float outerAlpha);
  std::vector<glm::vec2> arc(glm::vec2 center, glm::vec2 radius, int segments) const;
  int segmentsFor(float radiusPixels) const;

  UiLayout layout_;
  glm::vec4 color_;
  glm::vec4 uvRect_;
  float feather_;  // one screen pixel in local units
  std::vector<Vertex2D> verts_;
  std::vector<uint32_t> indices_;
};

}  // namespace dd
