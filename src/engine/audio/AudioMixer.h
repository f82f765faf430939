#pragma once
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace dd {

// One group of the mixer as laid out in the mixer asset.
struct MixerGroupSpec {
  const char* name;
  const char* parent;        // null for the master group
  const char* exposedParam;  // the decibel parameter that sets this group's volume
};

// Mixer groups in a tree. Each group's volume is an exposed parameter in decibels (0 normal,
// -80 silent); a sound routed to a group is scaled by the linear gains of the group and of
// every group above it. One per engine: engine.shared<AudioMixer>().
class AudioMixer {
 public:
  static constexpr float kMinDb = -80;  // silent
  static constexpr float kMaxDb = 20;   // the most a group may boost

  // The game's own layout (below) unless told otherwise.
  AudioMixer();
  explicit AudioMixer(std::span<const MixerGroupSpec> layout);

  // False (and nothing changes) when no group exposes that parameter.
  bool setFloat(std::string_view param, float dB);
  bool getFloat(std::string_view param, float& dB) const;

  // Index of the group with that name, or -1.
  int group(std::string_view name) const;
  int masterGroup() const { return 0; }
  // Linear gain of the group times that of each group above it.
  float chainGain(int group) const;

  // Decibels to amplitude; kMinDb and below are exactly silent.
  static float dbToGain(float dB);

 private:
  struct Group {
    std::string name;
    std::string param;
    int parent = -1;
    float dB = 0;
  };
  int groupByParam(std::string_view param) const;
  std::vector<Group> groups_;
};

// Master over music and effects; effects split into the car's engine and the rest of the
// world, so that a pause can mute the world while the menus still click.
inline constexpr MixerGroupSpec kGameMixerLayout[] = {
    {"Master", nullptr, "MasterVol"},      // settings: master volume
    {"Music", "Master", "MusicVol"},       // settings: music volume
    {"SFX", "Master", "SFXVol"},           // settings: effects volume; UI clicks live here
    {"Engine", "SFX", "EngineVol"},        // car engine layers, muted in pauses and cut-scenes
    {"GameSound", "SFX", "GameSoundVol"},  // the world's other sounds, muted in pauses
};

}  // namespace dd
