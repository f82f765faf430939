/*
 * Looks up mission captions in a fixed table that holds the English and Russian wording side by
 * side. The engine overload reads the current language at the time of the call and passes it to
 * the plain lookup, which scans the rows and returns a copy. Nothing is cached, so a caption
 * already on screen changes language only when its owner asks again.
 */
#include "content/missionkit/MissionTexts.h"

#include "engine/core/Engine.h"
#include "state/MainGameState.h"

namespace dd::missiontext {

namespace {

struct Row {
  std::string_view key, english, russian;
};

constexpr int kRussian = 2;

// Keys must be unique, since the scan stops at the first match. The level 15 of door_level is
// written out in both languages, so a change of that level has to be made in both.
constexpr Row kRows[] = {
    {"take_car", "TAKE THE CAR", "ВЗЯТЬ МАШИНУ"},
    {"crack_lock", "CRACK THE LOCK", "ВЗЛОМАТЬ ЗАМОК"},
    {"needs_key_2", "NEEDS AN ELECTRONIC KEY", "НУЖЕН ЭЛЕКТРОННЫЙ КЛЮЧ"},
    {"needs_key_3", "NEEDS A CAR KEY", "НУЖЕН КЛЮЧ ОТ МАШИНЫ"},
    {"needs_key_4", "NEEDS A KEY CARD", "НУЖНА КЛЮЧ-КАРТА"},
    {"keys_held", "YOU HAVE", "У ВАС"},
    {"no_keys", "NO KEY OF THIS KIND. CRACK THE LOCK OR FIND A KEY.",
     "НЕТ КЛЮЧА ЭТОГО ТИПА. ВЗЛОМАЙТЕ ЗАМОК ИЛИ НАЙДИТЕ КЛЮЧ."},
    {"delivered", "DELIVERED", "ДОСТАВЛЕНА"},
    {"device_title", "CODE LOCK", "КОДОВЫЙ ЗАМОК"},
    {"device_text1", "SEVEN DIGITS GUARD THIS CAR.", "СЕМЬ ЦИФР ОХРАНЯЮТ ЭТУ МАШИНУ."},
    {"device_text2", "A SLOT LIGHTS UP WHEN THE RUNNING DIGIT IS ITS OWN.",
     "ЯЧЕЙКА ЗАГОРАЕТСЯ, КОГДА БЕГУЩАЯ ЦИФРА СОВПАДАЕТ С ЕЁ ЦИФРОЙ."},
    {"device_text3", "TYPE THE DIGIT WHILE THE SLOT GLOWS. ONE MISTAKE RUINS THE CAR.",
     "НАБЕРИТЕ ЦИФРУ, ПОКА ЯЧЕЙКА СВЕТИТСЯ. ОДНА ОШИБКА ИСПОРТИТ МАШИНУ."},
    {"device_failed", "ALARM! THE LOCK IS JAMMED", "ТРЕВОГА! ЗАМОК ЗАБЛОКИРОВАН"},
    {"device_passed", "UNLOCKED", "ОТКРЫТО"},
    {"device_time", "TIME", "ВРЕМЯ"},
    {"result_title", "DELIVERY COMPLETE", "ДОСТАВКА ЗАВЕРШЕНА"},
    {"result_pay", "PAY", "ОПЛАТА"},
    {"result_score", "SCORE", "ОЧКИ"},
    {"result_rewards", "REWARDS", "НАГРАДЫ"},
    {"perfect", "PERFECT DELIVERY: NEW CAR IN THE SHOP", "ИДЕАЛЬНАЯ ДОСТАВКА: НОВАЯ МАШИНА В МАГАЗИНЕ"},
    {"box_title", "REWARD BOX", "ЯЩИК С НАГРАДОЙ"},
    {"door_open", "OPEN THE GARAGE", "ОТКРЫТЬ ГАРАЖ"},
    {"door_level", "THIS GARAGE OPENS FROM LEVEL 15", "ЭТОТ ГАРАЖ ОТКРЫВАЕТСЯ С 15 УРОВНЯ"},
    {"door_locked", "THIS GARAGE IS LOCKED", "ЭТОТ ГАРАЖ ЗАПЕРТ"},
    {"offline", "NO CONNECTION: MISSION CARS ARE AWAY UNTIL YOU ARE ONLINE",
     "НЕТ СОЕДИНЕНИЯ: МАШИНЫ ДЛЯ ЗАДАНИЙ ПОЯВЯТСЯ, КОГДА ВЫ БУДЕТЕ В СЕТИ"},
    {"online", "ONLINE", "В СЕТИ"},
    {"offline_missions", "OFFLINE MISSIONS", "ЗАДАНИЯ БЕЗ СЕТИ"},
};

}  // namespace

// Only language 2 selects Russian and every other value falls back to English: "online" gives "В
// СЕТИ" for 2 and "ONLINE" for 1 or 0. A mistyped key shows up on screen as itself instead of
// failing.
std::string text(std::string_view key, int language) {
  for (const Row& r : kRows)
    if (r.key == key) return std::string(language == kRussian ? r.russian : r.english);
  return std::string(key);
}

std::string text(Engine& engine, std::string_view key) {
  return text(key, mainGame(engine).languageGame);
}

}  // namespace dd::missiontext
