/*
 * Puts up a timed band of text: Show has BuildBand make the objects, then attaches the component,
 * whose Start launches the routine that waits and destroys the whole band.
 */
#include "ui/UI_Notice.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Sprite.h"

namespace {
constexpr float kWidth = 1000;
constexpr float kHeight = 180;
constexpr int kFontSize = 44;
}  // namespace

mw::GameObject* UI_Notice::Show(const std::string& text, float seconds) {
  mw::Log::Warning("notice: " + text);
  mw::GameObject* root = BuildBand(kObjectName, text, kWidth, kHeight, kDepth, kFontSize);
  // The wait is read when Expire runs, so Start has to come after this assignment; otherwise the
  // default kSeconds would be used.
  root->AddComponent<UI_Notice>()->seconds_ = seconds;
  return root;
}

mw::GameObject* UI_Notice::BuildBand(const char* name, const std::string& text, float width, float height,
                                     int depth, int font_size) {
  if (mw::GameObject* old = mw::SceneManager::FindObject(name)) {
    // Switching the old band off first keeps it from showing beside the new one, whether or not
    // Destroy acts at once.
    old->SetActive(false);
    mw::GameObject::Destroy(old);
  }
  mw::GameObject* root = mw::SceneManager::CreateObject(name);
  root->SetLayer(mw::Layer::UI);
  auto* backdrop = root->AddComponent<mw::Sprite>();
  backdrop->sprite_name = "ui_fade";
  backdrop->color = {1, 1, 1, 0.85f};
  backdrop->width = width;
  backdrop->height = height;
  backdrop->depth = depth;
  mw::GameObject* line = root->AddChild("Text");
  line->SetLayer(mw::Layer::UI);
  auto* label = line->AddComponent<mw::Label>();
  label->text = text;
  label->font_size = font_size;
  // The text box is smaller than the backdrop: a 1000 by 180 band leaves 920 by 140.
  label->width = width - 80;
  label->height = height - 40;
  label->overflow = mw::Label::Overflow::Shrink;
  label->color = {1, 0.95f, 0.85f, 1};
  label->depth = depth + 1;
  return root;
}

void UI_Notice::Start() {
  StartRoutine("Expire", Expire());
}

mw::Routine UI_Notice::Expire() {
  co_await mw::WaitSeconds{seconds_};
  mw::GameObject::Destroy(gameObject());
}
