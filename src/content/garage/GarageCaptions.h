#pragma once
#include <string_view>

namespace dd {

class Engine;

// The garage's captions in the player's language (languageGame 1 English, 2 Russian; any
// other value reads English), by key. An unknown key reads as itself.
const char* garageCaption(Engine& engine, const char* key);

}  // namespace dd
