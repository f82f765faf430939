// What the player hears: sources mixed by OpenAL's loopback device and read back.
#include <gtest/gtest.h>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/AudioTestUtil.h"
#include "engine/core/Engine.h"
#include "engine/core/MathUtil.h"

namespace dd {
namespace {

// Step handed to the engine per frame; the sound itself advances by the frames rendered.
constexpr float kFrame = 1.0f / 60;
constexpr int kRate = AudioSystem::kLoopbackRate;

// Each test gets a fresh engine whose sound moves on only when rendered, so the test decides how
// much is played between two checks.
class LoopbackMix : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.log().setEcho(false);
    audio = &engine.addSystem(std::make_unique<AudioSystem>(engine, AudioOutput::Loopback));
    if (!audio->hasDevice()) GTEST_SKIP() << "no OpenAL loopback device here";
  }

  // Looped by default, so that a long measurement never runs off the end of the clip; tests about
  // endings turn it off.
  AudioSource& source(std::shared_ptr<const AudioClip> clip, std::string group = "") {
    auto& s = engine.create("speaker").add<AudioSource>();
    s.setClip(std::move(clip));
    s.setLoop(true);
    s.setMixerGroup(std::move(group));
    return s;
  }

  // Lets the frame hand the sources to the device, lets OpenAL's gain smoothing settle, then
  // returns `frames` frames of the stereo mix.
  std::vector<float> listen(int frames) {
    engine.frame(kFrame);
    // This tenth of a second is dropped, but the sources play through it: listen(kRate / 10) moves
    // them on by 0.2 s, not 0.1 s.
    audio->renderLoopback(kRate / 10);
    return audio->renderLoopback(frames);
  }

  std::vector<float> left(int frames) { return test::channel(listen(frames), 0); }

  Engine engine;
  AudioSystem* audio = nullptr;
  // Initialised from engine, so it must stay declared after it.
  AudioMixer& mixer = engine.shared<AudioMixer>();
};

TEST_F(LoopbackMix, GainIsVolumeTimesTheGroupChainClampedToOne) {
  AudioSource& s = source(test::sineClip(440, 1, kRate), "GameSound");
  s.play();
  // Later levels are divided by this one, so the device's own output scaling drops out. A fifth of
  // a second holds 88 whole cycles of 440 Hz, which keeps the RMS independent of the phase where
  // the measurement starts.
  const double reference = test::rms(left(kRate / 5));
  ASSERT_GT(reference, 0.1);

  struct Case {
    const char* what;
    std::vector<std::pair<const char*, float>> dB;
    float volume;
    double expected;
  };
  // Decibels become amplitude as 10^(dB / 20): -6 dB gives 0.501, and two such stages 0.501 *
  // 0.501 = 0.251. The boost case starts from volume 0.25 to stay under the clamp: 0.25 * 1.995 =
  // 0.499.
  const Case cases[] = {
      {"-6 dB on the group halves the amplitude", {{"GameSoundVol", -6}}, 1, 0.501},
      {"a parent's -6 dB reaches the child", {{"SFXVol", -6}}, 1, 0.501},
      {"gains multiply down the chain", {{"MasterVol", -6}, {"SFXVol", -6}}, 1, 0.251},
      {"a sibling group leaves it alone", {{"EngineVol", -80}}, 1, 1},
      {"+6 dB boosts", {{"MasterVol", 6}}, 0.25f, 0.499},
      {"volume scales", {}, 0.5f, 0.5},
      {"volume above 1 is heard as 1", {}, 3, 1},
      {"negative volume is silent", {}, -1, 0},
  };
  for (const Case& c : cases) {
    // The mixer keeps its values between cases, so each one starts again from 0 dB.
    for (const char* p : {"MasterVol", "MusicVol", "SFXVol", "EngineVol", "GameSoundVol"})
      mixer.setFloat(p, 0);
    for (auto [param, dB] : c.dB) ASSERT_TRUE(mixer.setFloat(param, dB)) << param;
    s.setVolume(c.volume);
    EXPECT_NEAR(test::rms(left(kRate / 5)) / reference, c.expected, 0.005) << c.what;
  }
}

TEST_F(LoopbackMix, MinusEightyDecibelsIsSilentAndUnknownParametersChangeNothing) {
  AudioSource& s = source(test::sineClip(440, 1, kRate), "Music");
  s.play();
  EXPECT_FALSE(mixer.setFloat("Volume", -80));
  EXPECT_GT(test::peak(left(kRate / 10)), 0.1f);

  EXPECT_TRUE(mixer.setFloat("MusicVol", -80));
  // Exactly zero, not just quiet: by the decibel formula -80 dB would still leave 0.0001 of the
  // amplitude.
  EXPECT_EQ(test::peak(left(kRate / 10)), 0.0f);
  EXPECT_TRUE(s.isPlaying()) << "muting is the mixer's business, the source plays on";

  mixer.setFloat("MusicVol", -200);  // clamped to the floor, still silent
  float dB = 0;
  EXPECT_TRUE(mixer.getFloat("MusicVol", dB));
  EXPECT_EQ(dB, AudioMixer::kMinDb);
}

