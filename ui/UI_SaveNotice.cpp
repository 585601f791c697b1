/*
 * Turns changes in the preference store's trouble state into messages on the screen. A hook run
 * after each update hands the current trouble to Watch, which compares it with the last one seen
 * and, on a change, has Show put up a band. The component on that band removes it when its time is
 * up. The last trouble seen and the hook number are static, so they do not depend on a band being
 * shown.
 */
#include "ui/UI_SaveNotice.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "ui/UI_Notice.h"

namespace {
constexpr int kFontSize = 40;
}  // namespace

void UI_SaveNotice::Install() {
  // A hook number of zero or more means the watch is installed; -1 stands for none.
  if (hook_ >= 0) return;
  hook_ = mw::Engine::AddHook(mw::EnginePhase::AfterUpdate, "save notice",
                              [] { Watch(mw::PrefsStore::Instance().CurrentTrouble()); });
}

void UI_SaveNotice::Reset() {
  seen_ = mw::PrefsStore::Trouble::kNone;
  hook_ = -1;
}

std::string UI_SaveNotice::Message(mw::PrefsStore::Trouble trouble) {
  using Trouble = mw::PrefsStore::Trouble;
  switch (trouble) {
    case Trouble::kNone:
      return "Your progress is being saved again.";
    case Trouble::kDiskFull:
      return "Your progress can't be saved right now: the disk is full.";
    case Trouble::kReadOnly:
      return "Your progress can't be saved right now: the save file can't be written.";
    case Trouble::kLocked:
      return "Your progress can't be saved right now: another copy of the game is using the save file.";
    case Trouble::kOther:
      break;
  }
  return "Your progress can't be saved right now.";
}

void UI_SaveNotice::Watch(mw::PrefsStore::Trouble trouble) {
  if (trouble == seen_) return;
  // Stored so that later frames with the same trouble return above. Going from kDiskFull to
  // kReadOnly is also a change, and its notice replaces the first.
  seen_ = trouble;
  const bool saved = trouble == mw::PrefsStore::Trouble::kNone;
  Show(Message(trouble), saved ? kSavedSeconds : kTroubleSeconds);
}

mw::GameObject* UI_SaveNotice::Show(const std::string& text, float seconds) {
  mw::Log::Info("save notice: " + text);
  mw::GameObject* root = UI_Notice::BuildBand(kObjectName, text, kWidth, kHeight, kDepth, kFontSize);
  // UI positions are from the screen's centre, y up.
  root->localPosition = {0, mw::Screen::DesignHeight() / 2.0f - kTopOffset - kHeight / 2, 0};
  mw::GameObject::DontDestroyOnLoad(root);
  root->AddComponent<UI_SaveNotice>()->seconds_ = seconds;
  return root;
}

void UI_SaveNotice::Start() {
  StartRoutine("Expire", Expire());
}

mw::Routine UI_SaveNotice::Expire() {
  co_await mw::WaitSeconds{seconds_};
  mw::GameObject::Destroy(gameObject());
}
