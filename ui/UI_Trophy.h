#pragma once
// The trophy panel. An earned trophy shows its mark in full colour and its title; an unearned one keeps
// its scene look. Earned trophies are stored ("Trophy_<index>" = "get") and never reset, so every scene
// with the panel shows the same state.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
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
  // The parent of the rows ("TrophyRow_" + the trophy number, placed one per stage of the stage list);
  // when `trophy` is empty the rows of the stages that earn a trophy are taken into it, in the list's
  // order, and laid out `row_columns` to a row from `row_origin`, `row_step` apart. A row of a stage
  // without a trophy is hidden.
  mw::GameObject* rows = nullptr;
  mw::Vec2 row_origin{0, 0};
  mw::Vec2 row_step{0, -160};
  int row_columns = 1;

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
  // Takes the rows of `rows` into `trophy` (when it is empty) and lays them out.
  void CollectRows();
};

namespace mw {

template <>
struct FieldCodec<UI_Trophy::Parameter> {
  static void Read(const YAML::Node& n, UI_Trophy::Parameter& out, LoadContext& ctx);
};

}  // namespace mw
