/*
 * Moves the player's choices between the preferences file and the running game. applyPreferences
 * copies the file into shared state; the language, steering and resolution setters change that
 * state first and the file second, so a failed write costs only the stored copy. No Preferences
 * object is kept: each call reads the file anew.
 */
#include "state/PlayerChoices.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/RenderSettings.h"
#include "state/MainGameState.h"
#include "state/Preferences.h"
#include "state/Texts.h"

namespace dd {

namespace {

Preferences readPreferences(Engine& e) {
  Preferences prefs(e.dataFolder().file(Preferences::kFileName));
  std::string why;
  if (!prefs.load(why)) e.log().warn("prefs", "preferences not read (" + why + "); the defaults stand");
  return prefs;
}

// Reads the whole file, changes one choice and writes all of it back, so that the other choices in
// it survive.
template <typename Change>
void store(Engine& e, Change change) {
  Preferences prefs = readPreferences(e);
  change(prefs);
  std::string why;
  if (!prefs.save(why)) e.log().warn("prefs", "preferences not written: " + why);
}

}  // namespace

void applyPreferences(Engine& e) {
  const Preferences prefs = readPreferences(e);
  // 0 stands for no stored choice, also when the entry is not an integer, and passes without a
  // warning.
  const int language = prefs.number(kLanguageChoice, 0);
  if (language >= 1 && language <= kLanguageCount)
    mainGame(e).languageGame = language;
  else if (language != 0)
    e.log().warn("prefs", "language " + std::to_string(language) + " is not one of the game's; English stays");
  PlayerChoices& choices = e.shared<PlayerChoices>();
  choices.softerSteeringAtSpeed = prefs.flag(kSofterSteeringChoice, false);
  choices.dynamicResolution = prefs.flag(kDynamicResolutionChoice, true);
  e.shared<RenderSettings>().dynamicResolution = choices.dynamicResolution;
}

void chooseLanguage(Engine& e, int languageGame) {
  mainGame(e).languageGame = languageGame;
  store(e, [languageGame](Preferences& p) { p.setNumber(kLanguageChoice, languageGame); });
}

void chooseSofterSteering(Engine& e, bool on) {
  e.shared<PlayerChoices>().softerSteeringAtSpeed = on;
  store(e, [on](Preferences& p) { p.setFlag(kSofterSteeringChoice, on); });
}

void chooseDynamicResolution(Engine& e, bool on) {
  e.shared<PlayerChoices>().dynamicResolution = on;
  e.shared<RenderSettings>().dynamicResolution = on;
  store(e, [on](Preferences& p) { p.setFlag(kDynamicResolutionChoice, on); });
}

// Touches only the file, where offlineMissionsChosen looks the choice up on each call.
void chooseOfflineMissions(Engine& e, bool on) {
  store(e, [on](Preferences& p) { p.setOfflineMissions(on); });
}

bool offlineMissionsChosen(Engine& e) { return readPreferences(e).offlineMissions(); }

}  // namespace dd
