// The table of texts: complete in every language, and holding every key the code names.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "state/MainGameState.h"
#include "state/Texts.h"

namespace dd::test {
namespace {

namespace fs = std::filesystem;

// String literals of the form "word.word..." (lower case, digits, '_' and '.').
std::vector<std::string> keyLikeLiterals(const std::string& code) {
  std::vector<std::string> found;
  for (size_t open = code.find('"'); open != std::string::npos;) {
    const size_t close = code.find('"', open + 1);
    if (close == std::string::npos) break;
    const std::string s = code.substr(open + 1, close - open - 1);
    const bool keyChars = !s.empty() && std::islower(static_cast<unsigned char>(s[0])) &&
                          std::all_of(s.begin(), s.end(), [](char c) {
                            return std::islower(static_cast<unsigned char>(c)) ||
                                   std::isdigit(static_cast<unsigned char>(c)) || c == '_' || c == '.';
                          });
    const size_t dot = s.find('.');
    if (keyChars && dot != std::string::npos && dot + 1 < s.size()) found.push_back(s);
    open = code.find('"', close + 1);
  }
  return found;
}

TEST(TextTable, EveryRowHasAUniqueKeyAndATextInEveryLanguage) {
  std::set<std::string_view> seen;
  for (const TextRow& row : textRows()) {
    EXPECT_TRUE(seen.insert(row.key).second) << "key twice: " << row.key;
    for (int column = 0; column < kLanguageCount; ++column)
      EXPECT_FALSE(row.text[column].empty()) << row.key << " has no text in column " << column;
  }
}

// Every string literal in the game's sources that reads like a key of one of the table's
// groups ("hud.something") must be a row, so a typo or a forgotten row fails here instead
// of showing a bare key to the player.
TEST(TextTable, EveryKeyTheSourcesNameIsInTheTable) {
  std::set<std::string> groups;
  for (const TextRow& row : textRows()) groups.insert(std::string(row.key.substr(0, row.key.find('.'))));
  int checked = 0;
  for (const auto& entry : fs::recursive_directory_iterator(fs::path(DD_SOURCE_DIR) / "src")) {
    if (entry.path().extension() != ".cpp" && entry.path().extension() != ".h") continue;
    std::ifstream in(entry.path());
    std::stringstream body;
    body << in.rdbuf();
    const std::string code = body.str();
    for (const std::string& key : keyLikeLiterals(code)) {
      if (!groups.contains(key.substr(0, key.find('.')))) continue;
      // Keys built from a stem ("help.drive" + ".title") are checked through their full forms.
      if (hasText(key) || hasText(key + ".title")) {
        ++checked;
        continue;
      }
      ADD_FAILURE() << entry.path().filename().string() << " names \"" << key << "\", which the table lacks";
    }
  }
  EXPECT_GT(checked, 0) << "the scan found no keys: has the source folder moved?";
}

TEST(TextTable, LooksUpByLanguageAndFallsBackSafely) {
  EXPECT_EQ(text("hud.paused", kLanguageEnglish), "PAUSED");
  EXPECT_EQ(text("hud.paused", kLanguageRussian), "ПАУЗА");
  for (int unknown : {0, 3, -1, 1000}) EXPECT_EQ(text("hud.paused", unknown), "PAUSED") << unknown;
  EXPECT_EQ(text("no.such_key", kLanguageEnglish), "no.such_key");

  Engine engine;
  engine.log().setEcho(false);
  mainGame(engine).languageGame = kLanguageRussian;
  EXPECT_EQ(tr(engine, "hud.resume"), "ПРОДОЛЖИТЬ");
  EXPECT_EQ(tr(engine, "no.other_key"), "no.other_key");
  tr(engine, "no.other_key");
  EXPECT_EQ(engine.log().count("[texts] warning: no text for key \"no.other_key\""), 1);
}

TEST(TextTable, FillsNumberedPlaces) {
  EXPECT_EQ(fillText("CAR #{0}", {"37"}), "CAR #37");
  EXPECT_EQ(fillText("{1} of {0}, {1}", {"a", "b"}), "b of a, b");
  EXPECT_EQ(fillText("{0}", {"{0}"}), "{0}") << "an argument is not filled again";
  EXPECT_EQ(fillText("none", {"x"}), "none");
}

}  // namespace
}  // namespace dd::test
