#include "state/Connectivity.h"

#include "engine/core/Engine.h"

namespace dd {

void CheckInternetConnection(Engine& engine) {
  // The web request lands here in the next commit.
  (void)engine;
}

}  // namespace dd
