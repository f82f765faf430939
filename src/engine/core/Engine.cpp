#include "engine/core/Engine.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace dd {

Engine::Engine(LaunchOptions options)
    : options_(std::move(options)),
      random_(options_.seed),
      dataFolder_(options_.dataDir),
      scenes_(*this) {}

Engine::~Engine() {
  for (auto& o : objects_)
    if (!o->transform().parent()) destroy(*o);
  flushDestroyed();
  systems_.clear();
}

// ---------------------------------------------------------------- the frame
//
// The frame order, kept true here and nowhere else:
//   1. Platform events -> keyboard state, the "Horizontal" axis, pointers (mouse and fingers).
//   2. Pending scene activation; start for new behaviours.
//   3. Fixed steps: fixedUpdate of all, one physics step, then trigger and collision callbacks.
//   4. UI event dispatch: pointer down/up/drag/click to the topmost raycast target.
//   5. update of all; routines that are due; lateUpdate of all.
//   6. Render every camera by depth (image effects in their hook), the UI on top; present.
//   7. Deferred removals (and a scene load at once).
void Engine::frame(float realDelta) {
  int steps = time_.beginFrame(realDelta);

  for (auto& s : systems_) s->beginFrame(*this);
  input_.beginFrame(time_.unscaledDeltaTime());

  scenes_.activatePending();
  startPending();

  runFixedSteps(steps);

  for (auto& s : systems_) s->dispatchUi(*this);

  forEachBehaviour(Behaviour::kUpdatePass, [](Behaviour& b) { b.update(); });
  routines_.run(time_.deltaTime());
  forEachBehaviour(Behaviour::kLatePass, [](Behaviour& b) { b.lateUpdate(); });
  for (auto& s : systems_) s->afterUpdate(*this);

  for (auto& s : systems_) s->render(*this);

  flushDestroyed();
  scenes_.finishFrameLoads();
  for (auto& s : systems_) s->endFrame(*this);
}

// Quit and pause reach every running behaviour, not only those in a frame pass.
template <class F>
void Engine::forEveryBehaviour(F&& f) {
  for (size_t i = 0; i < behaviours_.size(); ++i)
    if (Behaviour* b = behaviours_[i]; b && b->started_ && b->enabled_ && b->objectLive_ && !b->destroyed_) f(*b);
}

void Engine::applicationQuit() {
  if (quitAnnounced_) return;
  quitAnnounced_ = true;
  forEveryBehaviour([](Behaviour& b) { b.onApplicationQuit(); });
}

void Engine::applicationPause(bool paused) {
  forEveryBehaviour([paused](Behaviour& b) { b.onApplicationPause(paused); });
}

void Engine::runFixedSteps(int steps) {
  for (int i = 0; i < steps; ++i) {
    time_.beginFixedStep();
    forEachBehaviour(Behaviour::kFixedPass, [](Behaviour& b) { b.fixedUpdate(); });
    for (auto& s : systems_) s->fixedStep(*this);
    time_.endFixedStep();
  }
}

namespace {
size_t passSlot(Behaviour::Pass pass) { return pass == Behaviour::kFixedPass ? 0 : pass == Behaviour::kUpdatePass ? 1 : 2; }
}  // namespace

template <class F>
void Engine::forEachBehaviour(Behaviour::Pass pass, F&& f) {
  // Behaviours added during the pass are not started yet and so are skipped; the list is
  // indexed, not iterated, as a callback may add to it.
  std::vector<Behaviour*>& list = passLists_[passSlot(pass)];
  const size_t n = list.size();
  bool left = false;
  for (size_t i = 0; i < n; ++i) {
    Behaviour* b = list[i];
    if (b->started_ && b->enabled_ && b->objectLive_ && !b->destroyed_) {
      f(*b);
      left = left || !(b->passes_ & pass);
    }
  }
  if (left)
    list.erase(std::remove_if(list.begin(), list.end(), [pass](Behaviour* b) { return !(b->passes_ & pass); }),
               list.end());
}

// For a heap that puts the earliest created on top.
bool Engine::createdLater(const Behaviour* a, const Behaviour* b) { return a->serial_ > b->serial_; }

