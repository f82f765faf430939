/*
 * Rasterises simple shapes on the CPU into a float RGBA buffer. Each shape gives paint() a
 * bounding box and a signed distance in pixels, negative inside; paint() turns that distance into
 * edge coverage and blend() lays the colour over what is already there, so call order decides what
 * covers what. texture() then rounds the buffer to bytes, and sprite() wraps such a texture.
 */
#include "content/missionkit/IconPainter.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Texture.h"
#include "engine/ui/Sprite.h"

namespace dd {

IconPainter::IconPainter(int width, int height)
    : width_(width), height_(height), pixels_(size_t(width) * size_t(height), glm::vec4(0)) {}

template <class Distance>
void IconPainter::paint(glm::vec2 lo, glm::vec2 hi, glm::vec4 rgba, Distance distance) {
  // One extra pixel on each side leaves room for the soft edge, and the clamp lets a shape hang
  // over the border without writing outside the buffer.
  int x0 = std::max(0, int(std::floor(lo.x)) - 1), x1 = std::min(width_ - 1, int(std::ceil(hi.x)) + 1);
  int y0 = std::max(0, int(std::floor(lo.y)) - 1), y1 = std::min(height_ - 1, int(std::ceil(hi.y)) + 1);
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      float d = distance(glm::vec2(float(x) + 0.5f, float(y) + 0.5f));
      // Measured at the pixel's centre: d = 0 gives half coverage, -0.5 or less gives full, 0.5 or
      // more gives none.
      float coverage = std::clamp(0.5f - d, 0.0f, 1.0f);
      if (coverage > 0) blend(x, y, rgba, coverage);
    }
}

void IconPainter::blend(int x, int y, glm::vec4 rgba, float coverage) {
  glm::vec4& p = pixels_[size_t(y) * size_t(width_) + size_t(x)];
  float a = rgba.a * coverage;
  // Source-over with unmultiplied colour. White at alpha 0.5 over opaque black gives outA 1 and
  // grey 0.5; over an empty pixel the colour stays pure white, so edges get no dark fringe.
  float outA = a + p.a * (1 - a);
  if (outA <= 0) return;
  glm::vec3 rgb = (glm::vec3(rgba) * a + glm::vec3(p) * p.a * (1 - a)) / outA;
  p = glm::vec4(rgb, outA);
}

void IconPainter::circle(glm::vec2 c, float r, glm::vec4 rgba) {
  paint(c - r, c + r, rgba, [&](glm::vec2 q) { return glm::length(q - c) - r; });
}

void IconPainter::ring(glm::vec2 c, float r, float thickness, glm::vec4 rgba) {
  // The radius runs along the middle of the band: radius 11 with thickness 6 covers 8 to 14.
  paint(c - r - thickness, c + r + thickness, rgba,
        [&](glm::vec2 q) { return std::abs(glm::length(q - c) - r) - thickness * 0.5f; });
}

void IconPainter::roundRect(glm::vec2 lo, glm::vec2 hi, float radius, glm::vec4 rgba) {
  glm::vec2 centre = (lo + hi) * 0.5f, half = (hi - lo) * 0.5f - radius;
  paint(lo, hi, rgba, [&](glm::vec2 q) {
    glm::vec2 d = glm::abs(q - centre) - half;
    return glm::length(glm::max(d, glm::vec2(0))) + std::min(std::max(d.x, d.y), 0.0f) - radius;
  });
}

void IconPainter::line(glm::vec2 a, glm::vec2 b, float width, glm::vec4 rgba) {
  glm::vec2 lo = glm::min(a, b) - width, hi = glm::max(a, b) + width;
  paint(lo, hi, rgba, [&](glm::vec2 q) {
    glm::vec2 ab = b - a;
    // Clamping t to the segment gives round ends. The small floor on the divisor keeps a
    // zero-length line from dividing by zero; it becomes a dot.
    float t = std::clamp(glm::dot(q - a, ab) / std::max(glm::dot(ab, ab), 1e-6f), 0.0f, 1.0f);
    return glm::length(q - (a + ab * t)) - width * 0.5f;
  });
}

void IconPainter::polygon(const std::vector<glm::vec2>& pts, glm::vec4 rgba) {
  if (pts.size() < 3) return;
  glm::vec2 lo = pts[0], hi = pts[0];
  for (glm::vec2 p : pts) lo = glm::min(lo, p), hi = glm::max(hi, p);
  paint(lo, hi, rgba, [&](glm::vec2 q) {
    float nearest = 1e9f;
    bool inside = false;
    for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
      glm::vec2 a = pts[j], b = pts[i], ab = b - a;
      float t = std::clamp(glm::dot(q - a, ab) / std::max(glm::dot(ab, ab), 1e-6f), 0.0f, 1.0f);
      nearest = std::min(nearest, glm::length(q - (a + ab * t)));
      // Even-odd test: each edge crossed to the right of q flips the result. The y comparison
      // comes first, so a level edge never reaches the division.
      if ((a.y > q.y) != (b.y > q.y) && q.x < a.x + (q.y - a.y) / (b.y - a.y) * ab.x) inside = !inside;
    }
    return inside ? -nearest : nearest;
  });
}

std::shared_ptr<Texture> IconPainter::texture(const std::string& name) const {
  auto t = std::make_shared<Texture>();
  t->name = name;
  t->width = width_;
  t->height = height_;
  t->repeat = false;
  t->rgba.resize(pixels_.size() * 4);
  for (size_t i = 0; i < pixels_.size(); ++i)
    for (int c = 0; c < 4; ++c)
      t->rgba[i * 4 + size_t(c)] = static_cast<uint8_t>(std::lround(std::clamp(pixels_[i][c], 0.0f, 1.0f) * 255));
  return t;
}

std::shared_ptr<Sprite> IconPainter::sprite(const std::string& name) const {
  auto s = std::make_shared<Sprite>();
  s->name = name;
  s->texture = texture(name);
  s->sizePixels = {width_, height_};
  return s;
}

}  // namespace dd
