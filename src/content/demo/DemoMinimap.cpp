/*
 * Each late update queues three quads in the shared 2D draw list: a dark frame, then the image,
 * then a small yellow marker at its centre.
 */
#include "content/demo/DemoMinimap.h"

#include "engine/core/Engine.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/Screen.h"

namespace dd {

void DemoMinimap::lateUpdate() {
  if (!image) return;
  const Screen& screen = engine().shared<Screen>();
  DrawList2D& list = engine().shared<DrawList2D>();
  // On a 1920 x 1080 screen with the default sizes, hi is (1904, 1064) and lo is (1674, 834).
  const glm::vec2 hi{static_cast<float>(screen.width) - marginPx, static_cast<float>(screen.height) - marginPx};
  const glm::vec2 lo = hi - glm::vec2(sizePx);
  auto quad = [&](glm::vec2 a, glm::vec2 b, glm::vec4 color, const DrawCommand2D& state) {
    const Vertex2D v[4] = {{a, {0, 0}, color}, {{b.x, a.y}, {1, 0}, color},
                           {b, {1, 1}, color}, {{a.x, b.y}, {0, 1}, color}};
    list.addQuad(v, state);
  };
  // The frame reaches 4 pixels past the image on each side.
  quad(lo - glm::vec2(4), hi + glm::vec2(4), {0.05f, 0.05f, 0.08f, 0.85f}, {});
  DrawCommand2D map;
  map.target = image;
  quad(lo, hi, glm::vec4(1), map);
  // The car's place: the map follows it, so it sits in the middle.
  const glm::vec2 mid = (lo + hi) * 0.5f;
  quad(mid - glm::vec2(4), mid + glm::vec2(4), {1, 0.9f, 0.2f, 1}, {});
}

}  // namespace dd
