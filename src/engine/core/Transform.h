#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace dd {

class GameObject;

enum class Space { Self, World };

// Position, rotation and scale of a scene object, relative to its parent. World values are
// cached and recomputed lazily after a change anywhere above.
class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return *owner_; }
  Transform* parent() const { return parent_; }
  const std::vector<Transform*>& children() const { return children_; }
  Transform* find(std::string_view childName) const;  // direct children only
  Transform* findDeep(std::string_view name) const;   // any depth, breadth first
  Transform& root();

  // Keeps the world pose when worldPositionStays, as a scene editor does.
  void setParent(Transform* parent, bool worldPositionStays = true);

  const glm::vec3& localPosition() const { return localPosition_; }
  const glm::quat& localRotation() const { return localRotation_; }
  const glm::vec3& localScale() const { return localScale_; }
  void setLocalPosition(const glm::vec3& p);
  void setLocalRotation(const glm::quat& q);
  void setLocalScale(const glm::vec3& s);
  glm::vec3 localEulerAngles() const;
  void setLocalEulerAngles(const glm::vec3& deg);

  glm::vec3 position() const;
  glm::quat rotation() const;
  glm::vec3 eulerAngles() const;
  glm::vec3 lossyScale() const;
  void setPosition(const glm::vec3& p);
  void setRotation(const glm::quat& q);
  void setEulerAngles(const glm::vec3& deg);
  void setPositionAndRotation(const glm::vec3& p, const glm::quat& q);

  glm::vec3 forward() const;
  glm::vec3 right() const;
  glm::vec3 up() const;

  const glm::mat4& localToWorld() const;
  glm::mat4 worldToLocal() const;
  glm::vec3 transformPoint(const glm::vec3& p) const;
  glm::vec3 inverseTransformPoint(const glm::vec3& p) const;
  glm::vec3 transformDirection(const glm::vec3& d) const;
  glm::vec3 inverseTransformDirection(const glm::vec3& d) const;

  void translate(const glm::vec3& delta, Space space = Space::Self);
  void rotate(const glm::vec3& eulerDeg, Space space = Space::Self);
  void lookAt(const glm::vec3& target, const glm::vec3& worldUp = {0, 1, 0});

  // Bumped on every change of this transform or one above it; lets caches notice moves.
  uint64_t version() const;
  // Lets one cache hear of moves without polling every transform it holds: while a list is
  // set, each change of this transform or one above it appends this transform to the list
  // (repeats included; the cache drains it and compares versions).
  void setChangeList(std::vector<Transform*>* list) { changeList_ = list; }

 private:
  friend class GameObject;
  friend class Engine;
  void markDirty();
  void removeChild(Transform* child);

  GameObject* owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  glm::vec3 localPosition_{0};
  glm::quat localRotation_{1, 0, 0, 0};
  glm::vec3 localScale_{1};
  mutable glm::mat4 world_{1};
  mutable glm::quat worldRotation_{1, 0, 0, 0};
  mutable bool dirty_ = true;
  uint64_t version_ = 0;
  std::vector<Transform*>* changeList_ = nullptr;
};

}  // namespace dd
