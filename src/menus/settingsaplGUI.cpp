/*
 * Links the panel's controls to the shared MainGameState: showStored fills the controls, and the
 * setters write changes back and raise changed_, which decides whether closing the panel saves.
 * Volumes, ambient occlusion and the graphics preset are also passed to the engine at once, while
 * steering and view distance are only stored here. Language and the three choice toggles go
 * through their own choose functions and leave changed_ alone.
 */
#include "menus/settingsaplGUI.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Engine.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "menus/Settings.h"
#include "state/MainGameState.h"
#include "state/PlayerChoices.h"
#include "state/SaveSystem.h"

namespace dd {

namespace {

void showOn(const Ref<Toggle>& t, bool on) {
  if (Toggle* toggle = t.get()) toggle->setIsOnWithoutNotify(on);
}
void showValue(const Ref<Slider>& s, float v) {
  if (Slider* slider = s.get()) slider->setValueWithoutNotify(v);
}
// Callers pass the stored value as the fallback, so a missing slider writes back what was already
// there.
float valueOf(const Ref<Slider>& s, float fallback) {
  const Slider* slider = s.get();
  return slider ? slider->value() : fallback;
}

}  // namespace

void settingsaplGUI::start() { showStored(); }

// Every control shows what is stored, without firing its handler: opening the panel never
// rewrites a setting. A stored value the game cannot use shows as the safe value in use.
void settingsaplGUI::showStored() {
  Engine& e = engine();
  const MainGameState& g = mainGame(e);
  // All three toggles are compared with this one value, so at most one of them shows as on.
  const int preset = settings::usablePreset(e, g.graph_quality);
  showOn(qset_low, preset == settings::kLow);
  showOn(qset_mid, preset == settings::kMiddle);
  showOn(qset_hig, preset == settings::kHigh);
  // std::clamp returns a NaN unchanged, because both of its comparisons fail, so non-finite values
  // are replaced before clamping.
  const float view = std::isfinite(g.w_distance) ? g.w_distance : settings::kMaxViewM;
  showValue(distance, std::clamp(view, settings::kMinViewM, settings::kMaxViewM));
  showValue(steersize, SteerSize::usable(g.steersize));
  showValue(volmas, settings::usableVolumeDb(e, "volmas", g.volmas));
  showValue(volmus, settings::usableVolumeDb(e, "volmus", g.volmus));
  showValue(volsfx, settings::usableVolumeDb(e, "volsfx", g.volsfx));
  showOn(steerType_B, g.steertype);
  showOn(steerType_A, !g.steertype);
  showOn(qset_ssao, g.ssao);
  // The list is indexed from 0 and languages from 1: languageGame 2 lights languages[1].
  for (size_t i = 0; i < languages.size(); ++i) showOn(languages[i], g.languageGame == int(i) + 1);
  showOn(softerSteering, e.shared<PlayerChoices>().softerSteeringAtSpeed);
  showOn(offlineMissions, offlineMissionsChosen(e));
  showOn(dynamicResolution, e.shared<PlayerChoices>().dynamicResolution);
  changed_ = false;
}

void settingsaplGUI::onDisable() {
  // Opening and closing the panel untouched writes no save.
  if (!changed_) return;
  changed_ = false;
  if (GameObject* holder = engine().find("MainGame"))
    if (auto* save = holder->get<SaveSystem>()) save->SaveGame();
}

void settingsaplGUI::setSSAO(bool ison) {
  // The render settings change the picture now; the copy in the game state is what showStored
  // reads later.
  engine().shared<RenderSettings>().ambientOcclusion = ison;
  mainGame(engine()).ssao = ison;
  changed_ = true;
}

void settingsaplGUI::setSteerTypeA() {
  mainGame(engine()).steertype = false;
  changed_ = true;
}

void settingsaplGUI::setSteerTypeB() {
  // One flag stands behind both steering toggles: true is type B, false type A.
  mainGame(engine()).steertype = true;
  changed_ = true;
}

void settingsaplGUI::setDistnace() {
  mainGame(engine()).w_distance = valueOf(distance, mainGame(engine()).w_distance);
  changed_ = true;
}

void settingsaplGUI::setSteerSize() {
  mainGame(engine()).steersize = valueOf(steersize, mainGame(engine()).steersize);
  changed_ = true;
}

void settingsaplGUI::setMasterVol() {
  // Read once, so the mixer and the stored setting get the same level.
  const float dB = valueOf(volmas, mainGame(engine()).volmas);
  engine().shared<AudioMixer>().setFloat("MasterVol", dB);
  mainGame(engine()).volmas = dB;
  changed_ = true;
}

void settingsaplGUI::setMusicVol() {
  const float dB = valueOf(volmus, mainGame(engine()).volmus);
  engine().shared<AudioMixer>().setFloat("MusicVol", dB);
  mainGame(engine()).volmus = dB;
  changed_ = true;
}

void settingsaplGUI::setSFXVol() {
  const float dB = valueOf(volsfx, mainGame(engine()).volsfx);
  engine().shared<AudioMixer>().setFloat("SFXVol", dB);
  mainGame(engine()).volsfx = dB;
  changed_ = true;
}

// These go to the preferences file at once: the save has no member for them.
void settingsaplGUI::setLanguage(int languageGame) { chooseLanguage(engine(), languageGame); }
void settingsaplGUI::setSofterSteering(bool on) { chooseSofterSteering(engine(), on); }
void settingsaplGUI::setOfflineMissions(bool on) { chooseOfflineMissions(engine(), on); }
void settingsaplGUI::setDynamicResolution(bool on) { chooseDynamicResolution(engine(), on); }

// Reached only through the three SetGraph methods, so preset is 0, 1 or 2.
void settingsaplGUI::setGraph(int preset) {
  settings::applyPreset(engine(), preset);
  mainGame(engine()).graph_quality = preset;
  changed_ = true;
}

}  // namespace dd
