/*
 * Paints key signs, rings, reward tiles and car side views with IconPainter and keeps each
 * finished picture in a function-local static, so later calls return the same shared object. The
 * key drawings serve both the signs and the reward tiles, with only ink and background colours
 * changed. Side views are worked out from a car's body measurements and paint instead of fixed
 * coordinates.
 */
#include "content/missionkit/MissionArt.h"

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "content/cars/CarBodyMesh.h"
#include "content/cars/CarCatalogue.h"
#include "content/cars/CarTuning.h"
#include "content/cars/Paints.h"
#include "content/missionkit/IconPainter.h"
#include "engine/render/Texture.h"
#include "engine/ui/Sprite.h"
#include "missions/KeyKinds.h"

namespace dd::missionart {

// Sections: colours; key drawings; signs; reward items; side views.

namespace {

// ---------------------------------------------------------------- colours
constexpr int kSignPx = 128;
constexpr glm::vec4 kWhite{1, 1, 1, 1};
constexpr glm::vec4 kInk{0.08f, 0.09f, 0.12f, 1};
constexpr glm::vec4 kGold{1.0f, 0.78f, 0.2f, 1};
constexpr glm::vec4 kRed{0.86f, 0.16f, 0.14f, 1};

// The slot must outlive the call, which is why callers pass a reference to a static. The make
// function runs only while the slot is empty; afterwards everyone shares one texture, so a change
// to it would show wherever it is used.
template <class Make>
std::shared_ptr<Texture> once(std::shared_ptr<Texture>& slot, Make make) {
  if (!slot) slot = make();
  return slot;
}

// ---------------------------------------------------------------- key drawings
// Each draws its key in a 128 px square around (64, 64) in `ink`.

void drawFob(IconPainter& p, glm::vec4 ink, glm::vec4 back) {
  // The painter can only add colour, not cut holes, so the buttons are dots in the background
  // colour. `back` therefore has to match whatever lies beneath the key.
  p.ring({64, 100}, 11, 6, ink);
  p.roundRect({42, 22}, {86, 92}, 14, ink);
  for (float y : {72.0f, 54.0f, 36.0f}) p.circle({64, y}, 6.5f, back);
}

void drawCarKey(IconPainter& p, glm::vec4 ink, glm::vec4 back) {
  p.circle({40, 64}, 24, ink);
  p.circle({36, 64}, 8, back);
  p.roundRect({56, 57}, {108, 71}, 3, ink);
  // The teeth reach up to y = 60 while the shaft starts at 57; the overlap hides the soft edges
  // that would otherwise leave a seam.
  p.roundRect({82, 44}, {90, 60}, 2, ink);
  p.roundRect({96, 47}, {104, 60}, 2, ink);
}

void drawCard(IconPainter& p, glm::vec4 ink, glm::vec4 back) {
  p.roundRect({20, 34}, {108, 94}, 8, ink);
  p.roundRect({20, 74}, {108, 84}, 0, back);
  p.roundRect({30, 44}, {52, 64}, 4, kGold);
  p.line({30, 54}, {52, 54}, 1.5f, back);
  p.line({41, 44}, {41, 64}, 1.5f, back);
}

void drawKey(IconPainter& p, int kind, glm::vec4 ink, glm::vec4 back) {
  switch (kind) {
    case keys::kElectronic: drawFob(p, ink, back); break;
    case keys::kCarKey: drawCarKey(p, ink, back); break;
    case keys::kKeyCard: drawCard(p, ink, back); break;
    // An unknown kind still gets a mark, a plain dot, to go with the grey of keyColour().
    default: p.circle({64, 64}, 12, ink); break;
  }
}

}  // namespace

glm::vec4 keyColour(int kind) {
  switch (kind) {
    case keys::kElectronic: return {0.2f, 0.62f, 0.95f, 1};
    case keys::kCarKey: return {0.95f, 0.68f, 0.12f, 1};
    case keys::kKeyCard: return {0.66f, 0.36f, 0.95f, 1};
    default: return {0.6f, 0.6f, 0.6f, 1};
  }
}

// ---------------------------------------------------------------- signs

std::shared_ptr<Texture> keySign(int kind) {
  // One entry per kind. Indexing creates an empty slot on first use, and references to map entries
  // stay valid when others are added, so once() can fill it in place.
  static std::map<int, std::shared_ptr<Texture>> made;
  return once(made[kind], [kind] {
    IconPainter p(kSignPx, kSignPx);
    glm::vec4 back = keyColour(kind);
    p.circle({64, 64}, 62, kInk);  // a dark rim reads against sky and walls alike
    p.circle({64, 64}, 56, back);
    // Covers radii 50.5 to 53.5, leaving a thin band of the key's colour outside it before the
    // dark rim starts at 56.
    p.ring({64, 64}, 52, 3, kWhite);
    drawKey(p, kind, kWhite, back);
    return p.texture("key sign " + std::to_string(kind));
  });
}

std::shared_ptr<Texture> offSign() {
  static std::shared_ptr<Texture> made;
  return once(made, [] {
    IconPainter p(kSignPx, kSignPx);
    p.circle({64, 64}, 62, kInk);
    p.circle({64, 64}, 56, kRed);
    p.line({38, 38}, {90, 90}, 14, kWhite);
    p.line({38, 90}, {90, 38}, 14, kWhite);
    return p.texture("off sign");
  });
}

std::shared_ptr<Texture> rareHalo() {
  static std::shared_ptr<Texture> made;
  return once(made, [] {
    IconPainter p(kSignPx, kSignPx);
    // Six 2 px rings side by side, at radii 50 to 60, fade from alpha 0.35 to 0.10. They stand in
    // for a gradient, which the painter has no shape for.
    for (int k = 0; k < 6; ++k) p.ring({64, 64}, 50 + 2.0f * float(k), 2, glm::vec4(glm::vec3(kGold), 0.35f - 0.05f * float(k)));
    p.ring({64, 64}, 47, 5, kGold);
    // Four points of a star, so a rare car's sign reads as special at a glance.
    for (glm::vec2 d : {glm::vec2(0, 1), glm::vec2(1, 0), glm::vec2(0, -1), glm::vec2(-1, 0)}) {
      // A quarter turn of d gives the base direction of each triangle. For d = (0, 1) the corners
      // are (55, 110), (64, 127) and (73, 110), so the tip stays just inside the 128 px picture.
      glm::vec2 side{-d.y, d.x};
      p.polygon({glm::vec2(64) + d * 46.0f + side * 9.0f, glm::vec2(64) + d * 63.0f, glm::vec2(64) + d * 46.0f - side * 9.0f}, kGold);
    }
    return p.texture("rare halo");
  });
}

std::shared_ptr<Texture> groundRing() {
  static std::shared_ptr<Texture> made;
  return once(made, [] {
    IconPainter p(256, 256);
    p.ring({128, 128}, 118, 10, kWhite);
    // Stepping by two fills every other one of 24 slices: twelve dashes of 15 degrees with gaps of
    // the same size. Each is a straight chord, close enough to an arc at this length.
    for (int k = 0; k < 24; k += 2) {  // dashes inside the ring, like a painted bay
      float a0 = float(k) / 24 * 6.2831853f, a1 = float(k + 1) / 24 * 6.2831853f;
      p.line(glm::vec2(128) + 100.0f * glm::vec2(std::cos(a0), std::sin(a0)),
             glm::vec2(128) + 100.0f * glm::vec2(std::cos(a1), std::sin(a1)), 5, glm::vec4(1, 1, 1, 0.7f));
    }
    return p.texture("start ring");
  });
}

// ---------------------------------------------------------------- reward items

std::shared_ptr<Sprite> item(Item which) {
  // The slot is filled only after painting, through a reference into the static map. Each item is
  // thus painted once, and reward numbers that show the same item share one sprite.
  static std::map<Item, std::shared_ptr<Sprite>> made;
  auto& slot = made[which];
  if (slot) return slot;
  IconPainter p(kSignPx, kSignPx);
  // Passed to the key drawings as their background too, so that the holes in a key look cut
  // through to the tile.
  glm::vec4 tile{0.13f, 0.15f, 0.22f, 1};
  p.roundRect({2, 2}, {126, 126}, 18, tile);
  switch (which) {
    case Item::ElectronicKey: drawFob(p, keyColour(keys::kElectronic), tile); break;
    case Item::CarKey: drawCarKey(p, keyColour(keys::kCarKey), tile); break;
    case Item::KeyCard: drawCard(p, keyColour(keys::kKeyCard), tile); break;
    case Item::RepairKit:
      p.roundRect({24, 30}, {104, 94}, 10, kRed);
      p.roundRect({54, 40}, {74, 84}, 3, kWhite);
      p.roundRect({42, 52}, {86, 72}, 3, kWhite);
      break;
    case Item::Score: {
      std::vector<glm::vec2> star;
      for (int k = 0; k < 10; ++k) {
        // Starts at 90 degrees and steps by 36, alternating radius 50 and 22, which makes five
        // tips and five notches. The first point is the top tip at (64, 112). The outline is
        // concave, which polygon() accepts.
        float a = 1.5707963f + float(k) * 0.6283185f, r = k % 2 ? 22.0f : 50.0f;
        star.push_back(glm::vec2(64, 62) + r * glm::vec2(std::cos(a), std::sin(a)));
      }
      p.polygon(star, kGold);
      break;
    }
    case Item::Money:
      p.roundRect({16, 38}, {112, 90}, 8, {0.25f, 0.72f, 0.36f, 1});
      p.ring({64, 64}, 15, 5, {0.85f, 1, 0.85f, 1});
      break;
  }
  slot = p.sprite("reward item " + std::to_string(int(which)));
  return slot;
}

// ---------------------------------------------------------------- side views

std::shared_ptr<Sprite> carSideView(int number) {
  // Cached by number alone: a spec or paint changed after the first call does not alter the
  // picture.
  static std::map<int, std::shared_ptr<Sprite>> made;
  auto& slot = made[number];
  if (slot) return slot;
  constexpr int kW = 384, kH = 160;
  const CarSpec& sheet = carSpec(number);
  const BodyPoints b = bodyPoints(sheet.shape);
  const float wheelR = carClasses()[size_t(sheet.carClass)].wheelRadiusM;
  const float metres = b.zNose - b.zTail;
  // The car's length alone sets the scale, with 12 px left free at both ends. A 4.5 m car gets 360
  // / 4.5 = 80 px per metre, tail at x = 12 and nose at 372. Heights use the same scale, with the
  // ground at y = 14.
  const float px = (kW - 24) / metres;
  auto at = [&](float z, float y) { return glm::vec2(12 + (z - b.zTail) * px, 14 + y * px); };
  IconPainter p(kW, kH);
  glm::vec4 paint = paintMaterial(sheet.paint)->color;
  // Forces the body opaque whatever alpha the paint material carries.
  paint.a = 1;
  // The drops are fractions of the belt height: a belt at 0.9 m with a drop of 0.2 puts that end
  // at 0.72 m.
  const float noseTop = b.belt * (1 - sheet.shape.noseDrop), tailTop = b.belt * (1 - sheet.shape.tailDrop);
  p.polygon({at(b.zTail, b.sill), at(b.zNose, b.sill), at(b.zNose, noseTop), at(b.zScreenBase, b.belt),
             at(b.zRoofFront, b.roof), at(b.zRoofBack, b.roof), at(b.zCabinBack, b.belt), at(b.zTail, tailTop)},
            paint);
  // In metres, so the pillars and roof edge around the glass scale with the car. The lower corners
  // move in twice as far sideways, to follow the sloping screens.
  const float inset = 0.07f;
  p.polygon({at(b.zScreenBase - inset * 2, b.belt + inset), at(b.zRoofFront - inset, b.roof - inset),
             at(b.zRoofBack + inset, b.roof - inset), at(b.zCabinBack + inset * 2, b.belt + inset)},
            {0.1f, 0.13f, 0.17f, 0.95f});
  // Painted last so that the wheels lie over the body. Centred at their own radius above the
  // ground, they just touch it, and they sit evenly either side of z = 0.
  for (float z : {0.5f * sheet.shape.wheelbaseM, -0.5f * sheet.shape.wheelbaseM}) {
    p.circle(at(z, wheelR), wheelR * px, kInk);
    p.circle(at(z, wheelR), wheelR * px * 0.58f, {0.72f, 0.74f, 0.78f, 1});
  }
  slot = p.sprite("side view " + std::to_string(number));
  return slot;
}

}  // namespace dd::missionart
