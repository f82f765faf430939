// Render components without a GPU: materials, cameras, particles, trails, the null back end.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/Effects.h"
#include "engine/render/FontAtlas.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/Presentation.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/Screen.h"

namespace dd {
namespace {

// An engine with an 800 by 600 screen and the presentation installed without a GPU. Frames last a
// sixtieth of a second, so 60 of them make one second in the counts below.
struct Headless : ::testing::Test {
  Headless() {
    LaunchOptions o;
    o.width = 800;
    o.height = 600;
    engine = std::make_unique<Engine>(o);
    engine->log().setEcho(false);
    installPresentation(*engine, false);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine->frame(1.0f / 60.0f);
  }
  std::unique_ptr<Engine> engine;
};

TEST(Materials, SharedUntilARendererAsksForItsOwnCopy) {
  Engine e;
  auto shared = std::make_shared<Material>();
  shared->color = {1, 0, 0, 1};
  GameObject& a = e.create("a");
  GameObject& b = e.create("b");
  auto& ra = a.add<MeshRenderer>();
  auto& rb = b.add<MeshRenderer>();
  ra.setSharedMaterial(0, shared);
  rb.setSharedMaterial(0, shared);
  // Asking for material() gives this renderer its own copy in the slot, while sharedMaterial()
  // only looks at what is there. The other renderer therefore keeps the red one.
  ra.material(0).color = {0, 1, 0, 1};
  EXPECT_EQ(shared->color, glm::vec4(1, 0, 0, 1)) << "the copy took the change";
  EXPECT_EQ(rb.sharedMaterial(0), shared);
  EXPECT_NE(ra.sharedMaterial(0), shared);
  Material* own = &ra.material(0);
  EXPECT_EQ(own, &ra.material(0)) << "one copy, made once";
  ra.setSharedMaterial(0, shared);
  // Compared with the shared material and not with the earlier copy, which may be gone and its
  // address used again.
  EXPECT_NE(&ra.material(0), shared.get()) << "sharing again, then a fresh copy";
  // A slot past the end reads as null.
  EXPECT_EQ(rb.sharedMaterial(5), nullptr);
}

TEST(Materials, NamedParametersAndTextureOffsets) {
  Material m;
  // A name that was never set gives back the fallback passed in.
  EXPECT_EQ(m.getFloat("_CentralFactor", 0.5f), 0.5f);
  m.setFloat("_CentralFactor", 2);
  EXPECT_EQ(m.getFloat("_CentralFactor"), 2);
  m.setTextureOffset("_MainTex", {0.25f, 0});
  // The offset of _MainTex lives in its own field and other names are kept apart from it, so
  // setting _BumpMap leaves it alone. An unknown name reads as zero.
  EXPECT_EQ(m.mainTextureOffset, glm::vec2(0.25f, 0));
  m.setTextureOffset("_BumpMap", {0, 1});
  EXPECT_EQ(m.getTextureOffset("_BumpMap"), glm::vec2(0, 1));
  EXPECT_EQ(m.getTextureOffset("_MainTex"), glm::vec2(0.25f, 0));
  EXPECT_EQ(m.getTextureOffset("_Missing"), glm::vec2(0));
}

TEST(Cameras, ProjectWorldPointsToScreenPixels) {
  Engine e;
  GameObject& o = e.create("cam");
  o.transform().setPosition({0, 0, -10});
  auto& cam = o.add<Camera>();
  const glm::vec2 screen{800, 600};
  EXPECT_NEAR(cam.worldToScreen({0, 0, 0}, screen).x, 400, 1e-3);
  EXPECT_NEAR(cam.worldToScreen({0, 0, 0}, screen).y, 300, 1e-3);
  // For a perspective camera z is the distance in front of it: the camera stands at -10 and looks
  // along +z.
  EXPECT_NEAR(cam.worldToScreen({0, 0, 0}, screen).z, 10, 1e-4);
  EXPECT_GT(cam.worldToScreen({1, 0, 0}, screen).x, 400) << "+x is to the right";
  EXPECT_GT(cam.worldToScreen({0, 1, 0}, screen).y, 300) << "+y is up";
  // The far plane maps to depth 1 in clip space.
  const glm::vec4 far = cam.projectionMatrix(4.0f / 3) * glm::vec4(0, 0, cam.farClip, 1);
  EXPECT_NEAR(far.z / far.w, 1, 1e-4);
  cam.orthographic = true;
  cam.orthographicSize = 5;
  // Half the height is 5 units, so a point 5 up lands on the top edge of the 600 pixels.
  EXPECT_NEAR(cam.worldToScreen({0, 5, 0}, screen).y, 600, 1e-3) << "size is half the height";
  // The right half of the screen starts at pixel 400 and is 400 wide, which puts its centre at
  // 600.
  cam.viewport = {0.5f, 0, 0.5f, 1};
  EXPECT_NEAR(cam.worldToScreen({0, 0, 0}, screen).x, 600, 1e-3) << "within its viewport";
}

// Without a GPU nothing uploads a mesh: those only a renderer reads are let go of, with
// their bounds and index count; the others (read by game code too) stay whole.
TEST_F(Headless, MeshesOnlyARendererReadsAreLetGoOf) {
  // Returns the mesh so that the test shares ownership and can look at it after the frame has let
  // go of its data.
  auto meshOn = [&](const char* name, bool gpuOnly) {
    auto mesh = std::make_shared<Mesh>();
    mesh->vertices.resize(3);
    mesh->indices = {0, 1, 2};
    mesh->gpuOnly = gpuOnly;
    GameObject& o = engine->create(name);
    o.add<MeshFilter>().mesh = mesh;
    o.add<MeshRenderer>();
    return mesh;
  };
  auto chunk = meshOn("chunk", true);
  auto car = meshOn("car", false);
  frames(1);
  EXPECT_TRUE(chunk->released());
  // The index count outlives the indices themselves.
  EXPECT_EQ(chunk->indexCount(), 3u);
  EXPECT_EQ(car->vertices.size(), 3u);
  EXPECT_EQ(car->indices.size(), 3u);
}

TEST_F(Headless, ParticlesEmitAtTheirRateAndStopRestartAndEnd) {
  GameObject& o = engine->create("smoke");
  auto& ps = o.add<ParticleSystem>();
  ps.rateOverTime = 30;
  // Longer than the second being run, so no particle dies and the count is simply rate times time,
  // 30 * 1.
  ps.startLifetime = 10;
  frames(60);
  EXPECT_NEAR(static_cast<int>(ps.particleCount()), 30, 2);
  EXPECT_NEAR(ps.time(), 1.0f, 0.05f);
  ps.stop();
  frames(30);
  EXPECT_NEAR(static_cast<int>(ps.particleCount()), 30, 2) << "stopping keeps live particles";
  ps.restart();
  EXPECT_EQ(ps.particleCount(), 0u);
  EXPECT_EQ(ps.time(), 0);
  EXPECT_TRUE(ps.isPlaying());
  ps.loop = false;
  ps.duration = 0.5f;
  // The last particle is born by 0.5 s and dead by 0.7 s, so one second of frames sees both the
  // end of playing and the last death.
  ps.startLifetime = 0.2f;
  frames(60);
  EXPECT_FALSE(ps.isPlaying()) << "a one-shot ends after its duration";
  EXPECT_EQ(ps.particleCount(), 0u) << "and its particles die";
  ps.restart();
  ps.loop = true;
  // At 30 a second with long lives there would be about 30 after a second; the cap holds them at
  // 5.
  ps.maxParticles = 5;
  ps.startLifetime = 10;
  frames(60);
  EXPECT_EQ(ps.particleCount(), 5u);
}

TEST_F(Headless, ParticlesMoveAlongTheirObjectsForwardAndFall) {
  GameObject& o = engine->create("jet");
  o.transform().setEulerAngles({0, 90, 0});  // forward is +x
  auto& ps = o.add<ParticleSystem>();
  ps.spread = 0;
  ps.startSpeed = 2;
  ps.startLifetime = 5;
  ps.gravity = {0, -10, 0};
  // In half a second a particle born at the start goes 2 * 0.5 = 1 m along x and falls 10 * 0.5² /
  // 2 = 1.25 m; the bounds leave room for one born a little later.
  frames(30);
  ASSERT_FALSE(ps.particles().empty());
  const auto& first = ps.particles().front();
  EXPECT_GT(first.position.x, 0.5f);
  EXPECT_LT(first.position.y, -0.5f);
  EXPECT_NEAR(first.position.z, 0, 1e-3);
}

TEST_F(Headless, TrailsFollowWhileEmittingAndBreakWhenOff) {
  GameObject& o = engine->create("skid");
  auto& trail = o.add<TrailRenderer>();
  trail.time = 1;
  trail.minVertexDistance = 0.5f;
  for (int i = 0; i < 10; ++i) {
    // Steps of 0.3 against a minimum of 0.5 lay a point at every second position, 0, 0.6, 1.2, 1.8
    // and 2.4, and the range allows for a moving end point.
    o.transform().setPosition({static_cast<float>(i) * 0.3f, 0, 0});
    frames(1);
  }
  const size_t laid = trail.points().size();
  EXPECT_GE(laid, 5u);
  EXPECT_LE(laid, 7u) << "points at least minVertexDistance apart";
  trail.emitting = false;
  o.transform().setPosition({10, 0, 0});
  // The trail needs a frame with emitting off to notice the break; switched off and on between two
  // frames, it could not be seen.
  frames(1);
  trail.emitting = true;
  o.transform().setPosition({11, 0, 0});
  frames(1);
  EXPECT_TRUE(trail.points().back().breakBefore) << "no ribbon across the gap";
  EXPECT_FALSE(trail.points()[1].breakBefore);
  // 70 frames are 1.17 s, longer than the trail's time of 1.
  frames(70);
  EXPECT_LE(trail.points().size(), 1u) << "points fade after `time` seconds";
}

TEST_F(Headless, NullBackEndEmptiesTheDrawListAndReportsTheScreen) {
  auto& list = engine->shared<DrawList2D>();
  const Vertex2D quad[4] = {};
  list.addQuad(quad, {});
  frames(1);
  // Nothing draws the list here, so if the null back end did not empty it, it would grow with each
  // frame.
  EXPECT_TRUE(list.commands.empty());
  EXPECT_TRUE(list.vertices.empty());
  EXPECT_EQ(engine->shared<Screen>().width, 800);
  EXPECT_EQ(engine->shared<Screen>().height, 600);
  EXPECT_FALSE(engine->screenshot(::testing::TempDir() + "none.png")) << "no picture headless";
}

TEST_F(Headless, TheRegistryFollowsEnableActivityAndRemoval) {
  auto& reg = engine->shared<RenderRegistry>();
  GameObject& o = engine->create("thing");
  auto& r = o.add<MeshRenderer>();
  o.add<Camera>();
  EXPECT_EQ(reg.renderers.size(), 1u);
  r.setEnabled(false);
  EXPECT_TRUE(reg.renderers.empty());
  // Enabled again before the object is switched off, so the empty list that follows comes from the
  // object's activity alone.
  r.setEnabled(true);
  o.setActive(false);
  EXPECT_TRUE(reg.renderers.empty());
  EXPECT_TRUE(reg.cameras.empty());
  o.setActive(true);
  EXPECT_EQ(reg.cameras.size(), 1u);
  engine->destroy(o);
  frames(1);
  EXPECT_TRUE(reg.renderers.empty());
  EXPECT_TRUE(reg.cameras.empty());
}

TEST(Fonts, MissingFontIsNullAndUtf8DecodesCyrillic) {
  EXPECT_EQ(FontAtlas::load("/no/such/font.ttf"), nullptr);
  EXPECT_EQ(decodeUtf8("Aж"), (std::u32string{U'A', U'ж'}));
  // The literal is split because a hex escape takes in every hex digit after it, and the a would
  // become part of it. An invalid byte gives one replacement character and decoding goes on with
  // the next.
  EXPECT_EQ(decodeUtf8("\xff" "a"), (std::u32string{0xFFFD, U'a'}));
  EXPECT_EQ(decodeUtf8("\xd0"), (std::u32string{0xFFFD})) << "cut short";
  auto atlas = FontAtlas::load(kDefaultFontPath);
  // What follows needs a real font file; the decoding checks above have already run without one.
  if (!atlas) GTEST_SKIP() << "no DejaVu font here";
  EXPECT_NE(atlas->glyph(U'Ж'), nullptr);
  EXPECT_GT(atlas->glyph(U'W')->advance, atlas->glyph(U'i')->advance);
}

}  // namespace
}  // namespace dd
