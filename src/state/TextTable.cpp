// The table of texts: a row per key, a column per language (English, Russian).
// Keys are "<screen or subsystem>.<what>"; rows are grouped by where they are shown.
// Sections: flow; help and tips; HUD; driving and on foot; missions; events; traffic;
// garage and menus; settings and inbox; saving.
// Every row fills every column (the content check proves it); "{0}" marks where code puts
// a number or a name.
#include "state/Texts.h"

namespace dd {
namespace {

// Column order is fixed by languageGame: value 1 reads the first text, value 2 the second. A row
// with one text still compiles and leaves the other an empty view, which would show as a blank
// label. When a key appears twice, the index in Texts.cpp keeps the texts of the later row. Marks
// are filled by number, so "RADAR {0}   over {1} kph" with "3" and "120" reads "RADAR 3   over 120
// kph"; each language may place them where it likes but must use the same numbers. Figures such as
// 83 km/h in the tips are plain characters that nothing fills in.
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
    {"events.delivery.package",    {"PACKAGE DELIVERY",             "ДОСТАВКА ПОСЫЛКИ"}},
    {"events.zone.sign",           {"NETWORK ZONE  ·  HOLD STILL",  "ЗОНА СЕТИ  ·  СТОЙТЕ НА МЕСТЕ"}},
    {"events.zone.linked",         {"NETWORK LINKED",               "СЕТЬ ПОДКЛЮЧЕНА"}},
    {"events.radar.title",         {"RADAR",                        "РАДАР"}},
    {"events.radar.passed",        {"RADAR PASSED  +20,000",        "РАДАР ПРОЙДЕН  +20 000"}},
    {"events.radar.failed",        {"TOO SLOW",                     "СЛИШКОМ МЕДЛЕННО"}},
    {"events.radar.speed",         {"{0} kph",                      "{0} км/ч"}},
    {"events.reward",              {"REWARD",                       "НАГРАДА"}},
    {"events.ticket.money",        {"Coins +50000",                 "Монеты +50000"}},
    {"events.ticket.repair",       {"Repair +1",                    "Ремонт +1"}},
    {"events.ticket.e_key",        {"E-Key +1",                     "Эл.Ключ +1"}},
    {"events.ticket.car_key",      {"Car Key +1",                   "Авто Ключ +1"}},
    {"events.ticket.key_card",     {"Key Card +1",                  "Ключ-карта +1"}},
    {"events.board.title",         {"ACTIVITIES",                   "ЗАДАНИЯ"}},
    {"events.board.zone",          {"NETWORK ZONE {0}",             "ЗОНА СЕТИ {0}"}},
    {"events.board.radar",         {"RADAR {0}   over {1} kph",     "РАДАР {0}   больше {1} км/ч"}},
    {"events.board.delivery",      {"DELIVERY {0}   {1} to go",     "ДОСТАВКА {0}   на всё {1}"}},
    {"events.board.ready",         {"READY",                        "ГОТОВО"}},
    {"events.board.tickets",       {"TICKETS LEFT   {0} / {1}",     "БИЛЕТОВ ОСТАЛОСЬ   {0} / {1}"}},
    {"events.board.next_day",      {"NEW DAY IN   {0}",             "НОВЫЙ ДЕНЬ ЧЕРЕЗ   {0}"}},
    {"events.board.back",          {"BACK",                         "НАЗАД"}},

    // ---------------------------------------------------------------- traffic

    // ---------------------------------------------------------------- garage and menus
    {"garage.money",               {"MONEY",                        "ДЕНЬГИ"}},
    {"garage.score",               {"SCORE",                        "ОЧКИ"}},
    {"garage.level",               {"LEVEL",                        "УРОВЕНЬ"}},
    {"garage.play",                {"PLAY",                         "ИГРАТЬ"}},
    {"garage.no_car",              {"NO CAR",                       "НЕТ МАШИНЫ"}},
    {"garage.car_number",          {"CAR #{0}",                     "МАШИНА №{0}"}},
    {"garage.buy_first",           {"BUY A CAR IN THE SHOP FIRST",  "СНАЧАЛА КУПИТЕ МАШИНУ В МАГАЗИНЕ"}},

    // ---------------------------------------------------------------- settings and inbox

    // ---------------------------------------------------------------- saving
};

}  // namespace

// Hands out a view of the static array, so nothing is copied and the rows stay valid for the whole
// run. The key index depends on that: its map keys are views into these literals, while the texts
// are copied into strings. The length follows from the array, so adding a row needs no count
// changed. The index walks this span once, at the first lookup.
std::span<const TextRow> textRows() { return kRows; }

}  // namespace dd