void Engine::startPending() {
  if (!woken_.empty()) {
    pendingStart_.insert(pendingStart_.end(), woken_.begin(), woken_.end());
    woken_.clear();
    std::sort(pendingStart_.begin(), pendingStart_.end(),
              [](const Behaviour* a, const Behaviour* b) { return a->serial_ < b->serial_; });
  }
  // Index loop: start() may create objects whose behaviours join the list, or switch on
  // dormant ones.
  starting_ = true;
  for (size_t i = 0;;) {
    Behaviour* b = nullptr;
    if (!wokenInPass_.empty() &&
        (i == pendingStart_.size() || createdLater(pendingStart_[i], wokenInPass_.front()))) {
      std::pop_heap(wokenInPass_.begin(), wokenInPass_.end(), createdLater);
      b = wokenInPass_.back();
      wokenInPass_.pop_back();
    } else if (i < pendingStart_.size()) {
      b = pendingStart_[i++];
    } else {
      break;
    }
    startingSerial_ = b->serial_;
    if (b->destroyed_) continue;
    if (!b->isActiveAndEnabled()) {
      b->dormant_ = true;
      continue;
    }
    b->started_ = true;
    b->start();
  }
  starting_ = false;
  pendingStart_.clear();
}

void Engine::switchedOn(Component& c) {
  if (!c.isBehaviour()) return;
  auto& b = static_cast<Behaviour&>(c);
  if (!b.dormant_) return;
  b.dormant_ = false;
  if (starting_ && b.serial_ > startingSerial_) {
    wokenInPass_.push_back(&b);
    std::push_heap(wokenInPass_.begin(), wokenInPass_.end(), createdLater);
  } else {
    woken_.push_back(&b);
  }
}

// ---------------------------------------------------------------- objects

GameObject& Engine::create(std::string name, GameObject* parent) {
  auto o = std::make_shared<GameObject>(*this, std::move(name), nextId_++);
  GameObject& ref = *o;
  ref.sceneIndex_ = scenes_.activeIndex();
  objects_.push_back(std::move(o));
  activeChanged(ref, true);
  if (parent) ref.transform_.setParent(&parent->transform_, false);
  return ref;
}

GameObject& Engine::instantiate(const Template& t, const glm::vec3& position,
                                const glm::quat& rotation) {
  return t(*this, position, rotation);
}

void Engine::destroy(GameObject& object) {
  if (object.destroyed_) return;
  // Mark the whole subtree: none of it may be found from now on.
  std::vector<GameObject*> stack{&object};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    if (o->destroyed_) continue;
    if (o->activeInHierarchy_) {
      indexRemove(byName_, o->name_, o);
      indexRemove(byTag_, o->tag_, o);
    }
    o->destroyed_ = true;
    for (auto& comp : o->components_) comp->objectLive_ = false;
    for (Transform* c : o->transform_.children()) stack.push_back(&c->gameObject());
  }
  destroyQueue_.push_back(&object);
}

void Engine::destroy(Component& component) {
  if (component.destroyed_) return;
  component.destroyed_ = true;
  componentDestroyQueue_.push_back(&component);
}

void Engine::teardown(GameObject& o) {
  // Children first, so a parent's onDestroy still sees a consistent (if dying) subtree.
  std::vector<Transform*> kids = o.transform_.children();
  for (Transform* k : kids) teardown(k->gameObject());
  for (size_t i = 0; i < o.components_.size(); ++i) {
    std::shared_ptr<Component> c = o.components_[i];
    if (c->enabledCalled_) {
      c->enabledCalled_ = false;
      c->onDisable();
    }
    if (c->awoken_) c->onDestroy();
    c->destroyed_ = true;
  }
}

void Engine::flushDestroyed() {
  bool any = false, objectsGone = false;
  // Objects that lose single components; those removed whole go with their components.
  std::vector<GameObject*> thinned;
  // Callbacks may destroy more; keep going until nothing is queued.
  while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
    any = true;
    objectsGone = objectsGone || !destroyQueue_.empty();
    auto comps = std::move(componentDestroyQueue_);
    componentDestroyQueue_.clear();
    for (Component* c : comps) {
      thinned.push_back(c->object_);
      if (c->enabledCalled_) {
        c->enabledCalled_ = false;
        c->onDisable();
      }
      if (c->awoken_) c->onDestroy();
    }
    auto roots = std::move(destroyQueue_);
    destroyQueue_.clear();
    for (GameObject* o : roots) {
      teardown(*o);
      if (Transform* p = o->transform_.parent()) {
        p->removeChild(&o->transform_);
        o->transform_.parent_ = nullptr;
      }
    }
  }
  if (!any) return;
  compactBehaviours();
  for (GameObject* o : thinned) {
    if (o->destroyed_) continue;
    auto& cs = o->components_;
    cs.erase(std::remove_if(cs.begin(), cs.end(), [](auto& c) { return c->destroyed_; }),
             cs.end());
  }
  if (objectsGone)
    objects_.erase(std::remove_if(objects_.begin(), objects_.end(),
                                  [](auto& o) { return o->destroyed_; }),
                   objects_.end());
}

