/*
 * Decodes the text, breaks it into lines and emits a textured quad for each visible glyph, with
 * one draw command per pass. Code points and lines are cached between draws: codePoints raises a
 * revision when the string differs, and linesFor repeats the layout when that revision, the font,
 * the size or the width changes. Glyph images are baked near their size on screen, while positions
 * and advances stay in the element's units.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/render/FontAtlas.h"  // decodeUtf8
#include "engine/render/Texture.h"

namespace dd {

namespace {
constexpr int kMinBakePixels = 4;    // smaller text is not readable anyway
constexpr int kMaxBakePixels = 160;  // bigger text scales this bake up

bool isSpace(char32_t c) { return c == U' ' || c == U'\t'; }
}  // namespace

std::vector<TextLine> layoutTextLines(const Font& font, const std::u32string& text, float size,
                                      float maxWidth) {
  std::vector<TextLine> lines;
  size_t start = 0;
  auto width = [&](size_t a, size_t b) {
    return font.measure(std::u32string_view(text).substr(a, b - a), size);
  };
  // The <= gives empty text, or text ending in a newline, a last empty line: "a\n" makes two
  // lines.
  while (start <= text.size()) {
    size_t end = text.find(U'\n', start);
    if (end == std::u32string::npos) end = text.size();
    // One paragraph, wrapped greedily.
    size_t lineStart = start;
    while (true) {
      if (maxWidth <= 0 || width(lineStart, end) <= maxWidth) {
        lines.push_back({lineStart, end, width(lineStart, end)});
        break;
      }
      size_t cut = lineStart, lastSpace = std::u32string::npos;
      for (size_t i = lineStart; i < end; ++i) {
        // The first character is accepted even when it is too wide, so each wrapped line takes at
        // least one and the loop moves on.
        if (width(lineStart, i + 1) > maxWidth && i > lineStart) break;
        cut = i + 1;
        if (isSpace(text[i])) lastSpace = i;
      }
      // If "hello world" has room for eight characters, the cut is at 8 but the last space is at
      // 5, so the line is "hello" and the next starts at "world". Without a usable space the cut
      // itself ends the line.
      size_t lineEnd = lastSpace != std::u32string::npos && lastSpace > lineStart ? lastSpace : cut;
      size_t trimmed = lineEnd;
      while (trimmed > lineStart && isSpace(text[trimmed - 1])) --trimmed;
      lines.push_back({lineStart, trimmed, width(lineStart, trimmed)});
      lineStart = lineEnd;
      while (lineStart < end && isSpace(text[lineStart])) ++lineStart;
      // Only spaces were left after the wrap, and they get no line of their own.
      if (lineStart >= end) break;
    }
    start = end + 1;
  }
  return lines;
}

const std::u32string& Text::codePoints() {
  // The text field is public and written directly, so a change is found by comparing the whole
  // string.
  if (!decodedOnce_ || decodedFrom_ != text) {
    decoded_ = decodeUtf8(text);
    decodedFrom_ = text;
    ++revision_;
    decodedOnce_ = true;
  }
  return decoded_;
}

const std::vector<TextLine>& Text::linesFor(const Font& font, float maxWidth) {
  const std::u32string& cps = codePoints();
  // codePoints must run before the key is built, since it updates the length and revision stored
  // here.
  LayoutKey key{&font, fontSize, maxWidth, decoded_.size(), revision_};
  if (!(key == layoutKey_)) {
    lines_ = layoutTextLines(font, cps, fontSize, maxWidth);
    layoutKey_ = key;
  }
  return lines_;
}

float Text::preferredWidth() {
  auto font = engine().shared<FontLibrary>().get(engine(), style);
  return font ? font->measure(codePoints(), fontSize) : 0;
}

float Text::preferredHeight() {
  auto font = engine().shared<FontLibrary>().get(engine(), style);
  if (!font || text.empty()) return 0;
  size_t lines = 1 + std::count(text.begin(), text.end(), '\n');
  // Three lines take two baseline steps, plus the ascent of the first line and the descent of the
  // last.
  return font->lineHeight(fontSize) * lineSpacing * static_cast<float>(lines - 1) +
         font->ascent(fontSize) - font->descent(fontSize);
}

void Text::populate(DrawList2D& out, const UiDrawContext& ctx) {
  if (text.empty() || drawColor().a <= 0) return;
  auto font = engine().shared<FontLibrary>().get(engine(), style);
  if (!font) return;
  // The shadow goes out first so that the text covers it, and its alpha is scaled by the text's so
  // both fade together.
  if (shadowOffset != glm::vec2(0)) {
    glm::vec4 shadow = shadowColor;
    shadow.a *= drawColor().a;
    drawGlyphs(out, ctx, *font, shadowOffset, shadow);
  }
  drawGlyphs(out, ctx, *font, {0, 0}, drawColor());
}

void Text::drawGlyphs(DrawList2D& out, const UiDrawContext& ctx, Font& font, glm::vec2 shift,
                      glm::vec4 color) {
  const std::u32string& cps = codePoints();
  const UiRect& rect = ctx.layout.rect;
  const std::vector<TextLine>& lines = linesFor(font, wrap ? rect.size.x : 0);

  const float ascent = font.ascent(fontSize);
  const float lineStep = font.lineHeight(fontSize) * lineSpacing;
  const float blockHeight =
      lineStep * static_cast<float>(lines.size() - 1) + ascent - font.descent(fontSize);
  // The enum runs three to a row: MiddleRight is 5, which gives row 1 and column 2.
  const int row = static_cast<int>(alignment) / 3, column = static_cast<int>(alignment) % 3;
  float blockTop = row == 0   ? rect.max().y
                   : row == 1 ? rect.center().y + blockHeight * 0.5f
                              : rect.min.y + blockHeight;

  const float pixelsPerUnit = ctx.layout.pixelsPerUnit();
  // Size 32 at 1.5 pixels per unit bakes at 48, and each baked pixel then covers 32 / 48 of a
  // unit. Outside the limits the same ratio scales the bake to the wanted size.
  const int bakePixels = std::clamp(static_cast<int>(std::lround(fontSize * pixelsPerUnit)),
                                    kMinBakePixels, kMaxBakePixels);
  const float unitsPerBakedPixel = fontSize / static_cast<float>(bakePixels);
  const glm::mat4& m = ctx.layout.world;
  const bool axisAligned = std::abs(m[0][1]) < 1e-6f && std::abs(m[1][0]) < 1e-6f;
  const glm::vec2 atlasSize(font.atlas()->width, font.atlas()->height);

  DrawCommand2D state;
  state.texture = font.atlas();
  state.alphaTexture = true;
  state.clipRect = ctx.clipRect;
  std::vector<Vertex2D> verts;
  std::vector<uint32_t> indices;

  for (size_t li = 0; li < lines.size(); ++li) {
    const TextLine& line = lines[li];
    float x = column == 0 ? rect.min.x : column == 1 ? rect.center().x - line.width * 0.5f
                                                     : rect.max().x - line.width;
    float baseline = blockTop - ascent - lineStep * static_cast<float>(li);
    for (size_t i = line.begin; i < line.end; ++i) {
      char32_t cp = cps[i];
      // The last character of a line gets no neighbour, even when the text goes on after a wrap.
      char32_t next = i + 1 < line.end ? cps[i + 1] : 0;
      const Font::Glyph* g = font.glyph(cp, bakePixels);
      // A missing or zero-width glyph draws nothing, but x still advances past it.
      if (g && g->size.x > 0) {
        glm::vec2 p0 = glm::vec2(x, baseline) + shift + g->offset * unitsPerBakedPixel;
        glm::vec2 p1 = p0 + glm::vec2(g->size) * unitsPerBakedPixel;
        glm::vec2 corners[4] = {ctx.layout.toScreen(p0), ctx.layout.toScreen({p1.x, p0.y}),
                                ctx.layout.toScreen(p1), ctx.layout.toScreen({p0.x, p1.y})};
        // Whole screen pixels keep upright text crisp.
        if (axisAligned) {
          // The shift comes from one corner and moves all four, so the quad keeps its size.
          glm::vec2 snap = glm::round(corners[0]) - corners[0];
          for (glm::vec2& c : corners) c += snap;
        }
        glm::vec2 uv0 = glm::vec2(g->atlasPos) / atlasSize;
        glm::vec2 uv1 = glm::vec2(g->atlasPos + g->size) / atlasSize;
        const glm::vec2 uvs[4] = {uv0, {uv1.x, uv0.y}, uv1, {uv0.x, uv1.y}};
        auto base = static_cast<uint32_t>(verts.size());
        for (int k = 0; k < 4; ++k) verts.push_back({corners[k], uvs[k], color});
        indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
      }
      x += font.advance(cp, next, fontSize);
    }
  }
  out.addTriangles(verts, indices, state);
}

}  // namespace dd
