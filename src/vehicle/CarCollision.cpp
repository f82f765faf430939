/*
 * A crash lowers the car's condition, raises the shared carCollided flag and restarts a timer;
 * update clears the flag once the timer passes its limit, so repeated crashes keep it raised.
 */
#include "vehicle/CarCollision.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "state/GameState.h"
#include "state/MainGameState.h"

namespace dd {

void CarCollision::onCollisionEnter(const Collision& collision) {
  if (collision.gameObject && collision.gameObject->tag() == "props") return;
  Engine& e = engine();
  // Four crash sounds and, one time in five, none.
  const Ref<AudioSource>* choices[] = {&coll_mid_a, &coll_mid_b, &coll_max_a, &coll_max_b};
  const int pick = e.random().range(0, 5);
  // A pick of 4 is the silent case and must be tested before the array is indexed.
  if (pick < 4 && *choices[pick]) (*choices[pick])->play();
  CollisionOff = 0;
  mainGame(e).carCollided = true;
  gameState(e).carhealth -= kConditionPerCrash;
}

void CarCollision::update() {
  CollisionOff += engine().time().deltaTime();
  if (CollisionOff > kCollidedSeconds) mainGame(engine()).carCollided = false;
}

}  // namespace dd
