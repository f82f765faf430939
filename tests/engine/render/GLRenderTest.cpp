// The GL back end on the demo scene, under Xvfb with Mesa's software rasteriser.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>

#include "VirtualDisplay.h"
#include "content/demo/DemoScene.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageEffect.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Window.h"

// The leak checker of sanitizer builds, when there is one.
extern "C" void __lsan_disable() __attribute__((weak));
extern "C" void __lsan_enable() __attribute__((weak));

namespace dd {
namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 360;

float luminance(glm::vec3 c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; }

class DemoRender : public ::testing::Test {
 protected:
  // The system's GL, X and D-Bus libraries keep allocations past their shutdown (some in
  // modules already unloaded): not ours to free, so the leak checker ignores this fixture.
  DemoRender() {
    if (__lsan_disable) __lsan_disable();
  }
  ~DemoRender() override {
    engine_.reset();
    if (__lsan_enable) __lsan_enable();
  }

  void SetUp() override {
    std::string why;
    if (!test::ensureDisplay(why)) GTEST_SKIP() << "no X server for GL tests: " << why;
    LaunchOptions o;
    o.width = kWidth;
    o.height = kHeight;
    engine_ = std::make_unique<Engine>(o);
    engine_->log().setEcho(false);
    std::string error;
    auto w = WindowSystem::open(*engine_, error);
    ASSERT_TRUE(w) << error;
    window_ = &engine_->addSystem(std::move(w));
    engine_->scenes().addNamed(demoScene());
    engine_->scenes().loadNamed("demo");
    engine_->scenes().finishFrameLoads();
  }

  void frames(int n) {
    for (int i = 0; i < n; ++i) engine_->frame(1.0f / 60.0f);
    ASSERT_TRUE(window_->capture(frame_, frameW_, frameH_));
  }

  glm::vec3 pixel(glm::vec2 at) const {
    const int x = std::clamp(static_cast<int>(at.x), 0, frameW_ - 1);
    const int y = std::clamp(static_cast<int>(at.y), 0, frameH_ - 1);
    const uint8_t* p = &frame_[(static_cast<size_t>(y) * frameW_ + x) * 4];
    return glm::vec3(p[0], p[1], p[2]) / 255.0f;
  }

  // Where a world point lands in the frame.
  glm::vec2 screenOf(glm::vec3 world) const {
    const auto* cam = engine_->find(kDemoCamera)->get<Camera>();
    return glm::vec2(cam->worldToScreen(world, {kWidth, kHeight}));
  }

  float meanLuminance() const {
    double sum = 0;
    for (size_t i = 0; i < frame_.size(); i += 4)
      sum += 0.299 * frame_[i] + 0.587 * frame_[i + 1] + 0.114 * frame_[i + 2];
    return static_cast<float>(sum / (frame_.size() / 4) / 255.0);
  }

  glm::vec3 carPosition() const { return engine_->find(kDemoCar)->transform().position(); }

