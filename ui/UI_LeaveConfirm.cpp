/*
 * Holds the destination of a move until the player answers: Ask stores it and shows the panel,
 * Answer hides the panel and hands the name back.
 */
#include "ui/UI_LeaveConfirm.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"

void UI_LeaveConfirm::Ask(const std::string& scene) {
  scene_ = scene;
  if (obj)
    obj->SetActive(true);
  else
    mw::Log::Warning("UI_LeaveConfirm: no panel to ask with");
}

bool UI_LeaveConfirm::Asking() const {
  // A visible panel without a stored scene does not count as a question.
  return obj && obj->activeSelf() && !scene_.empty();
}

std::string UI_LeaveConfirm::Answer() {
  if (obj) obj->SetActive(false);
  std::string scene;
  // The swap empties scene_, so a second Answer returns "".
  scene.swap(scene_);
  return scene;
}

void UI_LeaveConfirm::Register() {
  mw::TypeRegistry::Register<UI_LeaveConfirm>("UI_LeaveConfirm").Field("obj", &UI_LeaveConfirm::obj);
}
