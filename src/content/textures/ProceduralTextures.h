#pragma once
#include <cstdint>
#include <memory>

#include <glm/glm.hpp>

#include "engine/render/Texture.h"

namespace dd {

struct FacadeStyle {
  glm::vec3 wall{0.72f, 0.66f, 0.58f};
  glm::vec3 glass{0.20f, 0.26f, 0.34f};
  float litShare = 0.15f;    // windows with a warm light behind them
  float windowWidth = 0.6f;  // share of a bay
  float windowHeight = 0.55f;  // share of a floor
};

// Facades: kFacadeBays bays by kFacadeFloors floors per texture; map a wall so that one
// texture spans kFacadeBays * kBayMetres by kFacadeFloors * kFloorMetres.
inline constexpr int kFacadeBays = 4;
inline constexpr int kFacadeFloors = 4;
inline constexpr float kBayMetres = 3.5f;
inline constexpr float kFloorMetres = 3.2f;

std::shared_ptr<Texture> facadeTexture(uint32_t seed, const FacadeStyle& style);
// Grey grain; tile it every few metres.
std::shared_ptr<Texture> asphaltTexture(uint32_t seed);
// One road across u (edge lines at both sides, a dashed centre line), kDashMetres along v.
std::shared_ptr<Texture> roadTexture(uint32_t seed);
inline constexpr float kDashMetres = 8.0f;
// Square pavement slabs, one metre each, 4 per texture.
std::shared_ptr<Texture> pavementTexture(uint32_t seed);

}  // namespace dd
