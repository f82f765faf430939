/*
 * Looks up the garage's texts by key in a constant table that holds English and Russian side by
 * side. The language is read from the main game state at each call, so a text fetched after a
 * change of language comes in the new one, while one already shown has to be fetched again.
 */
#include "content/garage/GarageCaptions.h"

#include "state/MainGameState.h"

namespace dd {

namespace {

// Both languages stand in one row, so a text cannot be added for one and forgotten for the other
// without the gap showing in the table.
struct Caption {
  // A string_view, so that comparing it with the caller's key compares the characters and not the
  // pointers.
  std::string_view key;
  // Also the text for every language number other than 2.
  const char* english;
  const char* russian;
};

// Every text the garage's layout shows, a row per key.
constexpr Caption kCaptions[] = {
    {"money", "MONEY", "ДЕНЬГИ"},
    {"score", "SCORE", "ОЧКИ"},
    {"level", "LEVEL", "УРОВЕНЬ"},
    {"keys", "KEYS", "КЛЮЧИ"},
    {"repair", "REPAIR KITS", "РЕМКОМПЛЕКТЫ"},
    {"play", "PLAY", "ИГРАТЬ"},
    {"shop", "CAR SHOP", "АВТОСАЛОН"},
    {"garage", "GARAGE", "ГАРАЖ"},
    {"account", "ACCOUNT", "АККАУНТ"},
    {"settings", "SETTINGS", "НАСТРОЙКИ"},
    {"messages", "MESSAGES", "СООБЩЕНИЯ"},
    {"exit", "EXIT", "ВЫХОД"},
    {"back", "BACK", "НАЗАД"},
    {"ok", "OK", "ОК"},
    {"cancel", "CANCEL", "ОТМЕНА"},
    {"buy", "BUY", "КУПИТЬ"},
    {"sell", "SELL", "ПРОДАТЬ"},
    {"pay", "PAY", "ОПЛАТИТЬ"},
    {"yes", "YES", "ДА"},
    {"no", "NO", "НЕТ"},
    {"tuning", "TUNING", "ТЮНИНГ"},
    {"paint", "BODY PAINT", "ПОКРАСКА"},
    {"wheelpaint", "WHEEL PAINT", "ПОКРАСКА ДИСКОВ"},
    {"wheels", "WHEELS", "ДИСКИ"},
    {"suspension", "SUSPENSION", "ПОДВЕСКА"},
    {"lift", "RIDE HEIGHT", "КЛИРЕНС"},
    {"width", "TRACK WIDTH", "ШИРИНА КОЛЕИ"},
    {"part1", "SPOKES", "СПИЦЫ"},
    {"part2", "BARREL", "ОБОД"},
    {"part3", "LIP AND CAP", "БОРТ И КОЛПАЧОК"},
    {"topspeed", "TOP SPEED", "МАКС. СКОРОСТЬ"},
    {"accel", "ACCELERATION", "РАЗГОН"},
    {"grip", "GRIP", "СЦЕПЛЕНИЕ"},
    {"price", "PRICE", "ЦЕНА"},
    {"owned", "OWNED", "ВАШ"},
    {"locked.start", "ON SALE", "В ПРОДАЖЕ"},
    {"locked.mission", "DELIVER ONE UNSCRATCHED TO UNLOCK", "ДОСТАВЬТЕ БЕЗ ЦАРАПИН, ЧТОБЫ ОТКРЫТЬ"},
    {"locked.rare", "RARE: FIND AND DELIVER IT TO UNLOCK", "РЕДКАЯ: НАЙДИТЕ И ДОСТАВЬТЕ"},
    {"welcome.title", "WELCOME TO THE GARAGE", "ДОБРО ПОЖАЛОВАТЬ В ГАРАЖ"},
    {"welcome.body", "Your first car is waiting. Drive, drift and deliver to earn money, then come back to buy and tune.",
     "Ваша первая машина ждёт. Катайтесь, дрифтуйте и доставляйте машины, чтобы заработать, а потом возвращайтесь за покупками и тюнингом."},
    {"nomoney.title", "NOT ENOUGH MONEY", "НЕДОСТАТОЧНО ДЕНЕГ"},
    {"nomoney.body", "Earn more in the city and come back.", "Заработайте ещё в городе и возвращайтесь."},
    {"nocar.title", "NO CAR", "НЕТ МАШИНЫ"},
    {"nocar.body", "Buy a car in the shop first.", "Сначала купите машину в автосалоне."},
    {"already.title", "ALREADY YOURS", "УЖЕ ВАША"},
    {"already.body", "You own this car already.", "Эта машина уже ваша."},
    {"buycar.title", "BUY THIS CAR?", "КУПИТЬ МАШИНУ?"},
    {"sellcar.title", "SELL YOUR CAR?", "ПРОДАТЬ МАШИНУ?"},
    {"sellcar.body", "It fetches a fifth of what you paid:", "Вы получите пятую часть цены:"},
    {"paintoffer.title", "PAINT SHOP", "ПОКРАСОЧНЫЙ ЦЕХ"},
    {"paintoffer.body", "50,000 opens the paint shop for this visit: try and keep any of the 50 colours.",
     "50,000 за визит в покрасочный цех: любой из 50 цветов."},
    {"wheelpaintoffer.title", "WHEEL PAINT", "ПОКРАСКА ДИСКОВ"},
    {"wheelpaintoffer.body", "50,000 for this visit: paint the spokes, barrel and lip of all four wheels.",
     "50,000 за визит: покраска спиц, обода и борта всех четырёх дисков."},
    {"suspoffer.title", "ADJUSTABLE SUSPENSION", "РЕГУЛИРУЕМАЯ ПОДВЕСКА"},
    {"suspoffer.body", "85,000 installs it for good: set the ride height and track width whenever you like.",
     "85,000 за установку навсегда: клиренс и ширина колеи в любое время."},
    {"account.title", "ACCOUNT", "АККАУНТ"},
    {"settings.title", "SETTINGS", "НАСТРОЙКИ"},
    {"messages.title", "MESSAGES", "СООБЩЕНИЯ"},
    {"nonet", "NO CONNECTION", "НЕТ СОЕДИНЕНИЯ"},
    {"preview", "TAP A SET TO TRY IT ON", "НАЖМИТЕ НА КОМПЛЕКТ, ЧТОБЫ ПРИМЕРИТЬ"},
};

}  // namespace

// Searches the rows from the top and returns the first match, so a repeated key would hide its
// later row. The search is linear, which suits a table this small. The key must not be null, since
// it is compared as text; "shop" in language 2 gives the Russian text, in language 1 or 0 the
// English one.
const char* garageCaption(Engine& engine, const char* key) {
  // Read once before the loop, so the choice of language costs nothing per row.
  const bool russian = mainGame(engine).languageGame == 2;
  for (const Caption& c : kCaptions)
    if (c.key == key) return russian ? c.russian : c.english;
  // This is the caller's own pointer, valid only as long as the caller's string, whereas texts
  // from the table live as long as the program.
  return key;
}

}  // namespace dd
