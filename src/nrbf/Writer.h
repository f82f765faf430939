#pragma once
#include <cstdint>
#include <vector>

#include "nrbf/ClassObject.h"

namespace dd::nrbf {

// Serializes the object as the binary formatter does: header, library, the class record
// with member names and types, the values (arrays as references), the arrays, the end.
// Ids follow the formatter's order: the root is 1, the library 2, arrays 3, 4, ...
std::vector<uint8_t> write(const ClassObject& object);

}  // namespace dd::nrbf
