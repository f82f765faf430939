#pragma once
#include <functional>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace dd {

class Engine;
class GameObject;
class RenderTarget;
struct Sprite;

// A set of cameras drawing into a sheet of pictures, once: it removes itself, with all it
// holds, when they have drawn, and says so.
class PictureBooth : public Behaviour {
 public:
  static constexpr int kFramesToDraw = 2;  // its cameras draw on its first frame shown
  std::function<void()> onTaken;
  void update() override;

 private:
  int frames_ = 0;
};

// One cell of a sheet of equal cells as a sprite.
std::shared_ptr<Sprite> sheetCell(const std::shared_ptr<RenderTarget>& sheet, int index, int columns,
                                  glm::ivec2 cellPx, const std::string& name);

struct BoothLens {
  glm::vec3 eye{0}, lookAt{0};
  float fieldOfView = 34;
  float farClipM = 14;
  bool sky = false;               // the scene's sky behind, else the clear colour
  glm::vec4 clearColor{0.2f, 0.22f, 0.26f, 1};
};
// A camera of the booth drawing into the sheet's cell.
GameObject& boothCamera(Engine& engine, GameObject& booth, const BoothLens& lens,
                        const std::shared_ptr<RenderTarget>& sheet, int index, int columns, glm::ivec2 cellPx);

}  // namespace dd
