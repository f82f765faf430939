/*
 * Reads a text of timed key and pointer events and plays it into the engine's input. load() reads
 * the file and hands it to parse(), which checks every line and sorts the events by time. feed()
 * is then called once before each frame and walks forward through that list, so the times it is
 * given must not run backwards.
 */
#include "app/InputScript.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <sstream>

#include "engine/core/Engine.h"
#include "engine/core/PlainFile.h"

namespace dd {

std::optional<InputScript> InputScript::parse(const std::string& text, std::string& error) {
  InputScript script;
  std::istringstream in(text);
  std::string line;
  int lineNo = 0;
  while (std::getline(in, line)) {
    ++lineNo;
    // The first bad line ends the parse with its number, and no partial script is returned. Blank
    // and comment lines count too, so the number matches an editor's.
    auto fail = [&](const std::string& why) {
      error = "line " + std::to_string(lineNo) + ": " + why;
      return std::nullopt;
    };
    if (line.size() > kMaxLineBytes)
      return fail("longer than " + std::to_string(kMaxLineBytes) + " bytes");
    // The carriage return is skipped as blank, so an empty line in a file with Windows line ends
    // is not taken for an event.
    auto first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos || line[first] == '#') continue;
    std::istringstream ls(line);
    Event e;
    std::string kind, a, b;
    // Infinity and NaN are refused because they would break the sort or leave an event that never
    // comes due.
    if (!(ls >> e.time) || !std::isfinite(e.time) || e.time < 0)
      return fail("expected a time in seconds >= 0");
    if (!(ls >> kind)) return fail("expected key or pointer");
    if (kind == "key") {
      if (!(ls >> e.key >> a)) return fail("expected: <t> key <name> down|up");
      // Checked while loading, so a misspelt key is reported with its line instead of being
      // silently without effect in play.
      if (!Input::isKeyName(e.key)) return fail("unknown key name '" + e.key + "'");
      if (a != "down" && a != "up") return fail("key action must be down or up");
      e.down = a == "down";
    } else if (kind == "pointer") {
      e.isKey = false;
      if (!(ls >> e.pointerId >> a >> e.position.x >> e.position.y))
        return fail("expected: <t> pointer <id> down|move|up <x> <y>");
      if (e.pointerId < 0 || e.pointerId > 31) return fail("pointer id must be 0..31");
      if (!std::isfinite(e.position.x) || !std::isfinite(e.position.y))
        return fail("pointer position must be finite");
      if (a == "down") e.action = PointerAction::Down;
      else if (a == "move") e.action = PointerAction::Move;
      else if (a == "up") e.action = PointerAction::Up;
      else return fail("pointer action must be down, move or up");
    } else {
      return fail("unknown event kind '" + kind + "'");
    }
    // Anything left over is an error, a trailing comment included: "0.5 key w down # go" fails on
    // '#'.
    if (ls >> b) return fail("unexpected '" + b + "' at the end of the line");
    script.events_.push_back(e);
  }
  // Lines may be in any order of time. The stable sort keeps file order for equal times, so a down
  // and an up both at 1.0 are not swapped.
  std::stable_sort(script.events_.begin(), script.events_.end(),
                   [](const Event& x, const Event& y) { return x.time < y.time; });
  return script;
}

namespace {

// The whole file, or why not: only a plain file of a sane size is read, so that a device,
// a FIFO or a huge file cannot block the game or eat its memory.
bool readScript(const std::string& path, size_t maxBytes, std::string& text, std::string& error) {
  std::vector<uint8_t> bytes;
  int code = 0;
  switch (readPlainFile(path, maxBytes, bytes, code)) {
    case PlainFileRead::Ok:
      text.assign(bytes.begin(), bytes.end());
      return true;
    case PlainFileRead::Missing:
    case PlainFileRead::CannotOpen: error = "cannot open " + path + ": " + std::strerror(code); break;
    case PlainFileRead::NotPlain: error = path + " is not a plain file"; break;
    case PlainFileRead::TooBig:
      // Shifting by 20 bits turns bytes into whole megabytes: 1048576 becomes 1.
      error = path + " is longer than " + std::to_string(maxBytes >> 20) + " MB, too long for an input script";
      break;
    case PlainFileRead::CannotRead: error = "cannot read " + path + ": " + std::strerror(code); break;
  }
  return false;
}

}  // namespace

std::optional<InputScript> InputScript::load(const std::string& path, std::string& error) {
  std::string text;
  if (!readScript(path, kMaxBytes, text, error)) return std::nullopt;
  auto s = parse(text, error);
  if (!s) error = path + ": " + error;
  return s;
}

// Delivers everything due by `now` in one call, so a long frame receives several events in order,
// and `next_` makes sure none is sent twice.
void InputScript::feed(Engine& engine, double now) {
  // A hair of slack so that an event at 0.5 s lands on the frame that ends at 0.5 s.
  while (next_ < events_.size() && events_[next_].time <= now + 1e-9) {
    const Event& e = events_[next_++];
    if (e.isKey)
      engine.input().pushKey(e.key, e.down);
    else
      engine.input().pushPointer(e.pointerId, e.action, e.position);
  }
}

}  // namespace dd
