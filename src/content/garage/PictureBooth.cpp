/*
 * Gives a picture sheet its cells, seen from two sides: boothCamera draws into a cell and
 * sheetCell reads it back as a sprite. Both take the rectangle from cellRect, so equal index,
 * columns and cell size always meet in the same cell. PictureBooth counts frames, then reports and
 * destroys itself.
 */
#include "content/garage/PictureBooth.h"

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "engine/ui/Sprite.h"

namespace dd {

void PictureBooth::update() {
  // With kFramesToDraw at 2, updates one and two return here and the third goes on.
  if (++frames_ <= kFramesToDraw) return;
  if (onTaken) onTaken();
  engine().destroy(gameObject());
}

namespace {
// Left, top, width and height as fractions of the sheet: index 4 in 3 columns of 384x216 on
// 1152x648 gives a third for each.
glm::vec4 cellRect(const RenderTarget& sheet, int index, int columns, glm::ivec2 cellPx) {
  const int col = index % columns, row = index / columns;
  const glm::vec2 size(static_cast<float>(sheet.width), static_cast<float>(sheet.height));
  return {col * cellPx.x / size.x, row * cellPx.y / size.y, cellPx.x / size.x, cellPx.y / size.y};
}
}  // namespace

std::shared_ptr<Sprite> sheetCell(const std::shared_ptr<RenderTarget>& sheet, int index, int columns,
                                  glm::ivec2 cellPx, const std::string& name) {
  const glm::vec4 r = cellRect(*sheet, index, columns, cellPx);
  auto s = std::make_shared<Sprite>();
  s->name = name;
  s->target = sheet;
  // uvRect takes two corners, not a size.
  s->uvRect = {r.x, r.y, r.x + r.z, r.y + r.w};
  s->sizePixels = cellPx;
  return s;
}

GameObject& boothCamera(Engine& e, GameObject& booth, const BoothLens& lens,
                        const std::shared_ptr<RenderTarget>& sheet, int index, int columns, glm::ivec2 cellPx) {
  GameObject& o = e.create("BoothCamera", &booth);
  o.transform().setPosition(lens.eye);
  o.transform().lookAt(lens.lookAt);
  auto& c = o.add<Camera>();
  c.fieldOfView = lens.fieldOfView;
  c.nearClip = 0.2f;
  c.farClip = lens.farClipM;
  c.clearSky = lens.sky;
  c.clearColor = lens.clearColor;
  c.targetTexture = sheet;
  c.viewport = cellRect(*sheet, index, columns, cellPx);
  return o;
}

}  // namespace dd
