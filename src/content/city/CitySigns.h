#pragma once
// The shop signs over the city's shop windows: one row of a texture per made-up shop name,
// in the game's language (the names are texts of the table). Sign boards in the chunk
// meshes map to a row by number, so the meshes stay the same whatever the language.
#include <memory>
#include <span>
#include <string_view>

#include "engine/render/Texture.h"

namespace dd::city {

// The keys of the shop names, a texture row each, in row order.
std::span<const std::string_view> shopSignKeys();

// The sign texture for a language: coloured boards with the names on them. Without a
// readable font the boards come blank and `lettered` reads false. Made once per language.
std::shared_ptr<Texture> shopSignTexture(int languageGame, bool* lettered = nullptr);

}  // namespace dd::city
