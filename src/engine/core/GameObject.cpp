/*
 * Works out whether an object is active in the tree and turns each change into component
 * callbacks. setActive and a change of parent both lead to refreshActiveInHierarchy, which goes on
 * only when the result differs; the components are then told first and the children after them. A
 * component added to an inactive object gets its awake later, on the first activation.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Engine.h"

namespace dd {

GameObject::GameObject(Engine& engine, std::string name, uint64_t id)
    : engine_(&engine), id_(id), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

void GameObject::setName(std::string name) {
  if (name == name_) return;
  // The old name is kept because the engine is told only once the new one is in place.
  std::string old = std::move(name_);
  name_ = std::move(name);
  engine_->nameChanged(*this, old);
}

void GameObject::setTag(std::string tag) {
  if (tag == tag_) return;
  std::string old = std::move(tag_);
  tag_ = std::move(tag);
  engine_->tagChanged(*this, old);
}

void GameObject::setActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  refreshActiveInHierarchy();
}

void GameObject::dontDestroyOnLoad() { transform_.root().gameObject().persistent_ = true; }

GameObject* GameObject::findChild(std::string_view name) const {
  Transform* t = transform_.findDeep(name);
  return t ? &t->gameObject() : nullptr;
}

void GameObject::attach(std::shared_ptr<Component> c) {
  c->object_ = this;
  c->objectLive_ = activeInHierarchy_ && !destroyed_;
  Component& comp = *c;
  components_.push_back(std::move(c));
  engine_->registerComponent(comp);
  if (activeInHierarchy_ && !destroyed_) {
    // Set before the call, so that an activation triggered from inside awake does not run it
    // twice. The checks after it are fresh because awake may disable or destroy the component.
    comp.awoken_ = true;
    comp.awake();
    if (comp.enabled_ && !comp.enabledCalled_ && !comp.destroyed_) {
      comp.enabledCalled_ = true;
      comp.onEnable();
    }
  }
}

void GameObject::onParentChanged() { refreshActiveInHierarchy(); }

void GameObject::refreshActiveInHierarchy() {
  Transform* p = transform_.parent();
  // An object switched on under an inactive parent gives true && false, so it stays inactive and
  // no callback runs.
  bool want = activeSelf_ && (!p || p->gameObject().activeInHierarchy_);
  if (want != activeInHierarchy_) setActiveInHierarchy(want);
}

void GameObject::setActiveInHierarchy(bool active) {
  activeInHierarchy_ = active;
  for (auto& c : components_) c->objectLive_ = active && !destroyed_;
  if (!destroyed_) engine_->activeChanged(*this, active);
  // By index and by value: callbacks may add components or objects.
  for (size_t i = 0; i < components_.size(); ++i) {
    std::shared_ptr<Component> c = components_[i];
    if (!active) {
      if (c->enabledCalled_) {
        c->enabledCalled_ = false;
        c->onDisable();
      }
      continue;
    }
    if (c->destroyed_ || destroyed_ || !activeInHierarchy_) continue;  // changed by a callback
    engine_->switchedOn(*c);
    if (!c->awoken_) {
      c->awoken_ = true;
      c->awake();
    }
    // awake may have deactivated the object, so its state is read again here.
    if (c->enabled_ && !c->enabledCalled_ && activeInHierarchy_) {
      c->enabledCalled_ = true;
      c->onEnable();
    }
  }
  // Copied because callbacks may reparent children during the walk. A child whose own flag is off
  // sees no change and stops the walk there.
  std::vector<Transform*> kids = transform_.children();
  for (Transform* k : kids) k->gameObject().refreshActiveInHierarchy();
}

}  // namespace dd
