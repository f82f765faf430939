// Opening web pages: the address reaches the system's opener as one argument, never through
// a shell, and a host from the command line must be a plain host name.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <thread>

#include "engine/core/WebPage.h"

namespace dd::test {
namespace {

namespace fs = std::filesystem;

TEST(WebHost, OnlyPlainHostNamesPass) {
  for (const char* good : {"www.example.org", "example.org:8080", "localhost", "a-b.c9.example", "127.0.0.1:9"})
    EXPECT_TRUE(isPlainHost(good)) << good;
  for (const char* bad : {"", "evil.org;rm -rf ~", "$(touch x).org", "`id`.org", "a|b.org", "a b.org", "-rf.org",
                          "host-.org", "a..b", "x.org:", "x.org:123456", "x.org:8a", "http://x.org", "x.org/p"})
    EXPECT_FALSE(isPlainHost(bad)) << bad;
}

// A fake opener on PATH writes the arguments it was given, one a line, to a file.
class FakeOpener : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("dd-opener-" + std::to_string(std::random_device{}()));
    fs::create_directories(dir_);
    const fs::path opener = dir_ / "xdg-open";
    std::ofstream(opener) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" << (dir_ / "args").string()
                          << ".tmp\"\nmv \"" << (dir_ / "args").string() << ".tmp\" \"" << (dir_ / "args").string() << "\"\n";
    fs::permissions(opener, fs::perms::owner_all);
    const char* path = std::getenv("PATH");
    oldPath_ = path ? path : "";
    setenv("PATH", (dir_.string() + ":" + oldPath_).c_str(), 1);
  }
  void TearDown() override {
    setenv("PATH", oldPath_.c_str(), 1);
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  std::string argsSeen() {
    for (int i = 0; i < 200 && !fs::exists(dir_ / "args"); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream in(dir_ / "args");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  fs::path dir_;
  std::string oldPath_;
};

TEST_F(FakeOpener, AnAddressArrivesAsOneArgumentAndRunsNothing) {
  const std::string marker = (dir_ / "marker").string();
  const std::string url = "https://x.org/p?a=1;touch " + marker + "&b=$(touch " + marker + ")|`touch " + marker + "`";
  std::string why;
  ASSERT_TRUE(openWebPage(url, why)) << why;
  EXPECT_EQ(argsSeen(), url + "\n");
  EXPECT_FALSE(fs::exists(marker));
}

TEST_F(FakeOpener, NoOpenerOnThePathIsAReasonNotACrash) {
  setenv("PATH", "", 1);
  std::string why;
  EXPECT_FALSE(openWebPage("https://x.org/", why));
  EXPECT_NE(why.find("xdg-open"), std::string::npos) << why;
}

}  // namespace
}  // namespace dd::test
