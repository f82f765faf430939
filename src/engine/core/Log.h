#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace dd {

// The engine's log. Every line goes to stderr (unless quiet) and is kept in memory so that
// tests can read what was said. Error policy: recoverable problems log one tagged line
// ("[save] ...") and carry on with a safe value.
class Log {
 public:
  void info(std::string_view line);
  void warn(std::string_view tag, std::string_view line);
  void error(std::string_view tag, std::string_view line);

  const std::vector<std::string>& lines() const { return lines_; }
  bool contains(std::string_view line) const;
  int count(std::string_view line) const;
  void clear() { lines_.clear(); }
  void setEcho(bool echo) { echo_ = echo; }

 private:
  void add(std::string line);
  std::vector<std::string> lines_;
  bool echo_ = true;
};

}  // namespace dd
