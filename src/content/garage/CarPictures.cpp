#include "content/garage/CarPictures.h"

#include "content/garage/ShopCars.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "engine/ui/Sprite.h"
#include "state/GarageState.h"
#include "state/carshopGUI.h"

namespace dd {

namespace {

// The booth stands far below the garage floor, each car far enough from the next that no
// camera sees two.
constexpr glm::vec3 kBoothOrigin{0, -200, 0};
constexpr float kBoothSpacingM = 40;
constexpr glm::vec3 kLensOffset{-4.6f, 1.5f, 4.8f};  // front three-quarter view
constexpr glm::vec3 kAimAt{0, 0.55f, 0};
constexpr int kFramesToDraw = 2;  // the booth's cameras draw on its first frame shown

// Removes the booth once its cameras have drawn, and marks the pictures taken.
class PictureBooth : public Behaviour {
 public:
  CarPictures* pictures = nullptr;
  void update() override {
    if (++frames_ <= kFramesToDraw) return;
    pictures->taken = true;
    engine().destroy(gameObject());
  }

 private:
  int frames_ = 0;
};

}  // namespace

void CarPictures::layOut() {
  if (sheet) return;
  const auto& cars = shopCars();
  const int rows = (static_cast<int>(cars.size()) + kColumns - 1) / kColumns;
  sheet = std::make_shared<RenderTarget>(kColumns * kCellW, rows * kCellH);
  for (size_t i = 0; i < cars.size(); ++i) {
    const int col = static_cast<int>(i) % kColumns, row = static_cast<int>(i) / kColumns;
    auto s = std::make_shared<Sprite>();
    s->name = "car " + std::to_string(cars[i].number);
    s->target = sheet;
    const float w = static_cast<float>(sheet->width), h = static_cast<float>(sheet->height);
    s->uvRect = {col * kCellW / w, row * kCellH / h, (col + 1) * kCellW / w, (row + 1) * kCellH / h};
    s->sizePixels = {kCellW, kCellH};
    sprites_[cars[i].number] = s;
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
  if (taken || e.options().headless) return;
  GameObject* holder = e.find("MainGame");
  auto* shop = holder ? holder->get<carshopGUI>() : nullptr;
  if (!shop) return;
  GameObject& booth = e.create("PictureBooth");
  booth.add<PictureBooth>().pictures = this;
  const glm::vec2 sheetSize(static_cast<float>(sheet->width), static_cast<float>(sheet->height));
  for (const ShopCar& car : shopCars()) {
    if (!shop->hasTemplate(car.number)) continue;
    const int cell = cells_[car.number];
    const glm::vec3 at = kBoothOrigin + glm::vec3(kBoothSpacingM * static_cast<float>(cell), 0, 0);
    GameObject& model = e.instantiate(shop->CarShopList[static_cast<size_t>(car.number)], at, {1, 0, 0, 0});
    standForShow(model);
    model.setParent(&booth);
    GameObject& lens = e.create("BoothCamera", &booth);
    lens.transform().setPosition(at + kLensOffset);
    lens.transform().lookAt(at + kAimAt);
    auto& c = lens.add<Camera>();
    c.fieldOfView = 34;
    c.nearClip = 0.2f;
    c.farClip = 14;
    c.clearSky = false;
    c.clearColor = {0.2f, 0.22f, 0.26f, 1};
    c.targetTexture = sheet;
    const int col = cell % kColumns, row = cell / kColumns;
    c.viewport = {col * kCellW / sheetSize.x, row * kCellH / sheetSize.y, kCellW / sheetSize.x, kCellH / sheetSize.y};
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
