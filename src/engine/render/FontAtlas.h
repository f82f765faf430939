#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Texture.h"

namespace dd {

// Latin and Cyrillic glyphs of one TrueType font baked into a coverage texture, for 3D text.
class FontAtlas {
 public:
  struct Glyph {
    glm::vec2 min, max;      // quad corners in pixels relative to the pen, y up
    glm::vec2 uvMin, uvMax;  // in the atlas
    float advance;
  };
  // Null when the font file cannot be read or parsed (the caller logs and draws no text).
  static std::unique_ptr<FontAtlas> load(const std::string& ttfPath, float pixelHeight = 48);

  const std::shared_ptr<Texture>& texture() const { return texture_; }
  float lineHeight() const { return lineHeight_; }
  const Glyph* glyph(char32_t c) const;

 private:
  std::shared_ptr<Texture> texture_;
  std::unordered_map<char32_t, Glyph> glyphs_;
  float lineHeight_ = 0;
};

// UTF-8 to code points; malformed bytes become U+FFFD.
std::u32string decodeUtf8(std::string_view text);

// The default font of the game's texts.
inline constexpr const char* kDefaultFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

}  // namespace dd
