// Pad lines of an input script.
#include <gtest/gtest.h>

#include "app/InputScript.h"
#include "engine/core/Engine.h"

namespace dd {
namespace {

// Parses a four-line pad script, feeds it to a headless engine up to 0.15 s and then 0.35 s, and
// reads the input after each beginFrame. The first feed covers the two 0.1 s lines, the second the
// release and the stick.
TEST(InputScriptPads, ButtonsAndAxesReachThePadAndBadLinesSayWhy) {
  std::string error;
  auto s = InputScript::parse("0.1 pad a down\n0.1 pad rt 0.75\n0.2 pad lx -1\n0.3 pad a up\n", error);
  ASSERT_TRUE(s) << error;
  LaunchOptions o;
  o.headless = true;
  Engine e(o);
  s->feed(e, 0.15);
  e.input().beginFrame(1.0f / 60);
  EXPECT_TRUE(e.input().key("pad_a"));
  EXPECT_TRUE(e.input().key("w")) << "the trigger holds the throttle";
  s->feed(e, 0.35);
  e.input().beginFrame(1.0f / 60);
  EXPECT_FALSE(e.input().key("pad_a"));
  EXPECT_EQ(e.input().padAxis("pad_lx"), -1);

  // Each line breaks one thing; lt rejects -0.5 though lx took -1 above.
  for (const char* bad : {"0 pad q down", "0 pad a sideways", "0 pad lt -0.5", "0 pad lx 2", "0 pad ly x",
                          "0 pad a down now"}) {
    EXPECT_FALSE(InputScript::parse(std::string(bad) + "\n", error)) << bad;
    EXPECT_NE(error.find("line 1"), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace dd
