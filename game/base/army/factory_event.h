#pragma once
// An event of the troop factory that the menus subscribe to while they are shown: Add returns a key
// that Remove takes back. Invoke calls the listeners in the order they were added, on a copy, so a
// listener that subscribes or unsubscribes takes effect from the next Invoke.
#include <functional>
#include <utility>
#include <vector>

namespace game {

template <class... Args>
class FactoryEvent {
 public:
  using Listener = std::function<void(Args...)>;

  int Add(Listener listener) {
    listeners_.push_back({nextKey_, std::move(listener)});
    return nextKey_++;
  }
  void Remove(int key) {
    std::erase_if(listeners_, [key](const Entry& e) { return e.key == key; });
  }
  int count() const { return int(listeners_.size()); }

  void Invoke(Args... args) const {
    const std::vector<Entry> listeners = listeners_;
    for (const Entry& e : listeners) e.fn(args...);
  }

 private:
  struct Entry {
    int key;
    Listener fn;
  };
  std::vector<Entry> listeners_;
  int nextKey_ = 1;
};

}  // namespace game