  std::unique_ptr<Engine> engine_;
  WindowSystem* window_ = nullptr;
  std::vector<uint8_t> frame_;
  int frameW_ = 0, frameH_ = 0;
};

TEST_F(DemoRender, TheCarInTheMiddleOfTheViewIsRed) {
  frames(3);
  ASSERT_EQ(frameW_, kWidth);
  ASSERT_EQ(frameH_, kHeight);
  const glm::vec3 c = pixel({kWidth / 2, kHeight / 2});
  EXPECT_GT(c.r, 0.35f);
  EXPECT_LT(c.g, c.r * 0.4f);
  EXPECT_LT(c.b, c.r * 0.4f);
  const RenderStats& s = window_->renderer().stats();
  EXPECT_GT(s.drawCalls, 5);
  EXPECT_GT(s.triangles, 1000);
  EXPECT_GT(s.culledRenderers, 0) << "the grid reaches behind the camera, so some of it is culled";
}

TEST_F(DemoRender, FogGreysTheFarEndOfTheStreet) {
  frames(2);
  const glm::vec3 fog = engine_->shared<RenderSettings>().fogColor;
  const glm::vec3 car = carPosition();
  // The street's far end, near the view distance, and the asphalt beside the car.
  const glm::vec3 far = pixel(screenOf(car + glm::vec3(0, 0, 325)));
  const glm::vec3 near = pixel(screenOf(car + glm::vec3(-2.5f, 0, 6)));
  EXPECT_LT(glm::length(far - fog), 0.12f) << far.r << " " << far.g << " " << far.b;
  EXPECT_GT(glm::length(near - fog), 0.3f) << "the street near the car is asphalt, not fog";
}

TEST_F(DemoRender, TheCarsShadowDarkensTheGroundBesideIt) {
  // The shadow of the cabin's right roof edge falls this far right of the car: sample half
  // way out, and the same place mirrored to the car's sunny left side.
  const glm::vec3 car = carPosition();
  const glm::vec3 sunDir = engine_->find(kDemoSun)->transform().forward();
  const glm::vec3 edge{0.75f, 1.45f, -0.2f};
  const glm::vec3 edgeShadow = edge + sunDir * (edge.y / -sunDir.y);
  const glm::vec3 halfWay{(edgeShadow.x + 0.9f) * 0.5f, 0, edgeShadow.z};
  const glm::vec2 inShadow = screenOf(car + halfWay);
  const glm::vec2 beside = screenOf(car + glm::vec3(-halfWay.x, 0, halfWay.z));
  frames(2);
  const float shadowed = luminance(pixel(inShadow)), lit = luminance(pixel(beside));
  engine_->shared<RenderSettings>().shadows = false;
  frames(1);
  const float unshadowed = luminance(pixel(inShadow)), litWithout = luminance(pixel(beside));
  EXPECT_LT(shadowed, unshadowed * 0.75f) << "shadowed " << shadowed << " without shadows " << unshadowed;
  EXPECT_NEAR(lit, litWithout, 0.03f) << "the sunny side is not in any shadow";
  // A camera can look without the sun's shadows (a map) while they are on.
  engine_->shared<RenderSettings>().shadows = true;
  engine_->find(kDemoCamera)->get<Camera>()->sunShadows = false;
  frames(1);
  EXPECT_NEAR(luminance(pixel(inShadow)), unshadowed, 0.03f) << "this camera draws no shadow";
}

TEST_F(DemoRender, TheShadowFollowsACasterThatMoves) {
  // The sun's map of still casters is kept: the car moving must leave it, and once it is a
  // mover drawn on a copy of that map, the ground it left must be mended from the copy.
  const glm::vec3 car = carPosition();
  const glm::vec2 underCabinShadow = screenOf(car + glm::vec3(1.5f, 0, -0.2f));
  frames(3);
  const std::vector<uint8_t> start = frame_;
  const float before = luminance(pixel(underCabinShadow));
  // On along the road, away from the camera: both places stay in view.
  const glm::vec3 eye = engine_->find(kDemoCamera)->transform().position();
  const glm::vec3 away = glm::normalize(glm::vec3(car.x - eye.x, 0, car.z - eye.z));
  engine_->find(kDemoCar)->transform().setPosition(car + away * 8.0f);
  frames(1);
  const float after = luminance(pixel(underCabinShadow));
  EXPECT_GT(after, before * 1.3f) << "the ground the car left is lit again: " << before << " -> " << after;
  engine_->find(kDemoCar)->transform().setPosition(car);
  frames(1);
  size_t differing = 0;
  for (size_t i = 0; i < frame_.size(); ++i) differing += std::abs(frame_[i] - start[i]) > 8;
  EXPECT_LT(differing, frame_.size() / 5000) << "back where it started, with no shadow left behind";
}

TEST_F(DemoRender, TheMinimapTextureHoldsAPicture) {
  auto* map = engine_->find(kDemoMinimapCamera)->get<Camera>();
  ASSERT_TRUE(map->targetTexture);
  struct Counts {
    int n = 0, differ = 0, bright = 0, dark = 0;
  };
  auto count = [&] {
    frames(4);  // the demo's map redraws every third frame
    std::vector<uint8_t> px;
    EXPECT_TRUE(window_->renderer().readTarget(*map->targetTexture, px));
    const glm::vec4 clear = map->clearColor * 255.0f;
    Counts c;
    c.n = static_cast<int>(px.size() / 4);
    for (size_t i = 0; i < px.size(); i += 4) {
      const float l = 0.299f * px[i] + 0.587f * px[i + 1] + 0.114f * px[i + 2];
      c.differ += std::abs(px[i] - clear.r) + std::abs(px[i + 1] - clear.g) + std::abs(px[i + 2] - clear.b) > 30;
      c.bright += l > 120;
      c.dark += l < 80;
    }
    return c;
  };
  const Counts close = count();
  EXPECT_GT(close.differ, close.n / 2) << "most of the map shows the city, not the clear colour";
  EXPECT_GT(close.bright, close.n / 20) << "roofs and pavements";
  EXPECT_GT(close.dark, close.n / 20) << "streets";

  // Zoomed out (as at speed) over content drawn only to a share of the player's view: the
  // map picks far detail but still draws it, rather than a blank square.
  for (MeshRenderer* r : engine_->shared<RenderRegistry>().renderers)
    r->lodMaxDistance = std::min(r->lodMaxDistance, map->farClip * 1.5f);
  map->orthographicSize = map->farClip / 2;
  const Counts wide = count();
  EXPECT_GT(wide.differ, wide.n / 20) << "the zoomed-out map still shows the city";
}

TEST_F(DemoRender, ScreenshotIsAPngOfTheFrame) {
  frames(2);
  const std::string path = ::testing::TempDir() + "render_test_shot.png";
  ASSERT_TRUE(engine_->screenshot(path));
  std::ifstream in(path, std::ios::binary);
  char sig[8] = {};
  in.read(sig, 8);
  EXPECT_EQ(std::string(sig + 1, 3), "PNG");
  in.seekg(0, std::ios::end);
  EXPECT_GT(in.tellg(), 10000);
  std::remove(path.c_str());
}

// Turns the picture into its negative through the image-effect hook.
class NegativeEffect : public Behaviour, public ImageEffect {
 public:
  void onRenderImage(RenderTarget& source, RenderTarget& destination) override {
    static const ImageShader negative{
        "test negative", "uniform float uAmount;\nvoid main() {\n"
                         "  vec4 c = texture(_MainTex, vUv);\n"
                         "  fragColor = vec4(mix(c.rgb, 1.0 - c.rgb, uAmount), 1.0);\n}\n"};
    sawSize = {source.width, source.height};
    blit(source, destination, &negative, {{"uAmount", 1.0f}});
  }
  glm::ivec2 sawSize{0};
};

TEST_F(DemoRender, TheWindowShowsTheSamePictureAsACapture) {
  // At full scale without effects the frame goes straight into the window's back buffer;
  // otherwise the view is stretched into the window by a draw, the last image effect's own
  // when there is one. A capture draws it off-screen either way. Two negatives undo each
  // other: the second must read what the first wrote.
  GameObject& camera = *engine_->find(kDemoCamera);
  for (int effects : {0, 1, 2}) {
    if (effects > 0) camera.add<NegativeEffect>();
    for (float scale : {1.0f, 0.7f}) {
      SCOPED_TRACE(testing::Message() << "scale " << scale << ", effects " << effects);
      engine_->shared<RenderSettings>().resolutionScale = scale;
      frames(2);
      window_->renderer().renderFrame(*engine_, {kWidth, kHeight}, {kWidth, kHeight});
      std::vector<uint8_t> shown(static_cast<size_t>(kWidth) * kHeight * 4);
      glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
      glReadBuffer(GL_BACK);
      glPixelStorei(GL_PACK_ALIGNMENT, 1);
      glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, shown.data());
      ASSERT_TRUE(window_->capture(frame_, frameW_, frameH_));
      ASSERT_EQ(frame_.size(), shown.size());
      int differ = 0;
      for (size_t i = 0; i < shown.size(); i += 4)
        for (size_t c = 0; c < 3; ++c) differ += std::abs(shown[i + c] - frame_[i + c]) > 2;
      EXPECT_LT(differ, kWidth * kHeight / 500) << "colour values that differ between window and capture";
      EXPECT_GT(luminance(glm::vec3(shown[0], shown[1], shown[2]) / 255.0f), 0.05f) << "the window holds a picture";
      const glm::vec3 car = pixel({kWidth / 2, kHeight / 2});
      EXPECT_EQ(car.r > car.g, effects != 1) << "the red car, cyan in its negative";
    }
  }
}

