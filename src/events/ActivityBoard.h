#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace dd {

class MEvent;
class MNetState;
class MRadar;
class MTickets;
class Text;

// The pause panel's list of activities, read only: each network zone and radar ready or the
// cooldown it has left, the radars' target speeds, the delivery time limits, the tickets
// still out and the time to the next calendar day (when zones and radars are freed).
class ActivityBoard : public Behaviour {
 public:
  std::vector<Ref<MNetState>> zones;
  std::vector<Ref<MRadar>> radars;
  std::vector<Ref<MEvent>> deliveries;
  std::vector<Ref<MTickets>> tickets;
  std::vector<Ref<Text>> rows;  // one text per line, in the list's content

  static constexpr int kRefreshFrames = 30;

  void onEnable() override;
  void update() override;
  void refresh();

  // The board's lines for the state as it is, with the local time `nowRaw` (save format).
  std::vector<std::string> lines(int64_t nowRaw) const;
  // "ready" or the time left as m:ss (h:mm:ss from an hour).
  static std::string cooldownText(float entryS, int languageGame);
  static std::string clockText(float seconds);
};

}  // namespace dd
