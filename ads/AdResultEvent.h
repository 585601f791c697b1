#pragma once
// A multicast event for ad results: listeners are (owner, handler) pairs. Adding and removing swap the whole
// list with a compare-and-swap, so both are safe from any thread without a lock held by the caller; raising
// calls a snapshot, so a listener may remove itself (or add others) while it is being called.
#include <atomic>
#include <functional>
#include <memory>
#include <vector>

template <class Sender, class Result>
class AdResultEvent {
 public:
  using Handler = std::function<void(Sender* sender, Result result)>;

  // Appends a listener; the same owner may be added more than once, like a delegate.
  void Add(const void* owner, Handler handler) {
    Update([&](List& l) { l.push_back({owner, handler}); });  // copied: a lost race runs it again
  }
  // Removes the last listener added by `owner`; nothing when it has none.
  void Remove(const void* owner) {
    Update([&](List& l) {
      for (auto it = l.rbegin(); it != l.rend(); ++it)
        if (it->owner == owner) {
          l.erase(std::next(it).base());
          return;
        }
    });
  }
  // True when no listener is subscribed.
  bool empty() const {
    auto l = list_.load();
    return !l || l->empty();
  }
  // Number of listeners of `owner`.
  int CountOf(const void* owner) const {
    auto l = list_.load();
    int n = 0;
    if (l)
      for (const Entry& e : *l) n += e.owner == owner;
    return n;
  }
  // Calls every listener subscribed at this moment, in the order they were added.
  void Invoke(Sender* sender, Result result) const {
    auto l = list_.load();
    if (!l) return;
    for (const Entry& e : *l)
      if (e.handler) e.handler(sender, result);
  }
  // Drops every listener.
  void Clear() { list_.store(nullptr); }

 private:
  struct Entry {
    const void* owner;
    Handler handler;
  };
  using List = std::vector<Entry>;

  template <class Change>
  void Update(Change change) {
    std::shared_ptr<const List> seen = list_.load();
    for (;;) {
      auto next = std::make_shared<List>(seen ? *seen : List{});
      change(*next);
      if (list_.compare_exchange_weak(seen, std::shared_ptr<const List>(std::move(next)))) return;
    }
  }

  std::atomic<std::shared_ptr<const List>> list_;
};
