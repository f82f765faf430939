/*
 * Places objects in a parent-child tree and converts between local and world space. Only the local
 * values are the source of truth: world setters convert through the parent and store a local
 * value. Each local setter calls markDirty, which flags the whole subtree, and localToWorld
 * rebuilds the cached matrix and rotation on the next read, parents first.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <deque>

#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"

namespace dd {

Transform* Transform::find(std::string_view childName) const {
  for (Transform* c : children_)
    if (c->gameObject().name() == childName) return c;
  return nullptr;
}

Transform* Transform::findDeep(std::string_view name) const {
  // The queue starts with the children, so this transform never matches itself.
  std::deque<const Transform*> open(children_.begin(), children_.end());
  while (!open.empty()) {
    const Transform* t = open.front();
    open.pop_front();
    if (t->gameObject().name() == name) return const_cast<Transform*>(t);
    open.insert(open.end(), t->children_.begin(), t->children_.end());
  }
  return nullptr;
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

void Transform::setParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  for (Transform* p = parent; p; p = p->parent_)
    if (p == this) return;  // would make a cycle
  // The world pose must be read before parent_ changes, because it is derived from the old chain.
  glm::vec3 pos = position();
  glm::quat rot = rotation();
  glm::vec3 scale = lossyScale();
  if (parent_) parent_->removeChild(this);
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  if (worldPositionStays) {
    setPositionAndRotation(pos, rot);
    glm::vec3 ps = parent_ ? parent_->lossyScale() : glm::vec3(1);
    // A world scale of 2 under a parent scaled by 4 becomes a local 0.5. The floor avoids dividing
    // by zero under a flattened parent.
    localScale_ = scale / glm::max(ps, glm::vec3(1e-6f));
  }
  markDirty();
  owner_->onParentChanged();
}

void Transform::removeChild(Transform* child) {
  children_.erase(std::remove(children_.begin(), children_.end(), child), children_.end());
}

void Transform::setLocalPosition(const glm::vec3& p) {
  localPosition_ = p;
  markDirty();
}
void Transform::setLocalRotation(const glm::quat& q) {
  // Keeps the stored rotation at unit length, so that rounding errors from repeated products do
  // not build up.
  localRotation_ = glm::normalize(q);
  markDirty();
}
void Transform::setLocalScale(const glm::vec3& s) {
  localScale_ = s;
  markDirty();
}
glm::vec3 Transform::localEulerAngles() const { return quatToEuler(localRotation_); }
void Transform::setLocalEulerAngles(const glm::vec3& deg) { setLocalRotation(eulerToQuat(deg)); }

const glm::mat4& Transform::localToWorld() const {
  if (dirty_) {
    glm::mat4 local = glm::translate(glm::mat4(1), localPosition_) *
                      glm::mat4_cast(localRotation_) * glm::scale(glm::mat4(1), localScale_);
    world_ = parent_ ? parent_->localToWorld() * local : local;
    // Rotation is multiplied down the chain separately, because the matrix columns also carry
    // scale.
    worldRotation_ = parent_ ? parent_->rotation() * localRotation_ : localRotation_;
    dirty_ = false;
  }
  return world_;
}

glm::mat4 Transform::worldToLocal() const { return glm::inverse(localToWorld()); }

glm::vec3 Transform::position() const { return glm::vec3(localToWorld()[3]); }

glm::quat Transform::rotation() const {
  // Called for its side effect: it refreshes worldRotation_ when dirty.
  localToWorld();
  return worldRotation_;
}

glm::vec3 Transform::eulerAngles() const { return quatToEuler(rotation()); }

glm::vec3 Transform::lossyScale() const {
  // The first three columns are the scaled axes, so their lengths are the scale; a mirrored axis
  // reads as positive.
  const glm::mat4& m = localToWorld();
  return {glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])),
          glm::length(glm::vec3(m[2]))};
}

void Transform::setPosition(const glm::vec3& p) {
  setLocalPosition(parent_ ? parent_->inverseTransformPoint(p) : p);
}

void Transform::setRotation(const glm::quat& q) {
  // Solves parent * local = q for local.
  setLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}

void Transform::setEulerAngles(const glm::vec3& deg) { setRotation(eulerToQuat(deg)); }

void Transform::setPositionAndRotation(const glm::vec3& p, const glm::quat& q) {
  setPosition(p);
  setRotation(q);
}

glm::vec3 Transform::forward() const { return rotation() * kForward; }
glm::vec3 Transform::right() const { return rotation() * kRight; }
glm::vec3 Transform::up() const { return rotation() * kUp; }

glm::vec3 Transform::transformPoint(const glm::vec3& p) const {
  return glm::vec3(localToWorld() * glm::vec4(p, 1));
}
glm::vec3 Transform::inverseTransformPoint(const glm::vec3& p) const {
  return glm::vec3(worldToLocal() * glm::vec4(p, 1));
}
// Directions only rotate: unlike points, they ignore position and scale and keep their length.
glm::vec3 Transform::transformDirection(const glm::vec3& d) const { return rotation() * d; }
glm::vec3 Transform::inverseTransformDirection(const glm::vec3& d) const {
  return glm::inverse(rotation()) * d;
}

void Transform::translate(const glm::vec3& delta, Space space) {
  if (space == Space::Self)
    setPosition(position() + transformDirection(delta));
  else
    setPosition(position() + delta);
}

void Transform::rotate(const glm::vec3& eulerDeg, Space space) {
  glm::quat r = eulerToQuat(eulerDeg);
  // Multiplying on the right turns about the object's own axes; on the left, as below, about the
  // world's.
  if (space == Space::Self)
    setLocalRotation(localRotation_ * r);
  else
    setRotation(r * rotation());
}

void Transform::lookAt(const glm::vec3& target, const glm::vec3& worldUp) {
  glm::vec3 dir = target - position();
  // A target within about a millionth of a unit gives no usable direction, so the rotation stays.
  if (glm::dot(dir, dir) < 1e-12f) return;
  dir = glm::normalize(dir);
  // Within about 0.8 degrees of worldUp the cross product below nearly vanishes, so another hint
  // is used.
  glm::vec3 upHint = std::abs(glm::dot(dir, glm::normalize(worldUp))) > 0.9999f
                         ? glm::vec3(0, 0, 1)
                         : glm::normalize(worldUp);
  glm::vec3 right = glm::normalize(glm::cross(upHint, dir));
  glm::vec3 up = glm::cross(dir, right);
  // The columns are the images of X, Y and Z: looking along +Z with +Y up gives the identity.
  setRotation(glm::quat_cast(glm::mat3(right, up, dir)));
}

uint64_t Transform::version() const { return version_; }

void Transform::markDirty() {
  dirty_ = true;
  ++version_;
  if (changeList_) changeList_->push_back(this);
  // Goes down even into children already dirty, since their versions must rise with every change.
  for (Transform* c : children_) c->markDirty();
}

}  // namespace dd
