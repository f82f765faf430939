/*
 * Runs three components that report an unset reference every frame, two of them unwired, and
 * checks through the engine's log that each unwired one is named once over three frames.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Wiring.h"

namespace dd {
namespace {

// Looks for its target each frame, as content-wired components do.
class NeedsTarget : public Behaviour {
 public:
  Ref<GameObject> target;
  void update() override { reportMissing(*this, "NeedsTarget", {{"target", bool(target)}}); }
};

TEST(Wiring, AMissingReferenceIsSaidOncePerComponentAndAWiredOneNever) {
  Engine engine;
  engine.log().setEcho(false);
  engine.create("Lonely").add<NeedsTarget>();
  engine.create("Other").add<NeedsTarget>();
  GameObject& wired = engine.create("Wired");
  wired.add<NeedsTarget>().target = &engine.create("Target");
  for (int i = 0; i < 3; ++i) engine.frame(1.0f / 60);
  EXPECT_EQ(engine.log().count("[wiring] warning: Lonely: NeedsTarget has no target"), 1);
  EXPECT_EQ(engine.log().count("[wiring] warning: Other: NeedsTarget has no target"), 1);
  int wiring = 0;
  // Adds 1 for each line that starts with the tag, so a tagged report about the wired object would
  // push the sum past 2.
  for (const std::string& line : engine.log().lines()) wiring += line.find("[wiring]") == 0;
  EXPECT_EQ(wiring, 2) << "the wired one says nothing";
}

}  // namespace
}  // namespace dd
