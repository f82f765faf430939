#pragma once
#include "engine/core/SceneManager.h"

namespace dd {

// The settings panel and the inbox on their own over the owned car (`--scene settings`,
// `--scene inbox`), for trying them and for screenshots; the garage mounts the same panels.
SceneDef settingsTestScene();
SceneDef inboxTestScene();

}  // namespace dd
