/*
 * Parses bytes into one ClassObject, or refuses them with a message. ByteReader owns the position
 * and does the bounds-checked reads. Reading holds what its steps hand on: header() sets rootId,
 * library() sets libraryId, classRecord() fills shapes, values() reads the scalars and notes the
 * array ids, and arrays() fills the members noted. read() must call them in that order, which is
 * the order of the records, and a Refused thrown at any depth ends the parse.
 */
#include "nrbf/Reader.h"

#include <bit>
#include <map>
#include <set>
#include <stdexcept>

namespace dd::nrbf {

namespace {

// Thrown inside the reader only; read() turns it into the result's message.
struct Refused : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Structure only (lead byte and continuation bytes); names are compared, not decoded.
bool validUtf8(std::string_view s) {
  for (size_t i = 0; i < s.size();) {
    auto lead = static_cast<uint8_t>(s[i]);
    // The shifts test the top bits of the lead byte: 0xC3 >> 5 is 6, so one continuation byte
    // follows. The value 4 marks a byte that cannot lead.
    size_t extra = lead < 0x80 ? 0 : (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xe ? 2
                 : (lead >> 3) == 0x1e ? 3 : 4;
    // Refuses a sequence cut off by the end, which keeps s[i + k] below in range: with size 2 and
    // a two-byte lead at i = 1, 1 + 1 >= 2.
    if (extra == 4 || i + extra >= s.size() + (extra == 0)) return false;
    for (size_t k = 1; k <= extra; ++k)
      if ((static_cast<uint8_t>(s[i + k]) & 0xc0) != 0x80) return false;
    i += extra + 1;
  }
  return true;
}

class ByteReader {
 public:
  ByteReader(std::span<const uint8_t> bytes, const ReadLimits& limits)
      : bytes_(bytes), limits_(limits) {}

  size_t offset() const { return pos_; }
  size_t remaining() const { return bytes_.size() - pos_; }

  // Reports pos_, which for a bad value already read lies just past it; expectRecord() steps back
  // first, so a wrong record is named at its own start.
  [[noreturn]] void refuse(const std::string& why) const {
    throw Refused("at byte " + std::to_string(pos_) + ": " + why);
  }

  uint8_t byte(const char* what) {
    need(1, what);
    return bytes_[pos_++];
  }
  int32_t i32(const char* what) { return static_cast<int32_t>(le<uint32_t>(what)); }
  int64_t i64(const char* what) { return static_cast<int64_t>(le<uint64_t>(what)); }
  float f32(const char* what) { return std::bit_cast<float>(le<uint32_t>(what)); }

  // Only 0 and 1 pass, so writing the value back gives the same byte.
  bool boolean(const char* what) {
    uint8_t b = byte(what);
    if (b > 1) refuse(std::string(what) + " is a Boolean of value " + std::to_string(b));
    return b == 1;
  }

  DateTime dateTime(const char* what) {
    DateTime d{i64(what)};
    // Only the ticks are checked; all four values of the two kind bits are accepted.
    if (d.ticks() > DateTime::kMaxTicks) refuse(std::string(what) + " is past the last date");
    return d;
  }

  // Length-prefixed string: at most five 7-bit groups of a non-negative 32-bit length.
  std::string string(const char* what) {
    uint32_t length = 0;
    for (int group = 0;; ++group) {
      // Each byte gives seven bits, low group first, and its top bit says that another follows:
      // 0xAC 0x02 is 44 + (2 << 7) = 300.
      uint8_t b = byte(what);
      // The fifth group starts at bit 28, so only three bits fit below the sign bit. A byte with
      // the continue bit is above 0x07 too, which ends the loop after five groups at the latest.
      if (group == 4 && b > 0x07) refuse(std::string("bad length of ") + what);
      length |= static_cast<uint32_t>(b & 0x7f) << (7 * group);
      if (!(b & 0x80)) break;
    }
    if (length > limits_.maxStringBytes)
      refuse(std::string(what) + " is " + std::to_string(length) + " bytes long");
    need(length, what);
    std::string s(reinterpret_cast<const char*>(bytes_.data() + pos_), length);
    pos_ += length;
    if (!validUtf8(s)) refuse(std::string(what) + " is not UTF-8 text");
    return s;
  }

  void expectRecord(RecordType t, const char* what) {
    size_t at = pos_;
    uint8_t b = byte(what);
    if (b != static_cast<uint8_t>(t)) {
      pos_ = at;
      refuse(std::string("expected ") + what + ", found record type " + std::to_string(b));
    }
  }

  // Compares n with what remains instead of adding it to pos_, a sum that could wrap for a huge n.
  void need(size_t n, const char* what) const {
    if (remaining() < n) refuse(std::string("the file ends inside ") + what);
  }

 private:
  // Builds the value from its low byte up, whatever the host's byte order: 01 02 00 00 gives 1 +
  // (2 << 8) = 513.
  template <class U>
  U le(const char* what) {
    need(sizeof(U), what);
    U v = 0;
    for (size_t i = 0; i < sizeof(U); ++i) v |= static_cast<U>(bytes_[pos_ + i]) << (8 * i);
    pos_ += sizeof(U);
    return v;
  }

  std::span<const uint8_t> bytes_;
  // Held by reference, so the limits must outlive the reader; read() uses both within one call.
  const ReadLimits& limits_;
  size_t pos_ = 0;
};

struct MemberShape {
  std::string name;
  BinaryType binary;
  PrimitiveType primitive;
};

const char* primitiveName(PrimitiveType t) {
  switch (t) {
    case PrimitiveType::Boolean: return "Boolean";
    case PrimitiveType::Int32: return "Int32";
    case PrimitiveType::Single: return "Single";
    case PrimitiveType::DateTime: return "DateTime";
  }
  return "?";
}

BinaryType readBinaryType(ByteReader& r, const std::string& member) {
  uint8_t b = r.byte("the member types");
  if (b == static_cast<uint8_t>(BinaryType::Primitive)) return BinaryType::Primitive;
  if (b == static_cast<uint8_t>(BinaryType::PrimitiveArray)) return BinaryType::PrimitiveArray;
  r.refuse("member " + member + " is of binary type " + std::to_string(b) +
           "; only primitives and primitive arrays belong here");
}

PrimitiveType readPrimitiveType(ByteReader& r, BinaryType binary, const std::string& member) {
  uint8_t b = r.byte("the member types");
  auto t = static_cast<PrimitiveType>(b);
  bool scalarOk = t == PrimitiveType::Boolean || t == PrimitiveType::Int32 ||
                  t == PrimitiveType::Single || t == PrimitiveType::DateTime;
  bool arrayOk = t == PrimitiveType::Int32 || t == PrimitiveType::Single;
  // The binary type read earlier decides which set applies: a Boolean or DateTime is fine as a
  // scalar but refused as an array element.
  if (binary == BinaryType::Primitive ? !scalarOk : !arrayOk)
    r.refuse("member " + member + " has primitive type " + std::to_string(b) +
             (binary == BinaryType::Primitive ? "" : " for an array"));
  return t;
}

Value readScalar(ByteReader& r, PrimitiveType t, const std::string& member) {
  const char* what = member.c_str();
  switch (t) {
    case PrimitiveType::Boolean: return r.boolean(what);
    case PrimitiveType::Int32: return r.i32(what);
    case PrimitiveType::Single: return r.f32(what);
    case PrimitiveType::DateTime: return r.dateTime(what);
  }
  // Shapes from classRecord() never get here, since readPrimitiveType() lets only the four types
  // above through.
  r.refuse("member " + member + " has no readable type");
}

template <class T, class ReadOne>
std::vector<T> readValues(ByteReader& r, size_t length, ReadOne readOne) {
  // Checked before the vector is allocated, so a short file that claims a million entries is
  // refused without reserving 4,000,000 bytes.
  r.need(length * sizeof(T), "an array");
  std::vector<T> values(length);
  for (T& v : values) v = readOne();
  return values;
}

struct Reading {
  ByteReader& r;
  const ReadLimits& limits;
  ClassObject object;
  std::vector<MemberShape> shapes;
  std::map<int32_t, size_t> pendingArrays;  // referenced id → member index
  int32_t rootId = 0;
  int32_t libraryId = 0;

  void header() {
    r.expectRecord(RecordType::SerializedStreamHeader, "the stream header");
    rootId = r.i32("the stream header");
    r.i32("the stream header");  // header id: unused by a plain object graph
    int32_t major = r.i32("the stream header");
    int32_t minor = r.i32("the stream header");
    if (major != 1 || minor != 0)
      r.refuse("format version " + std::to_string(major) + "." + std::to_string(minor));
  }

  void library() {
    r.expectRecord(RecordType::BinaryLibrary, "the library record");
    libraryId = r.i32("the library record");
    object.libraryName = r.string("the library name");
  }

  void classRecord() {
    r.expectRecord(RecordType::ClassWithMembersAndTypes, "the class record");
    int32_t objectId = r.i32("the class record");
    if (objectId != rootId)
      r.refuse("the class record has id " + std::to_string(objectId) + ", the root is " +
               std::to_string(rootId));
    object.className = r.string("the class name");
    int32_t count = r.i32("the member count");
    if (count < 0 || static_cast<size_t>(count) > limits.maxMembers)
      r.refuse("member count " + std::to_string(count));
    std::set<std::string> seen;
    shapes.resize(static_cast<size_t>(count));
    for (MemberShape& s : shapes) {
      s.name = r.string("a member name");
      if (!seen.insert(s.name).second) r.refuse("member " + s.name + " appears twice");
    }
    // The types are stored as columns, all binary types and then all primitive types, so each
    // needs its own pass after the names.
    for (MemberShape& s : shapes) s.binary = readBinaryType(r, s.name);
    for (MemberShape& s : shapes) s.primitive = readPrimitiveType(r, s.binary, s.name);
    if (r.i32("the class record") != libraryId)
      r.refuse("the class record names a library that is not in the file");
  }

  // Each shape adds exactly one member, arrays as a placeholder, so shapes[i] and
  // object.members[i] stay paired; arrays() uses one index for both.
  void values() {
    object.members.reserve(shapes.size());
    for (size_t i = 0; i < shapes.size(); ++i) {
      const MemberShape& s = shapes[i];
      if (s.binary == BinaryType::Primitive) {
        object.members.push_back({s.name, readScalar(r, s.primitive, s.name)});
        continue;
      }
      r.expectRecord(RecordType::MemberReference, ("a reference to array " + s.name).c_str());
      int32_t id = r.i32("a reference");
      // emplace() fails on an id already noted, so two members cannot share one array.
      if (id == rootId || id == libraryId || !pendingArrays.emplace(id, i).second)
        r.refuse("array " + s.name + " refers to id " + std::to_string(id) + ", already in use");
      // Holds false, the variant's first alternative, until arrays() puts the vector in.
      object.members.push_back({s.name, Value{}});
    }
  }

  void arrays() {
    // Each array is matched by id and then erased, so a second array with the same id is refused
    // like an unknown one, and the loop ends once each reference has its array.
    while (!pendingArrays.empty()) {
      r.expectRecord(RecordType::ArraySinglePrimitive, "an array record");
      int32_t id = r.i32("an array record");
      auto it = pendingArrays.find(id);
      if (it == pendingArrays.end()) r.refuse("array id " + std::to_string(id) + " is not referenced");
      const MemberShape& s = shapes[it->second];
      int32_t length = r.i32("an array record");
      if (length < 0 || static_cast<size_t>(length) > limits.maxArrayLength)
        r.refuse("array " + s.name + " has length " + std::to_string(length));
      uint8_t type = r.byte("an array record");
      if (type != static_cast<uint8_t>(s.primitive))
        r.refuse("array " + s.name + " holds primitive type " + std::to_string(type) +
                 ", its member says " + primitiveName(s.primitive));
      auto n = static_cast<size_t>(length);
      Value& v = object.members[it->second].value;
      if (s.primitive == PrimitiveType::Int32)
        v = readValues<int32_t>(r, n, [&] { return r.i32("an array"); });
      else
        v = readValues<float>(r, n, [&] { return r.f32("an array"); });
      pendingArrays.erase(it);
    }
  }

  void end() {
    r.expectRecord(RecordType::MessageEnd, "the end record");
    if (r.remaining() > 0)
      r.refuse(std::to_string(r.remaining()) + " bytes follow the end record");
  }
};

}  // namespace

ReadResult read(std::span<const uint8_t> bytes, const ReadLimits& limits) {
  ByteReader r(bytes, limits);
  Reading reading{r, limits, {}, {}, {}};
  // Only Refused becomes a message; another exception, such as a failed allocation, passes to the
  // caller.
  try {
    reading.header();
    reading.library();
    reading.classRecord();
    reading.values();
    reading.arrays();
    reading.end();
  } catch (const Refused& e) {
    return {std::nullopt, e.what()};
  }
  return {std::move(reading.object), {}};
}

}  // namespace dd::nrbf
