#pragma once
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

namespace dd {

// The player's choices that the save file has no member for, kept in a small JSON file
// beside it so that the save's format never changes. Named choices have accessors; each
// reads its default when the file lacks it or holds something else there. A damaged file is
// moved aside with one clear reason and the defaults stand; writes go to a temporary file
// that is flushed and renamed over the old one.
//
//   Preferences prefs(dataFolder / Preferences::kFileName);
//   prefs.load(why);                      // a missing file is normal
//   prefs.setOfflineMissions(true);
//   prefs.save(why);
class Preferences {
 public:
  static constexpr const char* kFileName = "preferences.json";
  static constexpr size_t kMaxFileBytes = 64 * 1024;

  Preferences() = default;
  explicit Preferences(std::filesystem::path file) : file_(std::move(file)) {}
  const std::filesystem::path& file() const { return file_; }

  // False with a reason when the file is there but cannot be used (the defaults then stand).
  bool load(std::string& why);
  bool save(std::string& why) const;

  // Mission cars stay in the world while the connectivity check finds no network.
  bool offlineMissions() const { return flag("offlineMissions", false); }
  void setOfflineMissions(bool on) { setFlag("offlineMissions", on); }

  // Any yes/no choice by name.
  bool flag(const std::string& name, bool fallback) const;
  void setFlag(const std::string& name, bool on) { values_[name] = on; }

 private:
  std::filesystem::path file_;
  nlohmann::json values_ = nlohmann::json::object();
};

}  // namespace dd
