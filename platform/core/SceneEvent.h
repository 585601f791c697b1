#pragma once
// A scene-bound event: listeners (an operation of a scene object with an optional fixed argument)
// are set in the scene file and bound once at load; the code only raises it.
#include <functional>
#include <string>
#include <vector>

namespace mw {

class SceneEvent {
 public:
  struct Listener {
    std::string description;  // "Target/Path.Method(arg)" for traces and errors
    std::function<void()> call;
  };

  // Calls every listener in order; listeners added while raising run from the next raise.
  void Invoke() const {
    auto snapshot = listeners_;
    for (auto& l : snapshot)
      if (l.call) l.call();
  }
  // Adds a listener from code.
  void AddListener(std::string description, std::function<void()> call) {
    listeners_.push_back({std::move(description), std::move(call)});
  }
  // Removes every listener.
  void Clear() { listeners_.clear(); }
  const std::vector<Listener>& listeners() const { return listeners_; }
  bool empty() const { return listeners_.empty(); }

 private:
  std::vector<Listener> listeners_;
};

}  // namespace mw
