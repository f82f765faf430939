#pragma once
#include <optional>
#include <string>

namespace dd {

class Engine;

namespace menutext {

// The price mark of a car that is already the player's.
inline constexpr const char* kNoPrice = "--";

// "CAR #12", or "NO CAR" for 0 and below, in the game's language.
std::string carName(Engine& engine, int carnum);
// "OWNED", in the game's language.
std::string owned(Engine& engine);
// The purchase question for language 1 (English) or 2 (Russian); with a car owned it says
// what the trade-in fetches. Nothing for another language: the text keeps what it held.
std::optional<std::string> purchaseQuestion(int languageGame, bool tradeIn, int tradeInPrice);

}  // namespace menutext
}  // namespace dd
