#pragma once
#include <functional>
#include <memory>

#include <glm/glm.hpp>

namespace dd {

class Engine;
class Game;
class GameObject;
class Texture;
class cameraResetPLGUI;

// Map markers live on this layer: the minimap camera sees it, the car cameras do not.
inline constexpr int kMapMarkerLayer = 20;

// What the world HUD needs from the scene.
struct WorldHudInputs {
  Game* game = nullptr;
  GameObject* camera1 = nullptr;       // exterior car camera
  GameObject* camera2 = nullptr;       // interior car camera
  GameObject* walker = nullptr;        // the walking player (yaw)
  GameObject* walkerPitch = nullptr;   // its first-person pitch node
  cameraResetPLGUI* walkerCameraReset = nullptr;
  std::shared_ptr<Texture> cityMap;    // the full map's picture, north up
  float mapWorldMinX = 0, mapWorldMinZ = 0, mapWorldSizeX = 1, mapWorldSizeZ = 1;
  // The road network's nearest lane to a point (a point on it, its direction of travel).
  std::function<bool(const glm::vec3&, glm::vec3&, glm::vec3&)> nearestLane;
};

// Builds "GAMEGUI" with GameGUI and everything it shows and serves, the minimap camera,
// the full map, the driving and on-foot touch controls, the pause panel and (with --dev) the
// developer panel; wires the world controller's buttons and markers.
GameObject& buildWorldHud(Engine& engine, const WorldHudInputs& in);

}  // namespace dd
