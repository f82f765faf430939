/*
 * Runs one radar's cycle of approach, measurement and cooldown. Entering the trigger arms initZone
 * and shows the target speed; while the car stays, the bars follow its distance, and measure()
 * runs once the world state also reports the photo zone. A pass starts the cooldown in the shared
 * array, which update() counts down, and radarPassed blocks measuring until it ends.
 */
#include "events/MRadar.h"

#include <cmath>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Text.h"
#include "events/EventKit.h"
#include "events/EventTexts.h"
#include "state/GameConstants.h"
#include "state/GameState.h"
#include "state/MainGameState.h"
#include "state/Texts.h"
#include "world/Show.h"
#include "world/hud/GameGUI.h"

namespace dd {

// Rounds down, so 119.9 shows as 119 and a caption never claims a speed that was not reached.
std::string MRadar::speedCaption(float kmh, int languageGame) {
  return fillText(text(events::kRadarSpeed, languageGame), {std::to_string(static_cast<int>(std::floor(kmh)))});
}

float& MRadar::entry() { return mainGame(engine()).dailyRadar_a[size_t(radarNum)]; }

void MRadar::showMarkers(bool on) {
  show(radarIcon, on);
  show(radarIconM, on);
}

void MRadar::start() {
  events::startCooldown(*this, mainGame(engine()).dailyRadar_a, radarNum, "radar", radarPassed, radarIcon,
                        radarIconM);
}

void MRadar::update() {
  events::tickCooldown(entry(), engine().time().deltaTime(), radarPassed, radarIcon, radarIconM);
}

// Disarming here means a radar switched off around the car needs a fresh entry before it measures.
void MRadar::onDisable() {
  if (!car_.empty()) show(radarMain, false);
  car_.clear();
  initZone = false;
}

void MRadar::onTriggerEnter(Collider& other) {
  if (!events::isCarCollider(other) || !car_.enter(other)) return;
  initZone = true;
  if (Text* t = targetSpeed_t.get()) t->text = speedCaption(targetCarSpeed, mainGame(engine()).languageGame);
  show(radarMain, true);
}

void MRadar::onTriggerExit(Collider& other) {
  if (!events::isCarCollider(other) || !car_.exit(other)) return;
  show(radarMain, false);
  initZone = false;
}

void MRadar::onTriggerStay(Collider& other) {
  if (!events::isCarCollider(other) || !car_.stay(other)) return;
  if (GameObject* point = mainspeedZone.get())
    showBars(glm::distance(point->transform().position(), other.gameObject().transform().position()));
  // Entry arms the radar even during a cooldown, so it is disarmed here. A car still inside when
  // the cooldown ends is therefore not measured until it enters again.
  if (radarPassed) {
    initZone = false;
    return;
  }
  if (gameState(engine()).RadarZoneEntered && initZone) measure();
}

void MRadar::showBars(float distanceM) {
  const Ref<GameObject>* bars[4] = {&lsp_i, &msp1_i, &msp2_i, &hsp_i};
  // The comparison is strict and the distances shrink, so bars light in order: 60 m lights the
  // first two, 55 m still two, and 20 m all four.
  for (int i = 0; i < 4; ++i) show(*bars[i], distanceM < kBarDistancesM[i]);
}

void MRadar::measure() {
  MainGameState& g = mainGame(engine());
  // carSpeed is in the units the game displays; dividing brings it to the km/h of targetCarSpeed.
  float kmh = g.carSpeed / kShownPerKmh;
  // Disarmed before the result is known, so pass or fail, the next physics step does not measure
  // again.
  initZone = false;
  if (AudioSource* s = shotPlay.get()) s->play();
  // Exactly the target speed fails: 120 against 120 is not greater.
  if (!(kmh > targetCarSpeed)) {
    events::playClip(spdRadaFail, "netComplete");
    return;
  }
  if (Text* t = spdRadaComp_t.get()) t->text = speedCaption(kmh, g.languageGame);
  // Set in the same call as radarPassed below, as tickCooldown() would clear that flag if the
  // entry still read ready.
  entry() = kCooldownS;
  if (GameGUI* hud = GameGUIRef.get()) hud->drivescore += kPassScore;
  showMarkers(false);
  events::playClip(spdRadaComp, "netComplete");
  radarPassed = true;
}

}  // namespace dd
