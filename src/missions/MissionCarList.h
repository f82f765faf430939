#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"

namespace dd {

// The world's catalogue of parked mission car templates and the parent of every car placed.
class MissionCarList : public Behaviour {
 public:
  static constexpr int kDefaultListSize = 100;

  std::vector<Template> MissionCarSpown = std::vector<Template>(kDefaultListSize);  // by RandCarPlace
  std::vector<Template> MissionRareCarSpown = std::vector<Template>(kDefaultListSize);  // by car number
  Ref<GameObject> SpownedCars;

  // A copy of list[index] at the spot's pose, under SpownedCars, carrying the park number.
  // Null, with one tagged log line, for a missing template or a park number with no time
  // limit: such a spot stays empty rather than offer a mission that cannot be timed.
  GameObject* place(const std::vector<Template>& list, int index, const Transform& spot,
                    int parkNum);
};

}  // namespace dd
