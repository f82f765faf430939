/*
 * Bakes the glyphs of a TrueType file into one square texture and turns UTF-8 text into the code
 * points that select them. load packs the ranges, copies their coverage into the texture's alpha,
 * then fills the table of quads and texture rectangles that glyph reads. Any failure on the way
 * returns null, so a half-filled atlas never gets out.
 */
#include "engine/render/FontAtlas.h"

#include <fstream>
#include <iterator>

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb_truetype.h>

namespace dd {

namespace {
constexpr int kAtlasSize = 1024;
struct Range {
  int first, count;
};
constexpr Range kRanges[] = {{32, 95}, {0x400, 0x60}, {0xB0, 1}};  // ASCII, Cyrillic, degree
}  // namespace

std::unique_ptr<FontAtlas> FontAtlas::load(const std::string& path, float pixelHeight) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return nullptr;
  std::vector<unsigned char> ttf((std::istreambuf_iterator<char>(in)), {});
  stbtt_fontinfo info;
  if (ttf.empty() || !stbtt_InitFont(&info, ttf.data(), stbtt_GetFontOffsetForIndex(ttf.data(), 0)))
    return nullptr;

  std::vector<unsigned char> coverage(kAtlasSize * kAtlasSize);
  stbtt_pack_context pc;
  if (!stbtt_PackBegin(&pc, coverage.data(), kAtlasSize, kAtlasSize, 0, 1, nullptr)) return nullptr;
  std::vector<std::vector<stbtt_packedchar>> packed;
  std::vector<stbtt_pack_range> ranges;
  for (const Range& r : kRanges) packed.emplace_back(static_cast<size_t>(r.count));
  // The ranges hold raw pointers into packed, so packed is filled first and must not be resized
  // until the glyph loop below has read it.
  for (size_t i = 0; i < std::size(kRanges); ++i)
    ranges.push_back({pixelHeight, kRanges[i].first, nullptr, kRanges[i].count, packed[i].data(), 0, 0});
  const bool ok = stbtt_PackFontRanges(&pc, ttf.data(), 0, ranges.data(), static_cast<int>(ranges.size()));
  // Ended before ok is tested, so the packer's memory is released on both paths.
  stbtt_PackEnd(&pc);
  if (!ok) return nullptr;

  auto atlas = std::make_unique<FontAtlas>();
  atlas->lineHeight_ = pixelHeight;
  auto tex = std::make_shared<Texture>();
  tex->name = "font atlas";
  tex->width = tex->height = kAtlasSize;
  tex->repeat = false;
  tex->mipmaps = true;
  tex->rgba.resize(static_cast<size_t>(kAtlasSize) * kAtlasSize * 4, 255);
  // The packer writes rows top down; textures keep the bottom row first.
  for (int y = 0; y < kAtlasSize; ++y)
    for (int x = 0; x < kAtlasSize; ++x)
      tex->rgba[(static_cast<size_t>(kAtlasSize - 1 - y) * kAtlasSize + x) * 4 + 3] =
          coverage[static_cast<size_t>(y) * kAtlasSize + x];
  tex->revision = 1;
  atlas->texture_ = tex;

  const float inv = 1.0f / kAtlasSize;
  for (size_t i = 0; i < std::size(kRanges); ++i)
    for (int k = 0; k < kRanges[i].count; ++k) {
      const stbtt_packedchar& p = packed[i][static_cast<size_t>(k)];
      Glyph g;
      // Packed offsets count y downwards, the quad upwards: yoff -30 and yoff2 5 give min.y -5 and
      // max.y 30.
      g.min = {p.xoff, -p.yoff2};
      g.max = {p.xoff2, -p.yoff};
      // The rows were flipped above, so v is flipped too: y1 = 64 becomes 1 - 64/1024 = 0.9375,
      // the glyph's lower edge.
      g.uvMin = {p.x0 * inv, 1.0f - p.y1 * inv};
      g.uvMax = {p.x1 * inv, 1.0f - p.y0 * inv};
      g.advance = p.xadvance;
      atlas->glyphs_[static_cast<char32_t>(kRanges[i].first + k)] = g;
    }
  return atlas;
}

// Characters outside the baked ranges, U+FFFD from decodeUtf8 among them, show as '?'.
const FontAtlas::Glyph* FontAtlas::glyph(char32_t c) const {
  auto it = glyphs_.find(c);
  if (it != glyphs_.end()) return &it->second;
  it = glyphs_.find(U'?');
  return it == glyphs_.end() ? nullptr : &it->second;
}

std::u32string decodeUtf8(std::string_view s) {
  std::u32string out;
  for (size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    // Also catches a sequence cut off by the end: a three-byte lead at index 8 of 10 bytes gives 8
    // + 2 >= 10. The added 1 keeps a final ASCII byte from failing.
    if (extra < 0 || i + static_cast<size_t>(extra) >= s.size() + (extra == 0 ? 1 : 0)) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    // The mask keeps the lead byte's payload bits. For D0 96, 0xD0 & 0x1F = 0x10, then 0x10 << 6 |
    // 0x16 = 0x416.
    char32_t cp = extra == 0 ? c : (c & (0x3F >> extra));
    bool bad = false;
    for (int k = 1; k <= extra; ++k) {
      const auto cc = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
      if ((cc >> 6) != 2) bad = true;
      cp = (cp << 6) | (cc & 0x3F);
    }
    // Only the lead byte is skipped, so an ASCII byte that interrupted the sequence is still
    // decoded by itself.
    if (bad) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    out.push_back(cp);
    i += static_cast<size_t>(extra) + 1;
  }
  return out;
}

}  // namespace dd
