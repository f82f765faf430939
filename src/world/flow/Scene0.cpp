#include "world/flow/Scene0.h"

#include "engine/core/Engine.h"
#include "world/Show.h"

namespace dd {

void Scene0::update() {
  movieTimer += engine().time().deltaTime();
  // A click anywhere lands on the overlay's pointer handler; a key does the same here.
  if (movieTimer > kMovieS || engine().input().anyKeyDown()) endIntro();
}

void Scene0::onPointerDown(const PointerEventData&) { endIntro(); }

void Scene0::endIntro() {
  show(startScene, true);
  show(playerMovie, false);
  show(skipText, false);
  show(startBlack, true);
  gameObject().setActive(false);
}

}  // namespace dd