void Engine::compactBehaviours() {
  auto dead = [](Behaviour* b) { return b->destroyed_; };
  behaviours_.erase(std::remove_if(behaviours_.begin(), behaviours_.end(), dead),
                    behaviours_.end());
  for (auto& list : passLists_) list.erase(std::remove_if(list.begin(), list.end(), dead), list.end());
  std::erase_if(pendingStart_, dead);
  std::erase_if(woken_, dead);
}

void Engine::clearScene() {
  for (auto& o : objects_)
    if (!o->transform().parent() && !o->persistent_) destroy(*o);
  flushDestroyed();
  routines_.run(0);  // drops routines whose owners went with the scene
  for (auto& s : systems_) s->sceneChanged(*this);
}

GameObject* Engine::find(std::string_view name) const {
  auto it = byName_.find(name);
  return it == byName_.end() || it->second.empty() ? nullptr : it->second.front();
}

GameObject* Engine::findWithTag(std::string_view tag) const {
  auto it = byTag_.find(tag);
  return it == byTag_.end() || it->second.empty() ? nullptr : it->second.front();
}

std::vector<GameObject*> Engine::findAllWithTag(std::string_view tag) const {
  auto it = byTag_.find(tag);
  return it == byTag_.end() ? std::vector<GameObject*>{} : it->second;
}

void Engine::registerComponent(Component& c) {
  if (!c.isBehaviour()) return;
  auto& b = static_cast<Behaviour&>(c);
  behaviours_.push_back(&b);
  for (auto& list : passLists_) list.push_back(&b);
  b.serial_ = nextBehaviourSerial_++;
  pendingStart_.push_back(&b);
}

void Engine::indexAdd(Index& index, const std::string& key, GameObject* o) {
  auto& list = index[key];
  // Kept in creation order so that a look-up returns the earliest created object.
  auto pos = std::lower_bound(list.begin(), list.end(), o,
                              [](GameObject* a, GameObject* b) { return a->id_ < b->id_; });
  if (pos == list.end() || *pos != o) list.insert(pos, o);
}

void Engine::indexRemove(Index& index, const std::string& key, GameObject* o) {
  auto it = index.find(key);
  if (it == index.end()) return;
  auto& list = it->second;
  // The list is in creation order: found by halving rather than by a walk over every entry,
  // since a scene hiding thousands of objects under one tag would walk it once for each.
  auto pos = std::lower_bound(list.begin(), list.end(), o,
                              [](GameObject* a, GameObject* b) { return a->id_ < b->id_; });
  if (pos != list.end() && *pos == o) list.erase(pos);
  if (list.empty()) index.erase(it);
}

void Engine::activeChanged(GameObject& o, bool active) {
  if (o.destroyed_) return;
  if (active) {
    indexAdd(byName_, o.name_, &o);
    indexAdd(byTag_, o.tag_, &o);
  } else {
    indexRemove(byName_, o.name_, &o);
    indexRemove(byTag_, o.tag_, &o);
  }
}

void Engine::nameChanged(GameObject& o, const std::string& oldName) {
  if (o.destroyed_ || !o.activeInHierarchy_) return;
  indexRemove(byName_, oldName, &o);
  indexAdd(byName_, o.name_, &o);
}

void Engine::tagChanged(GameObject& o, const std::string& oldTag) {
  if (o.destroyed_ || !o.activeInHierarchy_) return;
  indexRemove(byTag_, oldTag, &o);
  indexAdd(byTag_, o.tag_, &o);
}

// ---------------------------------------------------------------- state dump

void Engine::addStateDump(std::string section, std::function<nlohmann::json()> dump) {
  for (auto& [name, fn] : dumps_)
    if (name == section) {
      fn = std::move(dump);
      return;
    }
  dumps_.emplace_back(std::move(section), std::move(dump));
}

nlohmann::json Engine::dumpState() const {
  nlohmann::json j;
  j["engine"] = {{"frame", time_.frameCount()},
                 {"fixedSteps", time_.fixedStepCount()},
                 {"time", time_.time()},
                 {"timeScale", time_.timeScale()},
                 {"scene", scenes_.activeIndex()},
                 {"sceneName", scenes_.activeName()},
                 {"objects", objects_.size()}};
  for (auto& [name, fn] : dumps_) j[name] = fn();
  return j;
}

}  // namespace dd
