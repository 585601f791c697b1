#pragma once
// The trophy panel. An earned trophy shows its mark in full colour and its title; an unearned one keeps
// its scene look. Earned trophies are stored ("Trophy_<index>" = "get") and never reset, so every scene
// with the panel shows the same state.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"

namespace mw {
class GameObject;
}

class UI_Trophy : public mw::Component {
 public:
  struct Parameter {
    std::string title;        // shown once earned
    std::string description;  // not used by the code
  };

  mw::GameObject* obj = nullptr;        // the panel
  std::vector<mw::GameObject*> trophy;  // per trophy: children "Trophy_Mark" (sprite), "Trophy_Title" (label)
  std::vector<Parameter> param;         // same indices as trophy

  // Scene start: shows the stored trophies as earned.
  void Start() override;
  // Marks trophy `num` earned, on screen and in the preference store.
  void TrophyGet(int num);
  // Shows or hides the panel.
  void TrophyChange(bool enable);

  static void Register();

 protected:
  // Shows every trophy whose key holds "get" as earned.
  void TrophyLoad();
};

namespace mw {

template <>
struct FieldCodec<UI_Trophy::Parameter> {
  static void Read(const YAML::Node& n, UI_Trophy::Parameter& out, LoadContext& ctx);
};

}  // namespace mw
