#pragma once
// The fade manager's debug panel: the current scene's name and a load button per debug scene, laid out
// as a small box in the screen's top-left corner. Built on first show as a child of its owner's object.
#include <functional>
#include <string>
#include <vector>

namespace mw {
class GameObject;
}

class FadeDebugPanel {
 public:
  static constexpr const char* kName = "FadeDebugPanel";
  static constexpr int kDepth = 15000 - 10;  // just under the fade overlay

  // Every drawing pass: shows the panel (building it under `owner` the first time, with a button per
  // name of `scenes` that calls `load` with it) or hides it, and writes the active scene's name.
  void Sync(mw::GameObject& owner, bool shown, const std::vector<std::string>& scenes,
            const std::function<void(const std::string&)>& load);

 private:
  void Build(mw::GameObject& owner, const std::vector<std::string>& scenes,
             const std::function<void(const std::string&)>& load);

  mw::GameObject* debug_panel_ = nullptr;
};
