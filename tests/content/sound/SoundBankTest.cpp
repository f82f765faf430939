#include <gtest/gtest.h>

#include <cmath>

#include "content/sound/SoundBank.h"
#include "engine/audio/AudioTestUtil.h"
#include "engine/core/Engine.h"

namespace dd {
namespace {

// One bank for the suite: synthesis is the slow part, and the clips never change.
class SoundBankTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    bank_ = new SoundBank;
    bank_->buildAll();
  }
  static void TearDownTestSuite() { delete bank_; }
  static SoundBank& bank() { return *bank_; }

 private:
  static inline SoundBank* bank_ = nullptr;
};

// Share of the clip's own sample-to-sample steps that are bigger than the step from its last
// sample back to its first.
double seamRank(const std::vector<float>& s) {
  const float seam = std::abs(s.front() - s.back());
  size_t bigger = 0;
  for (size_t i = 1; i < s.size(); ++i) bigger += std::abs(s[i] - s[i - 1]) > seam;
  return static_cast<double>(bigger) / static_cast<double>(s.size() - 1);
}

// A loop clicks when the step across its seam is one the sound itself hardly ever takes: a
// seamless loop's seam is just another step.
bool clicksAtSeam(const std::vector<float>& s) { return seamRank(s) < 0.005; }

TEST_F(SoundBankTest, EveryClipIsMadeAudibleAndWithinFullScale) {
  for (const SoundInfo& info : SoundBank::catalogue()) {
    auto clip = bank().clip(info.name);
    ASSERT_TRUE(clip) << info.name;
    EXPECT_EQ(clip->name(), info.name);
    EXPECT_GT(clip->lengthSeconds(), 0.04) << info.name;
    const bool music = std::string_view(info.name).starts_with("music_");
    EXPECT_LT(clip->lengthSeconds(), music ? 90 : 15) << info.name;
    bool finite = true;
    for (float v : clip->samples()) finite = finite && std::isfinite(v);
    EXPECT_TRUE(finite) << info.name;
    EXPECT_LE(test::peak(clip->samples()), 1.0f) << info.name;
    EXPECT_GT(test::rms(clip->samples()), 0.01) << info.name;
  }
}

TEST_F(SoundBankTest, EveryLoopRunsOnFromItsLastSampleIntoItsFirst) {
  int loops = 0;
  for (const SoundInfo& info : SoundBank::catalogue()) {
    if (!info.loops) continue;
    ++loops;
    const auto& s = bank().clip(info.name)->samples();
    EXPECT_FALSE(clicksAtSeam(s)) << info.name << ": only " << seamRank(s) * 100
                                  << "% of its steps are bigger than the one at the seam";
  }
  EXPECT_GE(loops, 15);

  // The check itself: the same loops cut short at an arbitrary sample do click.
  for (const char* name : {"engine_idle", "engine_mid", "music_3"}) {
    const auto& s = bank().clip(name)->samples();
    std::vector<float> cut(s.begin(), s.begin() + static_cast<long>(s.size() * 5 / 7 + 3));
    EXPECT_TRUE(clicksAtSeam(cut)) << name;
  }
}

// A loop heard for a whole drive must not repeat every few seconds: each track lasts a
// minute or more, and its sections differ (the opening is quieter than the chorus).
TEST_F(SoundBankTest, MusicTracksLastAMinuteAndChangeAlongTheWay) {
  for (const char* name : {"music_1", "music_2", "music_3"}) {
    const auto& s = bank().clip(name)->samples();
    const double seconds = double(s.size()) / bank().clip(name)->sampleRate();
    EXPECT_GE(seconds, 60.0) << name;
    // Mean power between two shares of the track's length.
    auto loudness = [&](double from, double to) {
      const size_t a = size_t(from * double(s.size())), b = size_t(to * double(s.size()));
      double sum = 0;
      for (size_t i = a; i < b; ++i) sum += double(s[i]) * s[i];
      return sum / double(std::max<size_t>(1, b - a));
    };
    EXPECT_LT(loudness(0, 0.1), 0.6 * loudness(0.5, 1.0)) << name << ": the intro is the quiet part";
  }
}

TEST_F(SoundBankTest, SynthesisIsTheSameEveryTime) {
  SoundBank fresh;
  for (const char* name : {"engine_idle", "tyre_skid", "crash_max_b", "music_3"})
    EXPECT_EQ(fresh.clip(name)->samples(), bank().clip(name)->samples()) << name;
}

TEST(SoundClip, AnUnknownNameLogsOnceAndGivesNothingAndKnownOnesAreKept) {
  Engine engine;
  engine.log().setEcho(false);
  EXPECT_EQ(soundClip(engine, "kazoo"), nullptr);
  EXPECT_TRUE(engine.log().contains("[sound] warning: no sound named \"kazoo\""));
  EXPECT_EQ(engine.log().lines().size(), 1u);

  auto click = soundClip(engine, "click");
  ASSERT_TRUE(click);
  EXPECT_EQ(soundClip(engine, "click"), click) << "made once, then handed out again";
}

}  // namespace
}  // namespace dd
