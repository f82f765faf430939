#pragma once
// The recipes behind SoundBank: one function per sound, each deterministic.
#include <string_view>

#include "content/sound/Synth.h"

namespace dd::synth {

// Car: CarSounds.cpp
Samples engineLayer(std::string_view name);  // "engine_idle", "engine_low", ...
Samples turboWhine();
Samples turboBlowOff();
Samples gearShift();
Samples exhaustShots();
Samples backfire();
Samples tyreSkid();
Samples crash(std::string_view name);  // "crash_mid_a", ...

// World and interface: WorldSounds.cpp
Samples wind();
Samples footsteps();
Samples doorOpen();
Samples doorClose();
Samples click(std::string_view name);  // "click", "click_back"
Samples cameraShot();
Samples alarm();
Samples detectorBeep();
Samples carHorn();
Samples clockTick();
Samples jingle(std::string_view name);  // "mission_passed", "mission_failed"
Samples repair();
Samples propHit();

// Music: Music.cpp
Samples music(std::string_view name);  // "music_1" .. "music_3"

}  // namespace dd::synth
