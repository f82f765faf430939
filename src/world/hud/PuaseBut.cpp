/*
 * Each click flips the game between paused and running: pauseOn decides the direction, then the
 * two HUD panels swap and both mixer groups go silent or back to normal. When the GAMEGUI object
 * or its GameGUI is missing, only the panel swap is skipped; the flag and the sound still change.
 */
#include "world/hud/PuaseBut.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Engine.h"
#include "state/MainGameState.h"
#include "world/hud/GameGUI.h"

namespace dd {

void setWorldSoundsOn(Engine& engine, bool on) {
  float dB = on ? 0.0f : AudioMixer::kMinDb;
  AudioMixer& mixer = engine.shared<AudioMixer>();
  mixer.setFloat("EngineVol", dB);
  mixer.setFloat("GameSoundVol", dB);
}

void PuaseBut::onPointerClick(const PointerEventData&) { Click(); }

void PuaseBut::Click() {
  Engine& e = engine();
  MainGameState& g = mainGame(e);
  GameObject* hudObject = e.find("GAMEGUI");
  GameGUI* hud = hudObject ? hudObject->get<GameGUI>() : nullptr;
  auto showPanels = [&](bool playing) {
    if (!hud) return;
    // Resumed on foot, the walking controls are still up: the driving panel stays away.
    if (GameObject* m = hud->mainGUI.get()) m->setActive(playing && !g.CameraPlayer);
    if (GameObject* p = hud->pauseGUI.get()) p->setActive(!playing);
  };
  // Any non-zero pauseOn counts as paused, so this click resumes and returns before the pausing
  // half below.
  if (g.pauseOn != 0) {
    g.pauseOn = 0;
    showPanels(true);
    setWorldSoundsOn(e, true);
    return;
  }
  if (GameObject* o = score_add.get())
    if (auto* a = o->get<Animator>()) a->setEnabled(false);
  g.pauseOn = 1;
  showPanels(false);
  setWorldSoundsOn(e, false);
}

}  // namespace dd
