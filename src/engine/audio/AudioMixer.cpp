/*
 * Keeps the groups in a flat list, each with its parent's index, and turns their decibel settings
 * into linear gains multiplied along the chain up to the root.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace dd {

AudioMixer::AudioMixer() : AudioMixer(kGameMixerLayout) {}

// Groups come parent first, so a parent is always found among the earlier entries; an
// unknown parent hangs the group under the master.
AudioMixer::AudioMixer(std::span<const MixerGroupSpec> layout) {
  for (const MixerGroupSpec& entry : layout) {
    Group g;
    g.name = entry.name;
    g.param = entry.exposedParam ? entry.exposedParam : "";
    if (entry.parent) g.parent = std::max(0, group(entry.parent));
    // The first group is the root whatever its entry says. Left at index 0 it would be its own
    // parent, and the walk in chainGain would never end.
    if (groups_.empty()) g.parent = -1;
    groups_.push_back(std::move(g));
  }
  if (groups_.empty()) groups_.push_back({"Master", "MasterVol", -1, 0});
}

bool AudioMixer::setFloat(std::string_view param, float dB) {
  int g = groupByParam(param);
  if (g < 0) return false;
  // NaN would pass through the clamp, so it is replaced by 0 dB.
  groups_[g].dB = std::isnan(dB) ? 0 : std::clamp(dB, kMinDb, kMaxDb);
  return true;
}

bool AudioMixer::getFloat(std::string_view param, float& dB) const {
  int g = groupByParam(param);
  if (g < 0) return false;
  dB = groups_[g].dB;
  return true;
}

int AudioMixer::group(std::string_view name) const {
  for (size_t i = 0; i < groups_.size(); ++i)
    if (groups_[i].name == name) return static_cast<int>(i);
  return -1;
}

int AudioMixer::groupByParam(std::string_view param) const {
  for (size_t i = 0; i < groups_.size(); ++i)
    if (!groups_[i].param.empty() && groups_[i].param == param) return static_cast<int>(i);
  return -1;
}

float AudioMixer::chainGain(int group) const {
  // The -1 of a failed name lookup lands here too and means the master.
  if (group < 0 || group >= static_cast<int>(groups_.size())) group = masterGroup();
  float gain = 1;
  // A group at -6 dB under another at -6 dB comes to about 0.5 x 0.5 = 0.25.
  for (int g = group; g >= 0; g = groups_[g].parent) gain *= dbToGain(groups_[g].dB);
  return gain;
}

float AudioMixer::dbToGain(float dB) {
  // The formula alone would give 0.0001 at -80 dB, not silence.
  if (dB <= kMinDb) return 0;
  return std::pow(10.0f, dB / 20.0f);
}

}  // namespace dd
