#pragma once
#include <memory>
#include <vector>

#include "engine/core/Ref.h"

namespace dd {

class Animation;
class Collider;
class AudioClip;
class Behaviour;
class Engine;
class GameGUI;
class GameObject;

// Small steps the event components share.
namespace events {

// Below this carSpeed the car counts as standing (spots and zones).
inline constexpr float kStandingSpeed = 2;
// A cooldown entry below this means ready.
inline constexpr float kReadyBelow = 0.1f;

// The driven car's collider object, which zones, radars, spots and tickets react to.
bool isCarCollider(const Collider& other);
// Plays a clip on the HUD object's own audio source, as its pickup and completion sounds do.
void playOnHud(const Ref<GameGUI>& hud, const std::shared_ptr<const AudioClip>& clip);
void playOnHud(GameObject* hudObject, const std::shared_ptr<const AudioClip>& clip);
// Plays a named clip of an animation from its start.
void playClip(const Ref<Animation>& animation, const char* clip);
// A progress bar scaled from its left end.
void setBar(const Ref<GameObject>& bar, float fraction);
// Turns an icon's forward axis to the camera in use (the first for CameraType 1), with the
// world's down as its up: the icons are modelled for that.
void faceCamera(Engine& engine, const Ref<GameObject>& icon, const Ref<GameObject>& camera1,
                const Ref<GameObject>& camera2);
// The cooldown of a zone or radar, its entry in one of the daily arrays. On creation: false
// (the object switched off, its markers hidden, a log line) for an index outside the array;
// otherwise `cooling` is set while the entry runs, with the markers hidden.
bool startCooldown(Behaviour& self, const std::vector<float>& entries, int index, const char* what,
                   bool& cooling, const Ref<GameObject>& marker1, const Ref<GameObject>& marker2);
// Each frame: the entry counts down by dt while it runs; once ready `cooling` clears and the
// markers show.
void tickCooldown(float& entry, float dt, bool& cooling, const Ref<GameObject>& marker1,
                  const Ref<GameObject>& marker2);

}  // namespace events
}  // namespace dd
