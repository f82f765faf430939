/*
 * Turns vertical sync off and sets the target frame rate on awake.
 */
#include "world/flow/framerate.h"

#include "engine/core/Engine.h"

namespace dd {

void framerate::awake() {
  engine().time().setVsync(false);
  engine().time().setTargetFrameRate(kTargetFps);
}

}  // namespace dd
