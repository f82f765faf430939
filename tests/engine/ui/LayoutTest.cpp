/*
 * Checks where UI rectangles land on the screen and what they put into the draw list. The tests
 * build objects on the fixture's canvas, whose 1920x1080 screen makes one layout unit one pixel,
 * with y growing upwards. Pure geometry is read straight from the RectTransform with no frame run.
 * Drawing is checked either by running a frame and reading the engine's shared DrawList2D, or by
 * filling a local list directly.
 */
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/MathUtil.h"
#include "engine/ui/Canvas.h"
#include "engine/render/Texture.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/SpriteAtlas.h"
#include "UiFixture.h"

namespace dd {
namespace {

using LayoutTest = UiFixture;

void expectNear(glm::vec2 got, glm::vec2 want, const char* what) {
  EXPECT_NEAR(got.x, want.x, 1e-3f) << what;
  EXPECT_NEAR(got.y, want.y, 1e-3f) << what;
}

TEST_F(LayoutTest, AnchorsPivotAndSizePlaceTheRectInScreenPixels) {
  // 200x100 hanging 20 px in from the top-right corner.
  GameObject& o = makeUiObject(canvas, "Corner", uiAt({1, 1}, {-20, -20}, {200, 100}));
  auto& rt = *o.get<RectTransform>();
  auto c = rt.worldCorners();
  // The rect hangs by its own top-right corner: the right edge is 1920 - 20 = 1900 and the left
  // one 1900 - 200 = 1700.
  expectNear(c[0], {1920 - 220, 1080 - 120}, "bottom-left");
  expectNear(c[2], {1900, 1060}, "top-right");

  // Stretched with margins over the whole canvas, then a child centred in it.
  GameObject& panel = makeUiObject(canvas, "Panel", uiFill(0));
  // The two offsets count from the parent's bottom-left and top-right corners, so the far corner
  // is 1920 - 100 = 1820, 1080 - 50 = 1030.
  panel.get<RectTransform>()->stretch({100, 50}, {-100, -50});
  auto p = panel.get<RectTransform>()->worldCorners();
  expectNear(p[0], {100, 50}, "stretched bottom-left");
  expectNear(p[2], {1820, 1030}, "stretched top-right");
  GameObject& child = makeUiObject(panel, "Child", uiAt({0.5f, 0.5f}, {10, 0}, {40, 40}));
  // The middle of the stretched panel is x = (100 + 1820) / 2 = 960, plus the offset of 10; y =
  // (50 + 1030) / 2 = 540.
  expectNear(child.get<RectTransform>()->worldPosition(), {970, 540}, "child pivot");
}

TEST_F(LayoutTest, CanvasScalesTheReferenceLayoutToTheWindow) {
  // 1280 / 1920 and 720 / 1080 are both 2/3, so the offset of 30 becomes 20 and the 300x150 box
  // becomes 200x100.
  setScreen(1280, 720);
  GameObject& o = makeUiObject(canvas, "Box", uiAt({0, 0}, {30, 30}, {300, 150}));
  auto c = o.get<RectTransform>()->worldCorners();
  expectNear(c[0], {20, 20}, "scaled offset");
  expectNear(c[2], {220, 120}, "scaled size");
  // A wider window than 16:9 meets width and height half way on a log scale.
  setScreen(2560, 1080);
  // The width ratio is 4/3 and the height ratio 1; half way between their logarithms is the square
  // root of their product, about 1.155.
  EXPECT_NEAR(canvas.get<Canvas>()->scaleFactor(), std::sqrt(2560.0f / 1920.0f), 1e-4f);
}

TEST_F(LayoutTest, RotationTurnsCounterClockwiseAndScaleGrowsAboutThePivot) {
  GameObject& o = makeUiObject(canvas, "Needle", uiAt({0.5f, 0.5f}, {0, 0}, {100, 10}));
  auto& rt = *o.get<RectTransform>();
  // With the pivot at the left end, local x runs from 0 to 100 along the needle and turning leaves
  // that end at the screen's centre, 960, 540.
  rt.pivot = {0, 0.5f};
  o.transform().setLocalEulerAngles({0, 0, 90});
  // The needle's tip (local +x) now points up the screen.
  expectNear(rt.layout().toScreen({100, 0}), {960, 640}, "tip after +90");
  o.transform().setLocalEulerAngles({0, 0, 0});
  o.transform().setLocalScale({2, 2, 1});
  // The pivot stays at 960 while the 100 px to the tip double: 960 + 200 = 1160.
  expectNear(rt.layout().toScreen({100, 0}), {1160, 540}, "tip scaled");

  rt.setWorldPosition({100, 200});
  expectNear(rt.worldPosition(), {100, 200}, "placed in screen pixels");
  glm::vec2 local;
  // The scale of 2 is still in force, so 10 screen pixels right of the pivot are 5 local units.
  ASSERT_TRUE(rt.screenToLocal({110, 200}, local));
  expectNear(local, {5, 0}, "back into the element");
}

TEST_F(LayoutTest, ImagesDrawInHierarchyOrderWithTheirClip) {
  Image& back = makeImage(canvas, "Back", uiAt({0, 0}, {0, 0}, {100, 100}), {1, 0, 0, 1});
  ScrollList& list = makeScrollList(canvas, "List", uiAt({0, 0}, {200, 0}, {100, 100}));
  makeImage(list.content->gameObject(), "Row", uiAt({0, 1}, {0, 0}, {100, 300}), {0, 1, 0, 1});
  frame();
  const DrawList2D& dl = engine.shared<DrawList2D>();
  // Stops the test here if the list is too short, since the lines below index into it.
  ASSERT_GE(dl.commands.size(), 2u);
  // The plain image comes first, unclipped, at its corners.
  EXPECT_EQ(dl.vertices[dl.indices[dl.commands[0].firstIndex]].position, glm::vec2(0, 0));
  EXPECT_GT(dl.commands[0].clipRect.z, 1e8f);
  const DrawCommand2D& clipped = dl.commands.back();
  // The clip rectangle is x, y, width, height. The row is 300 high, but its clip is the 100x100
  // list, not its own size.
  EXPECT_EQ(clipped.clipRect, glm::vec4(200, 0, 100, 100)) << "the list's viewport";
  (void)back;

  // Switched off, an image draws nothing; the list only grows by what is still on.
  size_t before = dl.indices.size();
  back.setEnabled(false);
  frame();
  // The plain image is one quad of two triangles, hence six indices. The list is built anew each
  // frame, so the old size has to be saved before the frame runs.
  EXPECT_EQ(engine.shared<DrawList2D>().indices.size(), before - 6);
}

TEST_F(LayoutTest, ProceduralShapesStayInsideTheirRectangle) {
  const ImageShape shapes[] = {ImageShape::RoundedRect, ImageShape::Circle, ImageShape::Ring,
                               ImageShape::Arrow};
  for (ImageShape s : shapes) {
    Engine& e = engine;
    e.shared<DrawList2D>().clear();
    Image& img = makeImage(canvas, "Shape", uiAt({0, 0}, {100, 100}, {80, 40}), {1, 1, 1, 1}, s);
    // The clip is far larger than the screen, so nothing is cut and the vertices show the shape's
    // true extent.
    UiDrawContext ctx{img.gameObject().get<RectTransform>()->layout(), {0, 0, 1e9f, 1e9f}};
    DrawList2D out;
    img.populate(out, ctx);
    // An empty list would let the vertex loop below pass without checking anything.
    ASSERT_FALSE(out.indices.empty()) << static_cast<int>(s);
    for (const Vertex2D& v : out.vertices) {
      // The soft edge may reach a pixel out at the arrow's sharp corners.
      EXPECT_GE(v.position.x, 98.9f);
      EXPECT_LE(v.position.x, 181.1f);
      EXPECT_GE(v.position.y, 98.9f);
      EXPECT_LE(v.position.y, 141.1f);
    }
    e.destroy(img.gameObject());
  }
}

TEST_F(LayoutTest, SpritesArePackedIntoAnAtlasAndDrawnWithTheirCorner) {
  SpriteAtlas atlas("icons", 64, 64);
  // Four bytes per pixel, all alike within a picture, so a single byte tells which of the two a
  // texel came from.
  std::vector<uint8_t> red(20 * 10 * 4, 255), blue(30 * 30 * 4, 128);
  auto a = atlas.add("red", 20, 10, red);
  auto b = atlas.add("blue", 30, 30, blue);
  ASSERT_TRUE(a && b);
  EXPECT_FALSE(atlas.add("huge", 80, 8, std::vector<uint8_t>(80 * 8 * 4))) << "wider than the atlas";
  // A 4x4 picture needs 64 bytes and only 3 are given.
  EXPECT_FALSE(atlas.add("short", 4, 4, {1, 2, 3})) << "pixels that do not fill the size";
  // The two pictures do not overlap, and each keeps its own pixels.
  EXPECT_LE(a->uvRect.z, b->uvRect.x);
  const Texture& t = *atlas.texture();
  // Scales the texture coordinates by the atlas size of 64 to get a texel, which is then indexed
  // row by row at four bytes each.
  int bx = static_cast<int>(b->uvRect.x * 64), by = static_cast<int>(b->uvRect.y * 64);
  EXPECT_EQ(t.rgba[(by * 64 + bx) * 4], 128);

  Image& img = makeImage(canvas, "Icon", uiAt({0, 0}, {0, 0}, {40, 20}), glm::vec4(1));
  img.sprite = a;
  frame();
  const DrawList2D& dl = engine.shared<DrawList2D>();
  ASSERT_EQ(dl.commands.size(), 1u);
  EXPECT_EQ(dl.commands[0].texture, atlas.texture());
  // Vertex 2 of the quad is its top-right corner. The 20x10 sprite is drawn at 40x20, yet its
  // corner still carries the sprite's own uv edge.
  const Vertex2D& topRight = dl.vertices[2];
  EXPECT_EQ(topRight.position, glm::vec2(40, 20));
  EXPECT_NEAR(topRight.uv.x, a->uvRect.z, 1e-6f);
  EXPECT_NEAR(topRight.uv.y, a->uvRect.w, 1e-6f);
}

}  // namespace
}  // namespace dd
