#pragma once
#include <optional>
#include <string>

namespace dd::menutext {

// Texts the garage's code writes itself. The car names and the price marks read the same
// in every language.
inline constexpr const char* kNoCar = "NO CAR";
inline constexpr const char* kCarPrefix = "CAR #";
inline constexpr const char* kNoPrice = "--";
inline constexpr const char* kOwned = "OWNED";

// "CAR #12", or "NO CAR" for 0 and below.
std::string carName(int carnum);
// The purchase question for language 1 (English) or 2 (Russian); with a car owned it says
// what the trade-in fetches. Nothing for another language: the text keeps what it held.
std::optional<std::string> purchaseQuestion(int languageGame, bool tradeIn, int tradeInPrice);

}  // namespace dd::menutext