TEST_F(DemoRender, TheDepthPrePassLeavesThePictureAsItWas) {
  // The street's walls have their depths drawn first; the colour pass must meet them exactly,
  // or the walls would speckle where the two passes round a depth apart.
  GLRenderer& renderer = window_->renderer();
  renderer.parts.depthPrepass = false;
  frames(2);
  const std::vector<uint8_t> without = frame_;
  const int drawsWithout = renderer.stats().drawCalls;
  renderer.parts.depthPrepass = true;
  ASSERT_TRUE(window_->capture(frame_, frameW_, frameH_));
  EXPECT_GT(renderer.stats().drawCalls, drawsWithout) << "the demo's walls are drawn in the pre-pass";
  ASSERT_EQ(frame_.size(), without.size());
  int differ = 0;
  for (size_t i = 0; i < frame_.size(); i += 4)
    for (size_t c = 0; c < 3; ++c) differ += frame_[i + c] != without[i + c];
  EXPECT_EQ(differ, 0) << "colour values that differ with the pre-pass";
}

TEST_F(DemoRender, AmbientOcclusionDarkensThePicture) {
  frames(2);
  const float without = meanLuminance();
  engine_->shared<RenderSettings>().ambientOcclusion = true;
  frames(1);
  const float with = meanLuminance();
  EXPECT_LT(with, without * 0.995f);
  EXPECT_GT(with, without * 0.7f) << "occlusion shades corners, it does not black out the view";
}

