#pragma once
#include <functional>
#include <vector>

namespace dd {

// A list of callbacks, like a button's onClick. Listeners added or removed while it fires
// take effect from the next time.
template <class... Args>
class UiEvent {
 public:
  using Listener = std::function<void(Args...)>;
  void addListener(Listener f) { listeners_.push_back(std::move(f)); }
  void removeAllListeners() { listeners_.clear(); }
  size_t listenerCount() const { return listeners_.size(); }
  void invoke(Args... args) const {
    std::vector<Listener> now = listeners_;
    for (auto& f : now) f(args...);
  }

 private:
  std::vector<Listener> listeners_;
};

}  // namespace dd
