#pragma once
#include <initializer_list>
#include <utility>

namespace dd {

class Component;

// For the references a scene's content must wire into a component: the component that finds
// some missing says so once, in one warning "[wiring] <object>: <component> has no a, b",
// instead of silently doing nothing. Call it where the references are first needed (start):
//   reportMissing(*this, "CarPhysUpd", {{"COM", bool(COM)}, {"wheelColliderFL", bool(...)}});
// Returns whether every reference is there.
bool reportMissing(Component& owner, const char* component,
                   std::initializer_list<std::pair<const char*, bool>> refs);

}  // namespace dd
