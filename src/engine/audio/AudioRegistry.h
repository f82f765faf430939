#pragma once
#include <cstdint>
#include <vector>

namespace dd {

class AudioSource;
class AudioListener;

// Where the audio components of one engine meet its audio system (engine shared state):
// sources and listeners enter when they wake and leave when removed.
struct AudioRegistry {
  std::vector<AudioSource*> sources;      // creation order
  std::vector<AudioListener*> listeners;  // the first active one hears
  // Device voices that no source plays any more (stopped, removed); the system frees them.
  std::vector<uint32_t> releasedVoices;
};

}  // namespace dd
