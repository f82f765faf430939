/*
 * Builds the garage's captions from the table of texts, filling in a car number or a price where
 * one is needed.
 */
#include "menus/MenuTexts.h"

#include "engine/ui/NumberFormat.h"
#include "state/Texts.h"

namespace dd::menutext {

std::string carName(Engine& engine, int carnum) {
  return carnum <= 0 ? tr(engine, "garage.no_car") : fillText(tr(engine, "garage.car_number"), {std::to_string(carnum)});
}

std::string owned(Engine& engine) { return tr(engine, "garage.owned"); }

std::optional<std::string> purchaseQuestion(int languageGame, bool tradeIn, int tradeInPrice) {
  if (languageGame != kLanguageEnglish && languageGame != kLanguageRussian) return std::nullopt;
  // Without a trade-in the price is not used, so its value does not matter.
  if (!tradeIn) return text("garage.buy_question", languageGame);
  return fillText(text("garage.buy_question_trade_in", languageGame), {formatN0(tradeInPrice)});
}

}  // namespace dd::menutext
