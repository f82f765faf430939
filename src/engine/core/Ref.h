#pragma once
#include <memory>

namespace dd {

// A weak handle to a scene object or component: it reads as empty once its target has been
// removed (at the end of the frame in which it was destroyed). Keep these, not raw pointers,
// in anything that lives across frames.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) {  // NOLINT: implicit on purpose, like assigning in an editor
    if (target) weak_ = std::static_pointer_cast<T>(target->shared_from_this());
  }
  Ref(T& target) : Ref(&target) {}

  T* get() const {
    auto p = weak_.lock();
    return p ? p.get() : nullptr;
  }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return !weak_.expired(); }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* o) const { return get() == o; }
  void reset() { weak_.reset(); }

 private:
  std::weak_ptr<T> weak_;
};

}  // namespace dd
