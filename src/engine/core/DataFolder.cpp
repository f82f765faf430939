/*
 * Picks the data folder from the override, the environment or the working directory, in that
 * order, and creates it on demand.
 */
#include "engine/core/DataFolder.h"

#include <cstdlib>
#include <system_error>

#include "engine/core/Log.h"

namespace dd {

std::filesystem::path DataFolder::location() const {
  if (!override_.empty()) return override_;
  // A variable that is set but empty counts as unset.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
    return std::filesystem::path(xdg) / "drift-district";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local" / "share" / "drift-district";
  return std::filesystem::current_path() / "drift-district-data";
}

std::optional<std::filesystem::path> DataFolder::ensure(Log& log) {
  std::filesystem::path dir = location();
  std::error_code ec;
  // The error_code overloads report failure through ec instead of throwing.
  if (std::filesystem::is_directory(dir, ec)) return dir;
  std::filesystem::create_directories(dir, ec);
  if (!ec && std::filesystem::is_directory(dir, ec)) return dir;
  // Later calls try again but stay quiet, so a caller that keeps asking does not flood the log.
  if (!reported_) {
    log.error("data", "cannot create the data folder " + dir.string() + ": " +
                          (ec ? ec.message() : std::string("not a folder")) +
                          " (choose another with --data-dir)");
    reported_ = true;
  }
  return std::nullopt;
}

}  // namespace dd
