#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/DataFolder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/LaunchOptions.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Scheduler.h"
#include "engine/core/System.h"
#include "engine/core/Time.h"

namespace dd {

// Builds a fresh object tree at a pose ("copy a template").
using Template = std::function<GameObject&(Engine&, const glm::vec3& position,
                                           const glm::quat& rotation)>;

// One running game: every object, system and piece of shared state lives here, so a test
// makes a fresh Engine and nothing leaks between tests.
class Engine {
 public:
  explicit Engine(LaunchOptions options = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  const LaunchOptions& options() const { return options_; }
  Log& log() { return log_; }
  Random& random() { return random_; }
  Time& time() { return time_; }
  Input& input() { return input_; }
  Scheduler& routines() { return routines_; }
  SceneManager& scenes() { return scenes_; }
  DataFolder& dataFolder() { return dataFolder_; }

  // --- objects
  GameObject& create(std::string name, GameObject* parent = nullptr);
  GameObject& instantiate(const Template& t, const glm::vec3& position = {},
                          const glm::quat& rotation = {1, 0, 0, 0});
  // Marks the object and its children removed: look-ups stop finding them at once, the
  // objects themselves go at the end of the frame.
  void destroy(GameObject& object);
  void destroy(Component& component);
  // An active object with this name (the earliest created), or null. Constant time.
  GameObject* find(std::string_view name) const;
  GameObject* findWithTag(std::string_view tag) const;
  std::vector<GameObject*> findAllWithTag(std::string_view tag) const;
  const std::vector<std::shared_ptr<GameObject>>& objects() const { return objects_; }
  size_t objectCount() const { return objects_.size(); }

  // --- shared state: one instance of T per engine, default-constructed on first use.
  template <class T>
  T& shared() {
    auto& slot = shared_[std::type_index(typeid(T))];
    if (!slot) slot = std::make_unique<SharedHolder<T>>();
    return static_cast<SharedHolder<T>&>(*slot).value;
  }

  // --- systems
  template <class T>
  T& addSystem(std::unique_ptr<T> system) {
    T& ref = *system;
    systems_.push_back(std::move(system));
    return ref;
  }
  template <class T>
  T* system() const {
    for (auto& s : systems_)
      if (auto* t = dynamic_cast<T*>(s.get())) return t;
    return nullptr;
  }

  // Asks the systems for a PNG of the last presented frame.
  bool screenshot(const std::string& path) {
    for (auto& s : systems_)
      if (s->screenshot(path)) return true;
    return false;
  }

  // --- the state dump (--dump-state): each part of the game adds a section.
  void addStateDump(std::string section, std::function<nlohmann::json()> dump);
  nlohmann::json dumpState() const;

  // Runs one whole frame of the given real duration, in the documented order.
  void frame(float realDelta);
  void quit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }
  // Tells every running behaviour that the application closes (once) or goes to the
  // background and back; the platform layer and the outer loop call these.
  void applicationQuit();
  void applicationPause(bool paused);

  // Removes every object that is not persistent (a scene change).
  void clearScene();
  // Removals queued this frame, now (the end-of-frame step; also used by scene changes).
  void flushDestroyed();

  // Hooks used by GameObject and Component.
  void registerComponent(Component& c);
  void activeChanged(GameObject& o, bool active);
  void nameChanged(GameObject& o, const std::string& oldName);
  void tagChanged(GameObject& o, const std::string& oldTag);
  // A component enabled, or its object now active: a behaviour waiting to start may start.
  void switchedOn(Component& c);
  int currentSceneIndex() const { return scenes_.activeIndex(); }

 private:
  struct SharedSlot {
    virtual ~SharedSlot() = default;
  };
  template <class T>
  struct SharedHolder : SharedSlot {
    T value{};
  };
  struct StringHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  using Index = std::unordered_map<std::string, std::vector<GameObject*>, StringHash,
                                   std::equal_to<>>;

  void startPending();
  static bool createdLater(const Behaviour* a, const Behaviour* b);
  void runFixedSteps(int steps);
  template <class F>
  void forEachBehaviour(Behaviour::Pass pass, F&& f);
  template <class F>
  void forEveryBehaviour(F&& f);
  void indexAdd(Index& index, const std::string& key, GameObject* o);
  void indexRemove(Index& index, const std::string& key, GameObject* o);
  void teardown(GameObject& o);
  void compactBehaviours();

  LaunchOptions options_;
  Log log_;
  Random random_;
  Time time_;
  Input input_;
  Scheduler routines_;
  DataFolder dataFolder_;
  SceneManager scenes_;

  uint64_t nextId_ = 1;
  std::vector<std::shared_ptr<GameObject>> objects_;  // creation order
  std::vector<Behaviour*> behaviours_;  // creation order; removed ones leave at the end of the frame
  // Per pass (fixed, update, late), in creation order: the behaviours still taking part.
  std::vector<Behaviour*> passLists_[3];
  // Behaviours not started yet that may start at the next pass, in creation order. One
  // found inactive there drops out (dormant) until it or its object is switched on, so that
  // the thousands waiting under inactive objects cost a frame nothing.
  std::vector<Behaviour*> pendingStart_;
  std::vector<Behaviour*> woken_;  // dormant ones switched on since the last pass
  uint64_t nextBehaviourSerial_ = 0;
  // During a pass: the serial being started, and the ones woken that come after it, which
  // start in this pass as they would have in one walk of every waiting behaviour.
  bool starting_ = false;
  uint64_t startingSerial_ = 0;
  std::vector<Behaviour*> wokenInPass_;  // a heap, earliest first
  std::vector<GameObject*> destroyQueue_;
  std::vector<Component*> componentDestroyQueue_;
  Index byName_;
  Index byTag_;

  std::unordered_map<std::type_index, std::unique_ptr<SharedSlot>> shared_;
  std::vector<std::unique_ptr<System>> systems_;
  std::vector<std::pair<std::string, std::function<nlohmann::json()>>> dumps_;
  bool quitRequested_ = false;
  bool quitAnnounced_ = false;
};

}  // namespace dd
