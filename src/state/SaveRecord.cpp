/*
 * Converts a Save to and from the class record that nrbf writes and reads, and to JSON for people.
 * Encoding walks the saved-member table to build a record and passes it to nrbf::write; decoding
 * runs nrbf::read first and then checks the record against the same table, so both directions
 * share one order of names and types. An int64_t member is taken to be a date throughout, so a
 * plain 64-bit number could not be added without changing that mapping.
 */
#include "state/SaveRecord.h"

#include <cstdio>
#include <nlohmann/json.hpp>
#include <type_traits>

#include "nrbf/Reader.h"
#include "nrbf/Writer.h"
#include "state/DateTimeNow.h"
#include "state/JsonNumbers.h"
#include "state/SavedFields.h"

namespace dd {

namespace {

// The record's value type for a member of type T (the date is its own type in the file).
template <class T>
using RecordValue = std::conditional_t<std::is_same_v<T, int64_t>, nrbf::DateTime, T>;

template <class T>
nrbf::Value toValue(const T& member) {
  if constexpr (std::is_same_v<T, int64_t>) return nrbf::DateTime{member};
  else return member;
}

template <class T>
void fromValue(const RecordValue<T>& value, T& member) {
  if constexpr (std::is_same_v<T, int64_t>) member = value.raw;
  else member = value;
}

}  // namespace

nrbf::ClassObject toRecord(const Save& save) {
  nrbf::ClassObject record{kSaveLibraryName, kSaveClassName, {}};
  record.members.reserve(kSaveMemberCount);
  forEachSaveMember(save, [&](const char* name, const auto& member) {
    record.members.push_back({name, toValue(member)});
  });
  return record;
}

// Fills a local Save and assigns it to the caller's only after the whole walk passed, so a refused
// record leaves `save` as it was. `why` must be empty on entry: the walk uses it as its stop flag,
// and leftover text would skip the members and return false.
bool fromRecord(const nrbf::ClassObject& record, Save& save, std::string& why) {
  if (record.className != kSaveClassName) {
    why = "the file holds a \"" + record.className + "\", not a " + kSaveClassName;
    return false;
  }
  // Checked before the walk, because the walk indexes record.members without a bounds check.
  if (record.members.size() != static_cast<size_t>(kSaveMemberCount)) {
    why = "the record has " + std::to_string(record.members.size()) + " members, not " +
          std::to_string(kSaveMemberCount);
    return false;
  }
  Save loaded;
  size_t index = 0;
  forEachSaveMember(loaded, [&](const char* name, auto& member) {
    // The table walk cannot be left early, so after the first mismatch the remaining rows do
    // nothing and the first reason is kept.
    if (!why.empty()) return;
    using T = std::remove_reference_t<decltype(member)>;
    const nrbf::Member& m = record.members[index++];
    if (m.name != name) {
      // `index` has already moved on, so the message counts from 1.
      why = "member " + std::to_string(index) + " is " + m.name + ", expected " + name;
    } else if (auto* v = std::get_if<RecordValue<T>>(&m.value)) {
      // get_if matches the exact type: an int32_t where a float belongs is refused, not converted.
      fromValue(*v, member);
    } else {
      why = "member " + m.name + " is " + nrbf::typeName(m.value) + ", expected " +
            nrbf::typeName(toValue(member));
    }
  });
  if (!why.empty()) return false;
  save = std::move(loaded);
  return true;
}

std::vector<uint8_t> encodeSave(const Save& save) { return nrbf::write(toRecord(save)); }

bool decodeSave(std::span<const uint8_t> bytes, Save& save, std::string& why) {
  nrbf::ReadResult result = nrbf::read(bytes);
  if (!result.object) {
    why = result.error;
    return false;
  }
  return fromRecord(*result.object, save, why);
}

std::string formatDateTime(int64_t raw) {
  constexpr int64_t kSecondsPerDay = 86400;
  constexpr int64_t kDaysTo1970 = 719162;  // 0001-01-01 to 1970-01-01
  nrbf::DateTime date{raw};
  int64_t ticks = date.ticks();
  int64_t seconds = ticks / kTicksPerSecond;
  int64_t fraction = ticks % kTicksPerSecond;
  int64_t days = seconds / kSecondsPerDay - kDaysTo1970;
  int64_t secondOfDay = seconds % kSecondsPerDay;
  // Civil date from days since 1970-01-01 (proleptic Gregorian calendar).
  days += 719468;
  // The days now count from 0000-03-01, which puts the leap day at the end of a year. For
  // 2024-05-01, days is 739312, so era is 5, dayOfEra 8827, yearOfEra 24, dayOfYear 61 and mp 2
  // (months from March), giving day 1, month 5 and year 2024.
  int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  int64_t dayOfEra = days - era * 146097;
  int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  int64_t mp = (5 * dayOfYear + 2) / 153;
  int64_t day = dayOfYear - (153 * mp + 2) / 5 + 1;
  int64_t month = mp < 10 ? mp + 3 : mp - 9;
  // January and February close a year that began in March, so they belong to the next calendar
  // year.
  int64_t year = yearOfEra + era * 400 + (month <= 2);
  char text[160];  // room for seven 64-bit fields, so the compiler can prove nothing is cut
  std::snprintf(text, sizeof text, "%04lld-%02lld-%02lldT%02lld:%02lld:%02lld.%07lld%s",
                static_cast<long long>(year), static_cast<long long>(month),
                static_cast<long long>(day), static_cast<long long>(secondOfDay / 3600),
                static_cast<long long>(secondOfDay / 60 % 60),
                static_cast<long long>(secondOfDay % 60), static_cast<long long>(fraction),
                date.kind() == 1 ? "Z" : "");
  return text;
}

nlohmann::ordered_json saveToJson(const Save& save) {
  static const char* const kKinds[] = {"Unspecified", "Utc", "Local", "Local"};
  nlohmann::ordered_json j;
  forEachSaveMember(save, [&](const char* name, const auto& member) {
    using T = std::remove_cvref_t<decltype(member)>;
    if constexpr (std::is_same_v<T, int64_t>) {
      nrbf::DateTime date{member};
      j[name] = {{"text", formatDateTime(member)},
                 {"kind", kKinds[date.kind()]},
                 {"ticks", date.ticks()}};
    } else {
      j[name] = member;
    }
  });
  // Has to come before the JSON is dumped, since the library writes a non-finite number as null.
  spellNonFinite(j);
  return j;
}

}  // namespace dd
