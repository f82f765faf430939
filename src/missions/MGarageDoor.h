#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace dd {

class Animation;
class AudioSource;

// A garage door in the city, on its trigger. The walking player at a closed door is offered
// the open button when the door's type and the player's level allow it, otherwise told why
// not; the door rolls up once and stays open. Type 0 doors also show their map markers
// while the car is near.
class MGarageDoor : public Behaviour {
 public:
  static constexpr int kLevelDoor = 0;   // opens from level kOpenLevel
  static constexpr int kOpenDoor = 1;    // opens always; any other type never
  static constexpr float kOpenLevel = 15;

  Ref<Animation> g_door_anim;
  bool g_door_opened = false;
  int g_door_type = 0;
  Ref<GameObject> gdoor_error_t;
  Ref<GameObject> gdoor_error2_t;
  Ref<GameObject> gdoor_openbut;
  Ref<AudioSource> gdoorPlay;
  Ref<GameObject> MapcarIco1, MapcarIco2;

  void start() override;
  void onTriggerEnter(Collider& other) override;
  void onTriggerExit(Collider& other) override;
  void OpenDoorBut();

  // Whether a door of this type opens for a player of this level.
  static bool opensFor(int doorType, float playerLevel);
};

}  // namespace dd
