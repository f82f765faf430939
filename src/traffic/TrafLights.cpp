#include "traffic/TrafLights.h"

#include "engine/core/Engine.h"
#include "engine/render/MeshRenderer.h"

namespace dd {

void TrafLights::start() { lamp_ = gameObject().get<MeshRenderer>(); }

void TrafLights::update() {
  crossCount += engine().time().deltaTime();
  MeshRenderer* lamp = lamp_.get();
  // At exactly kLitS the lamp keeps what it was.
  if (lamp && crossCount < kLitS) lamp->setEnabled(true);
  if (lamp && crossCount > kLitS) lamp->setEnabled(false);
  if (crossCount > kPeriodS) crossCount = 0;  // the overshoot is dropped
}

}  // namespace dd
