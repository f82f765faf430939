#pragma once

namespace dd {

class GameObject;

// Turns a visual wheel about its own x axis; the city's other cars turn theirs by their speed
// in m/s as degrees each frame.
void spinWheel(GameObject* wheel, float degrees);

}  // namespace dd
