/*
 * Passes every line through add, which echoes and stores it. Warnings and errors get their prefix
 * first, so the stored text reads like "[save] error: disk full".
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>

namespace dd {

void Log::info(std::string_view line) { add(std::string(line)); }

namespace {
std::string tagged(std::string_view tag, std::string_view kind, std::string_view line) {
  std::string out;
  out.reserve(tag.size() + kind.size() + line.size() + 4);
  out.append("[").append(tag).append("] ").append(kind).append(line);
  return out;
}
}  // namespace

void Log::warn(std::string_view tag, std::string_view line) {
  add(tagged(tag, "warning: ", line));
}

void Log::error(std::string_view tag, std::string_view line) { add(tagged(tag, "error: ", line)); }

bool Log::contains(std::string_view line) const { return count(line) > 0; }

// Compares whole lines, prefix included, not parts of them. Lines already trimmed away are not
// counted.
int Log::count(std::string_view line) const {
  return static_cast<int>(std::count(lines_.begin(), lines_.end(), line));
}

void Log::add(std::string line) {
  if (echo_) std::fprintf(stderr, "%s\n", line.c_str());
  // Long soak runs must not grow without bound; tests only look at recent lines.
  if (lines_.size() > 100000) lines_.erase(lines_.begin(), lines_.begin() + 50000);
  // Trimming comes before the append: 100001 stored lines drop to 50001, then this one is added.
  lines_.push_back(std::move(line));
}

}  // namespace dd
