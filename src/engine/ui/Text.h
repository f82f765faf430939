#pragma once
#include <string>
#include <vector>

#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"

namespace dd {

enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight
};

// A line of laid-out text: code points [begin, end) and its width.
struct TextLine {
  size_t begin = 0, end = 0;
  float width = 0;
};

// Breaks code points into lines at '\n' and, when maxWidth > 0, at spaces (a word wider
// than the line is cut between letters). Spaces at a wrap point are dropped.
std::vector<TextLine> layoutTextLines(const Font& font, const std::u32string& text, float size,
                                      float maxWidth);

// UTF-8 text in the element's rectangle. It takes no pointer hits unless asked, so a label
// never hides the button it sits on.
class Text : public Graphic {
 public:
  Text() { raycastTarget = false; }

  std::string text;
  float fontSize = 32;  // reference pixels, the em height
  FontStyle style = FontStyle::Regular;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wrap = true;           // false: lines run past the rectangle's sides
  float lineSpacing = 1;
  glm::vec2 shadowOffset{0};  // reference pixels; zero draws no shadow
  glm::vec4 shadowColor{0, 0, 0, 0.6f};

  // Width and height of the text unwrapped, reference pixels; 0 without a font.
  float preferredWidth();
  float preferredHeight();

  void populate(DrawList2D& out, const UiDrawContext& ctx) override;

 private:
  const std::u32string& codePoints();
  void drawGlyphs(DrawList2D& out, const UiDrawContext& ctx, Font& font, glm::vec2 shift,
                  glm::vec4 color);
  const std::vector<TextLine>& linesFor(const Font& font, float maxWidth);

  // The last layout, kept while nothing it depends on changes.
  struct LayoutKey {
    const Font* font = nullptr;
    float size = 0, maxWidth = 0;
    size_t length = 0;
    uint64_t revision = 0;
    bool operator==(const LayoutKey&) const = default;
  };
  LayoutKey layoutKey_;
  std::vector<TextLine> lines_;
  uint64_t revision_ = 0;
  std::string decodedFrom_;
  std::u32string decoded_;
  bool decodedOnce_ = false;
};

}  // namespace dd
