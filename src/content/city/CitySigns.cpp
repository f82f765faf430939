// Sign rows are lettered from the game's font atlas: each glyph's quad is scaled into its
// row and sampled four times a pixel, so the small letters stay smooth.
#include "content/city/CitySigns.h"

#include <algorithm>
#include <array>
#include <map>
#include <mutex>

#include <glm/glm.hpp>

#include "engine/render/FontAtlas.h"
#include "state/Texts.h"

namespace dd::city {

namespace {

// The position in this list is the texture row, so inserting or reordering a key changes the name
// that a board's row number shows.
constexpr std::string_view kKeys[] = {
    "sign.bakery", "sign.cafe",   "sign.pharmacy", "sign.books",  "sign.tyres",   "sign.flowers",
    "sign.market", "sign.pizza",  "sign.noodles",  "sign.sports", "sign.volts",   "sign.bank",
    "sign.barber", "sign.shoes",  "sign.hotel",    "sign.coffee", "sign.grocer",  "sign.optics",
    "sign.parts",  "sign.burger", "sign.toys",     "sign.vinyl",  "sign.laundry", "sign.gym"};

constexpr int kRowWidthPx = 256, kRowHeightPx = 32;  // 8 to 1, as the boards are
constexpr float kLetterHeightPx = 19, kMarginPx = 10;

// Board colours; each row takes one, with light or dark letters to suit it.
const glm::vec3 kBoards[] = {{0.10f, 0.22f, 0.42f}, {0.62f, 0.10f, 0.10f}, {0.08f, 0.36f, 0.22f},
                             {0.95f, 0.80f, 0.25f}, {0.12f, 0.12f, 0.14f}, {0.92f, 0.90f, 0.84f},
                             {0.45f, 0.16f, 0.40f}, {0.90f, 0.45f, 0.12f}};

struct Canvas {
  Texture& tex;
  void fill(int row, glm::vec3 c) {
    for (int y = row * kRowHeightPx; y < (row + 1) * kRowHeightPx; ++y)
      for (int x = 0; x < kRowWidthPx; ++x) put(x, y, c, 1);
  }
  // Blends the colour over what is there: a = 0.25 keeps three quarters of the board. The index is
  // not checked here; fill stays inside its row by its loops, and letter clips before it calls.
  void put(int x, int y, glm::vec3 c, float a) {
    uint8_t* p = &tex.rgba[(size_t(y) * size_t(tex.width) + size_t(x)) * 4];
    for (int k = 0; k < 3; ++k) p[k] = uint8_t(std::clamp(float(p[k]) * (1 - a) + c[k] * 255 * a, 0.0f, 255.0f));
    p[3] = 255;
  }
};

// Takes the alpha of the nearest texel. The clamp matters at uv 1, which would otherwise index one
// past the last texel.
float coverage(const Texture& atlas, glm::vec2 uv) {
  const int x = std::clamp(int(uv.x * float(atlas.width)), 0, atlas.width - 1);
  const int y = std::clamp(int(uv.y * float(atlas.height)), 0, atlas.height - 1);
  return float(atlas.rgba[(size_t(y) * size_t(atlas.width) + size_t(x)) * 4 + 3]) / 255;
}

// Measures the whole text first, then draws it centred. Both passes skip characters the font has
// no glyph for, so the measured width matches what is drawn.
void letter(Canvas& canvas, const FontAtlas& font, int row, const std::u32string& text, glm::vec3 ink) {
  float advance = 0;
  for (char32_t c : text)
    if (const FontAtlas::Glyph* g = font.glyph(c)) advance += g->advance;
  if (advance <= 0) return;
  // The smaller scale wins: short names get the usual letter height, while a name that would run
  // wider than 236 px (256 less both margins) shrinks to fit.
  const float scale = std::min(kLetterHeightPx / font.lineHeight() * 1.3f, (kRowWidthPx - 2 * kMarginPx) / advance);
  float pen = (kRowWidthPx - advance * scale) / 2;
  // Row 2 gives 64 + 6.5 + 3 = 73.5, and the glyph's min and max are offsets from there.
  const float baseline = float(row * kRowHeightPx) + (kRowHeightPx - kLetterHeightPx) / 2 + 3;
  const Texture& atlas = *font.texture();
  for (char32_t c : text) {
    const FontAtlas::Glyph* g = font.glyph(c);
    if (!g) continue;
    const glm::vec2 lo = glm::vec2(pen, baseline) + g->min * scale, hi = glm::vec2(pen, baseline) + g->max * scale;
    for (int y = int(lo.y); y <= int(hi.y); ++y)
      for (int x = int(lo.x); x <= int(hi.x); ++x) {
        // Without this clip a tall glyph would paint into the neighbouring name's row, and an x
        // past the edge would wrap onto another pixel line.
        if (x < 0 || x >= kRowWidthPx || y < row * kRowHeightPx || y >= (row + 1) * kRowHeightPx) continue;
        float a = 0;
        for (glm::vec2 sub : {glm::vec2(0.25f), glm::vec2(0.75f, 0.25f), glm::vec2(0.25f, 0.75f), glm::vec2(0.75f)}) {
          // Position of the sample within the glyph's quad, 0 to 1. The lower bound on the size
          // avoids dividing by zero when a quad is empty.
          const glm::vec2 t = (glm::vec2(float(x), float(y)) + sub - lo) / glm::max(hi - lo, glm::vec2(1e-3f));
          if (t.x < 0 || t.y < 0 || t.x > 1 || t.y > 1) continue;
          // Each of the four samples adds a quarter; those outside the quad add nothing, which
          // softens the edges.
          a += coverage(atlas, glm::mix(g->uvMin, g->uvMax, t)) / 4;
        }
        if (a > 0) canvas.put(x, y, ink, a);
      }
    pen += g->advance * scale;
  }
}

std::shared_ptr<Texture> makeSignTexture(int languageGame, const FontAtlas* font) {
  auto tex = std::make_shared<Texture>();
  tex->name = "shop signs";
  tex->width = kRowWidthPx;
  tex->height = kRowHeightPx * int(std::size(kKeys));
  tex->repeat = false;
  tex->rgba.assign(size_t(tex->width) * size_t(tex->height) * 4, 255);
  Canvas canvas{*tex};
  for (size_t row = 0; row < std::size(kKeys); ++row) {
    const glm::vec3 board = kBoards[row % std::size(kBoards)];
    // Weighted brightness picks the ink: the yellow board gives about 0.78 and gets dark letters,
    // the orange one about 0.549 and just stays with light ones.
    const bool light = glm::dot(board, glm::vec3(0.3f, 0.59f, 0.11f)) > 0.55f;
    canvas.fill(int(row), board);
    if (font) letter(canvas, *font, int(row), decodeUtf8(text(kKeys[row], languageGame)),
                     light ? glm::vec3(0.08f) : glm::vec3(0.98f, 0.97f, 0.92f));
  }
  tex->revision = 1;
  return tex;
}

}  // namespace

std::span<const std::string_view> shopSignKeys() { return kKeys; }

// The lock covers the font, the map and the drawing, so a second caller waits for a texture being
// made. Callers asking for the same language share one Texture object.
std::shared_ptr<Texture> shopSignTexture(int languageGame, bool* lettered) {
  static std::mutex mutex;
  static std::unique_ptr<FontAtlas> font;
  static bool fontTried = false;
  static std::map<int, std::shared_ptr<Texture>> made;
  std::lock_guard<std::mutex> lock(mutex);
  // The flag remembers a failed load too, so the font is tried once per process and blank boards
  // stay blank.
  if (!fontTried) font = FontAtlas::load(kDefaultFontPath), fontTried = true;
  if (lettered) *lettered = font != nullptr;
  std::shared_ptr<Texture>& tex = made[languageGame];
  if (!tex) tex = makeSignTexture(languageGame, font.get());
  return tex;
}

}  // namespace dd::city
