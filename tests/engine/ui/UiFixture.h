#pragma once
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/render/Screen.h"
#include "engine/ui/UiBuild.h"
#include "engine/ui/UiSystem.h"

namespace dd {

// A full-HD screen (one reference pixel per screen pixel), the UI system and one canvas.
class UiFixture : public ::testing::Test {
 protected:
  UiFixture() {
    engine.log().setEcho(false);
    setScreen(1920, 1080);
    engine.addSystem(std::make_unique<UiSystem>());
  }
  void setScreen(int w, int h) {
    engine.shared<Screen>().width = w;
    engine.shared<Screen>().height = h;
  }
  void frame() { engine.frame(1 / 60.f); }
  void pointer(int id, PointerAction a, glm::vec2 p) { engine.input().pushPointer(id, a, p); }
  // One whole press: down, moves through the points, up at the last one; a frame each.
  void press(int id, std::initializer_list<glm::vec2> path) {
    auto it = path.begin();
    pointer(id, PointerAction::Down, *it);
    frame();
    for (++it; it != path.end(); ++it) {
      pointer(id, PointerAction::Move, *it);
      frame();
    }
    pointer(id, PointerAction::Up, *(path.end() - 1));
    frame();
  }

  Engine engine;
  GameObject& canvas = makeCanvas(engine, "GAMEGUI");
};

inline int logLinesWith(Engine& engine, std::string_view part) {
  int n = 0;
  for (const std::string& line : engine.log().lines()) n += line.find(part) != std::string::npos;
  return n;
}

// Counts what reaches its object.
class PointerSpy : public Behaviour {
 public:
  int downs = 0, ups = 0, drags = 0, clicks = 0;
  glm::vec2 lastDrag{0};
  void onPointerDown(const PointerEventData&) override { ++downs; }
  void onPointerUp(const PointerEventData&) override { ++ups; }
  void onDrag(const PointerEventData& e) override {
    ++drags;
    lastDrag = e.position;
  }
  void onPointerClick(const PointerEventData&) override { ++clicks; }
};

}  // namespace dd