TEST_F(LoopbackMix, PitchTwoDoublesTheFrequency) {
  // The three listens use up 0.6, 1.2 and 0.3 s of this 2 s clip, so playback can pass the loop
  // seam. With 880 whole cycles in the clip the zero crossings stay evenly spaced there.
  AudioSource& s = source(test::sineClip(440, 2, kRate));
  s.play();
  const double base = test::frequency(left(kRate / 2), kRate);
  EXPECT_NEAR(base, 440, 1);
  s.setPitch(2);
  EXPECT_NEAR(test::frequency(left(kRate / 2), kRate) / base, 2.0, 0.005);
  s.setPitch(0.5f);
  EXPECT_NEAR(test::frequency(left(kRate / 2), kRate) / base, 0.5, 0.005);
}

TEST_F(LoopbackMix, ALoopMadeOfWholeCyclesHasNoClickAtTheSeam) {
  // 0.1 s clips: 50 whole cycles of 500 Hz, and 50.25 cycles that stop at a crest.
  auto seamless = test::sineClip(500, 0.1, kRate);
  auto broken = test::sineClip(502.5f, 0.1, kRate);
  // A sine of peak A never steps by more than 2 A sin(pi f / rate) from sample to sample.
  const float stepPerPeak = 2 * std::sin(std::numbers::pi_v<float> * 500 / kRate);

  AudioSource& s = source(seamless);
  s.play();
  const auto heard = left(kRate / 2);  // five passes over the seam
  ASSERT_GT(test::peak(heard), 0.1f);
  EXPECT_LE(test::largestStep(heard), 1.02f * stepPerPeak * test::peak(heard));

  // Control case: at this seam the wave drops from its crest straight to the clip's first sample,
  // 0, a step of about a whole peak.
  s.setClip(broken);
  s.play();
  const auto clicked = left(kRate / 2);
  EXPECT_GT(test::largestStep(clicked), 3 * stepPerPeak * test::peak(clicked))
      << "the check must hear a click";
}

TEST_F(LoopbackMix, PlacedSoundsPanAndFadeFromTheListenersObject) {
  GameObject& ears = engine.create("ears");
  ears.add<AudioListener>();
  // Distance must be measured from this object: seen from the origin, the two source positions lie
  // about 144 and 164 m away instead of 3 and 30, and the level would hardly drop.
  ears.transform().setPosition({100, 0, 100});
  AudioSource& s = source(test::sineClip(440, 1, kRate));
  s.setSpatialBlend(1);
  s.transform().setPosition({103, 0, 100});  // 3 m to the listener's right
  s.play();

  auto both = listen(kRate / 10);
  const double leftNear = test::rms(test::channel(both, 0));
  const double rightNear = test::rms(test::channel(both, 1));
  EXPECT_GT(rightNear, leftNear * 1.5) << "on the right, the right ear hears more";

  ears.transform().setEulerAngles({0, 180, 0});  // turned round: now it is on the left
  both = listen(kRate / 10);
  EXPECT_GT(test::rms(test::channel(both, 0)), test::rms(test::channel(both, 1)) * 1.5);

  s.transform().setPosition({130, 0, 100});  // ten times as far
  both = listen(kRate / 10);
  const double farLevel = test::rms(test::channel(both, 0)) + test::rms(test::channel(both, 1));
  EXPECT_LT(farLevel, (leftNear + rightNear) * 0.2);
  EXPECT_GT(farLevel, 0);
}

TEST_F(LoopbackMix, OneShotsLayerOverTheClipAndStopEndsThemAll) {
  AudioSource& s = source(test::sineClip(440, 1, kRate));
  s.setLoop(false);
  s.playOneShot(test::sineClip(440, 1, kRate), 0.5f);
  EXPECT_FALSE(s.isPlaying());
  const double oneShot = test::rms(left(kRate / 10));
  EXPECT_GT(oneShot, 0.05);

  s.play();  // in phase with the one-shot: the levels add
  // The one-shot has already played 0.2 s, 88 whole cycles, so both waves cross zero together:
  // (0.5 + 1) / 0.5 = 3.
  EXPECT_NEAR(test::rms(left(kRate / 10)) / oneShot, 3.0, 0.1);

  s.stop();
  EXPECT_EQ(test::peak(left(kRate / 10)), 0.0f);
}

TEST_F(LoopbackMix, TimeFollowsTheDeviceAndAClipThatEndsStopsPlaying) {
  AudioSource& s = source(test::sineClip(440, 0.25, kRate));
  s.setLoop(false);
  s.play();
  listen(kRate / 10);
  // listen() runs its frame before it renders, so one more lets the source catch up with the
  // device.
  engine.frame(kFrame);
  // Two renders of 0.1 s each. Engine frame steps must not be added: even one 1/60 s would miss
  // the tolerance.
  EXPECT_NEAR(s.time(), 0.2, 0.01);
  EXPECT_TRUE(s.isPlaying());
  listen(kRate / 10);
  engine.frame(kFrame);
  EXPECT_FALSE(s.isPlaying());
  EXPECT_EQ(s.time(), 0);
}

}  // namespace
}  // namespace dd
