#include "state/Texts.h"

#include <mutex>
#include <string>
#include <unordered_map>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "state/MainGameState.h"

namespace dd {
namespace {

// Rows by key, each column as a string so callers can hold a reference; built once.
struct TextIndex {
  std::unordered_map<std::string_view, std::array<std::string, kLanguageCount>> byKey;
  std::unordered_map<std::string, std::string> missing;  // key -> the key, shown as it is

  TextIndex() {
    for (const TextRow& row : textRows()) {
      auto& columns = byKey[row.key];
      for (int i = 0; i < kLanguageCount; ++i) columns[i] = std::string(row.text[i]);
    }
  }
};

TextIndex& index() {
  static TextIndex built;
  return built;
}

int columnOf(int languageGame) {
  return languageGame >= 1 && languageGame <= kLanguageCount ? languageGame - 1 : 0;
}

}  // namespace

bool hasText(std::string_view key) { return index().byKey.contains(key); }

// A missing key reads as the key itself, kept here so callers can hold a reference.
const std::string& missingText(std::string_view key, bool* first) {
  // Texts are read on the main thread, but a worker building a scene may ask too.
  static std::mutex lock;
  std::lock_guard hold(lock);
  auto [it, added] = index().missing.try_emplace(std::string(key), std::string(key));
  if (first) *first = added;
  return it->second;
}

const std::string& text(std::string_view key, int languageGame) {
  TextIndex& idx = index();
  if (auto it = idx.byKey.find(key); it != idx.byKey.end()) return it->second[columnOf(languageGame)];
  return missingText(key, nullptr);
}

const std::string& tr(Engine& engine, std::string_view key) {
  if (hasText(key)) return text(key, mainGame(engine).languageGame);
  bool first = false;
  const std::string& shown = missingText(key, &first);
  if (first) engine.log().warn("texts", "no text for key \"" + shown + "\"");
  return shown;
}

std::string fillText(std::string_view pattern, std::initializer_list<std::string_view> args) {
  std::string out(pattern);
  int n = 0;
  for (std::string_view arg : args) {
    const std::string mark = "{" + std::to_string(n++) + "}";
    for (size_t at = out.find(mark); at != std::string::npos; at = out.find(mark, at + arg.size()))
      out.replace(at, mark.size(), arg);
  }
  return out;
}

}  // namespace dd
