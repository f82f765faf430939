#pragma once
#include <string>

namespace dd::events {

// The captions the event components write, English and Russian (languageGame 2).
struct Caption {
  const char* en;
  const char* ru;
  const char* in(int languageGame) const { return languageGame == 2 ? ru : en; }
};

inline constexpr Caption kPackageDelivery{"PACKAGE DELIVERY", "ДОСТАВКА ПОСЫЛКИ"};
inline constexpr Caption kSpeedUnit{" kph", " км/ч"};

// The activity board.
inline constexpr Caption kActivities{"ACTIVITIES", "ЗАДАНИЯ"};
inline constexpr Caption kNetZone{"NETWORK ZONE", "ЗОНА СЕТИ"};
inline constexpr Caption kRadar{"RADAR", "РАДАР"};
inline constexpr Caption kDelivery{"DELIVERY", "ДОСТАВКА"};
inline constexpr Caption kReady{"READY", "ГОТОВО"};
inline constexpr Caption kTarget{"over", "больше"};
inline constexpr Caption kTicketsLeft{"TICKETS LEFT", "БИЛЕТОВ ОСТАЛОСЬ"};
inline constexpr Caption kNextDay{"NEW DAY IN", "НОВЫЙ ДЕНЬ ЧЕРЕЗ"};
inline constexpr Caption kBack{"BACK", "НАЗАД"};

// Ticket captions by typeTicket 0..4.
inline constexpr Caption kTicketCaptions[5] = {
    {"Coins +50000", "Монеты +50000"},
    {"Repair +1", "Ремонт +1"},
    {"E-Key +1", "Эл.Ключ +1"},
    {"Car Key +1", "Авто Ключ +1"},
    {"Key Card +1", "Ключ-карта +1"},
};

}  // namespace dd::events
