#pragma once
#include <map>
#include <memory>

#include "engine/core/Component.h"

namespace dd {

class Engine;
class RenderTarget;
struct Sprite;

// The shop's car pictures: one sheet that every shop car is photographed into once, kept on
// "MainGame" so that later visits to the garage show them at once. Headless there is no
// picture to take; the sprites stay blank.
class CarPictures : public Component {
 public:
  static constexpr int kColumns = 8;
  static constexpr int kCellW = 320, kCellH = 180;  // the button's 16:9 in pixels

  std::shared_ptr<RenderTarget> sheet;
  bool taken = false;

  std::shared_ptr<Sprite> picture(int car) const;
  // Builds the photo booth in the current scene, once: the shop cars, each with a camera
  // drawing into its cell; the booth removes itself once they have drawn.
  void takePictures(Engine& engine);

  // Bytes the sheet holds.
  size_t sheetBytes() const;

 private:
  std::map<int, std::shared_ptr<Sprite>> sprites_;
  std::map<int, int> cells_;
  void layOut();
};

// The pictures on "MainGame", made there on first use and taken in this scene unless they
// already have been.
CarPictures& carPictures(Engine& engine);

}  // namespace dd
