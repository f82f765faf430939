#pragma once
#include <string>
#include <string_view>

namespace dd {

class Engine;

// The captions of the missions in English and Russian, one row per key, until they join the
// game's table of texts. The language is the shared languageGame (1 English, 2 Russian).
namespace missiontext {

// The caption for a key in a language; an unknown key reads as the key itself.
std::string text(std::string_view key, int language);
// In the running game's language.
std::string text(Engine& engine, std::string_view key);

}  // namespace missiontext
}  // namespace dd
