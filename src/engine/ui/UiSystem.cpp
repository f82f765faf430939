#include "engine/ui/UiSystem.h"

#include "engine/core/Engine.h"
#include "engine/render/DrawList2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/UiTree.h"

namespace dd {

namespace {

bool hasLiveBehaviour(const GameObject& o) {
  for (auto& c : o.components())
    if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && b->isActiveAndEnabled()) return true;
  return false;
}

// The hit object, or the nearest one above it that has behaviours to tell.
GameObject* handlerFor(Graphic* hit) {
  if (!hit) return nullptr;
  for (Transform* t = &hit->transform(); t; t = t->parent()) {
    if (hasLiveBehaviour(t->gameObject())) return &t->gameObject();
    if (t->gameObject().get<Canvas>()) break;
  }
  return nullptr;
}

template <class F>
void sendTo(GameObject* target, F&& call) {
  if (!target) return;
  // A callback may remove the object (it stays in memory until the frame ends) or others.
  std::vector<Behaviour*> receivers = target->getAll<Behaviour>();
  for (Behaviour* b : receivers) {
    if (target->destroyed() || b->destroyed() || !b->isActiveAndEnabled()) continue;
    call(*b);
  }
}

bool takesDrags(GameObject& target) {
  for (Selectable* s : target.getAll<Selectable>())
    if (s->takesDrag()) return true;
  return false;
}

// A scroll list strictly above the target.
ScrollList* enclosingScrollList(GameObject& target) {
  for (Transform* t = target.transform().parent(); t; t = t->parent())
    if (auto* s = t->gameObject().get<ScrollList>(); s && s->isActiveAndEnabled()) return s;
  return nullptr;
}

}  // namespace

GameObject* UiSystem::pointerTargetAt(Engine& engine, glm::vec2 screen) {
  return handlerFor(raycastUi(collectUi(engine), screen));
}

void UiSystem::beginFrame(Engine& engine) {
  // The renderer empties the list once drawn; without one (tests) it would only grow.
  engine.shared<DrawList2D>().clear();
}

void UiSystem::releaseHidden() {
  // A control hidden while held (its panel closed under the finger) never sees the finger
  // lift: it hears the up now, without a click, so nothing it holds stays held.
  for (auto it = presses_.begin(); it != presses_.end();) {
    GameObject* target = it->second.target.get();
    if (!target || target->destroyed() || target->activeInHierarchy()) {
      ++it;
      continue;
    }
    PointerEventData data{it->first, it->second.lastPosition, {0, 0}, it->second.pressPosition};
    for (Behaviour* b : target->getAll<Behaviour>())
      if (!b->destroyed()) b->onPointerUp(data);
    it = presses_.erase(it);
  }
}

void UiSystem::dispatchUi(Engine& engine) {
  releaseHidden();
  for (const PointerInput& e : engine.input().pointerEvents()) {
    switch (e.action) {
      case PointerAction::Down: down(engine, e.id, e.position); break;
      case PointerAction::Move: move(e.id, e.position); break;
      case PointerAction::Up: up(engine, e.id, e.position, false); break;
    }
  }
  navigator_.dispatch(engine);
}

void UiSystem::down(Engine& engine, int id, glm::vec2 position) {
  // A second down without an up (a lost event) ends the first press without a click.
  if (presses_.count(id)) up(engine, id, position, true);
  GameObject* target = pointerTargetAt(engine, position);
  Press& p = presses_[id];
  p.target = Ref<GameObject>(target);
  p.pressPosition = p.lastPosition = position;
  if (target && !takesDrags(*target)) p.scroll = Ref<ScrollList>(enclosingScrollList(*target));
  if (ScrollList* list = p.scroll.get()) list->stopMotion();
  PointerEventData data{id, position, {0, 0}, position};
  sendTo(target, [&](Behaviour& b) { b.onPointerDown(data); });
}

void UiSystem::move(int id, glm::vec2 position) {
  auto it = presses_.find(id);
  if (it == presses_.end()) return;  // the mouse moving with no button held
  Press& p = it->second;
  PointerEventData data{id, position, position - p.lastPosition, p.pressPosition};
  p.lastPosition = position;
  if (ScrollList* list = p.scroll.get()) {
    if (!p.scrolling && glm::distance(position, p.pressPosition) > kScrollThresholdPixels) {
      p.scrolling = true;
      list->onPointerDown(data);
    }
    if (p.scrolling) list->onDrag(data);
  }
  sendTo(p.target.get(), [&](Behaviour& b) { b.onDrag(data); });
}

void UiSystem::up(Engine& engine, int id, glm::vec2 position, bool cancelled) {
  auto it = presses_.find(id);
  if (it == presses_.end()) return;
  Press p = it->second;
  presses_.erase(it);
  PointerEventData data{id, position, position - p.lastPosition, p.pressPosition};
  GameObject* target = p.target.get();
  sendTo(target, [&](Behaviour& b) { b.onPointerUp(data); });
  if (p.scrolling)
    if (ScrollList* list = p.scroll.get()) list->onPointerUp(data);
  if (cancelled || p.scrolling || !target) return;
  if (pointerTargetAt(engine, position) == target)
    sendTo(target, [&](Behaviour& b) { b.onPointerClick(data); });
}

void UiSystem::afterUpdate(Engine& engine) {
  releaseHidden();
  // A headless run has no picture: nothing would ever draw the list.
  if (engine.options().headless) return;
  engine.shared<FontLibrary>().trimFullAtlases();
  DrawList2D& out = engine.shared<DrawList2D>();
  for (UiNode& node : collectUi(engine))
    for (Graphic* g : node.graphics) g->populate(out, {node.layout, node.clipRect});
  navigator_.draw(engine, out);
}

}  // namespace dd
