/*
 * Checks the writer and the reader of the binary save format against bytes laid out by hand and
 * against each other. The writer has to reproduce kSmallBytes exactly, and the reader has to
 * return the values the writer was given. The refusal tests then damage a good stream in one place
 * and look for the matching reason, since a read gives either an object or an error text. The
 * offsets below belong to the layout of kSmallBytes, so a change to the small object or its names
 * moves them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>

#include "nrbf/Reader.h"
#include "nrbf/Writer.h"

namespace dd::nrbf {
namespace {

using Bytes = std::vector<uint8_t>;

// A two-member object and its bytes as the format lays them out (written out by hand).
ClassObject smallObject() { return {"L", "P", {{"a", int32_t{1}}, {"b", std::vector<int32_t>{2}}}}; }

// The array's values are not stored inside the class record: member b holds the id 3, and the
// array record after it carries the same id. Several refusal cases break one side of that pair.
const Bytes kSmallBytes = {
    0x00, 1, 0, 0, 0, 0xff, 0xff, 0xff, 0xff, 1, 0, 0, 0, 0, 0, 0, 0,  // header
    0x0c, 2, 0, 0, 0, 1, 'L',                                           // library 2 "L"
    0x05, 1, 0, 0, 0, 1, 'P', 2, 0, 0, 0, 1, 'a', 1, 'b',              // class 1 "P", a, b
    0x00, 0x07, 0x08, 0x08, 2, 0, 0, 0,                                 // types, library 2
    1, 0, 0, 0,                                                         // a = 1
    0x09, 3, 0, 0, 0,                                                   // b -> 3
    0x0f, 3, 0, 0, 0, 1, 0, 0, 0, 0x08, 2, 0, 0, 0,                     // array 3: {2}
    0x0b};                                                              // end

// Offsets into kSmallBytes that the refusal table edits.
constexpr size_t kMajorVersionAt = 9;
// The header takes bytes 0 to 16, the library record's type byte is at 17 and its id at 18 to 21,
// which puts the length of its name at 22.
constexpr size_t kLibraryNamePrefixAt = 22;
constexpr size_t kClassIdAt = 25;
constexpr size_t kMemberNameAAt = 36;
constexpr size_t kMemberNameBAt = 38;
constexpr size_t kBinaryTypeBAt = 40;
constexpr size_t kPrimitiveTypeAAt = 41;
// For an array member this is the type of its elements, and the array record repeats it at
// kArrayTypeAt; the two have to agree.
constexpr size_t kPrimitiveTypeBAt = 42;
constexpr size_t kClassLibraryAt = 43;
constexpr size_t kReferenceAt = 51;
// One past kReferenceAt, which holds the record type.
constexpr size_t kReferenceIdAt = 52;
// The array record starts at 56 with its type byte; the id takes 57 to 60, the length 61 to 64,
// and the element type follows at 65.
constexpr size_t kArrayIdAt = 57;
constexpr size_t kArrayLengthAt = 61;
constexpr size_t kArrayTypeAt = 65;

// Copies the number in the machine's own byte order, which matches the stream's low-byte-first
// order on a little-endian machine.
void put32(Bytes& b, size_t at, int32_t v) { std::memcpy(&b[at], &v, 4); }

TEST(NrbfWriter, LaysOutTheRecordsAsTheFormatDoes) { EXPECT_EQ(write(smallObject()), kSmallBytes); }

TEST(NrbfReader, ReadsBackEveryKindOfValue) {
  std::string longName(300, 'n');  // needs a two-byte length prefix
  ClassObject object{"Some Library, Version=1.0.0.0", "Save",
                     {{"flag", true},
                      {"off", false},
                      {"count", int32_t{-123456789}},
                      {"ratio", -0.0f},
                      {"when", DateTime{static_cast<int64_t>((uint64_t{2} << 62) | 637000000000000000)}},
                      {"ints", std::vector<int32_t>{1, -2, 2147483647}},
                      {"none", std::vector<float>{}},
                      {"floats", std::vector<float>{0.5f, -1e30f, 3.25f}},
                      {longName, int32_t{7}},
                      {"ünïcode", 1.5f}}};
  ReadResult r = read(write(object));
  ASSERT_TRUE(r.object) << r.error;
  EXPECT_EQ(r.object->libraryName, object.libraryName);
  EXPECT_EQ(r.object->className, object.className);
  ASSERT_EQ(r.object->members.size(), object.members.size());
  for (size_t i = 0; i < object.members.size(); ++i) {
    EXPECT_EQ(r.object->members[i].name, object.members[i].name);
    EXPECT_EQ(r.object->members[i].value, object.members[i].value) << object.members[i].name;
  }
  // -0.0f compares equal to 0.0f, so the loop above would accept a lost sign.
  EXPECT_TRUE(std::signbit(std::get<float>(r.object->members[3].value)));
  // The value was built with 2 in its top two bits, which hold the kind; the 62 bits below are the
  // ticks.
  EXPECT_EQ(std::get<DateTime>(r.object->members[4].value).kind(), 2);
}

TEST(NrbfReader, AcceptsOtherIdsAndArraysInAnyOrder) {
  ClassObject object{"L", "P", {{"x", std::vector<int32_t>{1}}, {"y", std::vector<float>{2}}}};
  Bytes b = write(object);
  // Renumber the arrays 3, 4 as 40, 30 and swap their records (14 bytes each).
  constexpr size_t kArrayBytes = 14;
  // Counts back from the end: one byte for the end record, then two array records. A record has 1
  // type byte, 4 for the id, 4 for the length, 1 element type and one 4-byte element, 14 in all.
  size_t first = b.size() - 1 - 2 * kArrayBytes;
  // Two references of five bytes stand before the arrays, a type byte and a 4-byte id each, so the
  // ids are at offsets 1 and 6.
  size_t reference = first - 10;
  put32(b, reference + 1, 40);
  put32(b, reference + 6, 30);
  Bytes a1(b.begin() + first, b.begin() + first + kArrayBytes);
  // Stops before the last byte so that the end record stays in place.
  Bytes a2(b.begin() + first + kArrayBytes, b.end() - 1);
  // The id must change in the record as well as in the reference, or the reader would refuse the
  // array as one nobody refers to.
  put32(a1, 1, 40);
  put32(a2, 1, 30);
  std::copy(a2.begin(), a2.end(), b.begin() + first);
  std::copy(a1.begin(), a1.end(), b.begin() + first + kArrayBytes);
  ReadResult r = read(b);
  ASSERT_TRUE(r.object) << r.error;
  // The arrays now lie in the opposite order, so correct values show that they are matched by id
  // and not by position.
  EXPECT_EQ(r.object->members[0].value, object.members[0].value);
  EXPECT_EQ(r.object->members[1].value, object.members[1].value);
}

TEST(NrbfReader, RefusesEveryTruncation) {
  // Runs from an empty input up to one that lacks just the final end byte.
  for (size_t n = 0; n < kSmallBytes.size(); ++n) {
    ReadResult r = read(std::span(kSmallBytes.data(), n));
    EXPECT_FALSE(r.object) << n;
    EXPECT_FALSE(r.error.empty()) << n;
  }
}

TEST(NrbfReader, RefusesShapesThatAreNotOurs) {
  struct Case {
    const char* what;
    std::function<void(Bytes&)> edit;
    const char* error;
  };
  // Each edit leaves the rest valid, so the named rule is the one that refuses. The two large
  // lengths test different rules: 1000001 is refused as a length, while 100000 is allowed as one
  // and fails because the file has no such data.
  const Case cases[] = {
      {"garbage after the end", [](Bytes& b) { b.push_back(0); }, "1 bytes follow the end record"},
      {"another version", [](Bytes& b) { b[kMajorVersionAt] = 2; }, "format version 2.0"},
      {"not starting with a header", [](Bytes& b) { b[0] = 0x0c; }, "expected the stream header"},
      {"class id is not the root", [](Bytes& b) { b[kClassIdAt] = 5; }, "the root is 1"},
      {"a string member", [](Bytes& b) { b[kBinaryTypeBAt] = 1; }, "member b is of binary type 1"},
      {"a Double member", [](Bytes& b) { b[kPrimitiveTypeAAt] = 6; }, "member a has primitive type 6"},
      {"an array of Boolean", [](Bytes& b) { b[kPrimitiveTypeBAt] = 1; },
       "member b has primitive type 1 for an array"},
      {"unknown library", [](Bytes& b) { b[kClassLibraryAt] = 9; }, "names a library that is not"},
      {"a null array", [](Bytes& b) { b[kReferenceAt] = 0x0a; },
       "expected a reference to array b, found record type 10"},
      {"a reference to the root", [](Bytes& b) { b[kReferenceIdAt] = 1; }, "already in use"},
      {"an array nobody refers to", [](Bytes& b) { b[kArrayIdAt] = 4; }, "array id 4 is not referenced"},
      {"a negative array length", [](Bytes& b) { put32(b, kArrayLengthAt, -1); }, "has length -1"},
      {"an array of a million and one",
       [](Bytes& b) { put32(b, kArrayLengthAt, 1000001); }, "has length 1000001"},
      {"an array longer than the file", [](Bytes& b) { put32(b, kArrayLengthAt, 100000); },
       "the file ends inside an array"},
      {"array type not the member's", [](Bytes& b) { b[kArrayTypeAt] = 11; }, "its member says Int32"},
      {"a second class record", [](Bytes& b) { b.back() = 0x05; b.push_back(0x0b); },
       "expected the end record, found record type 5"},
      {"same member twice", [](Bytes& b) { b[kMemberNameBAt] = 'a'; }, "member a appears twice"},
      {"invalid UTF-8 in a name", [](Bytes& b) { b[kMemberNameAAt] = 0xc3; }, "not UTF-8"},
      {"length prefix of six groups",
       [](Bytes& b) {
         // Five bytes with the continuation bit set and then a sixth. Five groups of seven bits
         // already cover a 32-bit length, so a longer prefix is refused whatever its value.
         Bytes prefix = {0xff, 0xff, 0xff, 0xff, 0xff, 0x01};
         b.erase(b.begin() + kLibraryNamePrefixAt, b.begin() + kLibraryNamePrefixAt + 1);
         b.insert(b.begin() + kLibraryNamePrefixAt, prefix.begin(), prefix.end());
       },
       "bad length of the library name"},
      {"a name too long", [](Bytes& b) {
         // Groups of seven bits, lowest first: 0 + 0 + (1 << 14) = 16384. The prefix itself is
         // well formed; it is the length that is refused.
         Bytes prefix = {0x80, 0x80, 0x01};  // 16384
         b.erase(b.begin() + kLibraryNamePrefixAt, b.begin() + kLibraryNamePrefixAt + 1);
         b.insert(b.begin() + kLibraryNamePrefixAt, prefix.begin(), prefix.end());
       }, "is 16384 bytes long"},
  };
  for (const Case& c : cases) {
    // A fresh copy for each row, as the edits would otherwise add up.
    Bytes b = kSmallBytes;
    c.edit(b);
    ReadResult r = read(b);
    EXPECT_FALSE(r.object) << c.what;
    EXPECT_NE(r.error.find(c.error), std::string::npos) << c.what << ": " << r.error;
    // rfind with start 0 can match at the very beginning only, so the message has to open with the
    // position.
    EXPECT_EQ(r.error.rfind("at byte ", 0), 0u) << c.what;
  }
}

TEST(NrbfReader, RefusesOutOfRangeScalars) {
  ClassObject withBool{"L", "P", {{"f", true}}};
  Bytes b = write(withBool);
  // The last byte is the end record and the one before it the sole member's value. Any byte would
  // convert to a bool, so the reader has to check for 0 or 1 itself.
  b[b.size() - 2] = 2;  // the Boolean's byte
  EXPECT_NE(read(b).error.find("f is a Boolean of value 2"), std::string::npos);

  ClassObject withDate{"L", "P", {{"d", DateTime{DateTime::kMaxTicks}}}};
  Bytes d = write(withDate);
  // The last valid tick is still accepted; one more, written below, is refused.
  EXPECT_TRUE(read(d).object);
  int64_t past = DateTime::kMaxTicks + 1;
  // Eight bytes of ticks stand before the single end byte, so they begin nine from the end.
  std::memcpy(&d[d.size() - 9], &past, 8);
  EXPECT_NE(read(d).error.find("d is past the last date"), std::string::npos);
}

}  // namespace
}  // namespace dd::nrbf
