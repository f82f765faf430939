#include "world/flow/Scene0.h"

#include "engine/core/Engine.h"
#include "world/Show.h"

namespace dd {

void Scene0::update() {
  movieTimer += engine().time().deltaTime();
  if (movieTimer > kMovieS) endIntro();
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
