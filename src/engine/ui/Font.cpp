/*
 * Reads TrueType data through stb_truetype, answers metric queries in scaled units and bakes glyph
 * bitmaps into a single atlas per font. A font is built by fromMemory(), which fromFile() feeds
 * with the file's bytes. glyph() packs new bitmaps left to right in rows and remembers them by
 * code point and size; once one does not fit, full_ blocks further baking until trimIfFull()
 * empties the atlas. FontLibrary loads each style once, on demand, and passes the trim on to its
 * loaded fonts.
 */
#include "engine/ui/Font.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#define STBTT_STATIC  // private copy: other layers may embed their own
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

#include "engine/core/Engine.h"
#include "engine/render/Texture.h"

namespace dd {

namespace {
constexpr int kAtlasSize = 1024;  // pixels square; a few sizes of Latin and Cyrillic fit
constexpr int kPadding = 1;       // pixels around each glyph so filtering never bleeds
}  // namespace

struct Font::Impl {
  // info points into these bytes, so they must live as long as it does and must not be resized
  // after stbtt_InitFont().
  std::vector<uint8_t> data;
  stbtt_fontinfo info{};
  int ascent = 0, descent = 0, lineGap = 0;
  float scale(float size) const { return stbtt_ScaleForMappingEmToPixels(&info, size); }
};

// The atlas starts as white with zero alpha. Baking writes alpha alone, so filtering at a glyph's
// edge blends coverage and never darkens the colour.
Font::Font() : impl_(std::make_unique<Impl>()), atlas_(std::make_shared<Texture>()) {
  atlas_->name = "font atlas";
  atlas_->width = atlas_->height = kAtlasSize;
  atlas_->repeat = false;
  atlas_->mipmaps = false;
  atlas_->rgba.assign(static_cast<size_t>(kAtlasSize) * kAtlasSize * 4, 0);
  for (size_t i = 0; i < atlas_->rgba.size(); i += 4)
    atlas_->rgba[i] = atlas_->rgba[i + 1] = atlas_->rgba[i + 2] = 255;
}

Font::~Font() = default;

std::shared_ptr<Font> Font::fromFile(const std::string& path, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot open " + path;
    return nullptr;
  }
  std::vector<uint8_t> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto font = fromMemory(std::move(data), error);
  if (!font) error = path + ": " + error;
  return font;
}

std::shared_ptr<Font> Font::fromMemory(std::vector<uint8_t> data, std::string& error) {
  std::shared_ptr<Font> font(new Font());
  Impl& f = *font->impl_;
  // Moved to its final place before stbtt_InitFont(), which keeps a pointer to it.
  f.data = std::move(data);
  // stb_truetype trusts its input; check the table directory fits before handing it over.
  if (f.data.size() < 12 || stbtt_GetNumberOfFonts(f.data.data()) < 1) {
    error = "not a TrueType font";
    return nullptr;
  }
  int offset = stbtt_GetFontOffsetForIndex(f.data.data(), 0);
  bool headerFits = offset >= 0 && static_cast<size_t>(offset) + 12 <= f.data.size();
  // The table count is a big-endian 16-bit number at byte 4 of the header. The directory takes 12
  // bytes plus 16 per table, so 17 tables need 284 bytes from the offset.
  size_t tables = headerFits ? (f.data[offset + 4] << 8) | f.data[offset + 5] : 0;
  if (!headerFits || static_cast<size_t>(offset) + 12 + 16 * tables > f.data.size() ||
      !stbtt_InitFont(&f.info, f.data.data(), offset)) {
    error = "not a TrueType font";
    return nullptr;
  }
  stbtt_GetFontVMetrics(&f.info, &f.ascent, &f.descent, &f.lineGap);
  return font;
}

float Font::ascent(float size) const { return impl_->ascent * impl_->scale(size); }
float Font::descent(float size) const { return impl_->descent * impl_->scale(size); }
float Font::lineHeight(float size) const {
  // descent is negative, so subtracting it adds the depth below the baseline.
  return (impl_->ascent - impl_->descent + impl_->lineGap) * impl_->scale(size);
}

float Font::advance(char32_t cp, char32_t next, float size) const {
  // Cached in unscaled font units, so one entry serves every size. Kerning depends on the pair and
  // is looked up each time; a next of 0 skips it.
  auto it = advanceUnits_.find(cp);
  if (it == advanceUnits_.end()) {
    int adv = 0, lsb = 0;
    stbtt_GetCodepointHMetrics(&impl_->info, static_cast<int>(cp), &adv, &lsb);
    it = advanceUnits_.emplace(cp, adv).first;
  }
  int units = it->second;
  if (next) units += stbtt_GetCodepointKernAdvance(&impl_->info, static_cast<int>(cp),
                                                   static_cast<int>(next));
  return units * impl_->scale(size);
}

