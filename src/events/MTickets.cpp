/*
 * Takes a ticket from scene start to pickup. start() hides one already marked in the shared
 * netstates_a list, update() hands the icon and cameras to faceCamera, and the car's touch leads
 * through pickUp() to grant(). numTicket picks the list entry, typeTicket the reward.
 */
#include "events/MTickets.h"

#include "engine/anim/Animation.h"
#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Text.h"
#include "events/DailyCheck.h"
#include "events/EventKit.h"
#include "events/EventTexts.h"
#include "state/MainGameState.h"
#include "state/Texts.h"

namespace dd {

bool MTickets::grant(Engine& engine, int typeTicket) {
  MainGameState& g = mainGame(engine);
  switch (typeTicket) {
    case 0: g.pl_money += kMoney; return true;
    case 1: ++g.pl_repair; return true;
    case 2: ++g.pl_keys_2; return true;
    case 3: ++g.pl_keys_3; return true;
    case 4: ++g.pl_keys_4; return true;
    default: return false;
  }
}

void MTickets::start() {
  const std::vector<float>& entries = mainGame(engine()).netstates_a;
  // The index test must come first, since it guards the read on the next line; a ticket that fails
  // it is hidden too.
  if (!DailyCheck::usableIndex(engine(), numTicket, entries, "ticket") ||
      entries[size_t(numTicket)] == kCollected)
    gameObject().setActive(false);
}

void MTickets::update() { events::faceCamera(engine(), eventIco, gameCamera1, gameCamera2); }

void MTickets::onTriggerStay(Collider& other) {
  // The ticket goes inactive at once, so a second box of the car in the same step is not heard.
  if (events::isCarCollider(other) && gameObject().activeInHierarchy()) pickUp();
}

void MTickets::pickUp() {
  MainGameState& g = mainGame(engine());
  // The caption table is indexed only after a grant, so only with 0 to 4. An unknown kind changes
  // no caption but still counts as collected.
  if (grant(engine(), typeTicket))
    if (Text* t = ticketText.get()) t->text = text(events::kTicketCaptions[typeTicket], g.languageGame);
  if (Animation* a = ticketText_a.get()) {
    a->rewind();
    a->play();
  }
  events::playOnHud(GameGUI.get(), audioClip);
  g.netstates_a[size_t(numTicket)] = kCollected;
  gameObject().setActive(false);
}

}  // namespace dd
