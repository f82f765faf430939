#include "content/city/CityMaterials.h"

#include <algorithm>
#include <string>

#include "content/city/CitySigns.h"
#include "content/textures/ProceduralTextures.h"

namespace dd::city {

namespace {

// The chunk meshes map flat surfaces at 8 m per texture repeat and facades at one repeat
// per kFacadeUvMetres (BuildingShapes.h); these scales turn that into each texture's own size.
constexpr float kFlatUvMetres = 8;
constexpr float kAsphaltTileM = 4;   // the grain repeats every 4 m
constexpr float kPavementTileM = 4;  // four 1 m slabs per texture
constexpr float kGroundUvMetres = 20;  // open ground is mapped coarser
constexpr float kGroundTileM = 24;     // one mottle repeat

MaterialPtr material(std::string name, glm::vec4 colour, float smoothness = 0.15f) {
  auto m = std::make_shared<Material>();
  m->name = std::move(name);
  m->color = colour;
  m->smoothness = smoothness;
  return m;
}

// Far towers by day: dark walls, a few windows lit. The skyline's material brightens the
// texture so far that the lit ones still show through the last haze (the fog mixes in most
// of the fog colour there) while the walls stay darker than the haze.
constexpr float kSkylineBrightness = 3;
constexpr int kSkylineCellPx = 4;  // one window and its wall

std::shared_ptr<Texture> skylineTexture(uint32_t seed) {
  auto tex = std::make_shared<Texture>();
  tex->name = "skyline windows";
  tex->width = tex->height = kSkylineTileFloors * kSkylineCellPx;
  tex->rgba.resize(size_t(tex->width) * size_t(tex->height) * 4);
  uint32_t h = seed | 1u;
  auto next = [&h] { return (h = h * 1664525u + 1013904223u) >> 16; };
  const glm::vec3 wall(0.004f, 0.005f, 0.008f), dark(0.012f, 0.015f, 0.022f), lit(0.95f, 0.74f, 0.45f);
  for (int fy = 0; fy < kSkylineTileFloors; ++fy) {
    // Lights come on in runs along a floor, an office at a time: at a distance they read
    // as lit storeys rather than as noise.
    int run = 0;
    for (int fx = 0; fx < kSkylineTileFloors; ++fx) {
      if (run == 0 && next() % 100 < 9) run = 2 + int(next() % 4);
      const glm::vec3 window = run > 0 ? lit * (0.75f + 0.25f * float(next() % 8) / 7) : dark;
      run = std::max(run - 1, 0);
      for (int y = 0; y < kSkylineCellPx; ++y)
        for (int x = 0; x < kSkylineCellPx; ++x) {
          const bool glass = x >= 1 && y >= 1 && y <= 2;
          const glm::vec3 c = glass ? window : wall;
          uint8_t* p = &tex->rgba[(size_t(fy * kSkylineCellPx + y) * size_t(tex->width) +
                                   size_t(fx * kSkylineCellPx + x)) * 4];
          for (int k = 0; k < 3; ++k) p[k] = uint8_t(std::clamp(c[k], 0.0f, 1.0f) * 255);
          p[3] = 255;
        }
    }
  }
  tex->revision = 1;
  return tex;
}

}  // namespace

CityMaterials makeCityMaterials(uint64_t seed, int languageGame) {
  CityMaterials out;
  const auto texSeed = static_cast<uint32_t>(seed * 2654435761u);
  auto& s = out.surfaces;
  // Grass and dirt take the asphalt grain, lightened, at a coarse scale: a mottle that
  // keeps open ground from reading as one flat sheet.
  auto ground = material("city ground", glm::vec4(3.6f, 3.6f, 3.4f, 1), 0.05f);
  ground->mainTexture = asphaltTexture(texSeed + 4);
  ground->mainTextureScale = glm::vec2(kGroundUvMetres / kGroundTileM);
  s[size_t(Surface::Ground)] = ground;

  // The chunk vertices carry a dark asphalt grey and the texture its grain: lift the product.
  auto road = material("city road", glm::vec4(3.3f, 3.3f, 3.2f, 1), 0.25f);
  road->mainTexture = asphaltTexture(texSeed + 1);
  road->mainTextureScale = glm::vec2(kFlatUvMetres / kAsphaltTileM);
  s[size_t(Surface::Road)] = road;

  auto white = material("lane line", glm::vec4(0.92f, 0.92f, 0.88f, 1), 0.3f);
  auto yellow = material("centre line", glm::vec4(0.95f, 0.75f, 0.15f, 1), 0.3f);
  s[size_t(Surface::MarkingWhite)] = white;
  s[size_t(Surface::MarkingYellow)] = yellow;

  auto concrete = material("city concrete", glm::vec4(1.1f, 1.1f, 1.1f, 1), 0.1f);
  concrete->mainTexture = pavementTexture(texSeed + 2);
  concrete->mainTextureScale = glm::vec2(kFlatUvMetres / kPavementTileM);
  s[size_t(Surface::Concrete)] = concrete;

  // The wall colour comes from each building's vertex colour; the texture brings windows.
  FacadeStyle style;
  style.wall = glm::vec3(0.95f);
  style.glass = glm::vec3(0.28f, 0.34f, 0.42f);
  style.litShare = 0.12f;
  auto facade = material("city facade", glm::vec4(1), 0.25f);
  facade->mainTexture = facadeTexture(texSeed + 3, style);
  facade->mainTextureScale = {kFacadeUvMetres / (kFacadeBays * kBayMetres),
                              kFacadeUvMetres / (kFacadeFloors * kFloorMetres)};
  s[size_t(Surface::Facade)] = facade;

  s[size_t(Surface::Painted)] = material("city painted", glm::vec4(1), 0.2f);
  auto glow = material("lamp glass", glm::vec4(1, 0.96f, 0.85f, 1));
  glow->emission = {0.55f, 0.5f, 0.4f};
  s[size_t(Surface::Glow)] = glow;
  auto water = material("city water", glm::vec4(0.16f, 0.32f, 0.42f, 1), 0.85f);
  water->shader = Material::Shader::Water;
  s[size_t(Surface::Water)] = water;

  // Sign boards: a touch of their own light keeps them readable on the shaded side.
  auto signs = material("shop signs", glm::vec4(1), 0.1f);
  signs->mainTexture = shopSignTexture(languageGame, &out.signsLettered);
  signs->emission = {0.12f, 0.12f, 0.11f};
  s[size_t(Surface::Signs)] = signs;

  out.skyline = material("skyline", glm::vec4(glm::vec3(kSkylineBrightness), 1));
  out.skyline->shader = Material::Shader::Unlit;
  out.skyline->mainTexture = skylineTexture(texSeed + 5);
  out.signalGreen = material("signal green", glm::vec4(0.2f, 1, 0.35f, 1));
  out.signalGreen->emission = {0.1f, 0.8f, 0.25f};
  out.signalRed = material("signal red", glm::vec4(1, 0.15f, 0.1f, 1));
  out.signalRed->emission = {0.85f, 0.08f, 0.05f};
  out.painted = material("city objects", glm::vec4(1), 0.3f);
  return out;
}

}  // namespace dd::city
