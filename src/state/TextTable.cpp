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
    {"settings.title",             {"SETTINGS",                     "НАСТРОЙКИ"}},
    {"settings.graphics",          {"GRAPHICS",                     "ГРАФИКА"}},
    {"settings.low",               {"LOW",                          "НИЗКАЯ"}},
    {"settings.middle",            {"MIDDLE",                       "СРЕДНЯЯ"}},
    {"settings.high",              {"HIGH",                         "ВЫСОКАЯ"}},
    {"settings.occlusion",         {"SHADED CORNERS",               "ЗАТЕНЕНИЕ УГЛОВ"}},
    {"settings.distance",          {"VIEW DISTANCE",                "ДАЛЬНОСТЬ ОБЗОРА"}},
    {"settings.metres",            {"{0} m",                        "{0} м"}},
    {"settings.steering",          {"STEERING",                     "РУЛЕНИЕ"}},
    {"settings.steer_buttons",     {"BUTTONS",                      "КНОПКИ"}},
    {"settings.steer_wheel",       {"WHEEL",                        "РУЛЬ"}},
    {"settings.steer_size",        {"CONTROL SIZE",                 "РАЗМЕР УПРАВЛЕНИЯ"}},
    {"settings.times",             {"x{0}",                         "x{0}"}},
    {"settings.speed_steer",       {"SOFTER STEERING AT SPEED",     "МЯГЧЕ РУЛЬ НА СКОРОСТИ"}},
    {"settings.sound",             {"SOUND",                        "ЗВУК"}},
    {"settings.master",            {"MASTER",                       "ОБЩАЯ"}},
    {"settings.music",             {"MUSIC",                        "МУЗЫКА"}},
    {"settings.effects",           {"EFFECTS",                      "ЭФФЕКТЫ"}},
    {"settings.decibels",          {"{0} dB",                       "{0} дБ"}},
    {"settings.silent",            {"OFF",                          "ВЫКЛ"}},
    {"settings.language",          {"LANGUAGE",                     "ЯЗЫК"}},
    {"settings.english",           {"ENGLISH",                      "ENGLISH"}},
    {"settings.russian",           {"РУССКИЙ",                      "РУССКИЙ"}},
    {"settings.on",                {"ON",                           "ВКЛ"}},
    {"settings.back",              {"BACK",                         "НАЗАД"}},
    {"inbox.title",                {"MESSAGES",                     "СООБЩЕНИЯ"}},
    {"inbox.pick",                 {"Pick a message to read it.",   "Выберите сообщение, чтобы прочитать его."}},
    {"inbox.add",                  {"ADD MESSAGE",                  "ДОБАВИТЬ"}},
    {"links.privacy",              {"PRIVACY",                      "КОНФИДЕНЦИАЛЬНОСТЬ"}},
    {"links.terms",                {"TERMS",                        "УСЛОВИЯ"}},
    {"links.site",                 {"OUR SITE",                     "НАШ САЙТ"}},
    {"links.no_browser",           {"No browser could be opened. The page is at {0}",
                                    "Не удалось открыть браузер. Страница: {0}"}},
    {"message.1.subject",          {"Hold the slide",               "Держите занос"}},
    {"message.1.body",             {"A drift pays while it lasts. Tap DRIFT into the corner, stay on the gas and steer against the slide: above 83 km/h every moment counts.",
                                    "Дрифт приносит очки, пока длится. Нажмите ДРИФТ на входе в поворот, держите газ и контрите рулём: быстрее 83 км/ч считается каждое мгновение."}},
    {"message.2.subject",          {"Close calls",                  "На волоске"}},
    {"message.2.body",             {"Slip past traffic above 150 km/h without touching it and the crowd pays. Do it sideways and it pays four times.",
                                    "Пронеситесь мимо машины быстрее 150 км/ч, не задев её, — и получите награду. В заносе — вчетверо больше."}},
    {"message.3.subject",          {"A rare one downtown",          "Редкая машина в центре"}},
    {"message.3.body",             {"Word is a rare coupe sits parked near the ring road. It will not wait for ever: bring it in clean and it is yours to buy.",
                                    "Говорят, у кольцевой стоит редкое купе. Долго оно ждать не будет: доставьте его без царапин — и сможете купить."}},
    {"message.4.subject",          {"Seen at the port",             "Замечена в порту"}},
    {"message.4.body",             {"Dock workers talk of a rare car between the container rows. Check the quay before someone else does.",
                                    "Докеры рассказывают о редкой машине между рядами контейнеров. Проверьте причал, пока вас не опередили."}},
    {"message.5.subject",          {"New radars",                   "Новые радары"}},
    {"message.5.body",             {"The city put up speed radars on the long streets. Pass one above its limit and the photo pays; each one rests for a while after.",
                                    "Город поставил радары на длинных улицах. Проедьте быстрее предела — снимок принесёт награду; потом радар отдыхает."}},
    {"message.6.subject",          {"Network zones",                "Зоны сети"}},
    {"message.6.body",             {"Park in a network zone and hold still until the bar is full. A zone pays once, then needs time to come back.",
                                    "Встаньте в зону сети и не двигайтесь, пока полоса не заполнится. Зона платит один раз и потом восстанавливается."}},
    {"message.7.subject",          {"Keys and codes",               "Ключи и коды"}},
    {"message.7.body",             {"No key for that car? Crack its lock: watch the glowing slot and tap its digit. One wrong digit and the alarm wakes the street.",
                                    "Нет ключа? Взломайте замок: следите за светящейся ячейкой и нажмите её цифру. Одна ошибка — и сработает сигнализация."}},
    {"message.8.subject",          {"Deliveries",                   "Доставки"}},
    {"message.8.body",             {"Package spots glow by the kerb. Stop in one, take the job and beat the clock to the drop.",
                                    "Точки с посылками светятся у обочины. Остановитесь, возьмите заказ и успейте доставить вовремя."}},
    {"message.9.subject",          {"Tickets on the street",        "Билеты на улицах"}},
    {"message.9.body",             {"Spinning cards hide around the districts: money, a repair kit or a key. Each can be picked up once.",
                                    "По районам спрятаны вращающиеся карточки: деньги, ремкомплект или ключ. Каждую можно взять один раз."}},

    // ---------------------------------------------------------------- saving
};

}  // namespace

std::span<const TextRow> textRows() { return kRows; }

}  // namespace dd
