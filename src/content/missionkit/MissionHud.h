#pragma once
#include "engine/core/Ref.h"

namespace dd {

class Engine;
class GameGUI;
class GameObject;
class MBoxRevard;
class MDevice;
class MZoneDestination;
class NoConnection;

// The missions' overlay "MISSIONGUI", drawn over the world HUD: the start offer at a parked
// car (but_carin: the key and how many you hold, "take the car", "crack the lock"), the code
// device, the no-key message, the arrival's perfect-delivery caption with the car's picture,
// the result panel, the black screen before the reload, the reward box, the garage door
// button and messages, and the connection notices.
struct MissionHud {
  GameObject* canvas = nullptr;
  GameObject* startOffer = nullptr;  // but_carin, carrying MissionStart_But
  MDevice* device = nullptr;
  GameObject* result = nullptr;      // mission_rlt
  GameObject* perfect = nullptr;     // textPerfect
  GameObject* blackScreen = nullptr;
  MBoxRevard* rewardBox = nullptr;
  GameObject* doorButton = nullptr;  // carries MOpenGarageBut
  GameObject* doorNeedsLevel = nullptr;
  GameObject* doorLocked = nullptr;
  GameObject* offlineMessage = nullptr;
  GameObject* onlineIcon = nullptr;
  GameObject* offlineMissionsIcon = nullptr;
};

struct MissionHudInputs {
  GameGUI* gui = nullptr;
  GameObject* drivingPanel = nullptr;  // the HUD's MainGUI
  GameObject* onFootPanel = nullptr;   // PlayerGUI
};

// Builds the overlay and hands the HUD its mission pieces: but_carin, and the result panel's
// pay, score and reward pictures (the HUD fills them when it pays). Fills the destination's
// captions, pictures and sounds on `destination`.
MissionHud buildMissionHud(Engine& engine, const MissionHudInputs& in, MZoneDestination& destination);

}  // namespace dd
