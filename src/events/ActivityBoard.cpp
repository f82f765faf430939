/*
 * Turns the live game state into the board's text. lines() walks the zones, radars, deliveries and
 * tickets, reads their entries from the shared arrays, and returns finished strings in a fixed
 * order. refresh() then writes them to the Text rows by position, so the order of lines() is the
 * order on screen. Nothing here changes game state; the countdowns belong to the zones and radars
 * themselves.
 */
#include "events/ActivityBoard.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/ui/Text.h"
#include "events/EventKit.h"
#include "events/EventTexts.h"
#include "events/MEvent.h"
#include "events/MNetState.h"
#include "events/MRadar.h"
#include "events/MTickets.h"
#include "state/DateTimeNow.h"
#include "state/MainGameState.h"
#include "state/Texts.h"

namespace dd {

// Rounds up, so a running clock reaches 0:00 at zero and not a second early: 0.2 gives 0:01, 75
// gives 1:15, and 3599.5 becomes 3600 and gives 1:00:00. Negative input shows 0:00.
std::string ActivityBoard::clockText(float seconds) {
  int s = std::max(0, static_cast<int>(std::ceil(seconds)));
  auto two = [](int v) { return (v < 10 ? "0" : "") + std::to_string(v); };
  if (s >= 3600) return std::to_string(s / 3600) + ":" + two(s / 60 % 60) + ":" + two(s % 60);
  return std::to_string(s / 60) + ":" + two(s % 60);
}

std::string ActivityBoard::cooldownText(float entryS, int languageGame) {
  return entryS < events::kReadyBelow ? text(events::kBoardReady, languageGame) : clockText(entryS);
}

std::vector<std::string> ActivityBoard::lines(int64_t nowRaw) const {
  MainGameState& g = mainGame(engine());
  const int lang = g.languageGame;
  // An index outside the array reads as 0, so a wrong number in the content cannot reach past its
  // end.
  auto entry = [](const std::vector<float>& a, int i) {
    return i >= 0 && size_t(i) < a.size() ? a[size_t(i)] : 0.0f;
  };
  std::vector<std::string> out;
  auto line = [&](const char* key, std::initializer_list<std::string_view> args, const std::string& tail = {}) {
    std::string l = fillText(text(key, lang), args);
    out.push_back(tail.empty() ? l : l + "   " + tail);
  };
  // The number grows with live references, not with list positions, so an empty slot leaves no gap
  // in the numbering.
  int number = 0;
  for (const Ref<MNetState>& z : zones)
    if (MNetState* n = z.get())
      line(events::kBoardZone, {std::to_string(++number)}, cooldownText(entry(g.netstates_a, n->netNum), lang));
  number = 0;
  for (const Ref<MRadar>& r : radars)
    if (MRadar* m = r.get())
      line(events::kBoardRadar, {std::to_string(++number), std::to_string(int(m->targetCarSpeed))},
           cooldownText(entry(g.dailyRadar_a, m->radarNum), lang));
  number = 0;
  for (const Ref<MEvent>& d : deliveries)
    if (MEvent* ev = d.get()) line(events::kBoardDelivery, {std::to_string(++number), clockText(float(ev->numTimerEvent))});
  int left = 0;
  for (const Ref<MTickets>& t : tickets)
    if (MTickets* k = t.get()) left += entry(g.netstates_a, k->numTicket) != MTickets::kCollected;
  line(events::kBoardTickets, {std::to_string(left), std::to_string(tickets.size())});
  // The remainder is the time since midnight: at 23:59:00 the line shows 1:00, and at midnight
  // exactly it shows 24:00:00.
  int64_t intoDay = dateTimeTicks(nowRaw) % kTicksPerDay;
  line(events::kBoardNextDay, {clockText(float(kTicksPerDay - intoDay) / float(kTicksPerSecond))});
  return out;
}

// Without this, a reopened panel would show its old text until the next refresh frame.
void ActivityBoard::onEnable() { refresh(); }

void ActivityBoard::update() {
  // Twice a second is enough for clocks that show whole seconds.
  if (engine().time().frameCount() % kRefreshFrames == 0) refresh();
}

void ActivityBoard::refresh() {
  std::vector<std::string> text = lines(dateTimeNow());
  // Rows beyond the last line are blanked and switched off, and lines beyond the last row are
  // dropped.
  for (size_t i = 0; i < rows.size(); ++i)
    if (Text* r = rows[i].get()) {
      r->text = i < text.size() ? text[i] : "";
      r->gameObject().setActive(i < text.size());
    }
}

}  // namespace dd
