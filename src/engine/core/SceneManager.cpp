/*
 * Holds scene definitions by index or name and swaps the engine from one scene to the next. A load
 * at once is only recorded, and finishFrameLoads carries it out later. A background load runs the
 * scene's prepare on another thread, and activatePending polls it each time it is called. Both
 * paths end in replaceWith, which clears the old scene before it builds the new one.
 */
#include "engine/core/SceneManager.h"

#include <chrono>

#include "engine/core/Engine.h"

namespace dd {

float AsyncLoad::progress() const {
  if (activated_) return 1.0f;
  return prepared_ ? 0.9f : 0.45f;
}

SceneManager::~SceneManager() {
  // Callers share ownership of a load, so dropping the list need not end its future; waiting here
  // makes sure no prepare outlives the manager.
  for (auto& p : pendingAsync_)
    if (p->future_.valid()) p->future_.wait();
}

void SceneManager::add(int buildIndex, SceneDef def) { byIndex_[buildIndex] = std::move(def); }

void SceneManager::addNamed(SceneDef def) {
  std::string name = def.name;
  byName_[name] = std::move(def);
}

const SceneDef* SceneManager::find(int index, const std::string& name) const {
  // A non-empty name wins and the index is then ignored.
  if (!name.empty()) {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : &it->second;
  }
  auto it = byIndex_.find(index);
  return it == byIndex_.end() ? nullptr : &it->second;
}

void SceneManager::load(int buildIndex) {
  if (!find(buildIndex, "")) {
    engine_.log().error("scene", "no scene with build index " + std::to_string(buildIndex));
    return;
  }
  pendingNow_ = true;
  pendingIndex_ = buildIndex;
  // Without this, a name left by an earlier loadNamed would win over the index in find. The last
  // request before the frame's end is the one that counts.
  pendingName_.clear();
}

void SceneManager::loadNamed(const std::string& name) {
  if (!find(-1, name)) {
    engine_.log().error("scene", "no scene named " + name);
    return;
  }
  pendingNow_ = true;
  pendingIndex_ = -1;
  pendingName_ = name;
}

std::shared_ptr<AsyncLoad> SceneManager::loadAsync(int buildIndex) {
  auto load = std::make_shared<AsyncLoad>();
  load->index_ = buildIndex;
  const SceneDef* def = find(buildIndex, "");
  if (!def) {
    engine_.log().error("scene", "no scene with build index " + std::to_string(buildIndex));
    return load;  // never activates
  }
  if (def->prepare)
    load->future_ = std::async(std::launch::async, def->prepare);
  else
    load->prepared_ = true;
  pendingAsync_.push_back(load);
  return load;
}

void SceneManager::activatePending() {
  for (size_t i = 0; i < pendingAsync_.size(); ++i) {
    auto load = pendingAsync_[i];
    // Headless frames are virtual time: an allowed load that is still building is waited
    // for, so that it activates on the same frame on every machine.
    if (!load->prepared_ && load->future_.valid() && load->allowSceneActivation &&
        engine_.options().headless)
      load->future_.wait();
    if (!load->prepared_ && load->future_.valid() &&
        load->future_.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
      // get() rethrows here whatever prepare threw, and leaves the future invalid.
      load->data_ = load->future_.get();
      load->prepared_ = true;
    }
    if (load->prepared_ && load->allowSceneActivation) {
      // Erased before the build, since build may call loadAsync and grow this list. The local
      // shared_ptr keeps the load alive.
      pendingAsync_.erase(pendingAsync_.begin() + static_cast<long>(i));
      const SceneDef* def = find(load->index_, "");
      replaceWith(*def, load->index_, load->data_);
      load->activated_ = true;
      load->data_.reset();
      return;  // one scene change per frame
    }
  }
}

void SceneManager::finishFrameLoads() {
  if (!pendingNow_) return;
  // Cleared first, so that a load requested during build stays pending for the next call.
  pendingNow_ = false;
  const SceneDef* def = find(pendingIndex_, pendingName_);
  std::any data = def->prepare ? def->prepare() : std::any{};
  replaceWith(*def, pendingIndex_, data);
}

void SceneManager::replaceWith(const SceneDef& def, int index, std::any& data) {
  engine_.clearScene();
  activeIndex_ = index;
  activeName_ = def.name;
  ++loadCount_;
  def.build(engine_, data);
}

}  // namespace dd
