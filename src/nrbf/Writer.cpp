/*
 * Flattens a ClassObject into the record shapes that read() takes. write() goes over the members
 * several times, because names, binary types, primitive types and values are separate runs, and
 * typeInfo() supplies the types for each. Array contents follow the class record. Their ids match
 * the references only because both passes start at kFirstArrayId and visit the members in the same
 * order.
 */
#include "nrbf/Writer.h"

#include <bit>
#include <cstring>
#include <string_view>

namespace dd::nrbf {

namespace {

constexpr int32_t kRootId = 1;
constexpr int32_t kLibraryId = 2;
constexpr int32_t kFirstArrayId = 3;
constexpr int32_t kNoHeaderId = -1;  // what the formatter writes for a plain object graph
constexpr int32_t kMajorVersion = 1;
constexpr int32_t kMinorVersion = 0;

class ByteWriter {
 public:
  explicit ByteWriter(std::vector<uint8_t>& out) : out_(out) {}

  void byte(uint8_t b) { out_.push_back(b); }
  void record(RecordType t) { byte(static_cast<uint8_t>(t)); }
  void i32(int32_t v) { le(static_cast<uint32_t>(v)); }
  void i64(int64_t v) { le(static_cast<uint64_t>(v)); }
  // Copies the bit pattern, so a value such as -0.0 keeps its sign.
  void f32(float v) { le(std::bit_cast<uint32_t>(v)); }
  void boolean(bool v) { byte(v ? 1 : 0); }

  // Length-prefixed string: the byte count in 7-bit groups, low group first.
  void string(std::string_view s) {
    auto n = static_cast<uint32_t>(s.size());
    // The body runs at least once, so an empty string still writes its length byte 0. A length of
    // 300 gives 0x2C with the continue bit, 0xAC, then 0x02.
    do {
      uint8_t group = n & 0x7f;
      n >>= 7;
      byte(n ? group | 0x80 : group);
    } while (n);
    out_.insert(out_.end(), s.begin(), s.end());
  }

 private:
  template <class U>
  void le(U v) {
    // Shifting puts the low byte first on any host: 513 goes out as 01 02 00 00.
    for (size_t i = 0; i < sizeof(U); ++i) byte(static_cast<uint8_t>(v >> (8 * i)));
  }
  std::vector<uint8_t>& out_;
};

struct TypeInfo {
  BinaryType binary;
  PrimitiveType primitive;
};

// The cases are positions in the Value variant, so reordering its alternatives means changing this
// switch and the kNames table in typeName() as well.
TypeInfo typeInfo(const Value& v) {
  switch (v.index()) {
    case 0: return {BinaryType::Primitive, PrimitiveType::Boolean};
    case 1: return {BinaryType::Primitive, PrimitiveType::Int32};
    case 2: return {BinaryType::Primitive, PrimitiveType::Single};
    case 3: return {BinaryType::Primitive, PrimitiveType::DateTime};
    case 4: return {BinaryType::PrimitiveArray, PrimitiveType::Int32};
    default: return {BinaryType::PrimitiveArray, PrimitiveType::Single};
  }
}

// A DateTime goes out as its raw 64 bits, kind included. A vector matches no branch and writes
// nothing, so write() must sort arrays out first.
void writeScalar(ByteWriter& w, const Value& v) {
  if (auto* b = std::get_if<bool>(&v)) w.boolean(*b);
  else if (auto* i = std::get_if<int32_t>(&v)) w.i32(*i);
  else if (auto* f = std::get_if<float>(&v)) w.f32(*f);
  else if (auto* d = std::get_if<DateTime>(&v)) w.i64(d->raw);
}

// The order of id, length, element type and entries is the one arrays() reads. An empty vector
// writes length 0 and no entries.
void writeArray(ByteWriter& w, int32_t id, const Value& v) {
  w.record(RecordType::ArraySinglePrimitive);
  w.i32(id);
  if (auto* ints = std::get_if<std::vector<int32_t>>(&v)) {
    w.i32(static_cast<int32_t>(ints->size()));
    w.byte(static_cast<uint8_t>(PrimitiveType::Int32));
    for (int32_t x : *ints) w.i32(x);
  } else if (auto* floats = std::get_if<std::vector<float>>(&v)) {
    w.i32(static_cast<int32_t>(floats->size()));
    w.byte(static_cast<uint8_t>(PrimitiveType::Single));
    for (float x : *floats) w.f32(x);
  }
}

}  // namespace

std::vector<uint8_t> write(const ClassObject& object) {
  std::vector<uint8_t> out;
  // Only an estimate that saves regrowth; long arrays still make the vector grow.
  out.reserve(256 + object.members.size() * 24);
  ByteWriter w(out);

  w.record(RecordType::SerializedStreamHeader);
  w.i32(kRootId);
  w.i32(kNoHeaderId);
  w.i32(kMajorVersion);
  w.i32(kMinorVersion);

  w.record(RecordType::BinaryLibrary);
  w.i32(kLibraryId);
  w.string(object.libraryName);

  w.record(RecordType::ClassWithMembersAndTypes);
  w.i32(kRootId);
  w.string(object.className);
  w.i32(static_cast<int32_t>(object.members.size()));
  for (const Member& m : object.members) w.string(m.name);
  for (const Member& m : object.members) w.byte(static_cast<uint8_t>(typeInfo(m.value).binary));
  for (const Member& m : object.members) w.byte(static_cast<uint8_t>(typeInfo(m.value).primitive));
  w.i32(kLibraryId);

  int32_t nextId = kFirstArrayId;
  for (const Member& m : object.members) {
    if (typeInfo(m.value).binary == BinaryType::PrimitiveArray) {
      w.record(RecordType::MemberReference);
      w.i32(nextId++);
    } else {
      writeScalar(w, m.value);
    }
  }
  // With two arrays, both passes hand out 3 and then 4.
  nextId = kFirstArrayId;
  for (const Member& m : object.members)
    if (typeInfo(m.value).binary == BinaryType::PrimitiveArray) writeArray(w, nextId++, m.value);

  w.record(RecordType::MessageEnd);
  return out;
}

std::string typeName(const Value& value) {
  static const char* const kNames[] = {"Boolean", "Int32", "Single", "DateTime", "Int32[]",
                                       "Single[]"};
  return kNames[value.index()];
}

}  // namespace dd::nrbf
