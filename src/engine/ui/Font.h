#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

namespace dd {

class Engine;
class Texture;

// A TrueType font: metrics at any size, and glyphs baked on demand into one coverage atlas
// per font (white with the coverage in alpha).
class Font {
 public:
  struct Glyph {
    glm::vec2 offset{0};   // bottom-left of the bitmap from the pen, baked pixels, y up
    glm::ivec2 size{0};    // baked pixels
    glm::ivec2 atlasPos{0};
  };

  ~Font();
  // Null (and the reason in error) when the file is missing or not a font.
  static std::shared_ptr<Font> fromFile(const std::string& path, std::string& error);
  static std::shared_ptr<Font> fromMemory(std::vector<uint8_t> data, std::string& error);

  // Sizes are em heights in pixels of whatever frame the caller works in.
  float ascent(float size) const;
  float descent(float size) const;  // below the baseline, negative
  float lineHeight(float size) const;
  float advance(char32_t cp, char32_t next, float size) const;  // kerning included
  // The widest line of these code points ('\n' breaks lines).
  float measure(std::u32string_view text, float size) const;

  // The glyph baked at this pixel size; null when the atlas is full this frame.
  const Glyph* glyph(char32_t cp, int pixelSize);
  const std::shared_ptr<Texture>& atlas() const { return atlas_; }
  // A full atlas starts over empty (called between frames, so no drawn glyph loses its place).
  void trimIfFull();

 private:
  Font();
  struct Impl;
  std::unique_ptr<Impl> impl_;
  std::shared_ptr<Texture> atlas_;
  std::unordered_map<uint64_t, Glyph> glyphs_;
  mutable std::unordered_map<char32_t, int> advanceUnits_;
  int rowX_ = 0, rowY_ = 0, rowHeight_ = 0;
  bool full_ = false;
};

enum class FontStyle { Regular, Bold };

// The game's fonts, loaded on first use; engine.shared<FontLibrary>(). A missing font says
// so once in the log and text in that style is not drawn (bold falls back to regular).
class FontLibrary {
 public:
  std::string regularPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  std::string boldPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

  std::shared_ptr<Font> get(Engine& engine, FontStyle style);
  void trimFullAtlases();

 private:
  struct Slot {
    std::shared_ptr<Font> font;
    bool tried = false;
  };
  std::shared_ptr<Font> load(Engine& engine, Slot& slot, const std::string& path,
                             const char* consequence);
  Slot regular_, bold_;
};

}  // namespace dd
