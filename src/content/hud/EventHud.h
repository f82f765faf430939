#pragma once
#include <memory>
#include <vector>

#include <glm/glm.hpp>

namespace dd {

class ActivityBoard;
class Animation;
class Engine;
class GameGUI;
class GameObject;
class Text;
struct Sprite;

// The HUD pieces the world's events share: the network zone sign with its bar and the
// completion caption, the four-bar radar panel with its pass and fail captions, the reward
// panel, the ticket caption, and the activity board behind the pause panel's button.
struct EventHud {
  GameObject* netSign = nullptr;
  GameObject* netBar = nullptr;  // scaled along x from its left end
  Animation* netComplete = nullptr;
  GameObject* radarPanel = nullptr;
  GameObject* radarBars[4] = {};  // far to near
  Animation* radarPass = nullptr;
  Text* radarPassSpeed = nullptr;
  Text* radarTargetSpeed = nullptr;  // on the panel: the speed the radar's car must beat
  Animation* radarFail = nullptr;
  GameObject* rewardPanel = nullptr;  // carries MEventRLT
  Text* ticketText = nullptr;
  Animation* ticketPop = nullptr;
  ActivityBoard* board = nullptr;
  GameObject* fullMap = nullptr;  // the full map picture that spot markers go on
};

EventHud buildEventHud(Engine& engine, GameObject& canvas, GameGUI& gui);

// A marker for a place on the full map picture (a dot of a colour), placed once.
GameObject& fullMapSpotMarker(GameObject& mapPicture, glm::vec2 worldXZ, glm::vec2 worldMin, glm::vec2 worldSize,
                              glm::vec4 colour);

}  // namespace dd
