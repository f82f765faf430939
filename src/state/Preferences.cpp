/*
 * Holds the choices as one JSON object that load fills from the file and save writes out whole.
 * Entries under names this code does not use are therefore kept and written back. The getters
 * check the stored type, so a value of the wrong kind reads as the fallback.
 */
#include "state/Preferences.h"

#include <system_error>
#include <vector>

#include "state/SaveFile.h"

namespace dd {

bool Preferences::flag(const std::string& name, bool fallback) const {
  auto it = values_.find(name);
  return it != values_.end() && it->is_boolean() ? it->get<bool>() : fallback;
}

int Preferences::number(const std::string& name, int fallback) const {
  auto it = values_.find(name);
  return it != values_.end() && it->is_number_integer() ? it->get<int>() : fallback;
}

bool Preferences::load(std::string& why) {
  values_ = nlohmann::json::object();
  std::error_code ec;
  if (!std::filesystem::exists(file_, ec)) return true;
  auto size = std::filesystem::file_size(file_, ec);
  std::vector<uint8_t> bytes;
  if (ec || size > kMaxFileBytes) {
    why = "the preferences file is larger than " + std::to_string(kMaxFileBytes) + " bytes";
  } else {
    savefile::Read read = savefile::readAll(file_, bytes, why);
    if (read == savefile::Read::Missing) return true;
    if (read == savefile::Read::CannotRead) return false;  // kept as it is: it may read next time
    if (read == savefile::Read::Ok) {
      // With exceptions off, a parse error gives a discarded value, which is not an object, so
      // broken text and a valid array such as [1] fail the same test.
      auto parsed = nlohmann::json::parse(bytes.begin(), bytes.end(), nullptr, false);
      if (parsed.is_object()) {
        values_ = std::move(parsed);
        return true;
      }
      why = "the preferences file is not a JSON object";
    }
  }
  // A separate string, so that a failed move does not replace the reason the caller gets.
  std::string asideWhy;
  savefile::moveAside(file_, asideWhy);
  return false;
}

bool Preferences::save(std::string& why) const {
  const std::string text = values_.dump(2) + "\n";
  std::error_code ec;
  if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ec);
  return savefile::writeReplacing(file_, {reinterpret_cast<const uint8_t*>(text.data()), text.size()}, why);
}

}  // namespace dd
