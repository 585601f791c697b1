#pragma once
// The question asked before the menu leaves a stage for the title or the stage select: the stage's
// progress is not kept, so the player confirms first or stays.
#include <string>

#include "platform/core/Component.h"

namespace mw {
class GameObject;
}

class UI_LeaveConfirm : public mw::Component {
 public:
  static constexpr const char* kQuestion = "Leave this stage? Your progress in it will be lost.";

  mw::GameObject* obj = nullptr;  // the panel with its question and its two buttons

  // Shows the question for a move to `scene` ("Title" or "Select"), replacing one already asked.
  void Ask(const std::string& scene);
  // True while the question is shown.
  bool Asking() const;
  // Hides the question and returns the scene it was asked for ("" when none was asked).
  std::string Answer();

  static void Register();

 private:
  std::string scene_;
};
