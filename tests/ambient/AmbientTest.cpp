// Wind, waterfall, clock, music and the filming camera, each alone on a small fixture.
#include <gtest/gtest.h>

#include <set>

#include "ambient/RandomMusic.h"
#include "ambient/Sharpen.h"
#include "ambient/animclock.h"
#include "ambient/cityenv_audio.h"
#include "ambient/moviecam.h"
#include "ambient/waterfall.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/render/Effects.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "state/MainGameState.h"

namespace dd::test {
namespace {

// Gives each test its own engine with the log echo off. Time passes only through frames(), by
// default in steps of 1/60 s, so a test states a duration as a frame count.
class Ambient : public ::testing::Test {
 protected:
  Ambient() { engine.log().setEcho(false); }
  void frames(int n, float dt = 1.0f / 60) {
    for (int i = 0; i < n; ++i) engine.frame(dt);
  }
  Engine engine;
};

TEST_F(Ambient, WindFollowsTheCarSpeedUpToFullAt500) {
  GameObject& o = engine.create("Wind");
  auto& source = o.add<AudioSource>();
  o.add<cityenv_audio>().asWind = source;
  // The expected volume is carSpeed / 500, so 250 gives 0.5. The order 250, 0, 500 makes the
  // volume fall as well as rise.
  for (auto [carSpeed, volume] : {std::pair{250.0f, 0.5f}, {0.0f, 0.0f}, {500.0f, 1.0f}}) {
    mainGame(engine).carSpeed = carSpeed;
    frames(1);
    EXPECT_FLOAT_EQ(source.volume(), volume) << carSpeed;
  }
}

TEST_F(Ambient, TheClockReadsOneMinuteToMidnightAndWraps) {
  // Only the seconds move: the timer is rounded down and taken modulo 60, so 65.4 gives 05, 59.5
  // stays at 59 and 60 starts again at 00.
  for (auto [timer, face] : {std::pair{65.4f, "23:59:05"}, {59.5f, "23:59:59"}, {60.0f, "23:59:00"},
                             {0.0f, "23:59:00"}, {9.99f, "23:59:09"}, {10.0f, "23:59:10"}})
    EXPECT_EQ(animclock::faceFor(timer), face) << timer;

  GameObject& o = engine.create("Clock");
  auto& clock = o.add<animclock>();
  clock.clock_text = o.add<TextMesh>();
  // Stopping half a second past the full second keeps small rounding errors in the summed frame
  // times from changing the digit.
  frames(65 * 60 + 30);  // 65.5 s
  EXPECT_EQ(clock.clock_text->text, "23:59:05");
}

TEST_F(Ambient, TheWaterfallScrollsAndStaysWithinOneTexture) {
  GameObject& o = engine.create("Fall");
  o.add<MeshFilter>();
  auto& renderer = o.add<MeshRenderer>();
  // The material has to be in place before waterfall is added, because curY is checked before any
  // frame has run.
  auto look = std::make_shared<Material>();
  look->mainTextureOffset = {0, 0.25f};
  renderer.sharedMaterials = {look};
  auto& fall = o.add<waterfall>();
  EXPECT_FLOAT_EQ(fall.curY, 0.25f) << "starts from the material's offset";
  frames(6);  // 0.1 s: five steps
  // At 0.3 textures per second, 0.1 s adds 0.03, which takes curY from 0.25 to about 0.28.
  EXPECT_NEAR(fall.curY, 0.25f + 0.3f * 0.1f, 1e-4f);
  frames(60 * 60);  // a minute: 18 textures' worth of scrolling
  // Without wrapping, curY would be a little above 18 by now.
  EXPECT_GE(fall.curY, 0.0f);
  EXPECT_LT(fall.curY, 1.0f);
  // The wrapped value must also reach the renderer's material, not just the field.
  EXPECT_FLOAT_EQ(renderer.material().getTextureOffset("_MainTex").y, fall.curY);
}

TEST_F(Ambient, MusicPicksEachOfTheThreeTracks) {
  auto clip = [](const char* name) { return std::make_shared<AudioClip>(name, std::vector<float>(441, 0.f), 44100); };
  std::set<int> picked;
  // Fixed seeds make the picks repeatable, and forty of them give each track ample chances to turn
  // up.
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    engine.random().seed(seed);
    // As content builds it: the fields are set while the object is inactive, and the pick
    // happens as it first becomes active.
    GameObject& o = engine.create("Music");
    o.setActive(false);
    auto& player = o.add<AudioSource>();
    auto& music = o.add<RandomMusic>();
    music.Music1 = clip("a");
    music.Music2 = clip("b");
    music.Music3 = clip("c");
    music.MusicMain = player;
    o.setActive(true);
    ASSERT_GE(music.MusicRand, 0);
    ASSERT_LE(music.MusicRand, 2);
    const std::shared_ptr<const AudioClip> tracks[3] = {music.Music1, music.Music2, music.Music3};
    // The index alone proves little, so the clip in the player must be the one that MusicRand
    // names.
    EXPECT_EQ(player.clip(), tracks[music.MusicRand]);
    picked.insert(music.MusicRand);
    engine.destroy(o);
  }
  EXPECT_EQ(picked.size(), 3u);
}

TEST_F(Ambient, TheFilmingCameraFliesByKeysAndOwnsTheTimeScale) {
  GameObject& o = engine.create("Film");
  auto& cam = o.add<moviecam>();
  cam.speed = 10;
  engine.input().pushKey("u", true);
  engine.input().pushKey("j", true);
  frames(30);
  EXPECT_NEAR(glm::length(o.transform().position()), 0, 1e-4f) << "forward and back cancel";
  engine.input().pushKey("j", false);
  frames(60);
  // A full second at speed 10 would cover 10 m; the bound of 8 leaves some slack.
  EXPECT_GT(o.transform().position().z, 8.0f) << "about a second forward at 10 m/s";
  engine.input().pushKey("u", false);

  // Zero is the special case: scaled time stands still while m is held, yet letting go must still
  // bring the scale back to 1.
  for (float slowmo : {0.2f, 0.0f}) {
    cam.slowmo = slowmo;
    engine.input().pushKey("m", true);
    frames(2);
    EXPECT_FLOAT_EQ(engine.time().timeScale(), slowmo);
    engine.input().pushKey("m", false);
    frames(2);
    EXPECT_FLOAT_EQ(engine.time().timeScale(), 1.0f) << "released after slow motion " << slowmo;
  }
}

TEST(SharpenWeights, KeepFlatColoursForEverySharpness) {
  // Where a pixel and its four neighbours share a colour c, the filter gives c * (central - 4 *
  // side), so this difference must be 1 for flat areas to keep their colour.
  for (float s : {0.0f, 0.3f, 1.0f, 2.5f})
    EXPECT_FLOAT_EQ(Sharpen::centralFactor(s) - 4 * Sharpen::sideFactor(s), 1.0f) << s;
  // With no sharpness the weights are 1 and 0, which copies the pixel.
  EXPECT_FLOAT_EQ(Sharpen::centralFactor(0), 1.0f);
  EXPECT_FLOAT_EQ(Sharpen::sideFactor(0), 0.0f);
}

}  // namespace
}  // namespace dd::test
