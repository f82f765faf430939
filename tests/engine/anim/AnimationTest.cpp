/*
 * Checks animation from the bottom up: a clip sampled directly, the mapping of time into a clip,
 * then the two components that play clips as the engine's frames advance. They share one canvas
 * with a label and a star, and one pop clip whose paths are resolved from the canvas, so the
 * object names in the fixture and in the clip must match.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/ui/UiBuild.h"

namespace dd {
namespace {

// A bonus text pop: the label grows, fades in, and its star switches on half way.
AnimationClipPtr popClip(WrapMode wrap = WrapMode::Once) {
  // Scale, position, rotation and alpha blend between keys, while the active track switches at its
  // key. A track whose last key comes early, like alpha at 0.25, holds that value to the end.
  auto clip = std::make_shared<AnimationClip>("pop", 1.0f, wrap);
  clip->scale("Label", {{0, glm::vec3(0.5f)}, {0.5f, glm::vec3(1.5f)}, {1, glm::vec3(1)}})
      .position("Label", {{0, {0, -40, 0}}, {1, {0, 40, 0}}})
      .rotation("Label", {{0, {0, 0, 0}}, {1, {0, 0, 90}}})
      .alpha("Label", {{0, 0}, {0.25f, 1}})
      .active("Label/Star", {{0, false}, {0.5f, true}});
  return clip;
}

class AnimationTest : public ::testing::Test {
 protected:
  AnimationTest() {
    engine.log().setEcho(false);
    text = &makeText(root, "Label", uiAt({0.5f, 0.5f}, {0, 0}, {200, 60}), "+500");
    star = &makeImage(text->gameObject(), "Star", uiAt({0, 0}, {0, 0}, {20, 20}), {1, 1, 0, 1})
                .gameObject();
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.frame(1 / 60.f);
  }
  Transform& label() { return text->transform(); }

  Engine engine;
  // Initialised from engine, so it must stay declared after it.
  GameObject& root = makeCanvas(engine, "Bonus");
  Text* text = nullptr;
  GameObject* star = nullptr;
};

TEST_F(AnimationTest, ClipSampledAtItsKeysGivesTheKeyValues) {
  auto clip = popClip();
  struct Key {
    float t, scale, y, angle, alpha;
    bool star;
  };
  const Key keys[] = {
      {0, 0.5f, -40, 0, 0, false},
      {0.25f, 1.0f, -20, 22.5f, 1, false},  // half way between scale keys, on the alpha key
      {0.5f, 1.5f, 0, 45, 1, true},
      {1, 1, 40, 90, 1, true},
      {3, 1, 40, 90, 1, true},  // held after the end
  };
  for (const Key& k : keys) {
    // At 0.25 s the height is -40 + 80 * 0.25 = -20 and the angle 90 * 0.25 = 22.5. At 3 s the
    // Once clip's time is held at 1, giving the last pose.
    clip->sample(root, clip->wrapTime(k.t));
    EXPECT_NEAR(label().localScale().x, k.scale, 1e-4f) << k.t;
    EXPECT_NEAR(label().localPosition().y, k.y, 1e-4f) << k.t;
    EXPECT_NEAR(label().localEulerAngles().z, k.angle, 1e-3f) << k.t;
    EXPECT_NEAR(text->alpha(), k.alpha, 1e-4f) << k.t;
    EXPECT_EQ(star->activeSelf(), k.star) << k.t;
  }
  // A path that names nothing is skipped.
  AnimationClip stray("stray", 1);
  stray.position("Nobody/Here", {{0, glm::vec3(1)}});
  stray.sample(root, 0);
}

TEST_F(AnimationTest, WrapModes) {
  // The clip is 1 s long. Loop keeps the part within the length, also for negative times: -0.25
  // gives 0.75. PingPong runs back in the second pass, so 1.25 gives 0.75, and forward again in
  // the third.
  const std::tuple<WrapMode, float, float> cases[] = {
      {WrapMode::Once, 1.25f, 1.0f},
      {WrapMode::ClampForever, 7, 1.0f},
      {WrapMode::Loop, 1.25f, 0.25f},
      {WrapMode::Loop, -0.25f, 0.75f},
      {WrapMode::PingPong, 1.25f, 0.75f},
      {WrapMode::PingPong, 2.25f, 0.25f},
  };
  for (auto [mode, time, want] : cases)
    EXPECT_NEAR(AnimationClip("c", 1, mode).wrapTime(time), want, 1e-5f) << time;
}

TEST_F(AnimationTest, LegacyAnimationPlaysItsDefaultClipOnScaledTime) {
  auto& anim = root.add<Animation>();
  anim.addClip(popClip());
  anim.addClip(std::make_shared<AnimationClip>("idle", 1.0f, WrapMode::Loop));
  // The first clip added becomes the default and starts without a call to play().
  EXPECT_EQ(anim.defaultClip(), "pop");
  frames(15);  // a quarter second
  EXPECT_TRUE(anim.isPlaying("pop"));
  EXPECT_NEAR(label().localScale().x, 1.0f, 1e-3f);

  engine.time().setTimeScale(0);
  // Frames still run here with the same step; only the scaled time stands still.
  frames(30);
  EXPECT_NEAR(anim.time(), 0.25f, 1e-4f) << "paused with the game";
  engine.time().setTimeScale(1);
  frames(60);
  EXPECT_FALSE(anim.isPlaying()) << "a Once clip stops at its end";
  EXPECT_NEAR(label().localScale().x, 1.0f, 1e-4f);
  EXPECT_NEAR(label().localPosition().y, 40, 1e-4f) << "holding the last pose";

  EXPECT_TRUE(anim.play("idle"));
  EXPECT_FALSE(anim.play("nope"));
  EXPECT_TRUE(anim.isPlaying("idle")) << "an unknown clip changes nothing";
  EXPECT_EQ(engine.log().lines().back(), "[anim] warning: Bonus has no clip 'nope' to play");
}

TEST_F(AnimationTest, AnimatorPlaysAStateAtANormalizedTimeAndStopsWhenDisabled) {
  auto& animator = root.add<Animator>();
  animator.addState("Hidden", std::make_shared<AnimationClip>("hidden", 1.0f));
  animator.addState("Pop", popClip(), 2.0f);
  frames(1);
  EXPECT_TRUE(animator.isInState("Hidden")) << "the first state plays at start";

  animator.play("Pop", 0.5f);
  EXPECT_NEAR(label().localScale().x, 1.5f, 1e-4f) << "posed at once";
  // 15 frames are 0.25 s, doubled by the state's speed to 0.5 of the 1 s clip, so the time goes
  // from 0.5 to 1.0. The next 30 frames add another 1.0.
  frames(15);  // a quarter second at twice the speed: half the clip
  EXPECT_NEAR(animator.normalizedTime(), 1.0f, 1e-3f);
  frames(30);
  EXPECT_GT(animator.normalizedTime(), 1.9f) << "runs on past the end";
  EXPECT_NEAR(label().localPosition().y, 40, 1e-4f);

  animator.setEnabled(false);
  // A height of 0 is neither the clip's start, -40, nor its end, 40, so a pose written by play()
  // or by a later frame would show.
  label().setLocalPosition({0, 0, 0});
  animator.play("Pop", 0);
  frames(10);
  EXPECT_EQ(label().localPosition().y, 0) << "a disabled animator leaves the pose alone";
  animator.play("Missing");
  EXPECT_TRUE(animator.isInState("Pop"));
}

}  // namespace
}  // namespace dd
