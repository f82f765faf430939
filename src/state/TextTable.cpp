// The table of texts: a row per key, a column per language (English, Russian).
// Keys are "<screen or subsystem>.<what>"; rows are grouped by where they are shown.
// Sections: flow; help and tips; HUD; driving and on foot; missions; events; traffic;
// garage and menus; settings and inbox; saving.
// Every row fills every column (the content check proves it); "{0}" marks where code puts
// a number or a name.
#include "state/Texts.h"

namespace dd {
namespace {

constexpr TextRow kRows[] = {
    // key                         English                          Russian
    // ---------------------------------------------------------------- flow
    {"game.title",                 {"DRIFT DISTRICT",               "DRIFT DISTRICT"}},
    {"intro.skip",                 {"TAP TO SKIP",                  "НАЖМИТЕ, ЧТОБЫ ПРОПУСТИТЬ"}},
    {"start.subtitle",             {"DRIVE  ·  DRIFT  ·  DELIVER",  "ЕЗДА  ·  ДРИФТ  ·  ДОСТАВКА"}},
    {"start.opening",              {"OPENING THE GARAGE...",        "ОТКРЫВАЕМ ГАРАЖ..."}},
    {"loading.title",              {"LOADING",                      "ЗАГРУЗКА"}},
    {"loading.tip",                {"TIP",                          "СОВЕТ"}},
    {"net.none",                   {"NO CONNECTION",                "НЕТ СОЕДИНЕНИЯ"}},

    // ---------------------------------------------------------------- help and tips
    {"help.title",                 {"HOW TO PLAY",                  "КАК ИГРАТЬ"}},
    {"help.play",                  {"PLAY",                         "ИГРАТЬ"}},
    {"help.drive.title",           {"DRIVE",                        "ЕЗДА"}},
    {"help.drive.body",            {"GAS on the right, BRAKE beside it. Hold BRAKE when stopped to reverse.",
                                    "ГАЗ справа, ТОРМОЗ рядом. Держите ТОРМОЗ на месте, чтобы ехать назад."}},
    {"help.steer.title",           {"STEER",                        "РУЛЬ"}},
    {"help.steer.body",            {"Turn the wheel on the left with your thumb, or use the arrow buttons (settings).",
                                    "Поворачивайте руль слева большим пальцем или включите кнопки-стрелки (настройки)."}},
    {"help.drift.title",           {"DRIFT",                        "ДРИФТ"}},
    {"help.drift.body",            {"Tap DRIFT into a corner, keep the gas on and counter-steer. Faster slides score more.",
                                    "Нажмите ДРИФТ на входе в поворот, держите газ и контрите рулём. Чем быстрее занос, тем больше очков."}},
    {"help.nearmiss.title",        {"NEAR MISSES",                  "НА ВОЛОСКЕ"}},
    {"help.nearmiss.body",         {"Pass traffic close and fast without touching it: +points for every car.",
                                    "Проноситесь рядом с машинами на скорости, не задевая их: очки за каждую."}},
    {"help.onfoot.title",          {"ON FOOT",                      "ПЕШКОМ"}},
    {"help.onfoot.body",           {"Stop and press GET OUT. Left stick walks, right stick looks. GET IN by the car.",
                                    "Остановитесь и нажмите ВЫЙТИ. Левый джойстик — шаг, правый — взгляд. СЕСТЬ — у машины."}},
    {"help.keys.title",            {"KEYS",                         "КЛАВИШИ"}},
    {"help.keys.body",             {"W/S or arrows: gas and brake · A/D: steer · SPACE: drift · ESC: pause · M: map · C: view · F: out/in · R: reset car",
                                    "W/S или стрелки: газ и тормоз · A/D: руль · ПРОБЕЛ: дрифт · ESC: пауза · M: карта · C: вид · F: выйти/сесть · R: на дорогу"}},
    {"help.city.title",            {"THE CITY",                     "ГОРОД"}},
    {"help.city.body",             {"MAP shows the whole city. Missions, deliveries and radars wait out there.",
                                    "КАРТА показывает весь город. Там ждут задания, доставки и радары."}},
    {"tip.1",                      {"Hold DRIFT through a corner and steer against the slide to keep it going.",
                                    "Держите ДРИФТ в повороте и рулите против заноса, чтобы его удержать."}},
    {"tip.2",                      {"Drifting above 83 km/h scores every frame you hold the slide.",
                                    "Дрифт быстрее 83 км/ч приносит очки, пока длится занос."}},
    {"tip.3",                      {"Pass traffic close above 150 km/h without touching it for a near-miss bonus.",
                                    "Пройдите рядом с машиной быстрее 150 км/ч, не задев её, — получите бонус."}},
    {"tip.4",                      {"Near misses while drifting pay four times as much.",
                                    "Проезд на волоске в заносе приносит вчетверо больше."}},
    {"tip.5",                      {"Your level rises with your score: some districts stay closed until you reach theirs.",
                                    "Уровень растёт с очками: некоторые районы откроются, только когда вы его достигнете."}},
    {"tip.6",                      {"Stop the car and press GET OUT to walk; stand by the car to get back in.",
                                    "Остановитесь и нажмите ВЫЙТИ, чтобы пройтись; встаньте у машины, чтобы сесть обратно."}},
    {"tip.7",                      {"A repair kit brings a damaged mission car back to full condition.",
                                    "Ремкомплект полностью чинит повреждённую машину задания."}},
    {"tip.8",                      {"Deliver a mission car without a scratch and its model opens in the shop.",
                                    "Доставьте машину задания без единой царапины — и её модель откроется в магазине."}},

    // ---------------------------------------------------------------- HUD
    {"hud.score",                  {"SCORE",                        "ОЧКИ"}},
    {"hud.level",                  {"LVL",                          "УР"}},
    {"hud.level_up",               {"LEVEL UP {0}",                 "НОВЫЙ УРОВЕНЬ {0}"}},
    {"hud.key.electronic",         {"E-KEY",                        "Э-КЛЮЧ"}},
    {"hud.key.car",                {"KEY",                          "КЛЮЧ"}},
    {"hud.key.card",               {"CARD",                         "КАРТА"}},
    {"hud.repair",                 {"REPAIR",                       "РЕМОНТ"}},
    {"hud.kmh",                    {"km/h",                         "км/ч"}},
    {"hud.map.title",              {"CITY MAP",                     "КАРТА ГОРОДА"}},
    {"hud.map",                    {"MAP",                          "КАРТА"}},
    {"hud.close",                  {"CLOSE",                        "ЗАКРЫТЬ"}},
    {"hud.paused",                 {"PAUSED",                       "ПАУЗА"}},
    {"hud.resume",                 {"RESUME",                       "ПРОДОЛЖИТЬ"}},
    {"hud.garage",                 {"GARAGE",                       "ГАРАЖ"}},
    {"hud.reset_car",              {"RESET CAR",                    "НА ДОРОГУ"}},
    {"hud.mission.started",        {"MISSION STARTED",              "ЗАДАНИЕ НАЧАТО"}},
    {"hud.mission.failed",         {"MISSION FAILED",               "ЗАДАНИЕ ПРОВАЛЕНО"}},
    {"hud.mission.passed",         {"MISSION PASSED",               "ЗАДАНИЕ ВЫПОЛНЕНО"}},
    {"hud.mission.take",           {"TAKE THE CAR",                 "ЗАБРАТЬ МАШИНУ"}},
    {"hud.event.start",            {"DELIVERY",                     "ДОСТАВКА"}},
    {"hud.event.failed",           {"DELIVERY FAILED",              "ДОСТАВКА ПРОВАЛЕНА"}},
    {"hud.event.passed",           {"DELIVERED",                    "ДОСТАВЛЕНО"}},
    {"hud.event.take",             {"START DELIVERY",               "НАЧАТЬ ДОСТАВКУ"}},

    // ---------------------------------------------------------------- driving and on foot
    {"drive.gas",                  {"GAS",                          "ГАЗ"}},
    {"drive.brake",                {"BRAKE",                        "ТОРМОЗ"}},
    {"drive.drift",                {"DRIFT",                        "ДРИФТ"}},
    {"drive.view",                 {"VIEW",                         "ВИД"}},
    {"drive.inside",               {"INT",                          "САЛОН"}},
    {"drive.get_out",              {"GET OUT",                      "ВЫЙТИ"}},
    {"foot.get_in",                {"GET IN",                       "СЕСТЬ"}},
    {"foot.hint",                  {"WALK  ·  LOOK  ·  W A S D",    "ШАГ  ·  ВЗГЛЯД  ·  W A S D"}},

    // ---------------------------------------------------------------- missions

    // ---------------------------------------------------------------- events

    // ---------------------------------------------------------------- traffic

    // ---------------------------------------------------------------- garage and menus
    {"garage.money",               {"MONEY",                        "ДЕНЬГИ"}},
    {"garage.score",               {"SCORE",                        "ОЧКИ"}},
    {"garage.level",               {"LEVEL",                        "УРОВЕНЬ"}},
    {"garage.play",                {"PLAY",                         "ИГРАТЬ"}},
    {"garage.no_car",              {"NO CAR",                       "НЕТ МАШИНЫ"}},
    {"garage.car_number",          {"CAR #{0}",                     "МАШИНА №{0}"}},
    {"garage.buy_first",           {"BUY A CAR IN THE SHOP FIRST",  "СНАЧАЛА КУПИТЕ МАШИНУ В МАГАЗИНЕ"}},
    {"garage.keys",                 {"KEYS", "КЛЮЧИ"}},
    {"garage.repair",               {"REPAIR KITS", "РЕМКОМПЛЕКТЫ"}},
    {"garage.shop",                 {"CAR SHOP", "АВТОСАЛОН"}},
    {"garage.garage",               {"GARAGE", "ГАРАЖ"}},
    {"garage.account",              {"ACCOUNT", "АККАУНТ"}},
    {"garage.settings",             {"SETTINGS", "НАСТРОЙКИ"}},
    {"garage.messages",             {"MESSAGES", "СООБЩЕНИЯ"}},
    {"garage.exit",                 {"EXIT", "ВЫХОД"}},
    {"garage.back",                 {"BACK", "НАЗАД"}},
    {"garage.ok",                   {"OK", "ОК"}},
    {"garage.cancel",               {"CANCEL", "ОТМЕНА"}},
    {"garage.buy",                  {"BUY", "КУПИТЬ"}},
    {"garage.sell",                 {"SELL", "ПРОДАТЬ"}},
    {"garage.pay",                  {"PAY", "ОПЛАТИТЬ"}},
    {"garage.yes",                  {"YES", "ДА"}},
    {"garage.no",                   {"NO", "НЕТ"}},
    {"garage.tuning",               {"TUNING", "ТЮНИНГ"}},
    {"garage.paint",                {"BODY PAINT", "ПОКРАСКА"}},
    {"garage.wheelpaint",           {"WHEEL PAINT", "ПОКРАСКА ДИСКОВ"}},
    {"garage.wheels",               {"WHEELS", "ДИСКИ"}},
    {"garage.suspension",           {"SUSPENSION", "ПОДВЕСКА"}},
    {"garage.lift",                 {"RIDE HEIGHT", "КЛИРЕНС"}},
    {"garage.width",                {"TRACK WIDTH", "ШИРИНА КОЛЕИ"}},
    {"garage.part1",                {"SPOKES", "СПИЦЫ"}},
    {"garage.part2",                {"BARREL", "ОБОД"}},
    {"garage.part3",                {"LIP AND CAP", "БОРТ И КОЛПАЧОК"}},
    {"garage.topspeed",             {"TOP SPEED", "МАКС. СКОРОСТЬ"}},
    {"garage.accel",                {"ACCELERATION", "РАЗГОН"}},
    {"garage.grip",                 {"GRIP", "СЦЕПЛЕНИЕ"}},
    {"garage.price",                {"PRICE", "ЦЕНА"}},
    {"garage.owned",                {"OWNED", "ВАШ"}},
    {"garage.locked_start",         {"ON SALE", "В ПРОДАЖЕ"}},
    {"garage.locked_mission",       {"DELIVER ONE UNSCRATCHED TO UNLOCK", "ДОСТАВЬТЕ БЕЗ ЦАРАПИН, ЧТОБЫ ОТКРЫТЬ"}},
    {"garage.locked_rare",          {"RARE: FIND AND DELIVER IT TO UNLOCK", "РЕДКАЯ: НАЙДИТЕ И ДОСТАВЬТЕ"}},
    {"garage.welcome_title",        {"WELCOME TO THE GARAGE", "ДОБРО ПОЖАЛОВАТЬ В ГАРАЖ"}},
    {"garage.welcome_body",         {"Your first car is waiting. Drive, drift and deliver to earn money, then come back to buy and tune.", "Ваша первая машина ждёт. Катайтесь, дрифтуйте и доставляйте машины, чтобы заработать, а потом возвращайтесь за покупками и тюнингом."}},
    {"garage.nomoney_title",        {"NOT ENOUGH MONEY", "НЕДОСТАТОЧНО ДЕНЕГ"}},
    {"garage.nomoney_body",         {"Earn more in the city and come back.", "Заработайте ещё в городе и возвращайтесь."}},
    {"garage.nocar_title",          {"NO CAR", "НЕТ МАШИНЫ"}},
    {"garage.nocar_body",           {"Buy a car in the shop first.", "Сначала купите машину в автосалоне."}},
    {"garage.already_title",        {"ALREADY YOURS", "УЖЕ ВАША"}},
    {"garage.already_body",         {"You own this car already.", "Эта машина уже ваша."}},
    {"garage.buycar_title",         {"BUY THIS CAR?", "КУПИТЬ МАШИНУ?"}},
    {"garage.sellcar_title",        {"SELL YOUR CAR?", "ПРОДАТЬ МАШИНУ?"}},
    {"garage.sellcar_body",         {"It fetches a fifth of what you paid:", "Вы получите пятую часть цены:"}},
    {"garage.paintoffer_title",     {"PAINT SHOP", "ПОКРАСОЧНЫЙ ЦЕХ"}},
    {"garage.paintoffer_body",      {"50,000 opens the paint shop for this visit: try and keep any of the 50 colours.", "50,000 за визит в покрасочный цех: любой из 50 цветов."}},
    {"garage.wheelpaintoffer_title", {"WHEEL PAINT", "ПОКРАСКА ДИСКОВ"}},
    {"garage.wheelpaintoffer_body", {"50,000 for this visit: paint the spokes, barrel and lip of all four wheels.", "50,000 за визит: покраска спиц, обода и борта всех четырёх дисков."}},
    {"garage.suspoffer_title",      {"ADJUSTABLE SUSPENSION", "РЕГУЛИРУЕМАЯ ПОДВЕСКА"}},
    {"garage.suspoffer_body",       {"85,000 installs it for good: set the ride height and track width whenever you like.", "85,000 за установку навсегда: клиренс и ширина колеи в любое время."}},
    {"garage.account_title",        {"ACCOUNT", "АККАУНТ"}},
    {"garage.settings_title",       {"SETTINGS", "НАСТРОЙКИ"}},
    {"garage.messages_title",       {"MESSAGES", "СООБЩЕНИЯ"}},
    {"garage.nonet",                {"NO CONNECTION", "НЕТ СОЕДИНЕНИЯ"}},
    {"garage.preview",              {"TAP A SET TO TRY IT ON", "НАЖМИТЕ НА КОМПЛЕКТ, ЧТОБЫ ПРИМЕРИТЬ"}},
    {"garage.buy_question",         {"DO YOU WANT TO BUY THIS CAR?", "ВЫ ХОТИТЕ КУПИТЬ ЭТОТ АВТОМОБИЛЬ?"}},
    {"garage.buy_question_trade_in", {"DO YOU WANT TO BUY A NEW CAR? YOU ALREADY HAVE A CAR, IT WILL BE SOLD FOR {0}", "ВЫ ХОТИТЕ КУПИТЬ НОВЫЙ АВТОМОБИЛЬ? У ВАС УЖЕ ЕСТЬ АВТОМОБИЛЬ, ОН БУДЕТ ПРОДАН ЗА {0}"}},
    {"garage.wheel_set",            {"WHEELS #{0}", "ДИСКИ №{0}"}},

    // ---------------------------------------------------------------- settings and inbox

    // ---------------------------------------------------------------- saving
    {"save.not_saved",             {"PROGRESS NOT SAVED",           "ПРОГРЕСС НЕ СОХРАНЁН"}},
    {"save.disk_full",             {"disk full",                    "диск заполнен"}},
    {"save.folder_not_writable",   {"folder not writable",          "папка закрыта для записи"}},
    {"save.disk_error",            {"disk error",                   "ошибка диска"}},
    {"save.file_unreadable",       {"save file unreadable",         "файл сохранения не читается"}},
    {"save.folder_in_use",         {"another game uses the save folder", "папку сохранений занимает другая игра"}},
};

}  // namespace

std::span<const TextRow> textRows() { return kRows; }

}  // namespace dd
