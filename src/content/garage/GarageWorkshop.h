#pragma once
#include <functional>

#include <glm/glm.hpp>

#include "content/city/CityScene.h"

namespace dd {

class Engine;
class GameObject;

// The garage scene's 3D set: the workshop where the owned car stands on a turntable under
// the ceiling lights, the brighter showroom of the shop, and the two cameras.
struct GarageSet {
  GameObject* workshop = nullptr;  // garage_model
  GameObject* showroom = nullptr;  // shop_model
  GameObject* turntable = nullptr;  // the disc the car stands on
  GameObject* menuCamera = nullptr;    // maincamera: the wide view behind the main menu
  GameObject* garageCamera = nullptr;  // garCamera: closer on the car, the shop and tuning
  glm::vec3 clockAt{0};   // the wall clock's place on the workshop's side wall
  float clockYawDeg = 0;  // its face toward the cameras
  // The world's city, for the inbox's pictures of it (made at most once per run).
  std::function<city::PreparedCity()> city;
};

// Where the car stands: the top of the turntable.
inline constexpr float kTurntableTopM = 0.06f;

GarageSet buildGarageSet(Engine& engine);

}  // namespace dd
