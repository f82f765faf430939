/*
 * Checks how text is measured, broken into lines and drawn, what happens when a font cannot be
 * loaded, and how whole numbers are formatted. Measuring needs no frame: the width is asked for
 * right after the text or size changes. Drawing is checked after a frame, in the shared
 * DrawList2D. The last two tests do without the fixture, one because it sets its own font paths on
 * a new engine, the other because it needs no engine.
 */
#include "engine/ui/NumberFormat.h"
#include "engine/ui/Text.h"
#include "UiFixture.h"

namespace dd {
namespace {

using TextTest = UiFixture;

TEST_F(TextTest, CyrillicIsMeasuredAndWrapped) {
  Text& t = makeText(canvas, "Title", uiAt({0.5f, 0.5f}, {0, 0}, {300, 200}), "", 32);
  EXPECT_EQ(t.preferredWidth(), 0);
  t.text = "Привет, мир";
  float cyrillic = t.preferredWidth();
  EXPECT_GT(cyrillic, 100) << "eleven letters at 32 px";
  t.fontSize = 64;
  EXPECT_NEAR(t.preferredWidth(), 2 * cyrillic, 0.5f) << "width grows with the size";

  auto font = engine.shared<FontLibrary>().get(engine, FontStyle::Regular);
  ASSERT_TRUE(font);
  std::u32string words = U"Гонка по ночному городу без правил";
  auto lines = layoutTextLines(*font, words, 32, 200);
  EXPECT_GT(lines.size(), 2u);
  for (const TextLine& l : lines) {
    EXPECT_LE(l.width, 200);
    // Lines hold positions in the string, counted in code points since it is a u32string, so begin
    // can index it directly.
    EXPECT_NE(words[l.begin], U' ') << "no line starts with the space it broke at";
  }
  EXPECT_EQ(layoutTextLines(*font, U"a\n\nb", 32, 0).size(), 3u) << "empty lines count";
  // A word wider than the line is cut between letters rather than lost.
  auto cut = layoutTextLines(*font, U"Ааааааааааааааааааааааа", 32, 100);
  EXPECT_GT(cut.size(), 1u);
  // The end is one past the last letter; 23 is the whole length, so no letter was dropped at the
  // cuts.
  EXPECT_EQ(cut.back().end, 23u);
}

TEST_F(TextTest, TextDrawsGlyphsFromTheAtlasAndBrokenUtf8IsHarmless) {
  Text& t = makeText(canvas, "Score", uiAt({0, 0}, {0, 0}, {400, 100}), "Счёт: 1,250", 40);
  // 0xD0 opens a two-byte UTF-8 sequence, and its second byte is absent.
  t.text += "\xD0";  // cut in the middle of a letter
  frame();
  const DrawList2D& dl = engine.shared<DrawList2D>();
  ASSERT_EQ(dl.commands.size(), 1u);
  EXPECT_TRUE(dl.commands[0].alphaTexture);
  // The space draws no quad; the other eleven take six indices each, 66 in all.
  EXPECT_EQ(dl.commands[0].indexCount, 6u * 11) << "ten visible glyphs and the stand-in";
  for (const Vertex2D& v : dl.vertices) {
    EXPECT_GE(v.position.x, -1);
    EXPECT_LE(v.position.y, 101) << "inside the top of its rectangle";
  }
}

TEST(Fonts, MissingFontIsOneLogLineAndNoText) {
  Engine engine;
  engine.log().setEcho(false);
  engine.addSystem(std::make_unique<UiSystem>());
  // Both paths are replaced before any text is made, so no real font can have been loaded first.
  engine.shared<FontLibrary>().regularPath = "/nonexistent/font.ttf";
  engine.shared<FontLibrary>().boldPath = "/nonexistent/bold.ttf";
  GameObject& canvas = makeCanvas(engine, "Canvas");
  Text& t = makeText(canvas, "Label", uiFill(), "Hello", 32);
  makeText(canvas, "Bold", uiFill(), "Hello", 32).style = FontStyle::Bold;
  // Several frames, so that a message repeated on each would raise the counts below.
  for (int i = 0; i < 3; ++i) engine.frame(1 / 60.f);
  EXPECT_TRUE(engine.shared<DrawList2D>().indices.empty());
  EXPECT_EQ(t.preferredWidth(), 0);
  EXPECT_EQ(logLinesWith(engine, "font.ttf"), 1) << "said once";
  EXPECT_EQ(logLinesWith(engine, "bold.ttf"), 1);

  std::string error;
  EXPECT_FALSE(Font::fromMemory({'n', 'o', 't', ' ', 'a', ' ', 'f', 'o', 'n', 't', 0, 0, 0}, error));
  EXPECT_FALSE(error.empty());
}

TEST(NumberFormat, N0GroupsThousandsAndRoundsHalfAwayFromZero) {
  // 2.5 gives 3, where rounding half to even would give 2. -0.4 loses its minus sign with its
  // fraction. 999999.5 is rounded before it is grouped and so gains a digit and a comma.
  const std::pair<double, const char*> cases[] = {
      {0, "0"},           {999, "999"},       {1000, "1,000"},        {1234567.4, "1,234,567"},
      {2.5, "3"},         {-2.5, "-3"},       {-1234.5, "-1,235"},    {-0.4, "0"},
      {999999.5, "1,000,000"}, {1e15, "1,000,000,000,000,000"},
  };
  for (auto [value, want] : cases) EXPECT_EQ(formatN0(value), want) << value;
}

}  // namespace
}  // namespace dd
