/*
 * Runs the closing sequence of a delivered mission car from one clock. onTriggerEnter sets
 * zoneEntered and zeroes guiTimer; update adds frame time and compares whole seconds, so a step
 * whose second has passed is repeated every frame until the world scene loads. Only firstSecond,
 * with the unlock inside it, is confined to its own second.
 */
#include "missions/MZoneDestination.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/anim/Animation.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Image.h"
#include "missions/CarUnlocks.h"
#include "state/GameConstants.h"
#include "state/GameState.h"
#include "state/MainGameState.h"
#include "state/SaveSystem.h"
#include "world/Show.h"
#include "world/hud/GameGUI.h"

namespace dd {

namespace {

constexpr const char* kCarCollider = "collider";

void saveGame(Engine& e) {
  if (GameObject* holder = e.find("MainGame"))
    if (auto* save = holder->get<SaveSystem>()) save->SaveGame();
}

}  // namespace

void MZoneDestination::onTriggerEnter(Collider& other) {
  if (other.gameObject().name() != kCarCollider) return;
  // The car's collider is made of several boxes: they arrive in the same step, once.
  if (zoneEntered && guiTimer == 0) return;
  if (AudioSource* s = snd_cpass.get()) s->playOneShot(a_passed, 1);
  if (GameGUI* gui = GameGUIRef.get()) {
    gui->mainTimer += kArrivalBonusS;
    gui->missionArrived = true;
    show(gui->mesMissionPassed, false);
    show(gui->mesMissionFailed, false);
    show(gui->mesMissionStart, false);
  }
  guiTimer = 0;
  zoneEntered = true;
  // Both flags are cleared so that each arrival gets its own unlock attempt.
  unlockTried_ = unlocked_ = false;
}

void MZoneDestination::update() {
  if (!zoneEntered) return;
  Engine& e = engine();
  float dt = e.time().deltaTime();
  guiTimer += dt;
  guiTimerF = std::floor(guiTimer);
  GameGUI* gui = GameGUIRef.get();
  if (guiTimerF == 0) firstSecond(dt);
  // Comparing the floored time with 1 means from 2 s on: 1.9 floors to 1 and fails, 2.0 passes.
  if (guiTimerF > 1)
    if (GameObject* car = gameState(e).mSpownCar.get()) e.destroy(*car);
  if (guiTimerF > 2) {
    show(mission_rlt, true);
    if (gui) gui->missionPassedRLT();
  }
  if (guiTimerF > 8) blackAndSave();
  if (guiTimerF > 9) {
    e.shared<AudioMixer>().setFloat("EngineVol", 0);
    e.scenes().load(BuildIndex::World);
  }
}

void MZoneDestination::firstSecond(float dt) {
  Engine& e = engine();
  e.shared<AudioMixer>().setFloat("EngineVol", kSilentDb * std::clamp(dt, 0.0f, 1.0f));
  // Only exactly 100 counts, so a car at 99 is delivered but not unlocked.
  if (gameState(e).carhealth == kPerfectHealth) unlockDeliveredCar();
  if (GameGUI* gui = GameGUIRef.get()) {
    show(gui->mainGUI, false);
    show(gui->missionTimer, false);
    show(gui->mesMissionPassed, true);
  }
  mainGame(e).handbrake = true;
}

void MZoneDestination::unlockDeliveredCar() {
  Engine& e = engine();
  int car = gameState(e).mission_carNum;
  // Once per arrival: a bad car number logs one line, not one a frame.
  if (!unlockTried_) {
    // Set before the call, so a refused unlock counts as tried too; unlocked_ carries the result
    // to the later frames of this second.
    unlockTried_ = true;
    unlocked_ = unlocks::open(e, car);
  }
  if (!unlocked_) return;
  show(textPerfect, true);
  if (Image* picture = car_unlocked_i.get()) {
    // A car number beyond the picture list is still unlocked; it gets an empty sprite instead of
    // an index past the end.
    bool known = car >= 0 && car < static_cast<int>(carnum_unld.size());
    picture->sprite = known ? carnum_unld[static_cast<size_t>(car)] : nullptr;
  }
  if (Animation* a = car_unlocked.get()) a->play();
}

void MZoneDestination::blackAndSave() {
  Engine& e = engine();
  MainGameState& g = mainGame(e);
  show(end_blackscrn, true);
  // The controls, among them the handbrake that firstSecond pulled, are released before the save
  // and the scene load.
  g.reverse = 0;
  g.accel = g.accelIn = g.brake = g.handbrake = false;
  saveGame(e);
}

}  // namespace dd
