#include "menus/MenuTexts.h"

#include "engine/ui/NumberFormat.h"

namespace dd::menutext {

std::string carName(int carnum) {
  return carnum <= 0 ? std::string(kNoCar) : kCarPrefix + std::to_string(carnum);
}

std::optional<std::string> purchaseQuestion(int languageGame, bool tradeIn, int tradeInPrice) {
  const std::string price = formatN0(tradeInPrice);
  switch (languageGame) {
    case 1:
      return tradeIn ? "DO YOU WANT TO BUY A NEW CAR? YOU ALREADY HAVE A CAR, IT WILL BE SOLD FOR " + price
                     : std::string("DO YOU WANT TO BUY THIS CAR?");
    case 2:
      return tradeIn ? "ВЫ ХОТИТЕ КУПИТЬ НОВЫЙ АВТОМОБИЛЬ? У ВАС УЖЕ ЕСТЬ АВТОМОБИЛЬ, ОН БУДЕТ ПРОДАН ЗА " + price
                     : std::string("ВЫ ХОТИТЕ КУПИТЬ ЭТОТ АВТОМОБИЛЬ?");
    default:
      return std::nullopt;
  }
}

}  // namespace dd::menutext
