#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace dd {

class GameObject;

// A node of a traffic route (tag "waypoint", a trigger). A fast node (typeNode 1) may spawn
// one car from "TRAFFIC" when the spawn volume reaches it, at most one at a time; any other
// type is a slow node. Cars passing it read its type (TrafficColl).
class TrafficNode : public Behaviour {
 public:
  static constexpr int kFastNode = 1;

  int typeNode = kFastNode;
  Ref<GameObject> SponTrafCar;  // the car this node spawned, while it exists
  Ref<GameObject> PathWay;      // the route object whose Path lists this node
  bool sponBusy = false;        // a traffic car stands on the node

  void onTriggerEnter(Collider& other) override;
  void onTriggerStay(Collider& other) override;

 private:
  void spawn();
};

}  // namespace dd
