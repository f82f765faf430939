#include "ambient/waterfall.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"

namespace dd {

void waterfall::awake() {
  if (auto* renderer = gameObject().get<MeshRenderer>()) curY = renderer->material().mainTextureOffset.y;
}

void waterfall::fixedUpdate() {
  // A texture repeats every whole offset, so wrapping shows the same picture; an offset that
  // only grows would lose the float's precision after some hours and the water would stutter.
  curY += kScrollPerSecond * engine().time().deltaTime();
  curY -= std::floor(curY);
  if (auto* renderer = gameObject().get<MeshRenderer>()) renderer->material().setTextureOffset("_MainTex", {0, curY});
}

}  // namespace dd
