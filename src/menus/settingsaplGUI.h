#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace dd {

class Slider;
class Toggle;

// The settings panel: shows the stored values as it starts and stores each change in the
// shared state, applying the preset, ambient occlusion and volumes at once. Changes are
// saved with the game; the menu saves as the panel closes when something changed.
class settingsaplGUI : public Behaviour {
 public:
  Ref<Toggle> qset_low, qset_mid, qset_hig, qset_ssao;
  Ref<Slider> distance, steersize;
  Ref<Toggle> steerType_A, steerType_B;
  Ref<Slider> volmas, volsfx, volmus;
  Ref<GameObject> volumeObj;
  // Beyond the saved settings, kept in the preferences file.
  std::vector<Ref<Toggle>> languages;  // by languageGame - 1
  Ref<Toggle> softerSteering, offlineMissions, dynamicResolution;

  void setSSAO(bool ison);
  void setSteerTypeA();
  void setSteerTypeB();
  void setDistnace();
  void setSteerSize();
  void setMasterVol();
  void setMusicVol();
  void setSFXVol();
  void SetGraphLo() { setGraph(0); }
  void SetGraphMid() { setGraph(1); }
  void SetGraphHigh() { setGraph(2); }
  void setLanguage(int languageGame);
  void setSofterSteering(bool on);
  void setOfflineMissions(bool on);
  void setDynamicResolution(bool on);

  // Something changed since the panel last showed the stored values.
  bool changed() const { return changed_; }
  void markSaved() { changed_ = false; }

  void start() override;
  // Closing the panel with something changed saves the game, so a change is not lost when
  // the window is closed right after.
  void onDisable() override;

 private:
  void setGraph(int preset);
  void showStored();
  bool changed_ = false;
};

}  // namespace dd
