/*
 * Paints 256 by 256 textures pixel by pixel from an integer hash, so the same seed and style give
 * the same image each time. The public functions start from an opaque white image, work out a
 * colour for each x, y and store it through put. No state is shared: the noise depends on
 * coordinates and seed alone, and offsets such as seed + 7 draw separate patterns from one seed.
 */
#include "content/textures/ProceduralTextures.h"

#include <algorithm>
#include <cmath>

namespace dd {

namespace {

constexpr int kSize = 256;

// Unsigned arithmetic wraps on overflow by definition, so the large multipliers mix the bits
// without undefined behaviour.
uint32_t hash(uint32_t x, uint32_t y, uint32_t seed) {
  uint32_t h = x * 374761393u + y * 668265263u + seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return h ^ (h >> 16);
}
// The low 16 bits over 65535 give 0 to 1 with both ends possible.
float noise01(uint32_t x, uint32_t y, uint32_t seed) {
  return static_cast<float>(hash(x, y, seed) & 0xffff) / 65535.0f;
}

std::shared_ptr<Texture> blank(const char* name) {
  auto t = std::make_shared<Texture>();
  t->name = name;
  t->width = t->height = kSize;
  t->rgba.assign(static_cast<size_t>(kSize) * kSize * 4, 255);
  t->revision = 1;
  return t;
}

// x and y are not checked, so they must lie inside the texture. Alpha keeps the 255 set by blank.
void put(Texture& t, int x, int y, glm::vec3 c) {
  c = glm::clamp(c, glm::vec3(0), glm::vec3(1));
  uint8_t* p = &t.rgba[(static_cast<size_t>(y) * t.width + x) * 4];
  p[0] = static_cast<uint8_t>(c.r * 255 + 0.5f);
  p[1] = static_cast<uint8_t>(c.g * 255 + 0.5f);
  p[2] = static_cast<uint8_t>(c.b * 255 + 0.5f);
}

glm::vec3 asphaltAt(int x, int y, uint32_t seed) {
  // Fine grain plus a few light stones.
  float grain = noise01(static_cast<uint32_t>(x), static_cast<uint32_t>(y), seed) * 0.06f;
  // Halving the coordinates makes each stone a 2 by 2 pixel block; about 3% of the blocks pass
  // 0.97.
  float stone = noise01(static_cast<uint32_t>(x) / 2, static_cast<uint32_t>(y) / 2, seed + 7) > 0.97f ? 0.08f : 0;
  return glm::vec3(0.23f + grain + stone, 0.23f + grain + stone, 0.25f + grain + stone);
}

}  // namespace

std::shared_ptr<Texture> facadeTexture(uint32_t seed, const FacadeStyle& s) {
  auto t = blank("facade");
  const int bayPx = kSize / kFacadeBays, floorPx = kSize / kFacadeFloors;
  const int winW = static_cast<int>(static_cast<float>(bayPx) * s.windowWidth);
  const int winH = static_cast<int>(static_cast<float>(floorPx) * s.windowHeight);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const int bay = x / bayPx, floor = y / floorPx;
      // Position inside the centred window, negative to its left. With the default style a bay is
      // 64 pixels and winW is 38, so the margin is 13 and the glass and frame cover pixels 13 to
      // 50.
      const int bx = x % bayPx - (bayPx - winW) / 2;
      const int by = y % floorPx - (floorPx - winH) / 2;
      const float grain = noise01(static_cast<uint32_t>(x), static_cast<uint32_t>(y), seed) * 0.05f;
      glm::vec3 c = s.wall * (0.95f + grain);
      // A darker band at each floor slab.
      if (y % floorPx < 3) c *= 0.85f;
      if (bx >= 0 && bx < winW && by >= 0 && by < winH) {
        const bool frame = bx < 2 || bx >= winW - 2 || by < 2 || by >= winH - 2 || bx == winW / 2;
        // Hashed by bay and floor, not by pixel, so a whole window agrees on being lit. A share of
        // 0 lights none.
        const bool lit = noise01(static_cast<uint32_t>(bay), static_cast<uint32_t>(floor), seed + 99) < s.litShare;
        const float v = static_cast<float>(by) / static_cast<float>(winH);
        glm::vec3 glass = lit ? glm::vec3(0.95f, 0.82f, 0.52f) : s.glass * (0.8f + 0.5f * v);
        c = frame ? glm::vec3(0.18f, 0.18f, 0.2f) : glass;
      }
      put(*t, x, y, c);
    }
  return t;
}

std::shared_ptr<Texture> asphaltTexture(uint32_t seed) {
  auto t = blank("asphalt");
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) put(*t, x, y, asphaltAt(x, y, seed));
  return t;
}

std::shared_ptr<Texture> roadTexture(uint32_t seed) {
  auto t = blank("road");
  const glm::vec3 white{0.88f, 0.88f, 0.85f};
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      glm::vec3 c = asphaltAt(x, y, seed);
      const float u = (static_cast<float>(x) + 0.5f) / kSize;
      const bool edge = std::abs(u - 0.07f) < 0.012f || std::abs(u - 0.93f) < 0.012f;
      // Only half the height is painted, so repeats along v alternate dash and gap of equal
      // length.
      const bool dash = std::abs(u - 0.5f) < 0.01f && y < kSize / 2;
      if (edge || dash) c = glm::mix(c, white, 0.85f + noise01(static_cast<uint32_t>(x), static_cast<uint32_t>(y), seed + 3) * 0.15f);
      put(*t, x, y, c);
    }
  return t;
}

std::shared_ptr<Texture> pavementTexture(uint32_t seed) {
  auto t = blank("pavement");
  const int slab = kSize / 4;
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const float tone = noise01(static_cast<uint32_t>(x / slab), static_cast<uint32_t>(y / slab), seed) * 0.06f;
      const float grain = noise01(static_cast<uint32_t>(x), static_cast<uint32_t>(y), seed + 1) * 0.04f;
      glm::vec3 c(0.62f + tone + grain, 0.61f + tone + grain, 0.58f + tone + grain);
      // Joints lie on the low edges only; the next slab or the next repeat supplies the other
      // side, which keeps each joint 2 pixels wide.
      if (x % slab < 2 || y % slab < 2) c *= 0.75f;
      put(*t, x, y, c);
    }
  return t;
}

}  // namespace dd
