#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/App.h"
#include "app/CommandLine.h"
#include "app/InputScript.h"

namespace dd {
namespace {

TEST(CommandLine, GoodAndBadArguments) {
  struct Case {
    std::vector<std::string> args;
    bool ok;
  };
  const Case cases[] = {
      {{"--headless", "--frames", "600", "--seed", "1", "--dump-state", "s.json"}, true},
      {{"--size", "1920x1080", "--scene", "3"}, true},
      {{"--seconds", "2.5"}, true},
      {{"--bogus"}, false},
      {{"--frames"}, false},
      {{"--frames", "-3"}, false},
      {{"--frames", "12x"}, false},
      {{"--seed", "-1"}, false},
      {{"--seconds", "nan"}, false},
      {{"--size", "10x10"}, false},
      {{"--size", "big"}, false},
      {{"--check-url", "file:///etc/passwd"}, false},
      {{"save", "show"}, false},
  };
  for (const Case& c : cases) {
    CommandLine cl = parseCommandLine(c.args);
    EXPECT_EQ(cl.error.empty(), c.ok) << c.args[0] << ": " << cl.error;
  }
  CommandLine cl = parseCommandLine({"--headless", "--frames", "600", "--seed", "9"});
  EXPECT_TRUE(cl.options.headless);
  EXPECT_EQ(cl.options.frames, 600);
  EXPECT_EQ(cl.options.seed, 9u);
  EXPECT_EQ(parseCommandLine({"save", "show", "f.sav"}).command, CommandLine::Command::SaveShow);
}

TEST(InputScript, ParsesEventsAndReportsTheBadLine) {
  std::string error;
  auto s = InputScript::parse("# drive\n0.5 key w down\n\n1.0 pointer 0 down 10 20\n0.2 key a up\n",
                              error);
  ASSERT_TRUE(s) << error;
  ASSERT_EQ(s->events().size(), 3u);
  EXPECT_DOUBLE_EQ(s->events()[0].time, 0.2) << "sorted by time";
  for (const char* bad : {"x key w down", "1 key w sideways", "1 pointer 0 down 1", "1 jump",
                          "-1 key w down", "1 key w down extra", "1 pointer 99 down 0 0"}) {
    error.clear();
    EXPECT_FALSE(InputScript::parse(std::string("0 key w down\n") + bad + "\n", error)) << bad;
    EXPECT_NE(error.find("line 2"), std::string::npos) << error;
  }
}

// Moves with the keys and counts space presses, so that replayed input shows in the dump.
class ReplayProbe : public Behaviour {
 public:
  void update() override {
    Engine& e = engine();
    float dt = e.time().deltaTime();
    glm::vec3 move{e.input().axis("Horizontal"), 0, e.input().axis("Vertical")};
    transform().translate(move * 5.0f * dt, Space::World);
    if (e.input().keyDown("space")) ++jumps;
  }
  int jumps = 0;
};

nlohmann::json replay(const std::string& script) {
  LaunchOptions o;
  o.headless = true;
  o.seed = 5;
  o.scene = "empty";
  App app(o);
  std::string error;
  EXPECT_TRUE(app.init(error)) << error;
  Engine& e = app.engine();
  auto& probe = e.create("probe").add<ReplayProbe>();
  e.addStateDump("probe", [&probe]() -> nlohmann::json {
    glm::vec3 p = probe.transform().position();
    return {{"jumps", probe.jumps}, {"position", {p.x, p.y, p.z}}};
  });
  std::string parseError;
  auto s = InputScript::parse(script, parseError);
  EXPECT_TRUE(s) << parseError;
  for (int i = 0; i < 180; ++i) {
    s->feed(e, e.time().unscaledTime() + 1 / 60.0);
    e.frame(1 / 60.f);
  }
  return e.dumpState();
}

TEST(App, InputReplayGivesTheSameStateTwice) {
  const std::string script =
      "0.10 key d down\n0.90 key d up\n1.00 key w down\n1.50 key space down\n"
      "1.55 key space up\n2.50 key w up\n";
  nlohmann::json a = replay(script);
  nlohmann::json b = replay(script);
  EXPECT_EQ(a, b);
  EXPECT_EQ(a["probe"]["jumps"], 1);
  EXPECT_GT(a["probe"]["position"][0].get<float>(), 1.0f) << "the d key moved it";
  EXPECT_GT(a["probe"]["position"][2].get<float>(), 1.0f) << "the w key moved it";
  EXPECT_EQ(a["engine"]["frame"], 180);
}

TEST(App, UnknownSceneIsAClearError) {
  LaunchOptions o;
  o.headless = true;
  o.scene = "nowhere";
  App app(o);
  std::string error;
  EXPECT_FALSE(app.init(error));
  EXPECT_NE(error.find("nowhere"), std::string::npos);
}

}  // namespace
}  // namespace dd
