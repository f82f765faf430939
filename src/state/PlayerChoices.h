#pragma once

namespace dd {

class Engine;

// The player's choices that live in the preferences file beside the save (the save has no
// member for them), as the running game uses them. Read once when the game starts.
struct PlayerChoices {
  bool softerSteeringAtSpeed = false;  // steering eases off with speed (keys, pads, the touch pad)
  bool dynamicResolution = true;       // the 3D view's resolution follows the frame's budget
};

inline constexpr const char* kLanguageChoice = "language";
inline constexpr const char* kSofterSteeringChoice = "softerSteeringAtSpeed";
inline constexpr const char* kDynamicResolutionChoice = "dynamicResolution";

// Reads the preferences file: the chosen language becomes `languageGame` (a number that is
// no language of the game logs one line and leaves English in use, the file untouched), and
// the steering and resolution choices go to PlayerChoices (the latter to the renderer too).
void applyPreferences(Engine& engine);

// Stores one choice in the preferences file at once, and in the running game.
void chooseLanguage(Engine& engine, int languageGame);
void chooseSofterSteering(Engine& engine, bool on);
void chooseDynamicResolution(Engine& engine, bool on);
void chooseOfflineMissions(Engine& engine, bool on);
bool offlineMissionsChosen(Engine& engine);

}  // namespace dd
