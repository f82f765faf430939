// Every scene, built headless as the game builds it, wires what its components look for.
#include "content/scenes/ScenarioFixture.h"
#include "engine/core/Engine.h"
#include "state/GameConstants.h"

namespace dd::test {
namespace {

class WiringCheck : public ScenarioFixture, public ::testing::WithParamInterface<int> {};

TEST_P(WiringCheck, NoComponentOfTheSceneLacksAReference) {
  launch(std::to_string(GetParam()));
  frames(30);
  ASSERT_EQ(scene(), GetParam());
  for (const std::string& line : e().log().lines())
    EXPECT_EQ(line.find("[wiring]"), std::string::npos) << line;
}

INSTANTIATE_TEST_SUITE_P(EveryScene, WiringCheck,
                         ::testing::Values(BuildIndex::Intro, BuildIndex::Loading, BuildIndex::Garage,
                                           BuildIndex::World, BuildIndex::Help));

}  // namespace
}  // namespace dd::test
