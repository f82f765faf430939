/*
 * Makes the shop's car pictures by photographing the car models into one shared sheet. layOut
 * reserves a cell and a sprite per shop car, and takePictures then sets up the models and one
 * camera per cell. Sprites can be handed out before the photos exist, because they point into the
 * sheet that the cameras fill later. carPictures is the entry point: it finds or makes the
 * component and starts the photos.
 */
#include "content/garage/CarPictures.h"

#include "content/garage/PictureBooth.h"
#include "content/garage/ShopCars.h"
#include "engine/core/Engine.h"
#include "engine/render/Texture.h"
#include "engine/ui/Sprite.h"
#include "state/GarageState.h"
#include "state/carshopGUI.h"

namespace dd {

namespace {

// The booth stands far below the garage floor, each car far enough from the next that no
// camera sees two.
constexpr glm::vec3 kBoothOrigin{0, -200, 0};
// Multiplied by the cell number: cell 3 stands at x = 120.
constexpr float kBoothSpacingM = 40;
constexpr glm::vec3 kLensOffset{-4.6f, 1.5f, 4.8f};  // front three-quarter view
constexpr glm::vec3 kAimAt{0, 0.55f, 0};

}  // namespace

void CarPictures::layOut() {
  if (sheet) return;
  const auto& cars = shopCars();
  // Rounds up, so 17 cars in 8 columns get (17 + 7) / 8 = 3 rows.
  const int rows = (static_cast<int>(cars.size()) + kColumns - 1) / kColumns;
  sheet = std::make_shared<RenderTarget>(kColumns * kCellW, rows * kCellH);
  for (size_t i = 0; i < cars.size(); ++i) {
    sprites_[cars[i].number] = sheetCell(sheet, static_cast<int>(i), kColumns, {kCellW, kCellH},
                                         "car " + std::to_string(cars[i].number));
    // Cells follow the order of shopCars, not the car numbers, so gaps in the numbering waste no
    // space.
    cells_[cars[i].number] = static_cast<int>(i);
  }
}

std::shared_ptr<Sprite> CarPictures::picture(int car) const {
  auto it = sprites_.find(car);
  return it == sprites_.end() ? nullptr : it->second;
}

size_t CarPictures::sheetBytes() const {
  return sheet ? static_cast<size_t>(sheet->width) * static_cast<size_t>(sheet->height) * 4 : 0;
}

void CarPictures::takePictures(Engine& e) {
  layOut();
  // Comes after layOut, so the sheet and sprites exist even when headless. taken is set only by
  // the booth's callback; until then a later call builds a new booth.
  if (taken || e.options().headless) return;
  GameObject* holder = e.find("MainGame");
  auto* shop = holder ? holder->get<carshopGUI>() : nullptr;
  if (!shop) return;
  GameObject& booth = e.create("PictureBooth");
  booth.add<PictureBooth>().onTaken = [this] { taken = true; };
  for (const ShopCar& car : shopCars()) {
    // A car without a template keeps its cell, which simply stays undrawn.
    if (!shop->hasTemplate(car.number)) continue;
    const int cell = cells_[car.number];
    const glm::vec3 at = kBoothOrigin + glm::vec3(kBoothSpacingM * static_cast<float>(cell), 0, 0);
    GameObject& model = e.instantiate(shop->CarShopList[static_cast<size_t>(car.number)], at, {1, 0, 0, 0});
    standForShow(model);
    model.setParent(&booth);
    BoothLens lens;
    lens.eye = at + kLensOffset;
    lens.lookAt = at + kAimAt;
    boothCamera(e, booth, lens, sheet, cell, kColumns, {kCellW, kCellH});
  }
}

CarPictures& carPictures(Engine& e) {
  GameObject* holder = e.find("MainGame");
  if (!holder) holder = &e.create("MainGame");
  auto* p = holder->get<CarPictures>();
  if (!p) p = &holder->add<CarPictures>();
  p->takePictures(e);
  return *p;
}

}  // namespace dd
