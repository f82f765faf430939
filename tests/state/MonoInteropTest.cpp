#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <nlohmann/json.hpp>
#include <sstream>

#include "StateFixture.h"

// Our save file against .NET's binary formatter as Mono runs it: the C# program under
// mono/ writes a Save with the values of distinctiveSave() and prints what it reads.

namespace dd::test {
namespace {

namespace fs = std::filesystem;

bool onPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::stringstream dirs(path ? path : "");
  for (std::string dir; std::getline(dirs, dir, ':');)
    if (!dir.empty() && ::access((fs::path(dir) / program).c_str(), X_OK) == 0) return true;
  return false;
}

// Runs argv[0] from PATH with the arguments as given (no shell); its stdout in `out`.
int run(const std::vector<std::string>& argv, std::string& out) {
  int pipeFds[2];
  if (::pipe(pipeFds) != 0) return -1;
  pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(pipeFds[1], STDOUT_FILENO);
    ::close(pipeFds[0]);
    ::close(pipeFds[1]);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    ::execvp(args[0], args.data());
    ::_exit(127);
  }
  ::close(pipeFds[1]);
  char buf[4096];
  for (ssize_t n; (n = ::read(pipeFds[0], buf, sizeof buf)) > 0;) out.append(buf, static_cast<size_t>(n));
  ::close(pipeFds[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Builds the C# program once per source change; the assembly is named after our game so
// that the library name in our files resolves to it.
fs::path interopProgram() {
  fs::path source = fs::path(DD_SOURCE_DIR) / "tests/state/mono/SaveInterop.cs";
  fs::path folder = fs::path(DD_BINARY_DIR) / "tests/state/mono";
  fs::path exe = folder / "DriftDistrict.exe";
  std::error_code ec;
  if (fs::exists(exe, ec) && fs::last_write_time(exe, ec) >= fs::last_write_time(source, ec))
    return exe;
  fs::create_directories(folder, ec);
  // Parallel test processes may build at once: each builds its own file, then renames.
  fs::path building = folder / ("DriftDistrict-" + std::to_string(::getpid()) + ".exe");
  std::string out;
  if (run({"mcs", "-nologo", "-out:" + building.string(), source.string()}, out) != 0) return {};
  fs::rename(building, exe, ec);
  return ec ? fs::path() : exe;
}

std::string bits(float f) {
  char text[16];
  uint32_t u;
  std::memcpy(&u, &f, 4);
  std::snprintf(text, sizeof text, "%08x", u);
  return text;
}

// The same lines the C# program prints for a Save.
std::string describe(const Save& s) {
  static const char* const kKinds[] = {"Unspecified", "Utc", "Local", "Local"};
  nrbf::DateTime date{s.datePlay};
  std::string out = "datePlay=" + std::to_string(date.ticks()) + ":" + kKinds[date.kind()] + "\n";
  forEachSaveMember(s, [&](const char* name, const auto& member) {
    using T = std::remove_cvref_t<decltype(member)>;
    std::string text;
    if constexpr (std::is_same_v<T, int64_t>) {
      return;
    } else if constexpr (std::is_same_v<T, float>) {
      text = bits(member);
    } else if constexpr (std::is_same_v<T, std::vector<float>> || std::is_same_v<T, std::vector<int32_t>>) {
      text = std::to_string(member.size()) + ":";
      for (size_t i = 0; i < member.size(); ++i) {
        if (i) text += ",";
        if constexpr (std::is_same_v<T, std::vector<float>>) text += bits(member[i]);
        else text += std::to_string(member[i]);
      }
    } else {
      text = std::to_string(member);
    }
    out += std::string(name) + "=" + text + "\n";
  });
  return out;
}

class Mono : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!onPath("mcs") || !onPath("mono"))
      GTEST_SKIP() << "Mono (mono-mcs, mono-runtime) is not installed: the save format is not "
                      "checked against .NET's formatter";
    program_ = interopProgram();
    ASSERT_FALSE(program_.empty()) << "the C# interop program did not build";
  }
  fs::path program_;
  TempFolder dir_;
};

TEST_F(Mono, ItsFileLoadsWithEveryValue) {
  std::string out;
  ASSERT_EQ(run({"mono", program_.string(), "write", (dir_ / "game0.sav").string()}, out), 0);
  SaveGame game(dir_.path());
  game.save->LoadGame();
  EXPECT_TRUE(game.engine.log().contains("Loaded"));
  EXPECT_EQ(describe(game.current()), describe(asLoaded(distinctiveSave())));
  EXPECT_EQ(game.current(), asLoaded(distinctiveSave()));

  std::string json, why;
  ASSERT_TRUE(showSaveFile((dir_ / "game0.sav").string(), json, why)) << why;
  EXPECT_EQ(nlohmann::json::parse(json)["carnum"], 37);
}

TEST_F(Mono, OurFileReadsThereWithEveryValue) {
  for (const Save& save : {distinctiveSave(), SaveGame(dir_.path()).current()}) {
    {
      SaveGame game(dir_.path());
      SaveSystem::applySave(save, game.state(), game.shop->CarsOpened);
      game.save->SaveGame();
    }
    std::string printed;
    ASSERT_EQ(run({"mono", program_.string(), "read", (dir_ / "game0.sav").string()}, printed), 0);
    EXPECT_EQ(printed, describe(save));
  }
}

}  // namespace
}  // namespace dd::test
