#pragma once

namespace dd::events {

// Keys in the table of texts (state/Texts.h) of what the event components write.
inline constexpr const char* kPackageDelivery = "events.delivery.package";
inline constexpr const char* kRadarSpeed = "events.radar.speed";  // {0}: whole km/h

// Ticket captions by typeTicket 0..4.
inline constexpr const char* kTicketCaptions[5] = {"events.ticket.money", "events.ticket.repair",
                                                   "events.ticket.e_key", "events.ticket.car_key",
                                                   "events.ticket.key_card"};

// The activity board.
inline constexpr const char* kBoardTitle = "events.board.title";
inline constexpr const char* kBoardZone = "events.board.zone";          // {0}: the zone's number
inline constexpr const char* kBoardRadar = "events.board.radar";        // {0}: number, {1}: km/h
inline constexpr const char* kBoardDelivery = "events.board.delivery";  // {0}: number, {1}: time
inline constexpr const char* kBoardReady = "events.board.ready";
inline constexpr const char* kBoardTickets = "events.board.tickets";    // {0} left of {1}
inline constexpr const char* kBoardNextDay = "events.board.next_day";   // {0}: time to midnight
inline constexpr const char* kBoardBack = "events.board.back";

}  // namespace dd::events
