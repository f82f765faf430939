#pragma once
#include "engine/core/Engine.h"

namespace dd {

// What a parked mission car is: which car, the key it needs, where it goes, and whether it
// is one of the rare cars (which stand out: a gold halo round the sign and a light beam).
struct ParkedCarSpec {
  int carNumber = 1;
  int keyKind = 2;
  int destination = 0;
  bool rare = false;
};

// Layer of the minimap's markers (seen by the minimap camera only).
inline constexpr int kMinimapMarkerLayer = 20;

// The template of a parked mission car: root "MissionCar" (MCarParkNum) with the car's still
// model and one solid box on "MissionCarBody" (Mission_MainCar), the floating sign "CarIco"
// (key sign, unavailable sign, delivered label), alarm lights, a minimap marker and the start
// zone "MissionStart" (MTriggerStart, tag "missionstart") with its ring on the ground.
Template parkedMissionCar(const ParkedCarSpec& parked);

}  // namespace dd
