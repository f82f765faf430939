#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace dd {

class Log;

// The persistent data folder: the XDG data folder ($XDG_DATA_HOME or ~/.local/share) plus
// "drift-district", or the folder given on the command line. Created on first use.
class DataFolder {
 public:
  DataFolder() = default;
  explicit DataFolder(std::filesystem::path override) : override_(std::move(override)) {}

  // The folder, created if needed; empty with one clear log line when it cannot be.
  std::optional<std::filesystem::path> ensure(Log& log);
  // The folder as configured, whether or not it exists.
  std::filesystem::path location() const;
  std::filesystem::path file(const std::string& name) const { return location() / name; }

 private:
  std::filesystem::path override_;
  bool reported_ = false;
};

}  // namespace dd
