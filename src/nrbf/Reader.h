#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "nrbf/ClassObject.h"

namespace dd::nrbf {

struct ReadLimits {
  size_t maxArrayLength = 1000000;  // entries of one array
  size_t maxMembers = 1024;
  size_t maxStringBytes = 4096;     // class, member and library names
};

struct ReadResult {
  std::optional<ClassObject> object;
  std::string error;  // why the bytes are not one such object; empty on success
};

// Reads exactly the record shapes that write() produces, in any id numbering and with the
// arrays in any order: header, one library, one class record whose members are primitives
// (Boolean, Int32, Single, DateTime) or primitive arrays of Int32 or Single, each array
// referenced once, the arrays, the end record and nothing after it. Anything else is
// refused with a message that names the offset.
ReadResult read(std::span<const uint8_t> bytes, const ReadLimits& limits = {});

}  // namespace dd::nrbf
