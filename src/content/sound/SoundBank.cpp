/*
 * Maps each sound name to the recipe that synthesizes it, and keeps the finished clips. A request
 * looks in the cache first, then walks the table, renders the samples, wraps them in an AudioClip
 * at kRate and stores the result, so a sound is rendered once per bank. Building everything up
 * front takes the same path as a single request.
 */
#include "content/sound/SoundBank.h"

#include <functional>

#include "content/sound/Recipes.h"
#include "engine/core/Engine.h"

namespace dd {

namespace {

using namespace synth;

struct Recipe {
  SoundInfo info;
  // Receives the table name, so one function can serve several entries and choose its variant by
  // name.
  std::function<Samples(std::string_view name)> make;
};

// Adapts a recipe without parameters to the signature of `make` by dropping the name.
template <Samples (*F)()>
Samples plain(std::string_view) {
  return F();
}

// Names must be unique: lookup stops at the first match, so a second entry of the same name would
// never be rendered. For jingle and music the name must also stand in their own tables, or
// renderNamed returns empty samples.
const Recipe kRecipes[] = {
    // the car's engine layers, looped at a pitch that follows the revs
    {{"engine_idle", true}, engineLayer},
    {{"engine_low", true}, engineLayer},
    {{"engine_mid", true}, engineLayer},
    {{"engine_high", true}, engineLayer},
    {{"engine_on", true}, engineLayer},
    {{"engine_off", true}, engineLayer},
    // the rest of the car
    {{"turbo_whine", true}, plain<turboWhine>},
    {{"turbo_blowoff", false}, plain<turboBlowOff>},
    {{"gear_shift", false}, plain<gearShift>},
    {{"exhaust_shots", true}, plain<exhaustShots>},
    {{"backfire", false}, plain<backfire>},
    {{"tyre_skid", true}, plain<tyreSkid>},
    {{"crash_mid_a", false}, crash},
    {{"crash_mid_b", false}, crash},
    {{"crash_max_a", false}, crash},
    {{"crash_max_b", false}, crash},
    // the world
    {{"wind", true}, plain<wind>},
    {{"footsteps", true}, plain<footsteps>},
    {{"door_open", false}, plain<doorOpen>},
    {{"door_close", false}, plain<doorClose>},
    {{"alarm", true}, plain<alarm>},
    {{"prop_hit", false}, plain<propHit>},
    {{"garage_door", false}, plain<garageDoor>},
    // the interface and the missions
    {{"click", false}, click},
    {{"click_back", false}, click},
    {{"camera_shot", false}, plain<cameraShot>},
    {{"detector_beep", false}, plain<detectorBeep>},
    {{"car_horn", false}, plain<carHorn>},
    {{"clock_tick", true}, plain<clockTick>},
    {{"mission_passed", false}, jingle},
    {{"mission_failed", false}, jingle},
    {{"zone_complete", false}, jingle},
    {{"ticket_pickup", false}, jingle},
    {{"repair", false}, plain<repair>},
    // music
    {{"music_1", true}, music},
    {{"music_2", true}, music},
    {{"music_3", true}, music},
};

}  // namespace

std::vector<SoundInfo> SoundBank::catalogue() {
  std::vector<SoundInfo> out;
  for (const Recipe& r : kRecipes) out.push_back(r.info);
  return out;
}

std::shared_ptr<const AudioClip> SoundBank::clip(std::string_view name) {
  if (auto it = clips_.find(name); it != clips_.end()) return it->second;
  for (const Recipe& r : kRecipes) {
    if (r.info.name != name) continue;
    auto clip = AudioClip::fromFloat(std::string(name), r.make(name), kRate);
    // The key is a view, so it must come from the table, whose literals live as long as the
    // program; the caller's `name` may view a temporary string.
    clips_.emplace(r.info.name, clip);
    return clip;
  }
  return nullptr;
}

// The returned pointers can be dropped because clips_ holds its own; a repeated call only finds
// cached clips.
void SoundBank::buildAll() {
  for (const Recipe& r : kRecipes) clip(r.info.name);
}

std::shared_ptr<const AudioClip> soundClip(Engine& engine, std::string_view name) {
  auto clip = engine.shared<SoundBank>().clip(name);
  // A miss is not cached, so each request for an unknown name searches and warns again.
  if (!clip) engine.log().warn("sound", "no sound named \"" + std::string(name) + "\"");
  return clip;
}

}  // namespace dd
