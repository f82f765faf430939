/*
 * Passes settings to the renderer and the mixer. applyStored() reads the shared state and sends
 * the preset and volumes through the two usable functions, which return a fallback but leave the
 * stored value as it is.
 */
#include "menus/Settings.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/RenderSettings.h"
#include "state/MainGameState.h"

namespace dd::settings {

int usablePreset(Engine& engine, int stored) {
  // These bounds keep the index into kResolutionScale valid: 0, 1 and 2 give 0.4, 0.7 and 1.0.
  if (stored >= kLow && stored <= kHigh) return stored;
  engine.log().warn("settings", "graph_quality " + std::to_string(stored) + " is no preset; playing at high");
  return kHigh;
}

float usableVolumeDb(Engine& engine, const char* name, float stored) {
  // The test comes before the clamp because NaN slips through its comparisons. Infinities fail it
  // too and play at 0 dB, while a stored -100 becomes -80.
  if (std::isfinite(stored)) return std::clamp(stored, kMinVolumeDb, kMaxVolumeDb);
  engine.log().warn("settings", std::string(name) + " is not a number; playing at 0 dB");
  return kMaxVolumeDb;
}

void applyPreset(Engine& engine, int preset) {
  engine.shared<RenderSettings>().resolutionScale = kResolutionScale[usablePreset(engine, preset)];
}

void applyStored(Engine& engine) {
  const MainGameState& g = mainGame(engine);
  applyPreset(engine, g.graph_quality);
  AudioMixer& mixer = engine.shared<AudioMixer>();
  mixer.setFloat("MasterVol", usableVolumeDb(engine, "volmas", g.volmas));
  mixer.setFloat("MusicVol", usableVolumeDb(engine, "volmus", g.volmus));
  mixer.setFloat("SFXVol", usableVolumeDb(engine, "volsfx", g.volsfx));
  engine.shared<RenderSettings>().ambientOcclusion = g.ssao;
}

}  // namespace dd::settings
