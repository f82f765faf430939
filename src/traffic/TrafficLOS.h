#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace dd {

// A traffic car's front sensor, a trigger reaching ahead of it. A traffic car coming in
// raises CollH; a crossing's stop box ("crossLight") or the player's car ("carPlayer")
// raises CollL. Either one cuts the car's push. Any of the three leaving lowers CollH; a
// stop box (a light gone green) or the player's car leaving lowers CollL.
class TrafficLOS : public Behaviour {
 public:
  bool CollH = false;
  bool CollL = false;
  Ref<Collider> TrafLightColl;  // content's; nothing reads it
  bool playerAhead = false;     // the player's car is in the sensor (the horn)

  void onTriggerEnter(Collider& other) override;
  void onTriggerExit(Collider& other) override;
};

}  // namespace dd
