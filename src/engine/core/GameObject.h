/*
 * Ties components to the transform tree and answers typed searches over both. add builds a
 * component and hands it to attach, which may run awake and onEnable before add returns. Searches
 * match by dynamic_cast, so asking for a base class finds derived components, and destroyed
 * components are skipped. Parent and child links live in Transform, so searches up or down walk
 * transforms and step back to their objects.
 */
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace dd {

class Engine;

// A scene object: name, tag, active flag, transform and components. Created and removed
// only through the Engine, which owns it; keep Ref<GameObject> to hold on to one.
class GameObject : public std::enable_shared_from_this<GameObject> {
 public:
  GameObject(Engine& engine, std::string name, uint64_t id);
  // Not copyable: the transform and the components are tied to this object's address.
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;
  ~GameObject();

  Engine& engine() const { return *engine_; }
  uint64_t id() const { return id_; }
  const std::string& name() const { return name_; }
  void setName(std::string name);
  const std::string& tag() const { return tag_; }
  void setTag(std::string tag);
  int layer() const { return layer_; }
  void setLayer(int layer) { layer_ = layer; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void setActive(bool active);
  bool destroyed() const { return destroyed_; }
  // Survives scene loads (with all its children).
  void dontDestroyOnLoad();
  bool persistent() const { return persistent_; }
  int sceneIndex() const { return sceneIndex_; }

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  void setParent(GameObject* parent, bool worldPositionStays = true) {
    transform_.setParent(parent ? &parent->transform_ : nullptr, worldPositionStays);
  }

  template <class T, class... Args>
  T& add(Args&&... args) {
    // The constructor runs before attach sets the owning object, so work that needs the object
    // belongs in awake.
    auto c = std::make_shared<T>(std::forward<Args>(args)...);
    T& ref = *c;
    attach(std::move(c));
    return ref;
  }

  // The first match in the order of adding, or null. The object's active state plays no part.
  template <class T>
  T* get() const {
    for (auto& c : components_)
      if (!c->destroyed())
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }

  template <class T>
  std::vector<T*> getAll() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (!c->destroyed())
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }

  // Depth first over this object and its descendants; inactive ones included when asked.
  template <class T>
  T* getInChildren(bool includeInactive = false) {
    // An inactive object ends the search of its whole branch, itself included.
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = get<T>()) return t;
    for (Transform* c : transform_.children())
      if (T* t = c->gameObject().template getInChildren<T>(includeInactive)) return t;
    return nullptr;
  }

  template <class T>
  std::vector<T*> getAllInChildren(bool includeInactive = false) {
    std::vector<T*> out;
    collectInChildren(out, includeInactive);
    return out;
  }

  // Starts with this object, then climbs to the root, inactive objects included.
  template <class T>
  T* getInParent() {
    for (Transform* t = &transform_; t; t = t->parent())
      if (T* c = t->gameObject().template get<T>()) return c;
    return nullptr;
  }

  // Child lookup by name below this object (any depth).
  GameObject* findChild(std::string_view name) const;

  const std::vector<std::shared_ptr<Component>>& components() const { return components_; }

 private:
  friend class Engine;
  friend class Transform;
  friend class Component;

  template <class T>
  void collectInChildren(std::vector<T*>& out, bool includeInactive) {
    if (!includeInactive && !activeInHierarchy_) return;
    // An object's own matches come before those of its children.
    for (auto* c : getAll<T>()) out.push_back(c);
    for (Transform* c : transform_.children())
      c->gameObject().template collectInChildren<T>(out, includeInactive);
  }

  void attach(std::shared_ptr<Component> c);
  void onParentChanged();
  void refreshActiveInHierarchy();
  void setActiveInHierarchy(bool active);

  Engine* engine_;
  uint64_t id_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  // Cached result of the own flag and all ancestors' flags. It starts true, which is right for an
  // object with no parent.
  bool activeInHierarchy_ = true;
  // While set, activation no longer wakes or enables components, but deactivation still sends
  // onDisable.
  bool destroyed_ = false;
  // dontDestroyOnLoad sets this on the root only, so a child may still read false.
  bool persistent_ = false;
  int sceneIndex_ = -1;
  Transform transform_;
  // Declared after the transform, so the object lets go of its components while its transform
  // still exists.
  std::vector<std::shared_ptr<Component>> components_;
};

}  // namespace dd
