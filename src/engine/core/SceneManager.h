#pragma once
#include <any>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <string>

namespace dd {

class Engine;

// A scene is made by content code. `prepare` may run on a worker thread and must touch no
// engine state (it makes heavy data such as city meshes); `build` runs on the main thread
// and turns that data into scene objects.
struct SceneDef {
  std::string name;
  std::function<std::any()> prepare;  // optional
  std::function<void(Engine&, std::any& prepared)> build;
};

// A background load. The new scene becomes active at the later of "allowed" and "done".
class AsyncLoad {
 public:
  bool allowSceneActivation = false;
  bool isDone() const { return activated_; }
  // 0..0.9 while preparing, 0.9 when ready and held back, 1 once active.
  float progress() const;
  int sceneIndex() const { return index_; }

 private:
  friend class SceneManager;
  int index_ = -1;
  std::string name_;
  std::future<std::any> future_;
  bool prepared_ = false;
  bool activated_ = false;
  std::any data_;
};

class SceneManager {
 public:
  explicit SceneManager(Engine& engine) : engine_(engine) {}
  ~SceneManager();

  void add(int buildIndex, SceneDef def);  // the game's scenes, 0..4
  void addNamed(SceneDef def);             // test scenes, reached by name
  bool has(int buildIndex) const { return byIndex_.count(buildIndex) > 0; }
  bool hasNamed(const std::string& name) const { return byName_.count(name) > 0; }

  // Replaces the current scene at the end of this frame.
  void load(int buildIndex);
  void loadNamed(const std::string& name);
  // Starts building the scene in the background; it activates when allowed and done.
  std::shared_ptr<AsyncLoad> loadAsync(int buildIndex);

  int activeIndex() const { return activeIndex_; }
  const std::string& activeName() const { return activeName_; }
  int loadCount() const { return loadCount_; }

  // Frame hooks, called by the engine.
  void activatePending();    // start of frame: a finished, allowed background load
  void finishFrameLoads();   // end of frame: a load at once

 private:
  const SceneDef* find(int index, const std::string& name) const;
  void replaceWith(const SceneDef& def, int index, std::any& data);

  Engine& engine_;
  std::map<int, SceneDef> byIndex_;
  std::map<std::string, SceneDef> byName_;
  std::vector<std::shared_ptr<AsyncLoad>> pendingAsync_;
  int pendingIndex_ = -1;
  std::string pendingName_;
  bool pendingNow_ = false;
  int activeIndex_ = -1;
  std::string activeName_;
  int loadCount_ = 0;
};

}  // namespace dd
