#pragma once
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace dd::nrbf {

// The record kinds of the binary object format that a save file may hold.
enum class RecordType : uint8_t {
  SerializedStreamHeader = 0,
  ClassWithMembersAndTypes = 5,
  MemberReference = 9,
  MessageEnd = 11,
  BinaryLibrary = 12,
  ArraySinglePrimitive = 15,
};

enum class BinaryType : uint8_t { Primitive = 0, PrimitiveArray = 7 };

enum class PrimitiveType : uint8_t { Boolean = 1, Int32 = 8, Single = 11, DateTime = 13 };

// A date-time as the format stores it: ticks (100 ns since 0001-01-01) in the low 62 bits,
// the kind (0 unspecified, 1 UTC, 2 local, 3 local in an ambiguous hour) in the top 2.
struct DateTime {
  static constexpr int64_t kMaxTicks = 3155378975999999999;  // 9999-12-31 23:59:59.9999999
  static constexpr uint64_t kTicksMask = (uint64_t{1} << 62) - 1;

  int64_t raw = 0;

  int64_t ticks() const { return static_cast<int64_t>(static_cast<uint64_t>(raw) & kTicksMask); }
  int kind() const { return static_cast<int>(static_cast<uint64_t>(raw) >> 62); }
  bool operator==(const DateTime&) const = default;
};

// One member value: a primitive, or a single-dimension primitive array written as its own
// record and referenced from the class record.
using Value = std::variant<bool, int32_t, float, DateTime, std::vector<int32_t>, std::vector<float>>;

struct Member {
  std::string name;
  Value value;
};

// The whole object graph of a save: one class record with primitive and primitive-array
// members, as the binary formatter writes it for a plain serializable class.
struct ClassObject {
  std::string libraryName;
  std::string className;
  std::vector<Member> members;
};

// Names for messages ("Int32", "Single[]").
std::string typeName(const Value& value);

}  // namespace dd::nrbf
