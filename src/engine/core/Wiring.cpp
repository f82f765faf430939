#include "engine/core/Wiring.h"

#include <set>
#include <string>

#include "engine/core/Engine.h"

namespace dd {

namespace {
// The components already reported, by object and component name, so each says it once.
struct WiringReports {
  std::set<std::pair<uint64_t, std::string>> reported;
};
}  // namespace

bool reportMissing(Component& owner, const char* component,
                   std::initializer_list<std::pair<const char*, bool>> refs) {
  std::string missing;
  for (const auto& [name, present] : refs)
    if (!present) missing += (missing.empty() ? "" : ", ") + std::string(name);
  if (missing.empty()) return true;
  GameObject& object = owner.gameObject();
  Engine& engine = owner.engine();
  if (engine.shared<WiringReports>().reported.insert({object.id(), component}).second)
    engine.log().warn("wiring", object.name() + ": " + component + " has no " + missing);
  return false;
}

}  // namespace dd
