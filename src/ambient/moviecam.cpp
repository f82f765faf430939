/*
 * Moves and turns the camera from held keys through two tables, then sets the game's time scale
 * from "m". Steps are scaled by the delta time, so slow motion slows the flight as well.
 */
#include "ambient/moviecam.h"

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Transform.h"

namespace dd {

namespace {

struct KeyMove {
  const char* key;
  glm::vec3 direction;  // own axes
};
constexpr KeyMove kMoves[] = {{"u", {0, 0, 1}},  {"j", {0, 0, -1}}, {"h", {-1, 0, 0}},
                              {"k", {1, 0, 0}},  {"y", {0, 1, 0}},  {"i", {0, -1, 0}}};

struct KeyTurn {
  const char* key;
  glm::vec3 eulerSign;  // degrees per `speedrot` x dt
};
constexpr KeyTurn kTurns[] = {{"o", {0, 1, 0}}, {"p", {0, -1, 0}}, {"q", {1, 0, 0}}, {"a", {-1, 0, 0}}};

}  // namespace

void moviecam::fixedUpdate() {
  const Input& in = engine().input();
  const float dt = engine().time().deltaTime();
  Transform& t = transform();
  for (const KeyMove& m : kMoves)
    if (in.key(m.key)) t.translate(m.direction * speed * dt);
  for (const KeyTurn& r : kTurns)
    if (in.key(r.key)) t.rotate(r.eulerSign * speedrot * dt);
  // Comes after the moves and turns, so the aim starts from the new position and overrides the
  // turn keys.
  if (typecam == kLookAtTarget)
    if (Transform* aim = target.get()) t.lookAt(aim->position());
  applyTimeScale();
}

// Writes 1 whenever "m" is up, replacing a time scale set elsewhere.
void moviecam::applyTimeScale() { engine().time().setTimeScale(engine().input().key("m") ? slowmo : 1.0f); }

}  // namespace dd
