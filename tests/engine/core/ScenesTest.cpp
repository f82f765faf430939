/*
 * Checks how scenes replace each other, at once or after loading in the background. A scene is
 * registered under an index with an optional loading step, whose std::any result is passed to the
 * step that creates its objects. Requests only take effect as frames run, so the tests call
 * frame() and then look objects up by name to see which scene is in place.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "engine/core/Engine.h"

namespace dd {
namespace {

SceneDef simpleScene(const std::string& objectName) {
  // The null loading step means there is nothing to prepare. The name is captured by value because
  // the function runs long after the argument is gone.
  return {objectName, nullptr, [objectName](Engine& e, std::any&) { e.create(objectName); }};
}

TEST(Scenes, LoadAtOnceReplacesTheSceneAtTheEndOfTheFrame) {
  Engine e;
  e.scenes().add(0, simpleScene("zero"));
  e.scenes().add(1, simpleScene("one"));
  e.scenes().load(0);
  e.frame(1 / 60.f);
  ASSERT_NE(e.find("zero"), nullptr);
  e.scenes().load(1);
  EXPECT_NE(e.find("zero"), nullptr) << "until the frame ends";
  e.frame(1 / 60.f);
  EXPECT_EQ(e.find("zero"), nullptr);
  EXPECT_NE(e.find("one"), nullptr);
  EXPECT_EQ(e.scenes().activeIndex(), 1);
}

TEST(Scenes, PersistentObjectSurvivesTwoLoadsWithItsChildren) {
  Engine e;
  e.scenes().add(0, {"intro", nullptr, [](Engine& eng, std::any&) {
                       GameObject& mg = eng.create("MainGame");
                       eng.create("child", &mg);
                       mg.dontDestroyOnLoad();
                       eng.create("introOnly");
                     }});
  e.scenes().add(1, simpleScene("one"));
  e.scenes().add(2, simpleScene("two"));
  e.scenes().load(0);
  e.frame(1 / 60.f);
  // Keeping the address lets the check after both loads prove that this is the same object, not a
  // new one with the same name.
  GameObject* mg = e.find("MainGame");
  ASSERT_NE(mg, nullptr);
  for (int idx : {1, 2}) {
    e.scenes().load(idx);
    e.frame(1 / 60.f);
  }
  EXPECT_EQ(e.find("MainGame"), mg);
  EXPECT_NE(e.find("child"), nullptr);
  EXPECT_EQ(e.find("introOnly"), nullptr);
  EXPECT_NE(e.find("two"), nullptr);
}

TEST(Scenes, BackgroundLoadActivatesAtTheLaterOfAllowedAndDone) {
  // Declared before the engine so that it is still alive for the loading step, which reads it by
  // reference until the engine is torn down.
  std::atomic<bool> release{false};
  Engine e;
  e.scenes().add(0, simpleScene("zero"));
  e.scenes().add(3, {"world",
                     [&release]() -> std::any {
                       while (!release) std::this_thread::yield();
                       return std::any(42);
                     },
                     [](Engine& eng, std::any& data) {
                       eng.create("world" + std::to_string(std::any_cast<int>(data)));
                     }});
  e.scenes().load(0);
  e.frame(1 / 60.f);

  // Allowed first, done later.
  auto load = e.scenes().loadAsync(3);
  load->allowSceneActivation = true;
  for (int i = 0; i < 5; ++i) e.frame(1 / 60.f);
  EXPECT_FALSE(load->isDone());
  EXPECT_NE(e.find("zero"), nullptr);
  release = true;
  // The loader finishes at a time of its own, so frames are retried with a short sleep, but at
  // most 200 times, so that a stuck load fails the test instead of hanging it.
  for (int i = 0; i < 200 && !load->isDone(); ++i) {
    e.frame(1 / 60.f);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_TRUE(load->isDone());
  EXPECT_NE(e.find("world42"), nullptr);
  EXPECT_EQ(e.find("zero"), nullptr);

  // Done first, allowed later: held back until allowed.
  auto back = e.scenes().loadAsync(0);
  for (int i = 0; i < 10; ++i) e.frame(1 / 60.f);
  EXPECT_FALSE(back->isDone());
  // Progress rests at 0.9 while activation is not allowed; this load never set the flag, so it
  // starts out as false.
  EXPECT_FLOAT_EQ(back->progress(), 0.9f);
  EXPECT_NE(e.find("world42"), nullptr);
  back->allowSceneActivation = true;
  e.frame(1 / 60.f);
  EXPECT_TRUE(back->isDone());
  EXPECT_NE(e.find("zero"), nullptr);
}

}  // namespace
}  // namespace dd
