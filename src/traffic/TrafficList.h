#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"

namespace dd {

// The car templates traffic and parking spots copy, on the object named "TRAFFIC". Spawns
// draw an index from 0 to kTemplateDraws - 1, so a full list holds at least that many.
class TrafficList : public Component {
 public:
  static constexpr int kTemplateDraws = 59;
  static constexpr size_t kStartEntries = 10;  // each list starts with this many empty entries

  std::vector<Template> TraffPrefs = std::vector<Template>(kStartEntries);
  std::vector<Template> ParkPrefs = std::vector<Template>(kStartEntries);
  std::vector<Template> TheftCars = std::vector<Template>(kStartEntries);

  // The entry at index, or null (with one log line per list) when the list has none there.
  const Template* pick(const std::vector<Template>& list, int index);

  // The list on the scene's "TRAFFIC" object, or null.
  static TrafficList* find(Engine& engine);

 private:
  std::vector<const std::vector<Template>*> reported_;
};

}  // namespace dd