float Font::measure(std::u32string_view text, float size) const {
  float widest = 0, line = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == U'\n') {
      line = 0;
      continue;
    }
    // The last character of a line gets no kerning against what follows the break.
    char32_t next = i + 1 < text.size() && text[i + 1] != U'\n' ? text[i + 1] : 0;
    line += advance(text[i], next, size);
    widest = std::max(widest, line);
  }
  return widest;
}

// Returns the cached glyph or bakes it now. Glyphs baked earlier are still found when the atlas is
// full; only new ones give null. The pointer survives later insertions, since unordered_map keeps
// its elements in place, but not trimIfFull().
const Font::Glyph* Font::glyph(char32_t cp, int pixelSize) {
  // The low 16 bits hold the size and the rest the code point: 'A' (0x41) at 32 pixels gives
  // 0x410020. Sizes must fit in 16 bits to stay distinct.
  const uint64_t key = (static_cast<uint64_t>(cp) << 16) | static_cast<uint16_t>(pixelSize);
  if (auto it = glyphs_.find(key); it != glyphs_.end()) return &it->second;
  if (full_) return nullptr;
  const float scale = impl_->scale(static_cast<float>(pixelSize));
  int x0, y0, x1, y1;
  stbtt_GetCodepointBitmapBox(&impl_->info, static_cast<int>(cp), scale, scale, &x0, &y0, &x1, &y1);
  Glyph g;
  g.size = {std::max(0, x1 - x0), std::max(0, y1 - y0)};
  // A box from y0 = -20 to y1 = 5 reaches 5 pixels below the baseline, so its bottom is at -5 with
  // y up.
  g.offset = {static_cast<float>(x0), static_cast<float>(-y1)};  // stb's y runs down
  // Blank glyphs such as the space take no atlas room but are still cached below, with a zero
  // size.
  if (g.size.x > 0 && g.size.y > 0) {
    // Starts a new row above the tallest glyph of this one: at rowX_ 1000 a 30-pixel glyph would
    // end at 1031, past 1024.
    if (rowX_ + g.size.x + kPadding > kAtlasSize) {
      rowX_ = 0;
      rowY_ += rowHeight_ + kPadding;
      rowHeight_ = 0;
    }
    if (g.size.x + kPadding > kAtlasSize || rowY_ + g.size.y + kPadding > kAtlasSize) {
      full_ = true;
      return nullptr;
    }
    g.atlasPos = {rowX_ + kPadding, rowY_ + kPadding};
    rowX_ += g.size.x + kPadding;
    rowHeight_ = std::max(rowHeight_, g.size.y);
    std::vector<unsigned char> bitmap(static_cast<size_t>(g.size.x) * g.size.y);
    stbtt_MakeCodepointBitmap(&impl_->info, bitmap.data(), g.size.x, g.size.y, g.size.x, scale,
                              scale, static_cast<int>(cp));
    // The atlas's first row is its bottom; the bitmap's first row is its top.
    for (int y = 0; y < g.size.y; ++y)
      for (int x = 0; x < g.size.x; ++x) {
        // Flips the rows: for a glyph 10 high at atlas y 1, bitmap row 0 goes to atlas row 10 and
        // row 9 to row 1.
        size_t dst = (static_cast<size_t>(g.atlasPos.y + g.size.y - 1 - y) * kAtlasSize +
                      g.atlasPos.x + x) * 4;
        atlas_->rgba[dst + 3] = bitmap[static_cast<size_t>(y) * g.size.x + x];
      }
    ++atlas_->revision;
  }
  return &glyphs_.emplace(key, g).first->second;
}

// Invalidates every Glyph pointer handed out so far, because the map is cleared along with the
// coverage.
void Font::trimIfFull() {
  if (!full_) return;
  glyphs_.clear();
  for (size_t i = 3; i < atlas_->rgba.size(); i += 4) atlas_->rgba[i] = 0;
  rowX_ = rowY_ = rowHeight_ = 0;
  full_ = false;
  ++atlas_->revision;
}

std::shared_ptr<Font> FontLibrary::load(Engine& engine, Slot& slot, const std::string& path,
                                        const char* consequence) {
  if (!slot.tried) {
    // Set before loading, so a failure is logged once and not retried; changing the path
    // afterwards has no effect on this slot.
    slot.tried = true;
    std::string error;
    slot.font = Font::fromFile(path, error);
    if (!slot.font) engine.log().error("ui", "font not loaded (" + error + "): " + consequence);
  }
  return slot.font;
}

std::shared_ptr<Font> FontLibrary::get(Engine& engine, FontStyle style) {
  if (style == FontStyle::Bold)
    if (auto bold = load(engine, bold_, boldPath, "bold text uses the regular font")) return bold;
  return load(engine, regular_, regularPath, "text is not drawn");
}

void FontLibrary::trimFullAtlases() {
  for (Slot* s : {&regular_, &bold_})
    if (s->font) s->font->trimIfFull();
}

}  // namespace dd
