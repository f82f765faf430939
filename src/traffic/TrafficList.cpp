#include "traffic/TrafficList.h"

#include <algorithm>

namespace dd {

const Template* TrafficList::pick(const std::vector<Template>& list, int index) {
  if (index >= 0 && static_cast<size_t>(index) < list.size() && list[static_cast<size_t>(index)])
    return &list[static_cast<size_t>(index)];
  // A short or patchy list is a content fault: said once, and no car comes of it.
  if (std::find(reported_.begin(), reported_.end(), &list) == reported_.end()) {
    reported_.push_back(&list);
    const char* name = &list == &TraffPrefs ? "TraffPrefs" : &list == &ParkPrefs ? "ParkPrefs" : "TheftCars";
    engine().log().warn("traffic", std::string(name) + " has no template at " + std::to_string(index) +
                                       " (" + std::to_string(list.size()) + " entries); no car is placed");
  }
  return nullptr;
}

TrafficList* TrafficList::find(Engine& engine) {
  GameObject* o = engine.find("TRAFFIC");
  return o ? o->get<TrafficList>() : nullptr;
}

}  // namespace dd
