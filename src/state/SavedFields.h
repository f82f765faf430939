#pragma once
#include <cstdint>
#include <tuple>
#include <vector>

#include "nrbf/ClassObject.h"
#include "state/GameConstants.h"
#include "state/MainGameState.h"
#include "state/SaveRecord.h"
#include "state/colorsGUI.h"
#include "state/wheelsGUI.h"

namespace dd {

// The saved fields, one row each in file order: the member's name in the file, where the
// running game keeps it, the record's member, and the values the game can use. Building the
// record, reading it back, applying it and printing it all walk this table, so a new saved
// field is one row here (and its member in `Save`). The names, the order and the types are
// the file format: renaming or reordering breaks every existing save.
//
// A value outside its range (or not finite) is replaced on load by the default of its field
// in the shared state, so a bad save cannot poison the game for good.

// Any value of the type is usable (the flags, the unlock list's entries).
struct AnyValue {};
// Inclusive bounds; for a float also finite. For an array, the bounds of each entry.
template <class T>
struct Range {
  T lo;
  T hi;
};
// A date-time whose ticks lie in the calendar the file format knows.
struct CalendarDate {};

// The unlock list is the one saved field kept outside the shared state (on "MainGame").
struct UnlockList {};

template <class State, class Record, class Limits>
struct SavedField {
  const char* name;
  State state;        // member pointer into MainGameState, or UnlockList
  Record Save::*record;
  Limits limits;
};
template <class State, class Record, class Limits>
SavedField(const char*, State, Record Save::*, Limits) -> SavedField<State, Record, Limits>;

namespace saved {
// Ceilings that leave room for a reward to be added without overflowing.
inline constexpr int32_t kMaxMoney = 2'000'000'000;
inline constexpr int32_t kMaxCount = 1'000'000;  // keys and repair kits
inline constexpr float kMaxScore = 1e12f;
inline constexpr float kMaxLevel = 1e6f;
inline constexpr float kMaxCooldownS = 1500;    // the longest cooldown a zone writes
inline constexpr float kMaxSuspensionOffset = 1;  // world units, either way
inline constexpr Range<float> kVolumeDb{-80, 20};
}  // namespace saved

inline constexpr auto kSavedFields = std::tuple{
    SavedField{"datePlay", &MainGameState::datePlay, &Save::datePlay, CalendarDate{}},
    SavedField{"pl_money", &MainGameState::pl_money, &Save::pl_money, Range<int32_t>{0, saved::kMaxMoney}},
    SavedField{"pl_score", &MainGameState::pl_score, &Save::pl_score, Range<float>{0, saved::kMaxScore}},
    SavedField{"pl_lvl", &MainGameState::pl_lvl, &Save::pl_lvl, Range<float>{1, saved::kMaxLevel}},
    SavedField{"pl_keys_2", &MainGameState::pl_keys_2, &Save::pl_keys_2, Range<int32_t>{0, saved::kMaxCount}},
    SavedField{"pl_keys_3", &MainGameState::pl_keys_3, &Save::pl_keys_3, Range<int32_t>{0, saved::kMaxCount}},
    SavedField{"pl_keys_4", &MainGameState::pl_keys_4, &Save::pl_keys_4, Range<int32_t>{0, saved::kMaxCount}},
    SavedField{"pl_repair", &MainGameState::pl_repair, &Save::pl_repair, Range<int32_t>{0, saved::kMaxCount}},
    SavedField{"CarsOpened", UnlockList{}, &Save::CarsOpened, AnyValue{}},
    SavedField{"CameraType", &MainGameState::CameraType, &Save::CameraType, Range<int32_t>{0, 2}},
    // 0 is no car; every other number up to the count has a template.
    SavedField{"carnum", &MainGameState::carnum, &Save::carnum, Range<int32_t>{0, kCarCount}},
    SavedField{"costPlayerCar", &MainGameState::costPlayerCar, &Save::costPlayerCar, Range<int32_t>{0, saved::kMaxMoney}},
    SavedField{"carcolornum", &MainGameState::carcolornum, &Save::carcolornum, Range<int32_t>{0, colorsGUI::kPaintCount - 1}},
    SavedField{"wheelnum", &MainGameState::wheelnum, &Save::wheelnum, Range<int32_t>{0, wheelsGUI::kWheelCount - 1}},
    SavedField{"wheelcolornum1", &MainGameState::wheelcolornum1, &Save::wheelcolornum1, Range<int32_t>{0, colorsGUI::kPaintCount - 1}},
    SavedField{"wheelcolornum2", &MainGameState::wheelcolornum2, &Save::wheelcolornum2, Range<int32_t>{0, colorsGUI::kPaintCount - 1}},
    SavedField{"wheelcolornum3", &MainGameState::wheelcolornum3, &Save::wheelcolornum3, Range<int32_t>{0, colorsGUI::kPaintCount - 1}},
    SavedField{"susp_inst", &MainGameState::susp_inst, &Save::susp_inst, Range<int32_t>{0, 1}},
    SavedField{"susplift", &MainGameState::susplift, &Save::susplift, Range<float>{-saved::kMaxSuspensionOffset, saved::kMaxSuspensionOffset}},
    SavedField{"suspwide", &MainGameState::suspwide, &Save::suspwide, Range<float>{-saved::kMaxSuspensionOffset, saved::kMaxSuspensionOffset}},
    SavedField{"netstates_a", &MainGameState::netstates_a, &Save::netstates_a, Range<float>{0, saved::kMaxCooldownS}},
    SavedField{"dailyRadar_a", &MainGameState::dailyRadar_a, &Save::dailyRadar_a, Range<float>{0, saved::kMaxCooldownS}},
    SavedField{"helpfunc", &MainGameState::helpfunc, &Save::helpfunc, Range<float>{0, 1}},
    SavedField{"graph_quality", &MainGameState::graph_quality, &Save::graph_quality, Range<int32_t>{0, 2}},
    SavedField{"ssao", &MainGameState::ssao, &Save::ssao, AnyValue{}},
    SavedField{"w_distance", &MainGameState::w_distance, &Save::w_distance, Range<float>{100, 20000}},
    SavedField{"volmas", &MainGameState::volmas, &Save::volmas, saved::kVolumeDb},
    SavedField{"volmus", &MainGameState::volmus, &Save::volmus, saved::kVolumeDb},
    SavedField{"volsfx", &MainGameState::volsfx, &Save::volsfx, saved::kVolumeDb},
    SavedField{"steertype", &MainGameState::steertype, &Save::steertype, AnyValue{}},
    SavedField{"steersize", &MainGameState::steersize, &Save::steersize, Range<float>{0.1f, 10}},
};

inline constexpr int kSaveMemberCount = static_cast<int>(std::tuple_size_v<decltype(kSavedFields)>);

// Calls f(row) for every row in file order.
template <class F>
void forEachSavedField(F&& f) {
  std::apply([&](const auto&... row) { (f(row), ...); }, kSavedFields);
}

// Calls f(name, member) for every member of a record in file order (also on a const Save).
template <class S, class F>
void forEachSaveMember(S& save, F&& f) {
  forEachSavedField([&](const auto& row) { f(row.name, save.*row.record); });
}

}  // namespace dd
