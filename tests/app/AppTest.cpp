/*
 * Tests the program's outer layer: the command line, the input script's parser and loader, and
 * headless runs of App. The App tests fill LaunchOptions by hand and call init(); those that go
 * further either call run() or step the frames themselves, then read the outcome from the state
 * dump or the save file. Small behaviours placed in the scene make replayed input visible and end
 * a run from inside.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <random>

#include <nlohmann/json.hpp>

#include "app/App.h"
#include "app/CommandLine.h"
#include "app/InputScript.h"
#include "state/MainGameState.h"
#include "state/SaveRecord.h"
#include "state/SaveSystem.h"
#include "state/carshopGUI.h"

namespace dd {
namespace {

TEST(CommandLine, GoodAndBadArguments) {
  struct Case {
    std::vector<std::string> args;
    bool ok;
  };
  // An option needs its value, and the value must be valid as a whole: "12x" fails although it
  // starts with a number. The size cases pin the upper limit from both sides, as 7680x4320 passes
  // and 7681x100 fails on its width alone.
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
      {{"--size", "7680x4320"}, true},
      {{"--size", "16384x16384"}, false},
      {{"--size", "7681x100"}, false},
      {{"--check-url", "file:///etc/passwd"}, false},
      {{"save", "show"}, false},
  };
  for (const Case& c : cases) {
    CommandLine cl = parseCommandLine(c.args);
    // An empty error string is the parser's only sign of success checked here, so it is compared
    // with the expected outcome.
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
  // The script holds a comment, a blank line and three events out of order, so three events must
  // remain, and the one at 0.2, written last, must come first.
  auto s = InputScript::parse("# drive\n0.5 key w down\n\n1.0 pointer 0 down 10 20\n0.2 key a up\n",
                              error);
  ASSERT_TRUE(s) << error;
  ASSERT_EQ(s->events().size(), 3u);
  EXPECT_DOUBLE_EQ(s->events()[0].time, 0.2) << "sorted by time";
  // The event is valid and the rest is only a comment, so the length alone can make this line
  // fail: it exceeds the limit by the text in front of the spaces.
  const std::string longLine = "1 key w down #" + std::string(InputScript::kMaxLineBytes, ' ');
  for (const std::string& bad :
       {std::string("x key w down"), std::string("1 key w sideways"), std::string("1 pointer 0 down 1"),
        std::string("1 jump"), std::string("-1 key w down"), std::string("1 key w down extra"),
        std::string("1 pointer 99 down 0 0"), std::string("1 key W down"), std::string("1 key wheel down"),
        std::string("1 key f13 down"), longLine}) {
    // Cleared so that a message left from the previous case cannot satisfy the check below.
    error.clear();
    EXPECT_FALSE(InputScript::parse("0 key w down\n" + bad + "\n", error)) << bad.substr(0, 40);
    EXPECT_EQ(error.rfind("line 2: ", 0), 0u) << error.substr(0, 80);
  }
  for (const char* good : {"space", "left", "escape", "f1", "f12", "m", "1", ","})
    EXPECT_TRUE(InputScript::parse(std::string("0 key ") + good + " down\n", error)) << good << error;
}

// A fresh folder per test, removed afterwards.
struct TempDir {
  TempDir() {
    // The random number keeps test runs at the same time from sharing a folder.
    path = std::filesystem::temp_directory_path() / ("dd-app-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(path);
  }
  ~TempDir() { std::filesystem::remove_all(path); }
  std::filesystem::path path;
};

TEST(InputScript, OnlyAPlainFileOfASaneSizeIsRead) {
  TempDir dir;
  std::filesystem::path fifo = dir.path / "fifo";
  // Opening a fifo for reading normally blocks until a writer appears, and /dev/zero never ends,
  // so the loader has to refuse both by file type instead of reading them.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  std::filesystem::path huge = dir.path / "huge";
  std::ofstream(huge).close();
  // One byte over the limit, reached by setting the file's length instead of writing the data.
  std::filesystem::resize_file(huge, InputScript::kMaxBytes + 1);
  struct Case {
    std::string path;
    std::string message;
  };
  const Case cases[] = {
      {dir.path.string(), " is not a plain file"},
      {fifo.string(), " is not a plain file"},
      {"/dev/zero", " is not a plain file"},
      {huge.string(), " is longer than 16 MB, too long for an input script"},
      {(dir.path / "missing").string(), "cannot open "},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(InputScript::load(c.path, error)) << c.path;
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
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
    // keyDown counts the press, not the frames it lasts: the replay script holds space from 1.50
    // to 1.55, about three frames, and expects one jump.
    if (e.input().keyDown("space")) ++jumps;
  }
  int jumps = 0;
};

// Runs a script in a fresh App with a fixed seed and fixed steps of 1/60 s, so that two calls with
// the same script can be compared. The 180 frames cover 3 seconds, so events after that would not
// show in the result.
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
  // The callback keeps a reference to the probe, so the dump has to be taken while the App and its
  // objects are alive, as the return below does.
  e.addStateDump("probe", [&probe]() -> nlohmann::json {
    glm::vec3 p = probe.transform().position();
    return {{"jumps", probe.jumps}, {"position", {p.x, p.y, p.z}}};
  });
  std::string parseError;
  auto s = InputScript::parse(script, parseError);
  EXPECT_TRUE(s) << parseError;
  for (int i = 0; i < 180; ++i) {
    // Passes the time the coming frame will reach, so that events due within that frame are handed
    // over before it runs.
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
  // Compares the whole dump, not just the probe; the checks after it make sure that the input had
  // an effect, since two idle runs would be equal too.
  EXPECT_EQ(a, b);
  EXPECT_EQ(a["probe"]["jumps"], 1);
  // The key is down for 0.8 s, at most 4 units at speed 5; the bound of 1 leaves room for an axis
  // that builds up gradually.
  EXPECT_GT(a["probe"]["position"][0].get<float>(), 1.0f) << "the d key moved it";
  EXPECT_GT(a["probe"]["position"][2].get<float>(), 1.0f) << "the w key moved it";
  EXPECT_EQ(a["engine"]["frame"], 180);
}

TEST(App, AScreenshotOfAHeadlessRunIsRefusedAtStart) {
  LaunchOptions o;
  o.headless = true;
  o.scene = "empty";
  o.screenshot = "never.png";
  App app(o);
  std::string error;
  // The refusal must come from init(), before any frame has run.
  EXPECT_FALSE(app.init(error));
  EXPECT_NE(error.find("--screenshot needs a window"), std::string::npos) << error;
}

TEST(App, TheStateDumpTellsNaNAndInfinitiesApart) {
  TempDir dir;
  LaunchOptions o;
  o.headless = true;
  o.scene = "empty";
  o.frames = 1;
  o.dumpState = (dir.path / "state.json").string();
  App app(o);
  std::string error;
  ASSERT_TRUE(app.init(error)) << error;
  MainGameState& g = mainGame(app.engine());
  // JSON has no numbers for these three values and nlohmann writes them as null, which would make
  // them look alike; the dump must carry them as distinct strings.
  g.pl_score = std::numeric_limits<float>::quiet_NaN();
  g.carSpeed = std::numeric_limits<float>::infinity();
  g.w_distance = -std::numeric_limits<float>::infinity();
  ASSERT_EQ(app.run(), 0);
  auto dump = nlohmann::json::parse(std::ifstream(o.dumpState));
  EXPECT_EQ(dump["MainGame"]["pl_score"], "NaN");
  EXPECT_EQ(dump["MainGame"]["carSpeed"], "Infinity");
  EXPECT_EQ(dump["MainGame"]["w_distance"], "-Infinity");
}

// Ends the run the way `kill` does, after a few frames.
class Terminator : public Behaviour {
 public:
  void update() override {
    // If App had no handler for SIGTERM, this would end the whole test process. The exact
    // comparison raises the signal only once.
    if (++frames == 3) std::raise(SIGTERM);
  }
  int frames = 0;
};

TEST(App, AGarageStartedOnItsOwnLoadsTheSaveAndTerminationSavesIt) {
  TempDir dir;
  Save stored = SaveSystem::buildSave(MainGameState{}, carshopGUI::startingUnlocks());
  stored.pl_money = 5555;
  stored.pl_score = 55;
  stored.helpfunc[0] = 1;
  {
    // The enclosing scope closes the stream, so the bytes are in the file before init() looks for
    // the save.
    std::ofstream out(dir.path / SaveSystem::kFileName, std::ios::binary);
    // The file is made with the game's own encoder, so the test follows changes to the save
    // format.
    auto bytes = encodeSave(stored);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  LaunchOptions o;
  o.headless = true;
  o.scene = "2";
  o.dataDir = dir.path.string();
  o.checkUrl = "http://127.0.0.1:9/";
  App app(o);
  std::string error;
  ASSERT_TRUE(app.init(error)) << error;
  MainGameState& g = mainGame(app.engine());
  EXPECT_EQ(g.pl_money, 5555);
  EXPECT_EQ(g.pl_score, 55);
  EXPECT_EQ(g.helpfunc[0], 1);
  // Changed only after loading, so finding 61 in the file shows that the ending run wrote a new
  // save; the 5555 left alone shows that loaded values are carried over.
  g.pl_score = 61;
  app.engine().create("terminator").add<Terminator>();
  // Termination by signal must count as a normal end, with exit code 0.
  EXPECT_EQ(app.run(), 0);
  Save after;
  std::ifstream in(dir.path / SaveSystem::kFileName, std::ios::binary);
  std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
  ASSERT_TRUE(decodeSave(bytes, after, error)) << error;
  EXPECT_EQ(after.pl_score, 61);
  EXPECT_EQ(after.pl_money, 5555);
}

TEST(App, UnknownSceneIsAClearError) {
  LaunchOptions o;
  o.headless = true;
  o.scene = "nowhere";
  App app(o);
  std::string error;
  EXPECT_FALSE(app.init(error));
  // The message has to name the scene that was asked for, not just report a failure.
  EXPECT_NE(error.find("nowhere"), std::string::npos);
}

}  // namespace
}  // namespace dd