TEST_F(DemoRender, ResolutionScaleKeepsTheFrameSizeAndPicture) {
  engine_->shared<RenderSettings>().resolutionScale = 0.4f;
  frames(2);
  EXPECT_EQ(frameW_, kWidth);
  EXPECT_EQ(frameH_, kHeight);
  const glm::vec3 c = pixel({kWidth / 2, kHeight / 2});
  EXPECT_GT(c.r, 0.35f);
  EXPECT_LT(c.g, c.r * 0.5f);
}

TEST_F(DemoRender, MeshesOnlyTheGpuReadsAreLetGoOnceUploadedAndStillDrawn) {
  frames(2);
  const std::vector<uint8_t> before = frame_;
  // Copies (one per mesh, so that instancing stays), leaving whole the meshes other tests
  // share.
  std::map<const Mesh*, std::shared_ptr<Mesh>> copyOf;
  for (MeshRenderer* r : engine_->shared<RenderRegistry>().renderers)
    if (auto* f = r->gameObject().get<MeshFilter>(); f && f->mesh && r->isActiveAndEnabled()) {
      std::shared_ptr<Mesh>& copy = copyOf[f->mesh.get()];
      if (!copy) {
        copy = std::make_shared<Mesh>(*f->mesh);
        copy->gpuOnly = true;
      }
      f->mesh = copy;
    }
  std::vector<std::shared_ptr<Mesh>> copies;
  for (auto& [original, copy] : copyOf) copies.push_back(copy);
  ASSERT_FALSE(copies.empty());
  frames(2);
  // Those in view went to the GPU and were let go; the rest wait for their first draw.
  size_t released = 0;
  for (const auto& m : copies) {
    released += m->vertices.empty() && m->indices.empty();
    EXPECT_GT(m->indexCount(), 0u) << m->name;
  }
  EXPECT_GT(released, copies.size() / 4);
  size_t differing = 0;
  for (size_t i = 0; i < frame_.size(); ++i) differing += std::abs(frame_[i] - before[i]) > 8;
  EXPECT_LT(differing, frame_.size() / 1000) << "the picture is drawn from the GPU's copies as before";
}

TEST_F(DemoRender, ImageEffectsReadTheSourceAndWriteTheDestination) {
  auto& effect = engine_->find(kDemoCamera)->add<NegativeEffect>();
  frames(2);
  EXPECT_EQ(effect.sawSize, glm::ivec2(kWidth, kHeight));
  const glm::vec3 c = pixel({kWidth / 2, kHeight / 2});
  EXPECT_LT(c.r, 0.65f) << "the red car turned cyan";
  EXPECT_GT(c.g, 0.6f);
  EXPECT_GT(c.b, 0.6f);
}

TEST_F(DemoRender, ShadersCompileAsGlslEs300) {
  if (!GLEW_ARB_ES3_compatibility) GTEST_SKIP() << "this GL cannot compile GLSL ES 3.00";
  std::string errors;
  EXPECT_TRUE(window_->renderer().compileAll(true, errors)) << errors;
  frames(1);  // and the desktop programs draw again afterwards
  EXPECT_GT(pixel({kWidth / 2, kHeight / 2}).r, 0.35f);
}

TEST_F(DemoRender, WindowEventsBecomeKeysPointersAndQuit) {
  frames(1);  // the window's own first events (focus, pointer position) go first
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = SDLK_LSHIFT;
  SDL_PushEvent(&e);
  e = {};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = 10;
  e.button.y = 20;
  SDL_PushEvent(&e);
  frames(1);
  EXPECT_TRUE(engine_->input().key("lshift"));
  const auto& events = engine_->input().pointerEvents();
  auto down = std::find_if(events.begin(), events.end(), [](const PointerInput& p) {
    return p.id == 0 && p.action == PointerAction::Down;
  });
  ASSERT_NE(down, events.end());
  EXPECT_EQ(down->position, glm::vec2(10, kHeight - 20)) << "origin bottom-left";
  e = {};
  e.type = SDL_QUIT;
  SDL_PushEvent(&e);
  frames(1);
  EXPECT_TRUE(engine_->quitRequested());
}

TEST(KeyNames, AreTheEngineSpelling) {
  const std::pair<int, const char*> cases[] = {
      {SDLK_w, "w"},         {SDLK_7, "7"},          {SDLK_SPACE, "space"}, {SDLK_LEFT, "left"},
      {SDLK_RIGHT, "right"}, {SDLK_UP, "up"},        {SDLK_DOWN, "down"},   {SDLK_ESCAPE, "escape"},
      {SDLK_RETURN, "return"}, {SDLK_LSHIFT, "lshift"}, {SDLK_F1, "f1"},    {SDLK_F12, "f12"},
  };
  for (auto [key, name] : cases) EXPECT_EQ(engineKeyName(key), name);
}

}  // namespace
}  // namespace dd
