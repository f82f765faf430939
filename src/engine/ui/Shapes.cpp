/*
 * Turns simple outlines into triangles for the 2D draw list. Shape calls append to one shared pair
 * of vertex and index buffers, which commit hands over under a single draw state and then empties,
 * so several shapes can go out together. Curved shapes become lists of points that pass through
 * convex or band, where the fading edge is made; a plain rectangle keeps hard edges.
 */
#include "engine/ui/Shapes.h"

#include <algorithm>
#include <cmath>

#include "engine/core/MathUtil.h"

namespace dd {

namespace {

// Dividing by the cosine of half the turn makes an offset along the result move both edges
// equally. At a square corner the cosine is 0.707 and the result is 1.414 long; the 0.5 floor caps
// it at 2. Neighbouring points must differ, or normalize has no direction to work with.
glm::vec2 outwardNormal(glm::vec2 prev, glm::vec2 at, glm::vec2 next) {
  // Counter-clockwise outline: the outside is to the right of each edge.
  glm::vec2 e0 = glm::normalize(at - prev), e1 = glm::normalize(next - at);
  glm::vec2 n = glm::vec2(e0.y, -e0.x) + glm::vec2(e1.y, -e1.x);
  float len = glm::length(n);
  // The edges double back and their normals cancel out, so the first edge's normal is used.
  if (len < 1e-5f) return {e0.y, -e0.x};
  n /= len;
  // Keep the offset edge parallel at corners (capped so spikes stay short).
  float cosHalf = std::max(glm::dot(n, glm::vec2(e0.y, -e0.x)), 0.5f);
  return n / cosHalf;
}

// Drops repeated points, including a last one that lands on the first, since outwardNormal needs
// edges with length. Rounded corners that meet in the middle of a side produce such repeats.
std::vector<glm::vec2> dedupe(const std::vector<glm::vec2>& pts) {
  std::vector<glm::vec2> out;
  for (glm::vec2 p : pts)
    if (out.empty() || glm::distance(out.back(), p) > 1e-4f) out.push_back(p);
  if (out.size() > 1 && glm::distance(out.front(), out.back()) <= 1e-4f) out.pop_back();
  return out;
}
}  // namespace

ShapeBuilder::ShapeBuilder(const UiLayout& layout, glm::vec4 color, glm::vec4 uvRect)
    : layout_(layout), color_(color), uvRect_(uvRect), feather_(1.0f / layout.pixelsPerUnit()) {}

uint32_t ShapeBuilder::vertex(glm::vec2 local, float alphaScale) {
  const UiRect& r = layout_.rect;
  // The floor avoids dividing by zero when the rectangle has no width or height.
  glm::vec2 f = (local - r.min) / glm::max(r.size, glm::vec2(1e-6f));
  Vertex2D v;
  v.position = layout_.toScreen(local);
  v.uv = {uvRect_.x + (uvRect_.z - uvRect_.x) * f.x, uvRect_.y + (uvRect_.w - uvRect_.y) * f.y};
  v.color = {color_.r, color_.g, color_.b, color_.a * alphaScale};
  verts_.push_back(v);
  return static_cast<uint32_t>(verts_.size() - 1);
}

// A radius of 50 pixels gives 30 segments; small circles keep at least 6 and large ones stop at
// 64.
int ShapeBuilder::segmentsFor(float radiusPixels) const {
  return std::clamp(static_cast<int>(std::ceil(radiusPixels * 0.6f)), 6, 64);
}

std::vector<glm::vec2> ShapeBuilder::arc(glm::vec2 center, glm::vec2 radius, int segments) const {
  std::vector<glm::vec2> pts;
  for (int i = 0; i < segments; ++i) {
    float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(segments);
    pts.push_back(center + radius * glm::vec2(std::cos(a), std::sin(a)));
  }
  return pts;
}

void ShapeBuilder::rect(const UiRect& r) {
  uint32_t a = vertex(r.min), b = vertex({r.max().x, r.min.y}), c = vertex(r.max()),
           d = vertex({r.min.x, r.max().y});
  indices_.insert(indices_.end(), {a, b, c, a, c, d});
}

// Both loops need the same number of points in matching order. Pairs are interleaved, so inner
// point i is at base + 2i and outer point i right after it.
void ShapeBuilder::band(const std::vector<glm::vec2>& inner, const std::vector<glm::vec2>& outer,
                        float innerAlpha, float outerAlpha) {
  const size_t n = inner.size();
  auto base = static_cast<uint32_t>(verts_.size());
  for (size_t i = 0; i < n; ++i) {
    vertex(inner[i], innerAlpha);
    vertex(outer[i], outerAlpha);
  }
  for (size_t i = 0; i < n; ++i) {
    auto i0 = base + static_cast<uint32_t>(2 * i);
    // The modulo joins the last pair back to the first and closes the loop.
    auto i1 = base + static_cast<uint32_t>(2 * ((i + 1) % n));
    indices_.insert(indices_.end(), {i0, i0 + 1, i1 + 1, i0, i1 + 1, i1});
  }
}

void ShapeBuilder::convex(const std::vector<glm::vec2>& outlineIn) {
  std::vector<glm::vec2> outline = dedupe(outlineIn);
  const size_t n = outline.size();
  if (n < 3) return;
  // The solid part sits half a pixel inside the outline, the fade half a pixel outside.
  std::vector<glm::vec2> inner(n), outer(n);
  for (size_t i = 0; i < n; ++i) {
    glm::vec2 normal = outwardNormal(outline[(i + n - 1) % n], outline[i], outline[(i + 1) % n]);
    inner[i] = outline[i] - normal * feather_ * 0.5f;
    outer[i] = outline[i] + normal * feather_ * 0.5f;
  }
  auto base = static_cast<uint32_t>(verts_.size());
  for (glm::vec2 p : inner) vertex(p);
  // A fan from the first point covers the shape correctly only because the outline is convex.
  for (size_t i = 1; i + 1 < n; ++i)
    indices_.insert(indices_.end(), {base, base + static_cast<uint32_t>(i),
                                     base + static_cast<uint32_t>(i + 1)});
  band(inner, outer, 1, 0);
}

void ShapeBuilder::roundedRect(const UiRect& r, float radius) {
  float rad = std::clamp(radius, 0.0f, std::min(r.size.x, r.size.y) * 0.5f);
  if (rad <= feather_) {
    rect(r);
    return;
  }
  // A quarter of the full circle's count: 30 segments become 7, which makes 8 points per corner.
  int seg = std::max(2, segmentsFor(rad * layout_.pixelsPerUnit()) / 4);
  const glm::vec2 corners[4] = {{r.max().x - rad, r.min.y + rad}, {r.max().x - rad, r.max().y - rad},
                                {r.min.x + rad, r.max().y - rad}, {r.min.x + rad, r.min.y + rad}};
  std::vector<glm::vec2> outline;
  for (int c = 0; c < 4; ++c) {
    // The corners run lower right, upper right, upper left, lower left, each sweeping 90 degrees
    // from a start of -90, which keeps the outline counter-clockwise as outwardNormal expects.
    float start = -0.5f * kPi + 0.5f * kPi * static_cast<float>(c);
    for (int i = 0; i <= seg; ++i) {
      float a = start + 0.5f * kPi * static_cast<float>(i) / static_cast<float>(seg);
      outline.push_back(corners[c] + rad * glm::vec2(std::cos(a), std::sin(a)));
    }
  }
  convex(outline);
}

void ShapeBuilder::ellipse(const UiRect& r) {
  glm::vec2 radius = r.size * 0.5f;
  convex(arc(r.center(), radius,
             segmentsFor(std::max(radius.x, radius.y) * layout_.pixelsPerUnit())));
}

void ShapeBuilder::ring(const UiRect& r, float thickness) {
  glm::vec2 outerR = r.size * 0.5f;
  float t = std::clamp(thickness, feather_, std::min(outerR.x, outerR.y));
  glm::vec2 innerR = outerR - glm::vec2(t);
  int seg = segmentsFor(std::max(outerR.x, outerR.y) * layout_.pixelsPerUnit());
  float f = feather_ * 0.5f;
  // When the thickness closes the hole, the innermost radius would go negative; the floor
  // collapses that loop onto the centre. One segment count serves each loop because band pairs
  // points by index.
  auto circle = [&](glm::vec2 rad) { return arc(r.center(), glm::max(rad, glm::vec2(0)), seg); };
  // Fade in, solid, fade out, from the hole outward.
  band(circle(innerR - glm::vec2(f)), circle(innerR + glm::vec2(f)), 0, 1);
  band(circle(innerR + glm::vec2(f)), circle(outerR - glm::vec2(f)), 1, 1);
  band(circle(outerR - glm::vec2(f)), circle(outerR + glm::vec2(f)), 1, 0);
}

void ShapeBuilder::arrow(const UiRect& r, float shaftFraction, float headFraction) {
  float headX = r.max().x - r.size.x * std::clamp(headFraction, 0.05f, 1.0f);
  float halfShaft = r.size.y * std::clamp(shaftFraction, 0.05f, 1.0f) * 0.5f;
  float midY = r.center().y;
  // A head as wide as the rectangle leaves no length for a shaft.
  if (headX > r.min.x)
    convex({{r.min.x, midY - halfShaft}, {headX, midY - halfShaft}, {headX, midY + halfShaft},
            {r.min.x, midY + halfShaft}});
  convex({{headX, r.min.y}, {r.max().x, midY}, {headX, r.max().y}});
}

void ShapeBuilder::commit(DrawList2D& out, const DrawCommand2D& state) {
  out.addTriangles(verts_, indices_, state);
  verts_.clear();
  indices_.clear();
}

}  // namespace dd
