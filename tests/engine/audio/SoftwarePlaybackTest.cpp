// Without a device (headless, or none could be opened) sources still keep their play state
// and time, so that the game behaves the same.
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/AudioTestUtil.h"
#include "engine/core/Engine.h"

namespace dd {
namespace {

constexpr float kFrame = 1.0f / 60;

class SoftwarePlayback : public ::testing::Test {
 protected:
  SoftwarePlayback() {
    engine.log().setEcho(false);
    engine.addSystem(std::make_unique<AudioSystem>(engine, AudioOutput::None));
    speaker.setClip(test::sineClip(440, 1, 8000));
  }
  void run(int frames) {
    for (int i = 0; i < frames; ++i) engine.frame(kFrame);
  }

  Engine engine;
  GameObject& object = engine.create("speaker");
  AudioSource& speaker = object.add<AudioSource>();
};

TEST_F(SoftwarePlayback, TimeRunsOnRealTimeTimesPitchUntilTheClipEnds) {
  speaker.play();
  EXPECT_TRUE(speaker.isPlaying());
  run(31);  // the first frame starts it
  EXPECT_NEAR(speaker.time(), 0.5, 1e-4);

  engine.time().setTimeScale(0);  // a paused game: the sound plays on
  speaker.setPitch(2);
  run(14);
  EXPECT_NEAR(speaker.time(), 0.5 + 14 * kFrame * 2, 1e-3);
  run(2);
  EXPECT_FALSE(speaker.isPlaying());
  EXPECT_EQ(speaker.time(), 0);
}

TEST_F(SoftwarePlayback, ALoopWrapsItsTimeAndPlayStartsWhereSetTimePutIt) {
  speaker.setLoop(true);
  speaker.play();
  run(1 + 90);
  EXPECT_TRUE(speaker.isPlaying());
  EXPECT_NEAR(speaker.time(), 0.5, 1e-3);

  speaker.play();  // again while playing: from the top
  EXPECT_EQ(speaker.time(), 0);
  speaker.stop();
  speaker.setTime(0.75f);
  speaker.play();
  run(1 + 6);
  EXPECT_NEAR(speaker.time(), 0.85, 1e-3);
}

TEST_F(SoftwarePlayback, DeactivatingStopsAndPlayOnAwakeStartsAgain) {
  speaker.setLoop(true);
  speaker.setPlayOnAwake(true);
  run(1);
  EXPECT_TRUE(speaker.isPlaying()) << "play on awake once it has a clip";
  run(30);

  object.setActive(false);  // the car's sound group while the player walks
  EXPECT_FALSE(speaker.isPlaying());
  speaker.play();
  EXPECT_FALSE(speaker.isPlaying()) << "an inactive source does not play";

  object.setActive(true);
  run(1);
  EXPECT_TRUE(speaker.isPlaying());
  EXPECT_EQ(speaker.time(), 0);
}

TEST_F(SoftwarePlayback, NothingToPlayLeavesItStopped) {
  speaker.setClip(nullptr);
  speaker.play();
  EXPECT_FALSE(speaker.isPlaying());
  speaker.setClip(AudioClip::fromFloat("empty", {}, 8000));
  speaker.play();
  EXPECT_FALSE(speaker.isPlaying());
  speaker.playOneShot(nullptr);
  run(1);
}

// The system visits only sources with something to play: one that falls silent and starts
// again, one removed while playing, and one started again after its clip ended all keep time.
TEST_F(SoftwarePlayback, SourcesThatStopStartOrGoKeepTheirTime) {
  auto& removed = engine.create("removed").add<AudioSource>();
  removed.setClip(test::sineClip(440, 1, 8000));
  removed.play();
  speaker.play();
  run(31);
  engine.destroy(removed.gameObject());
  run(61);
  EXPECT_FALSE(speaker.isPlaying()) << "the clip ended";
  run(10);
  speaker.play();
  speaker.playOneShot(test::sineClip(220, 1, 8000));
  run(1 + 15);
  EXPECT_NEAR(speaker.time(), 0.25, 1e-3);
}

TEST(AudioDevice, OneThatCannotOpenLogsOnceAndTheGameCarriesOn) {
  Engine engine;
  engine.log().setEcho(false);
  auto& audio = engine.addSystem(
      std::make_unique<AudioSystem>(engine, AudioOutput::Device, "no such sound card"));
  EXPECT_FALSE(audio.hasDevice());
  ASSERT_EQ(engine.log().lines().size(), 1u);
  EXPECT_EQ(engine.log().lines()[0].rfind("[audio] warning: ", 0), 0u) << engine.log().lines()[0];

  auto& s = engine.create("speaker").add<AudioSource>();
  s.setClip(test::sineClip(440, 1, 8000));
  s.play();
  for (int i = 0; i < 31; ++i) engine.frame(kFrame);
  EXPECT_NEAR(s.time(), 0.5, 1e-4);
}

}  // namespace
}  // namespace dd
