#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "nrbf/ClassObject.h"

namespace dd {

// The save file's one record, member for member in file order. SavedFields.h says which
// field of the running game each member holds and in what order the file has them.
struct Save {
  int64_t datePlay = 0;  // date-time as stored: ticks in the low 62 bits, kind in the top 2
  int32_t pl_money = 0;
  float pl_score = 0;
  float pl_lvl = 0;
  int32_t pl_keys_2 = 0;
  int32_t pl_keys_3 = 0;
  int32_t pl_keys_4 = 0;
  int32_t pl_repair = 0;
  std::vector<int32_t> CarsOpened;
  int32_t CameraType = 0;
  int32_t carnum = 0;
  int32_t costPlayerCar = 0;
  int32_t carcolornum = 0;
  int32_t wheelnum = 0;
  int32_t wheelcolornum1 = 0;
  int32_t wheelcolornum2 = 0;
  int32_t wheelcolornum3 = 0;
  int32_t susp_inst = 0;
  float susplift = 0;
  float suspwide = 0;
  std::vector<float> netstates_a;
  std::vector<float> dailyRadar_a;
  std::vector<float> helpfunc;
  int32_t graph_quality = 0;
  bool ssao = false;
  float w_distance = 0;
  float volmas = 0;
  float volmus = 0;
  float volsfx = 0;
  bool steertype = false;
  float steersize = 0;

  bool operator==(const Save&) const = default;
};

// The library name stored with the class record: our game's own assembly.
inline constexpr const char* kSaveLibraryName =
    "DriftDistrict, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";
inline constexpr const char* kSaveClassName = "Save";
nrbf::ClassObject toRecord(const Save& save);
// Exactly the class "Save" with the members above in order and type; else false and why.
bool fromRecord(const nrbf::ClassObject& record, Save& save, std::string& why);

std::vector<uint8_t> encodeSave(const Save& save);
bool decodeSave(std::span<const uint8_t> bytes, Save& save, std::string& why);

// Every member, in file order; the date also as readable text, non-finite floats as the
// strings "NaN", "Infinity" and "-Infinity".
nlohmann::ordered_json saveToJson(const Save& save);
// "2024-05-01T12:30:00.0000000Z" (Z for UTC, no suffix otherwise).
std::string formatDateTime(int64_t raw);

}  // namespace dd
