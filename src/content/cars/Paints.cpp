/*
 * Holds the car paints as a table of plain numbers and turns them into render materials on first
 * use. paintMaterials() walks the table once and keeps one material per row, in row order, so a
 * row's position is its paint number; paintMaterial() then only indexes that list. Users get the
 * same material objects, so a change made through one of them shows on everything wearing that
 * paint.
 */
#include "content/cars/Paints.h"

#include <glm/glm.hpp>

namespace dd {

namespace {

// Rows of kPaints fill these fields by position, so a new field belongs at the end, or every row
// has to change with it. Each row needs a name: it is joined into the material's name, which a
// null pointer would break.
struct PaintSpec {
  const char* name;
  glm::vec3 rgb;     // base colour, linear-ish 0..1
  float metallic;    // 0 solid .. 1 chrome
  float smoothness;  // 0 matte .. 1 mirror
};

// Numbers matter: a new game's car wears 9 with wheels in 36, 46, 36; 44 and 45 are the
// bumper plastics of the catalogue.
const PaintSpec kPaints[kPaintCount] = {
    {"white", {0.92f, 0.92f, 0.90f}, 0.0f, 0.55f},             // 0
    {"black", {0.03f, 0.03f, 0.035f}, 0.0f, 0.65f},            // 1
    {"signal red", {0.80f, 0.05f, 0.04f}, 0.0f, 0.55f},        // 2
    {"racing yellow", {0.95f, 0.75f, 0.05f}, 0.0f, 0.55f},     // 3
    {"lime", {0.45f, 0.85f, 0.10f}, 0.0f, 0.55f},              // 4
    {"sky blue", {0.30f, 0.60f, 0.90f}, 0.0f, 0.55f},          // 5
    {"orange", {0.95f, 0.40f, 0.05f}, 0.0f, 0.55f},            // 6
    {"hot pink", {0.95f, 0.20f, 0.55f}, 0.0f, 0.55f},          // 7
    {"mint", {0.55f, 0.88f, 0.72f}, 0.0f, 0.50f},              // 8
    {"candy red", {0.72f, 0.02f, 0.03f}, 0.6f, 0.80f},         // 9
    {"silver", {0.70f, 0.71f, 0.73f}, 0.8f, 0.75f},            // 10
    {"gunmetal", {0.25f, 0.27f, 0.30f}, 0.8f, 0.70f},          // 11
    {"midnight blue", {0.04f, 0.08f, 0.25f}, 0.6f, 0.80f},     // 12
    {"emerald", {0.02f, 0.35f, 0.15f}, 0.6f, 0.80f},           // 13
    {"champagne", {0.78f, 0.68f, 0.50f}, 0.7f, 0.75f},         // 14
    {"bronze", {0.55f, 0.35f, 0.18f}, 0.8f, 0.70f},            // 15
    {"purple pearl", {0.35f, 0.10f, 0.50f}, 0.6f, 0.80f},      // 16
    {"electric blue", {0.05f, 0.30f, 0.85f}, 0.6f, 0.80f},     // 17
    {"copper", {0.72f, 0.38f, 0.22f}, 0.85f, 0.70f},           // 18
    {"titanium", {0.55f, 0.56f, 0.58f}, 0.7f, 0.60f},          // 19
    {"matte black", {0.05f, 0.05f, 0.05f}, 0.0f, 0.08f},       // 20
    {"matte grey", {0.35f, 0.36f, 0.37f}, 0.0f, 0.08f},        // 21
    {"matte army", {0.28f, 0.32f, 0.20f}, 0.0f, 0.08f},        // 22
    {"matte sand", {0.70f, 0.60f, 0.42f}, 0.0f, 0.08f},        // 23
    {"matte white", {0.85f, 0.85f, 0.83f}, 0.0f, 0.10f},       // 24
    {"matte navy", {0.08f, 0.12f, 0.25f}, 0.0f, 0.08f},        // 25
    {"matte red", {0.55f, 0.06f, 0.05f}, 0.0f, 0.08f},         // 26
    {"neon green", {0.20f, 1.00f, 0.20f}, 0.0f, 0.60f},        // 27
    {"neon orange", {1.00f, 0.35f, 0.00f}, 0.0f, 0.60f},       // 28
    {"cyan", {0.00f, 0.85f, 0.90f}, 0.2f, 0.65f},              // 29
    {"magenta", {0.85f, 0.00f, 0.75f}, 0.2f, 0.65f},           // 30
    {"gold", {0.85f, 0.65f, 0.20f}, 0.95f, 0.80f},             // 31
    {"chrome", {0.90f, 0.90f, 0.92f}, 1.0f, 0.95f},            // 32
    {"burgundy", {0.35f, 0.03f, 0.08f}, 0.5f, 0.75f},          // 33
    {"forest", {0.10f, 0.22f, 0.12f}, 0.3f, 0.60f},            // 34
    {"cream", {0.90f, 0.85f, 0.70f}, 0.0f, 0.50f},             // 35
    {"wheel silver", {0.75f, 0.76f, 0.78f}, 0.9f, 0.80f},      // 36
    {"anthracite", {0.15f, 0.15f, 0.16f}, 0.6f, 0.55f},        // 37
    {"pearl white", {0.95f, 0.94f, 0.90f}, 0.4f, 0.85f},       // 38
    {"teal", {0.00f, 0.45f, 0.45f}, 0.5f, 0.75f},              // 39
    {"plum", {0.30f, 0.08f, 0.25f}, 0.5f, 0.75f},              // 40
    {"steel blue", {0.30f, 0.42f, 0.55f}, 0.7f, 0.70f},        // 41
    {"deep black", {0.01f, 0.01f, 0.012f}, 0.3f, 0.90f},       // 42
    {"graphite", {0.10f, 0.10f, 0.11f}, 0.5f, 0.50f},          // 43
    {"trim grey", {0.18f, 0.18f, 0.19f}, 0.0f, 0.30f},         // 44
    {"trim black", {0.05f, 0.05f, 0.055f}, 0.0f, 0.35f},       // 45
    {"satin black", {0.04f, 0.04f, 0.045f}, 0.3f, 0.40f},      // 46
    {"bright yellow", {1.00f, 0.90f, 0.00f}, 0.1f, 0.65f},     // 47
    {"ice blue", {0.70f, 0.85f, 0.95f}, 0.5f, 0.80f},          // 48
    {"rose gold", {0.85f, 0.55f, 0.50f}, 0.9f, 0.80f},         // 49
};

}  // namespace

const std::vector<MaterialPtr>& paintMaterials() {
  // The lambda runs on the first call only, and the language makes other threads wait until it is
  // done, so no lock is needed. The list is const and doesn't grow afterwards, which keeps
  // references into it valid until static data is destroyed at exit.
  static const std::vector<MaterialPtr> materials = [] {
    std::vector<MaterialPtr> out;
    for (const PaintSpec& p : kPaints) {
      auto m = std::make_shared<Material>();
      m->name = std::string("paint ") + p.name;
      // The table has no alpha; 1 is added here, so racing yellow becomes (0.95, 0.75, 0.05, 1).
      m->color = glm::vec4(p.rgb, 1);
      m->metallic = p.metallic;
      m->smoothness = p.smoothness;
      out.push_back(std::move(m));
    }
    return out;
  }();
  return materials;
}

// Hands out a reference into the shared list, not a new pointer. With 50 paints, 49 gives rose
// gold, while -1 and 50 both fall back to white. The test comes before the cast, since -1 as
// size_t would be a huge index.
const MaterialPtr& paintMaterial(int number) {
  const auto& all = paintMaterials();
  if (number < 0 || number >= kPaintCount) return all[0];
  return all[static_cast<size_t>(number)];
}

}  // namespace dd
