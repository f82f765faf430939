#include "content/cars/CarBodyMesh.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <mutex>
#include <string>

#include <glm/gtc/constants.hpp>

#include "content/cars/CarTuning.h"
#include "content/cars/MeshKit.h"
#include "content/cars/Paints.h"
#include "engine/core/MathUtil.h"
#include "engine/render/Material.h"
#include "vehicle/CarPhysUpd.h"

namespace dd {

// Sections: key points; body sections; the painted shell and its wheel arches; glass; trim
// (grille, plates, shut lines, arch liners); lamps; cabin, dials and driver; the cache.

// ---------------------------------------------------------------- key points

BodyPoints bodyPoints(const BodyShape& s) {
  BodyPoints p{};
  p.zNose = s.lengthM * 0.5f;
  p.zTail = -s.lengthM * 0.5f;
  p.zScreenBase = p.zNose - s.cabinStart * s.lengthM;
  p.zRoofFront = p.zNose - s.roofStart * s.lengthM;
  p.zRoofBack = p.zNose - s.roofEnd * s.lengthM;
  p.zCabinBack = p.zNose - s.cabinEnd * s.lengthM;
  p.halfWidth = s.widthM * 0.5f;
  p.sill = s.sillM;
  p.belt = s.beltM;
  p.roof = s.roofM;
  const float hipZ = std::max(p.zScreenBase - 1.0f, p.zRoofBack + 0.3f);
  p.driverHip = {-0.36f * s.widthM / 1.9f, s.sillM + 0.22f, hipZ};
  p.driverEye = {p.driverHip.x, std::min(s.beltM + 0.40f, s.roofM - 0.13f), hipZ + 0.08f};
  p.steeringWheel = {p.driverHip.x, s.beltM - 0.11f, hipZ + 0.55f};
  const float exhaustY = s.sillM + 0.06f;
  p.exhaustLeft = {-p.halfWidth * 0.55f, exhaustY, p.zTail - 0.02f};
  p.exhaustRight = {p.halfWidth * 0.55f, exhaustY, p.zTail - 0.02f};
  return p;
}

float tyreWidth(const BodyShape& s) { return 0.2f + 0.02f * s.widthM; }

float wheelTrackX(const BodyShape& s) { return s.widthM * 0.5f - tyreWidth(s) * 0.5f + 0.05f; }

namespace {

constexpr glm::vec4 kWhite{1};
constexpr float kCreaseDeg = 40;  // panels bending less than this shade as one surface

float lerp(float a, float b, float t) { return a + (b - a) * t; }

// A quad that faces `toward` whichever way its corners were given.
void quadToward(MeshKit& kit, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 toward,
                const glm::vec4& color) {
  if (glm::dot(glm::cross(b - a, c - a), toward) < 0) std::swap(b, d);
  kit.quad(a, b, c, d, color);
}
glm::vec3 mirrorX(glm::vec3 p) { return {-p.x, p.y, p.z}; }

// ---------------------------------------------------------------- body sections

// One cross-section of the lower body: a flank that turns under at the sill and rolls over
// a rounded shoulder into the top.
struct Section {
  float z;
  float yBottom, yTop;
  float halfWidth;  // the flank at its widest
  float tumble;     // how far the shoulder sits inside the flank
  float round;      // the shoulder's radius
  float tuckIn;     // the lower edge turned under by this much...
  float tuckUp;     // ...over this height
};

constexpr int kShoulderSteps = 3;

// The outline counter-clockwise seen from the front: along the bottom, up the right flank,
// over the top and down the left.
std::vector<glm::vec3> outline(const Section& s) {
  const float h = std::max(s.yTop - s.yBottom, 0.02f);
  const float up = std::min(s.tuckUp, 0.6f * h);
  const float r = std::min(s.round, 0.4f * h);
  const float shoulder = s.halfWidth - s.tumble;
  std::vector<glm::vec3> right = {{s.halfWidth - s.tuckIn, s.yBottom, s.z},
                                  {s.halfWidth, s.yBottom + up, s.z},
                                  {s.halfWidth, s.yBottom + up + (h - up - r) * 0.45f, s.z}};
  for (int k = 0; k <= kShoulderSteps; ++k) {
    const float a = glm::half_pi<float>() * static_cast<float>(k) / kShoulderSteps;
    right.push_back({shoulder - r + r * std::cos(a), s.yTop - r + r * std::sin(a), s.z});
  }
  std::vector<glm::vec3> ring{mirrorX(right[0])};
  ring.insert(ring.end(), right.begin(), right.end());
  for (size_t i = right.size() - 1; i >= 1; --i) ring.push_back(mirrorX(right[i]));
  return ring;
}

Section between(const Section& a, const Section& b, float z) {
  const float t = a.z == b.z ? 0 : (a.z - z) / (a.z - b.z);
  return {z,
          lerp(a.yBottom, b.yBottom, t),
          lerp(a.yTop, b.yTop, t),
          lerp(a.halfWidth, b.halfWidth, t),
          lerp(a.tumble, b.tumble, t),
          lerp(a.round, b.round, t),
          lerp(a.tuckIn, b.tuckIn, t),
          lerp(a.tuckUp, b.tuckUp, t)};
}

// The body's section at z, between the sections around it (nose to tail order).
Section sectionAt(const std::vector<Section>& body, float z) {
  for (size_t i = 0; i + 1 < body.size(); ++i)
    if (z <= body[i].z && z >= body[i + 1].z) return between(body[i], body[i + 1], z);
  return z > body.front().z ? body.front() : body.back();
}

// The x of the right flank at height y of a section (the outer surface, for things laid on it).
float flankX(const Section& s, float y) {
  const std::vector<glm::vec3> ring = outline(s);
  for (size_t i = 1; i + 1 < ring.size() / 2 + 1; ++i) {
    const glm::vec3& a = ring[i];
    const glm::vec3& b = ring[i + 1];
    if (y >= a.y && y <= b.y) return b.y == a.y ? std::max(a.x, b.x) : lerp(a.x, b.x, (y - a.y) / (b.y - a.y));
  }
  return s.halfWidth;
}

// Panels: rounded shoulders, a turned-under sill; at the nose and the tail the lower corners
// turn in further, so the tyres show under them from behind and in front.
constexpr float kTumble = 0.05f;
constexpr float kShoulder = 0.09f;
constexpr float kSillTuckIn = 0.04f, kSillTuckUp = 0.10f;
constexpr float kTailTuckIn = 0.22f, kTailTuckUp = 0.32f;
constexpr float kNoseTuckIn = 0.14f, kNoseTuckUp = 0.16f;

// A wheel opening in the lower body: the underside rises over the wheel in a half circle and
// drops straight to the sill in front of and behind it.
struct Arch {
  float axleZ;
  float centreY;  // the wheel centre at rest
  float radius;   // the opening, a little more than the tyre
};

constexpr float kArchClearance = 0.06f;  // between tyre and arch edge at rest, metres
constexpr float kArchSkin = 0.08f;       // least body left above an arch, metres
constexpr int kArchSegments = 14;
constexpr float kArchLipTuck = 0.02f;    // the arch's edge rolls in a little

std::vector<Arch> archesOf(const BodyShape& s, float wheelRadius) {
  const float axle = s.wheelbaseM * 0.5f;
  const float r = wheelRadius + kArchClearance;
  return {{axle, wheelRadius, r}, {-axle, wheelRadius, r}};
}

// The lower body from nose to tail: bonnet falling to the nose, boot lid to the tail. The
// tail's corners turn in from just behind the rear arch.
std::vector<Section> lowerBody(const BodyShape& s, const BodyPoints& p, const std::vector<Arch>& arches) {
  const float hw = p.halfWidth;
  const float noseTop = lerp(p.belt, p.sill, s.noseDrop);
  const float tailTop = lerp(p.belt, p.sill, s.tailDrop);
  const float bottom = p.sill;
  const float midDoors = std::min(0.0f, p.zScreenBase - 0.3f);
  const float rearTuck = std::min(p.zTail + 0.32f, arches[1].axleZ - arches[1].radius - 0.03f);
  return {
      {p.zNose, bottom + 0.12f, noseTop - 0.02f, hw - 0.22f, 0.04f, 0.05f, kNoseTuckIn, kNoseTuckUp},
      {p.zNose - 0.07f, bottom + 0.06f, lerp(noseTop, p.belt, 0.12f), hw - 0.09f, 0.05f, 0.07f, kNoseTuckIn, kNoseTuckUp},
      {p.zNose - 0.25f, bottom + 0.03f, lerp(noseTop, p.belt, 0.42f), hw - 0.02f, kTumble, kShoulder, kNoseTuckIn * 0.7f, kNoseTuckUp},
      {p.zScreenBase + 0.3f, bottom, p.belt - 0.01f, hw, kTumble, kShoulder, kSillTuckIn, kSillTuckUp},
      {p.zScreenBase, bottom, p.belt, hw, kTumble, kShoulder, kSillTuckIn, kSillTuckUp},
      {midDoors, bottom, p.belt, hw, kTumble, kShoulder, kSillTuckIn, kSillTuckUp},
      {rearTuck, bottom + 0.03f, lerp(p.belt, tailTop, 0.65f), hw - 0.02f, kTumble, kShoulder, kTailTuckIn, kTailTuckUp},
      {p.zTail + 0.08f, bottom + 0.08f, lerp(p.belt, tailTop, 0.95f), hw - 0.08f, 0.05f, 0.07f, kTailTuckIn, kTailTuckUp},
      {p.zTail, bottom + 0.12f, tailTop - 0.02f, hw - 0.17f, 0.04f, 0.05f, kTailTuckIn * 0.8f, kTailTuckUp},
  };
}

float archAngle(int i) { return glm::pi<float>() * static_cast<float>(i) / kArchSegments; }

std::vector<Section> withArches(const std::vector<Section>& body, const std::vector<Arch>& arches) {
  std::vector<Section> out;
  for (const Section& s : body) {
    bool inside = false;
    for (const Arch& a : arches) inside |= std::abs(s.z - a.axleZ) <= a.radius + 0.01f;
    if (!inside) out.push_back(s);
  }
  for (const Arch& a : arches) {
    out.push_back(sectionAt(body, a.axleZ + a.radius + 0.005f));
    out.push_back(sectionAt(body, a.axleZ - a.radius - 0.005f));
    for (int i = 0; i <= kArchSegments; ++i) {
      Section st = sectionAt(body, a.axleZ + a.radius * std::cos(archAngle(i)));
      st.yBottom = std::clamp(a.centreY + a.radius * std::sin(archAngle(i)), st.yBottom, st.yTop - kArchSkin);
      st.tuckIn = kArchLipTuck;
      st.tuckUp = kArchLipTuck;
      out.push_back(st);
    }
  }
  std::sort(out.begin(), out.end(), [](const Section& x, const Section& y) { return x.z > y.z; });
  return out;
}

void loftSections(MeshKit& kit, const std::vector<Section>& sections, const glm::vec4& color = kWhite) {
  std::vector<std::vector<glm::vec3>> rings;
  for (const Section& s : sections) rings.push_back(outline(s));
  kit.loftRings(rings, true, color);
}

// ---------------------------------------------------------------- painted shell

// Vans carry a painted box behind the front doors instead of glass.
bool panelVan(const BodyShape& s) { return s.typeBody == 3 && !s.openBed; }
float vanGlassEnd(const BodyPoints& p) { return p.zScreenBase - 1.3f; }

// A mirror on its stalk at the windscreen's foot: the housing's middle and its size.
struct MirrorPlace {
  glm::vec3 centre;
  glm::vec3 size;
};
MirrorPlace doorMirror(const BodyPoints& p, float side) {
  return {{side * (p.halfWidth + 0.07f), p.belt + 0.09f, p.zScreenBase - 0.20f}, {0.16f, 0.10f, 0.08f}};
}

void roofPanel(MeshKit& kit, float zFront, float zBack, float y, float halfWidth) {
  loftSections(kit, {{zFront, y - 0.03f, y + 0.015f, halfWidth, 0.0f, 0.03f, 0.0f, 0.0f},
                     {zBack, y - 0.03f, y + 0.015f, halfWidth, 0.0f, 0.03f, 0.0f, 0.0f}});
}

// A coupe's rear pillar is a broad panel in body colour from the side window back to the rear
// screen, laid just outside the glass house's flank: a bar there reads as a gap in the roof.
constexpr float kSailOutM = 0.012f;
void coupeSail(MeshKit& kit, const BodyPoints& p, float side, float zPillarB) {
  const float hwBelt = p.halfWidth - 0.07f + kSailOutM, hwRoof = p.halfWidth - 0.22f + kSailOutM;
  const float zFoot = lerp(zPillarB, p.zRoofBack, 0.55f), zHead = lerp(zPillarB, p.zRoofBack, 0.8f);
  const float hwTail = lerp(hwBelt, hwRoof, 0.5f);
  const glm::vec3 corners[4] = {{side * hwBelt, p.belt, zFoot}, {side * hwRoof, p.roof - 0.01f, zHead},
                                {side * hwRoof, p.roof - 0.01f, p.zRoofBack},
                                {side * hwTail, p.belt + 0.02f, p.zCabinBack}};
  // Both faces: the far side's shows through the rear screen.
  for (float facing : {1.0f, -1.0f})
    quadToward(kit, corners[0], corners[1], corners[2], corners[3], {side * facing, 0.3f * facing, 0}, kWhite);
}

void paintedShell(MeshKit& kit, const BodyShape& s, const BodyPoints& p, float wheelRadius) {
  const std::vector<Arch> arches = archesOf(s, wheelRadius);
  loftSections(kit, withArches(lowerBody(s, p, arches), arches));
  // Mirror housings in body colour; the glass is a mesh of its own.
  for (float side : {-1.0f, 1.0f}) {
    const MirrorPlace m = doorMirror(p, side);
    kit.box(m.centre, m.size);
    kit.beam({side * (p.halfWidth - 0.06f), p.belt + 0.04f, m.centre.z + 0.01f},
             m.centre - glm::vec3(side * m.size.x * 0.4f, 0.02f, 0), 0.035f);
  }
  const float hwRoof = p.halfWidth - 0.20f;
  if (panelVan(s)) {
    const float zGlassEnd = vanGlassEnd(p);
    loftSections(kit, {{zGlassEnd, p.belt - 0.02f, p.roof, p.halfWidth - 0.05f, 0.15f, 0.10f, 0, 0},
                       {p.zTail + 0.02f, p.belt - 0.02f, p.roof, p.halfWidth - 0.05f, 0.15f, 0.10f, 0, 0}});
    roofPanel(kit, p.zRoofFront + 0.05f, zGlassEnd, p.roof, hwRoof);
    return;
  }
  roofPanel(kit, p.zRoofFront - 0.04f, p.zRoofBack + 0.04f, p.roof, hwRoof);
  // Pillars: A at the windscreen, C at the rear window, B between the doors.
  for (float side : {-1.0f, 1.0f}) {
    const float xb = side * (p.halfWidth - 0.08f);
    const float xr = side * (hwRoof - 0.01f);
    kit.beam({xb, p.belt, p.zScreenBase}, {xr, p.roof - 0.01f, p.zRoofFront}, 0.07f);
    kit.beam({side * (p.halfWidth - 0.1f), p.belt, p.zCabinBack}, {xr, p.roof - 0.01f, p.zRoofBack}, 0.08f);
    const float zB = lerp(p.zRoofFront, p.zRoofBack, 0.45f);
    kit.beam({xb, p.belt, zB}, {xr, p.roof - 0.01f, zB}, 0.08f);
    if (s.typeBody == 0) coupeSail(kit, p, side, zB);
  }
  if (s.openBed) {
    // Load bed: side rails and a tailgate around a floor that sits below the rails.
    const float zBed = p.zCabinBack - 0.05f;
    const float railTop = p.belt + 0.06f;
    for (float side : {-1.0f, 1.0f})
      kit.box({side * (p.halfWidth - 0.05f), railTop - 0.05f, (zBed + p.zTail) * 0.5f},
              {0.10f, 0.10f, zBed - p.zTail});
    kit.box({0, railTop - 0.05f, p.zTail + 0.05f}, {p.halfWidth * 2 - 0.1f, 0.1f, 0.1f});
  }
  // The quicker families carry a wing on the boot lid.
  if (s.typeBody == 0 && s.tailDrop <= 0.12f) {
    const float deck = lerp(p.belt, lerp(p.belt, p.sill, s.tailDrop), 0.85f);
    const float wing = deck + 0.12f;
    const float z = p.zTail + 0.16f;
    kit.box({0, wing, z}, {p.halfWidth * 2 - 0.3f, 0.025f, 0.22f});
    for (float side : {-1.0f, 1.0f})
      kit.box({side * (p.halfWidth - 0.45f), (deck + wing) * 0.5f - 0.01f, z + 0.03f}, {0.04f, wing - deck + 0.02f, 0.10f});
  }
}

// ---------------------------------------------------------------- glass

void glassHouse(MeshKit& kit, const BodyShape& s, const BodyPoints& p) {
  const float hwBelt = p.halfWidth - 0.07f;
  const float hwRoof = p.halfWidth - 0.22f;
  if (panelVan(s)) {
    const float z = vanGlassEnd(p);
    kit.loft({{p.zScreenBase, p.belt - 0.02f, p.belt + 0.02f, hwBelt, hwBelt, 0},
              {p.zRoofFront, p.belt - 0.02f, p.roof - 0.01f, hwBelt, hwRoof, 0.06f},
              {z + 0.02f, p.belt - 0.02f, p.roof - 0.01f, hwBelt, hwRoof, 0.06f}});
    return;
  }
  kit.loft({{p.zScreenBase, p.belt - 0.02f, p.belt + 0.02f, hwBelt, hwBelt, 0.0f},
            {p.zRoofFront, p.belt - 0.02f, p.roof, hwBelt, hwRoof, 0.06f},
            {p.zRoofBack, p.belt - 0.02f, p.roof, hwBelt, hwRoof, 0.06f},
            {p.zCabinBack, p.belt - 0.02f, p.belt + 0.02f, hwBelt, lerp(hwBelt, hwRoof, 0.5f), 0.02f}});
}

// ---------------------------------------------------------------- trim

constexpr glm::vec4 kRubber{0.05f, 0.05f, 0.055f, 1};
constexpr glm::vec4 kChrome{0.78f, 0.79f, 0.82f, 1};
// Plates sit with the lamps, unlit (as if lit by their own lamps), so they read in the shade.
constexpr glm::vec4 kPlateWhite{0.8f, 0.8f, 0.76f, 1};
constexpr glm::vec4 kPlateInk{0.05f, 0.05f, 0.08f, 1};
constexpr glm::vec4 kPlateBand{0.08f, 0.2f, 0.6f, 1};
constexpr glm::vec4 kShutLine{0.02f, 0.02f, 0.02f, 1};
constexpr glm::vec4 kArchLiner{0.035f, 0.035f, 0.04f, 1};

// ---- the number plate: a small block font, five rows of three cells a glyph

const std::map<char, std::array<const char*, 5>>& plateFont() {
  static const std::map<char, std::array<const char*, 5>> font = {
      {'0', {"###", "# #", "# #", "# #", "###"}}, {'1', {" # ", "## ", " # ", " # ", "###"}},
      {'2', {"###", "  #", "###", "#  ", "###"}}, {'3', {"###", "  #", " ##", "  #", "###"}},
      {'4', {"# #", "# #", "###", "  #", "  #"}}, {'5', {"###", "#  ", "###", "  #", "###"}},
      {'6', {"###", "#  ", "###", "# #", "###"}}, {'7', {"###", "  #", " # ", " # ", " # "}},
      {'8', {"###", "# #", "###", "# #", "###"}}, {'9', {"###", "# #", "###", "  #", "###"}},
      {'D', {"## ", "# #", "# #", "# #", "## "}}, {'K', {"# #", "## ", "#  ", "## ", "# #"}},
      {'M', {"# #", "###", "###", "# #", "# #"}}, {'R', {"## ", "# #", "## ", "# #", "# #"}},
      {'T', {"###", " # ", " # ", " # ", " # "}}, {'X', {"# #", "# #", " # ", "# #", "# #"}},
  };
  return font;
}

// The plate's text: the district's letters, the car's number, two letters of its own.
std::string plateText(int carNumber) {
  static const char letters[] = "DKMRTX";
  std::string text = "DD";
  const std::string digits = std::to_string(1000 + carNumber % 1000).substr(1);
  text += digits;
  text += letters[static_cast<size_t>(carNumber * 7) % 6];
  text += letters[static_cast<size_t>(carNumber * 13 + 3) % 6];
  return text;
}

constexpr glm::vec2 kPlateSize{0.52f, 0.12f};
// Layers laid on a surface stand this far off it: the depth buffer still tells them apart from
// the far end of a street.
constexpr float kInkLift = 0.005f;

// A plate on the face z = `z` looking along `facing` (+1 forward, -1 back), its middle at (0, y).
// Looking at the car's nose, +x is on the viewer's left: the text runs toward -x there.
void numberPlate(MeshKit& kit, float y, float z, float facing, int carNumber) {
  const glm::vec3 toward{0, 0, facing};
  const float w = kPlateSize.x * 0.5f, h = kPlateSize.y * 0.5f;
  auto at = [&](float x, float yy, float lift) { return glm::vec3(-x * facing, yy, z + facing * lift); };
  quadToward(kit, at(-w, y - h, 0), at(w, y - h, 0), at(w, y + h, 0), at(-w, y + h, 0), toward, kPlateWhite);
  // The band with the country mark at the left end.
  quadToward(kit, at(-w + 0.005f, y - h + 0.005f, kInkLift), at(-w + 0.045f, y - h + 0.005f, kInkLift),
             at(-w + 0.045f, y + h - 0.005f, kInkLift), at(-w + 0.005f, y + h - 0.005f, kInkLift), toward, kPlateBand);
  const std::string text = plateText(carNumber);
  const float cell = 0.014f, gap = 0.012f;
  const float glyphW = 3 * cell;
  const float textW = static_cast<float>(text.size()) * glyphW + static_cast<float>(text.size() - 1) * gap;
  float x0 = -w + 0.05f + (kPlateSize.x - 0.06f - textW) * 0.5f;
  const float top = y + 2.5f * cell * 1.25f;
  for (char ch : text) {
    const auto glyph = plateFont().find(ch);
    if (glyph != plateFont().end())
      for (int row = 0; row < 5; ++row) {
        // One quad for each run of lit cells in the row.
        const char* cells = glyph->second[static_cast<size_t>(row)];
        for (int c = 0; c < 3;) {
          if (cells[c] != '#') { ++c; continue; }
          int end = c;
          while (end < 3 && cells[end] == '#') ++end;
          const float xa = x0 + c * cell, xb = x0 + end * cell;
          const float ya = top - (row + 1) * cell * 1.25f, yb = top - row * cell * 1.25f;
          quadToward(kit, at(xa, ya, kInkLift), at(xb, ya, kInkLift), at(xb, yb, kInkLift), at(xa, yb, kInkLift), toward, kPlateInk);
          c = end;
        }
      }
    x0 += glyphW + gap;
  }
}

float rearPlateY(const BodyShape& s, const BodyPoints& p) {
  return lerp(p.sill + 0.14f, lerp(p.belt, p.sill, s.tailDrop), 0.38f);
}

float lampHeight(const BodyShape& s, const BodyPoints& p, bool front) {
  const float top = lerp(p.belt, p.sill, front ? s.noseDrop : s.tailDrop);
  return std::max(p.sill + 0.25f, top - 0.1f);
}

// A shut line drawn down the flank at z, from the sill to the shoulder, just proud of the paint.
void shutLine(MeshKit& kit, const std::vector<Section>& body, float z, float side) {
  const Section s = sectionAt(body, z);
  const std::vector<glm::vec3> ring = outline(s);
  // Right flank points 1..3: the tuck's top, the flank's middle, the shoulder's start.
  for (int i = 1; i < 3; ++i) {
    glm::vec3 a = ring[static_cast<size_t>(i + 1)], b = ring[static_cast<size_t>(i + 2)];
    if (i == 1) a.y += 0.03f;
    if (i == 2) b.y -= 0.03f;
    const glm::vec3 out{side, 0, 0};
    a.x = side * (a.x + kInkLift);
    b.x = side * (b.x + kInkLift);
    quadToward(kit, a + glm::vec3(0, 0, 0.004f), a - glm::vec3(0, 0, 0.004f), b - glm::vec3(0, 0, 0.004f),
               b + glm::vec3(0, 0, 0.004f), out, kShutLine);
  }
}

void doorHandle(MeshKit& kit, const std::vector<Section>& body, float z, float y, float side) {
  const float x = flankX(sectionAt(body, z), y);
  kit.box({side * (x + 0.008f), y, z}, {0.02f, 0.025f, 0.13f}, kChrome);
}

// Where the doors end: the front door's leading edge, then the edge of each door behind it.
std::vector<float> doorEdges(const BodyShape& s, const BodyPoints& p, float frontArchBack, float rearArchFront) {
  const float front = std::min(p.zScreenBase - 0.05f, frontArchBack - 0.04f);
  const float pillarB = lerp(p.zRoofFront, p.zRoofBack, 0.45f);
  if (s.typeBody == 0) return {front, std::max(lerp(p.zRoofFront, p.zRoofBack, 0.8f), rearArchFront + 0.05f)};
  if (s.typeBody == 3) return {front, pillarB};
  return {front, pillarB, std::max(p.zCabinBack + 0.05f, rearArchFront + 0.05f)};
}

// The inside of a wheel opening, dark, so the body's underside does not show in paint.
void archLiner(MeshKit& kit, const Arch& a, float xOuter, float xInner, float side) {
  const float r = a.radius - 0.008f;
  for (int i = 0; i < kArchSegments; ++i) {
    const float a0 = archAngle(i), a1 = archAngle(i + 1);
    auto at = [&](float x, float ang) { return glm::vec3(side * x, a.centreY + r * std::sin(ang), a.axleZ + r * std::cos(ang)); };
    const glm::vec3 towardAxle = glm::vec3(0, a.centreY, a.axleZ) - at(xOuter, (a0 + a1) * 0.5f);
    quadToward(kit, at(xOuter, a0), at(xOuter, a1), at(xInner, a1), at(xInner, a0),
               glm::vec3(0, towardAxle.y, towardAxle.z), kArchLiner);
  }
}

constexpr float kLeastGrilleM = 0.03f;

struct TrimLook {
  glm::vec4 trim;  // the family's bumper and sill colour
  int carNumber;
  float wheelRadius;
};

void trimParts(MeshKit& kit, const BodyShape& s, const BodyPoints& p, const TrimLook& look) {
  const float hw = p.halfWidth;
  const std::vector<Arch> arches = archesOf(s, look.wheelRadius);
  const std::vector<Section> body = lowerBody(s, p, arches);
  // Grille between the head lamps with a bright bar along its top, an intake under the plate.
  const float grilleTop = lampHeight(s, p, true) - 0.02f;
  const float grilleH = grilleTop - (p.sill + 0.30f);
  if (grilleH >= kLeastGrilleM) {  // a low nose (the engine behind the seats) has none
    kit.box({0, grilleTop - grilleH * 0.5f, p.zNose + 0.004f}, {hw * 0.75f, grilleH, 0.03f}, kRubber);
    kit.box({0, grilleTop + 0.008f, p.zNose + 0.006f}, {hw * 0.75f, 0.014f, 0.03f}, kChrome);
    for (int slat = 1; slat < 4; ++slat)
      kit.box({0, grilleTop - grilleH * static_cast<float>(slat) / 4, p.zNose + 0.02f}, {hw * 0.72f, 0.008f, 0.006f}, look.trim);
  }
  kit.box({0, p.sill + 0.13f, p.zNose - 0.02f}, {hw * 1.2f, 0.07f, 0.05f}, kRubber);
  // The tail: a diffuser between the turned-under corners and the plate in its recess.
  kit.box({0, p.sill + 0.10f, p.zTail + 0.03f}, {hw * 2 - 2 * kTailTuckIn * 0.8f - 0.05f, 0.07f, 0.08f}, look.trim);
  const float plateY = rearPlateY(s, p);
  kit.box({0, plateY, p.zTail + 0.006f}, {kPlateSize.x + 0.04f, kPlateSize.y + 0.03f, 0.02f}, kRubber);
  // The panel between the tail lamps: a chrome strip on a dark band.
  kit.box({0, lampHeight(s, p, false), p.zTail + 0.004f}, {hw * 2 - 0.9f, 0.07f, 0.02f}, kRubber);
  kit.box({0, lampHeight(s, p, false) - 0.045f, p.zTail - 0.004f}, {hw * 2 - 0.9f, 0.012f, 0.012f}, kChrome);
  const float frontArchBack = arches[0].axleZ - arches[0].radius;
  const float rearArchFront = arches[1].axleZ + arches[1].radius;
  for (float side : {-1.0f, 1.0f}) {
    // Sills between the arches, the glass's dark seal along the shoulder.
    kit.box({side * (hw - 0.02f), p.sill + 0.025f, (frontArchBack + rearArchFront) * 0.5f},
            {0.06f, 0.05f, frontArchBack - rearArchFront - 0.04f}, look.trim);
    const float zGlassEnd = panelVan(s) ? vanGlassEnd(p) : p.zCabinBack;
    kit.box({side * (hw - 0.075f), p.belt + 0.005f, (p.zScreenBase + zGlassEnd) * 0.5f},
            {0.02f, 0.02f, p.zScreenBase - zGlassEnd}, kRubber);
    const std::vector<float> edges = doorEdges(s, p, frontArchBack, rearArchFront);
    for (float z : edges) shutLine(kit, body, z, side);
    for (size_t d = 0; d + 1 < edges.size(); ++d) doorHandle(kit, body, edges[d + 1] + 0.16f, p.belt - 0.07f, side);
    const float xOuter = hw - 0.01f;
    const float xInner = wheelTrackX(s) - tyreWidth(s) * 0.5f - 0.08f;
    for (const Arch& a : arches) archLiner(kit, a, xOuter, xInner, side);
  }
}

void mirrorFaces(MeshKit& kit, const BodyPoints& p) {
  for (float side : {-1.0f, 1.0f}) {
    const MirrorPlace m = doorMirror(p, side);
    const float z = m.centre.z - m.size.z * 0.5f - 0.003f;
    const float x0 = m.centre.x - m.size.x * 0.42f, x1 = m.centre.x + m.size.x * 0.42f;
    const float y0 = m.centre.y - m.size.y * 0.38f, y1 = m.centre.y + m.size.y * 0.38f;
    quadToward(kit, {x0, y0, z}, {x1, y0, z}, {x1, y1, z}, {x0, y1, z}, {0, 0, -1}, kWhite);
  }
}

// ---------------------------------------------------------------- lamps

// Colours of the lamp units; their materials are unlit and white, so these are what shows.
constexpr glm::vec4 kLampHousing{0.16f, 0.16f, 0.18f, 1};
constexpr glm::vec4 kLampReflector{0.55f, 0.56f, 0.6f, 1};
constexpr glm::vec4 kLampLens{1.0f, 0.99f, 0.95f, 1};
constexpr glm::vec4 kDaytimeStrip{0.92f, 0.96f, 1.0f, 1};
constexpr glm::vec4 kIndicator{0.95f, 0.5f, 0.06f, 1};
constexpr glm::vec4 kTailLens{0.42f, 0.02f, 0.02f, 1};
constexpr glm::vec4 kTailGlow{0.95f, 0.1f, 0.07f, 1};
constexpr glm::vec4 kReverseLens{0.62f, 0.6f, 0.6f, 1};

constexpr glm::vec3 kHeadLampSize{0.36f, 0.10f, 0.05f};
constexpr glm::vec3 kTailLampSize{0.40f, 0.11f, 0.04f};

glm::vec3 headLampCentre(const BodyShape& s, const BodyPoints& p, float side) {
  return {side * (p.halfWidth - 0.34f), lampHeight(s, p, true), p.zNose - 0.01f};
}
glm::vec3 tailLampCentre(const BodyShape& s, const BodyPoints& p, float side) {
  return {side * (p.halfWidth - 0.31f), lampHeight(s, p, false), p.zTail - 0.005f};
}

void headAndTailLamps(MeshKit& kit, const BodyShape& s, const BodyPoints& p, int carNumber) {
  kit.slot(0);
  numberPlate(kit, p.sill + 0.22f, p.zNose + 0.02f, 1, carNumber);
  for (float side : {-1.0f, 1.0f}) {
    const glm::vec3 c = headLampCentre(s, p, side);
    kit.box(c, kHeadLampSize, kLampHousing);
    const float face = c.z + kHeadLampSize.z * 0.5f;
    // Two projectors in chrome bowls, a daytime strip under them, the indicator outboard.
    for (float dx : {-0.07f, 0.06f}) {
      kit.disc({c.x + side * dx, c.y + 0.008f, face + 0.004f}, {0, 0, 1}, 0.036f, 12, kLampReflector);
      kit.disc({c.x + side * dx, c.y + 0.008f, face + 0.008f}, {0, 0, 1}, 0.024f, 12, kLampLens);
    }
    kit.box({c.x - side * 0.01f, c.y - 0.038f, face + 0.002f}, {0.26f, 0.012f, 0.006f}, kDaytimeStrip);
    kit.box({c.x + side * 0.155f, c.y + 0.005f, face + 0.002f}, {0.035f, 0.06f, 0.006f}, kIndicator);
  }
  numberPlate(kit, rearPlateY(s, p), p.zTail - 0.016f, -1, carNumber);
  for (float side : {-1.0f, 1.0f}) {
    const glm::vec3 c = tailLampCentre(s, p, side);
    kit.box(c, kTailLampSize, kTailLens);
    const float face = c.z - kTailLampSize.z * 0.5f;
    // A bright ring of light round a dark middle, the reversing lens inboard.
    kit.box({c.x + side * 0.04f, c.y + 0.032f, face - 0.002f}, {0.28f, 0.016f, 0.006f}, kTailGlow);
    kit.box({c.x + side * 0.04f, c.y - 0.032f, face - 0.002f}, {0.28f, 0.016f, 0.006f}, kTailGlow);
    kit.box({c.x + side * 0.17f, c.y, face - 0.002f}, {0.016f, 0.08f, 0.006f}, kTailGlow);
    kit.box({c.x - side * 0.14f, c.y, face - 0.002f}, {0.07f, 0.05f, 0.006f}, kReverseLens);
    kit.box({c.x + side * 0.04f, c.y, face - 0.002f}, {0.08f, 0.025f, 0.006f}, kIndicator);
  }
}

// Lit over the tail lamps' glowing parts when braking.
void brakeLamps(MeshKit& kit, const BodyShape& s, const BodyPoints& p) {
  for (float side : {-1.0f, 1.0f}) {
    const glm::vec3 c = tailLampCentre(s, p, side);
    const float face = c.z - kTailLampSize.z * 0.5f - 0.006f;
    kit.box({c.x + side * 0.04f, c.y + 0.032f, face}, {0.30f, 0.024f, 0.006f});
    kit.box({c.x + side * 0.04f, c.y - 0.032f, face}, {0.30f, 0.024f, 0.006f});
    kit.box({c.x + side * 0.17f, c.y, face}, {0.024f, 0.088f, 0.006f});
  }
  // The centre lamp under the rear window.
  kit.box({0, p.belt + 0.04f, p.zCabinBack - 0.02f}, {0.4f, 0.03f, 0.03f});
}

void reversingLamps(MeshKit& kit, const BodyShape& s, const BodyPoints& p) {
  for (float side : {-1.0f, 1.0f}) {
    const glm::vec3 c = tailLampCentre(s, p, side);
    kit.box({c.x - side * 0.14f, c.y, c.z - kTailLampSize.z * 0.5f - 0.008f}, {0.075f, 0.055f, 0.006f});
  }
}

// ---------------------------------------------------------------- cabin, dials and driver

constexpr float kDialRadius = 0.046f;
constexpr glm::vec4 kDialFace{0.06f, 0.065f, 0.075f, 1};
constexpr glm::vec4 kDialTick{0.92f, 0.93f, 0.95f, 1};
constexpr glm::vec4 kDialRed{0.95f, 0.15f, 0.1f, 1};
constexpr glm::vec4 kDialRing{0.55f, 0.57f, 0.6f, 1};
constexpr int kDialTicks = 9;

// The instrument binnacle rises from the dashboard's rear edge, high enough to be read over the
// wheel's rim, and stays under the windscreen however steep that is.
glm::vec3 podCentre(const BodyPoints& p) {
  const float y = p.belt + 0.12f;
  const float screenRise = (p.roof - p.belt) / std::max(p.zScreenBase - p.zRoofFront, 0.1f);
  const float zUnderScreen = p.zScreenBase - (y + kDialRadius + 0.04f - p.belt) / screenRise;
  return {p.steeringWheel.x, y, std::min(p.steeringWheel.z + 0.09f, zUnderScreen)};
}

}  // namespace

DashDials dashDials(const BodyPoints& p) {
  const glm::vec3 pod = podCentre(p);
  const glm::vec3 toEye = glm::normalize(p.driverEye - pod);
  // Local z toward the eye, local x across the car (to the left, as the driver faces +z).
  const glm::vec3 x = glm::normalize(glm::cross(glm::vec3(0, 1, 0), toEye));
  const glm::vec3 y = glm::cross(toEye, x);
  const glm::quat facing = glm::quat_cast(glm::mat3(x, y, toEye));
  const float spread = kDialRadius * 1.15f;
  // Seen from the seat, the speed dial is on the left (-x of the car), the revs on the right.
  return {{pod - glm::vec3(spread, 0, 0), facing, kDialRadius}, {pod + glm::vec3(spread, 0, 0), facing, kDialRadius}};
}

namespace {

void dialFace(MeshKit& kit, const Dial& d, bool redZone) {
  const glm::vec3 n = d.facing * glm::vec3(0, 0, 1);
  const glm::vec3 up = d.facing * glm::vec3(0, 1, 0);
  const glm::vec3 right = d.facing * glm::vec3(-1, 0, 0);  // the driver's right
  kit.disc(d.centre - n * 0.004f, n, d.radius * 1.12f, 20, kDialRing);
  kit.disc(d.centre, n, d.radius, 20, kDialFace);
  for (int i = 0; i < kDialTicks; ++i) {
    const float t = static_cast<float>(i) / (kDialTicks - 1);
    const float a = glm::radians(-kDialSweepDeg + 2 * kDialSweepDeg * t);
    const glm::vec3 dir = up * std::cos(a) + right * std::sin(a);
    const glm::vec3 across = glm::cross(n, dir) * 0.0035f;
    const glm::vec3 outer = d.centre + dir * d.radius * 0.92f + n * 0.001f;
    const glm::vec3 inner = d.centre + dir * d.radius * (i % 2 == 0 ? 0.72f : 0.8f) + n * 0.001f;
    const glm::vec4 ink = redZone && t > 0.76f ? kDialRed : kDialTick;
    quadToward(kit, inner - across, outer - across, outer + across, inner + across, n, ink);
  }
}

void cabin(MeshKit& kit, const BodyShape& s, const BodyPoints& p) {
  const float hw = p.halfWidth - 0.1f;
  kit.slot(0);
  // The dashboard: a deep top under the windscreen, its face falling toward the knees, the
  // centre console between the seats.
  const float dashBack = p.steeringWheel.z + 0.12f;
  loftSections(kit, {{p.zScreenBase - 0.02f, p.belt - 0.28f, p.belt - 0.01f, hw, 0.02f, 0.05f, 0, 0},
                     {dashBack + 0.1f, p.belt - 0.30f, p.belt + 0.01f, hw, 0.02f, 0.06f, 0, 0},
                     {dashBack, p.belt - 0.34f, p.belt - 0.05f, hw, 0.02f, 0.06f, 0, 0}});
  kit.smooth(kCreaseDeg);
  const glm::vec3 pod = podCentre(p);
  const float podBase = p.belt - 0.02f;
  kit.box({pod.x, (pod.y + podBase) * 0.5f, pod.z + 0.05f}, {0.28f, pod.y - podBase + kDialRadius, 0.09f});
  kit.tiltedBox({pod.x, pod.y + kDialRadius + 0.012f, pod.z + 0.05f}, {0.26f, 0.015f, 0.08f}, -8);  // the hood
  kit.box({0.02f, p.belt - 0.35f, dashBack - 0.35f}, {0.28f, 0.22f, 0.7f});
  for (float side : {-1.0f, 1.0f})  // air vents at the ends of the dashboard's face
    kit.box({side * hw * 0.55f, p.belt - 0.10f, dashBack - 0.005f}, {0.10f, 0.04f, 0.02f}, {0.03f, 0.03f, 0.035f, 1});
  for (float side : {-1.0f, 1.0f}) {
    kit.box({side * hw, (p.sill + p.belt) * 0.5f, (p.zScreenBase + p.zCabinBack) * 0.5f},
            {0.06f, p.belt - p.sill, p.zScreenBase - p.zCabinBack});
    kit.beam({side * (p.halfWidth - 0.1f), p.belt, p.zScreenBase},
             {side * (p.halfWidth - 0.24f), p.roof - 0.02f, p.zRoofFront}, 0.07f);
  }
  kit.box({0, p.sill + 0.05f, (p.zScreenBase + p.zCabinBack) * 0.5f},
          {hw * 2, 0.04f, p.zScreenBase - p.zCabinBack});
  const float roofBack = panelVan(s) ? p.zTail : p.zRoofBack;
  kit.box({0, p.roof - 0.03f, (p.zRoofFront + roofBack) * 0.5f},
          {(p.halfWidth - 0.24f) * 2, 0.03f, p.zRoofFront - roofBack});
  kit.beam({p.steeringWheel.x, p.steeringWheel.y - 0.05f, p.steeringWheel.z + 0.25f},
           p.steeringWheel + glm::vec3(0, 0, 0.02f), 0.05f);
  // Mirrors as the driver sees them: the housings, the inner one under the roof.
  const glm::vec3 inner{0.02f, p.roof - 0.12f, p.zRoofFront - 0.1f};
  kit.box(inner, {0.26f, 0.07f, 0.03f});
  kit.beam(inner + glm::vec3(0, 0.03f, 0.01f), {0.02f, p.roof - 0.03f, p.zRoofFront - 0.06f}, 0.02f);
  for (float side : {-1.0f, 1.0f}) {
    const MirrorPlace m = doorMirror(p, side);
    kit.box(m.centre + glm::vec3(0, 0, 0.003f), m.size);
  }
  kit.slot(1);
  for (float side : {-1.0f, 1.0f}) {
    const glm::vec3 hip{side * std::abs(p.driverHip.x), p.driverHip.y, p.driverHip.z};
    kit.box(hip + glm::vec3(0, -0.02f, 0.05f), {0.5f, 0.12f, 0.5f});
    kit.tiltedBox(hip + glm::vec3(0, 0.33f, -0.24f), {0.5f, 0.62f, 0.1f}, -12);
  }
  kit.slot(2);
  // The bonnet seen through the windscreen.
  const float noseTop = lerp(p.belt, p.sill, s.noseDrop);
  loftSections(kit, {{p.zNose - 0.1f, noseTop - 0.05f, noseTop, p.halfWidth - 0.18f, 0.03f, 0.06f, 0, 0},
                     {p.zScreenBase, p.belt - 0.05f, p.belt, p.halfWidth - 0.05f, 0.04f, 0.08f, 0, 0}});
  kit.smooth(kCreaseDeg);
  kit.slot(3);
  const DashDials dials = dashDials(p);
  dialFace(kit, dials.speed, false);
  dialFace(kit, dials.revs, true);
  // The centre screen in the dashboard's face, a map of streets glowing on it.
  const glm::vec3 screen{0.02f, p.belt - 0.115f, dashBack - 0.012f};
  const glm::vec3 back{0, 0, -1};
  auto panel = [&](glm::vec2 at, glm::vec2 size, const glm::vec4& color, float lift) {
    const glm::vec3 c = screen + glm::vec3(at, -lift);
    quadToward(kit, c + glm::vec3(-size.x, -size.y, 0) * 0.5f, c + glm::vec3(size.x, -size.y, 0) * 0.5f,
               c + glm::vec3(size.x, size.y, 0) * 0.5f, c + glm::vec3(-size.x, size.y, 0) * 0.5f, back, color);
  };
  panel({0, 0}, {0.22f, 0.12f}, {0.05f, 0.07f, 0.1f, 1}, 0);
  panel({0, -0.01f}, {0.2f, 0.008f}, {0.2f, 0.5f, 0.55f, 1}, 0.002f);
  panel({0.04f, 0.0f}, {0.008f, 0.1f}, {0.2f, 0.5f, 0.55f, 1}, 0.002f);
  panel({-0.05f, 0.02f}, {0.008f, 0.06f}, {0.2f, 0.5f, 0.55f, 1}, 0.002f);
  panel({0.04f, -0.01f}, {0.014f, 0.014f}, {0.95f, 0.6f, 0.1f, 1}, 0.003f);
  kit.slot(4);
  const float z = inner.z - 0.016f;
  quadToward(kit, {inner.x - 0.12f, inner.y - 0.028f, z}, {inner.x + 0.12f, inner.y - 0.028f, z},
             {inner.x + 0.12f, inner.y + 0.028f, z}, {inner.x - 0.12f, inner.y + 0.028f, z}, {0, 0, -1}, kWhite);
  mirrorFaces(kit, p);
}

void needleMesh(MeshKit& kit) {
  const glm::vec3 back{0, 0, 1};
  quadToward(kit, {-0.0025f, -0.008f, 0.002f}, {0.0025f, -0.008f, 0.002f}, {0.0008f, kDialRadius * 0.9f, 0.002f},
             {-0.0008f, kDialRadius * 0.9f, 0.002f}, back, {1, 0.35f, 0.08f, 1});
  kit.disc({0, 0, 0.003f}, back, 0.008f, 8, {0.2f, 0.2f, 0.22f, 1});
}

// The driver's hands on the rim, at ten to two, in the wheel's own plane.
constexpr float kRimRadius = 0.19f;
constexpr float kHandAngleDeg = 58;  // from the top of the rim

glm::vec3 handOnRim(float side) {
  const float a = glm::radians(kHandAngleDeg);
  return {side * kRimRadius * std::sin(a), kRimRadius * std::cos(a), 0};
}

// Where a hand on the rim sits in the car's own axes, with the wheel standing straight.
glm::vec3 handInCar(const BodyPoints& p, float side) {
  return p.steeringWheel + eulerToQuat({CarPhysUpd::kSteerWheelTiltDeg, 0, 0}) * handOnRim(side);
}

// The driver and the hands carry their colours in their vertices: one draw for the figure.
constexpr glm::vec4 kSkin{0.85f, 0.64f, 0.5f, 1};
constexpr glm::vec4 kShirt{0.15f, 0.25f, 0.45f, 1};
constexpr glm::vec4 kTrousers{0.12f, 0.12f, 0.14f, 1};

void steeringWheelMesh(MeshKit& kit) {
  kit.torusZ({0, 0, 0}, kRimRadius, 0.022f, 24);
  for (float angle : {0.0f, 120.0f, 240.0f}) {
    const float a = glm::radians(angle - 90);
    kit.beam({0, 0, 0}, {std::cos(a) * 0.18f, std::sin(a) * 0.18f, 0}, 0.03f);
  }
  kit.cylinderZ({0, 0, 0.01f}, 0.05f, 0.04f, 12);
}

// In the wheel's own frame, like the wheel: the hands turn with it.
void handsMesh(MeshKit& kit) {
  for (float side : {-1.0f, 1.0f}) {
    const glm::vec3 grip = handOnRim(side);
    kit.sphere(grip + glm::vec3(0, 0, -0.008f), 0.03f, 8, kSkin);
    kit.beam(grip + glm::vec3(0, 0, -0.02f), grip + glm::vec3(side * 0.01f, -0.03f, -0.09f), 0.036f, kSkin);  // the wrist
  }
}

void driverFigure(MeshKit& kit, const BodyPoints& p) {
  const glm::vec3 hip = p.driverHip;
  const glm::vec3 neck = hip + glm::vec3(0, 0.55f, -0.12f);
  kit.sphere(p.driverEye + glm::vec3(0, 0.02f, -0.06f), 0.11f, 12, kSkin);
  kit.beam(hip + glm::vec3(0, 0.05f, -0.05f), neck, 0.32f, kShirt);
  for (float side : {-1.0f, 1.0f}) {
    const glm::vec3 shoulder = neck + glm::vec3(side * 0.19f, -0.06f, 0);
    // The sleeve ends short of the wrist that the wheel carries.
    const glm::vec3 hand = handInCar(p, side) + glm::vec3(side * 0.01f, -0.05f, -0.1f);
    const glm::vec3 elbow = (shoulder + hand) * 0.5f + glm::vec3(side * 0.06f, -0.12f, 0);
    kit.beam(shoulder, elbow, 0.09f, kShirt);
    kit.beam(elbow, hand, 0.075f, kShirt);
  }
  for (float side : {-1.0f, 1.0f}) {
    const glm::vec3 thigh = hip + glm::vec3(side * 0.1f, 0.02f, 0);
    const glm::vec3 knee = thigh + glm::vec3(0, 0.1f, 0.42f);
    kit.beam(thigh, knee, 0.14f, kTrousers);
    kit.beam(knee, knee + glm::vec3(0, -0.32f, 0.12f), 0.11f, kTrousers);
  }
}

CarBodyMeshes buildMeshes(const CarSpec& sheet) {
  const BodyShape& s = sheet.shape;
  const float wheelRadius = carClasses()[static_cast<size_t>(sheet.carClass)].wheelRadiusM;
  CarBodyMeshes m;
  m.points = bodyPoints(s);
  m.dials = dashDials(m.points);
  const BodyPoints& p = m.points;
  MeshKit kit;
  paintedShell(kit, s, p, wheelRadius);
  kit.smooth(kCreaseDeg);
  m.paint = kit.finish("car paint", 1);
  glassHouse(kit, s, p);
  kit.smooth(kCreaseDeg);
  m.glass = kit.finish("car glass", 1);
  trimParts(kit, s, p, {paintMaterial(sheet.trimPaint)->color, sheet.number, wheelRadius});
  m.trim = kit.finish("car trim", 1);
  mirrorFaces(kit, p);
  m.mirrorGlass = kit.finish("mirror glass", 1);
  headAndTailLamps(kit, s, p, sheet.number);
  m.lamps = kit.finish("car lamps", 1);
  brakeLamps(kit, s, p);
  m.stopLamps = kit.finish("car stop lamps", 1);
  reversingLamps(kit, s, p);
  m.reverseLamps = kit.finish("car reversing lamps", 1);
  kit.cylinderZ({0, 0, 0}, 0.045f, 0.16f, 10, kWhite);
  m.exhaustTip = kit.finish("exhaust tip", 1);
  cabin(kit, s, p);
  m.interior = kit.finish("car interior", 5);
  steeringWheelMesh(kit);
  m.steeringWheel = kit.finish("steering wheel", 1);
  handsMesh(kit);
  m.hands = kit.finish("driver's hands", 1);
  driverFigure(kit, p);
  m.driver = kit.finish("driver", 1);
  needleMesh(kit);
  m.needle = kit.finish("dial needle", 1);
  return m;
}

}  // namespace

// ---------------------------------------------------------------- cache

const CarBodyMeshes& carBodyMeshes(const CarSpec& sheet) {
  static std::mutex mutex;
  static std::map<int, CarBodyMeshes> cache;
  std::lock_guard lock(mutex);
  auto it = cache.find(sheet.number);
  if (it == cache.end()) it = cache.emplace(sheet.number, buildMeshes(sheet)).first;
  return it->second;
}

}  // namespace dd
