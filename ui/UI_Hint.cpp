/*
 * Drives the hint tabs from two pieces of state: the "unlock" values in the preferences, and the
 * active marker in hint_tab, which tells which tab is selected. TabChange sets the marker and
 * shows either the text or the video offer. A video result passes through HandleReward to the main
 * thread, where AnswerActive stores the selected tab as unlocked and shows its text. Labels are
 * laid out when their text is set and again by HintLabelMolding after their view becomes visible.
 */
#include "ui/UI_Hint.h"

#include "engine/GameEngine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/MainThreadDispatcher.h"
#include "platform/core/TypeRegistry.h"
#include "platform/input/BoxCollider2D.h"
#include "platform/services/PrefsStore.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/ScrollView.h"

namespace {
constexpr int kTabs = 3;
constexpr const char* kUnlocked = "unlock";

// Gives null for an index outside the list, which Show and the label code accept, so a scene with
// fewer than three entries is tolerated.
template <class T>
T* At(const std::vector<T*>& list, int i) {
  return i >= 0 && i < static_cast<int>(list.size()) ? list[i] : nullptr;
}

void Show(mw::GameObject* object, bool on) {
  if (object) object->SetActive(on);
}
}  // namespace

std::string ToString(MovieState state) {
  switch (state) {
    case MovieState::START:
      return "START";
    case MovieState::FINISH:
      return "FINISH";
    case MovieState::CLOSE:
      return "CLOSE";
    case MovieState::FAILED:
      return "FAILED";
  }
  return "";
}

// The stage number is read on each call, so the same tab has a separate key in each stage.
std::string UI_Hint::HintKey(int tab) {
  return "Hint" + std::to_string(GameEngine::stage_num) + "_" + std::to_string(tab);
}

// Anything but "unlock" (no key, "lock", a damaged value) leaves the tab locked.
bool UI_Hint::IsUnlocked(int tab) {
  return mw::PrefsStore::Instance().GetString(HintKey(tab), "lock") == kUnlocked;
}

// TabChange clears every marker before setting one, so the first active marker is the selected
// tab; -1 means that no tab is marked.
int UI_Hint::SelectedTab() const {
  // activeSelf: the reward may come back while the window itself is hidden
  for (int t = 0; t < kTabs; ++t)
    if (auto* marker = At(hint_tab, t); marker && marker->activeSelf()) return t;
  return -1;
}

void UI_Hint::MoldLabel(int tab) {
  mw::Label* label = At(hint_label, tab);
  if (!label) return;
  label->overflow = mw::Label::Overflow::ResizeHeight;
  // The overflow mode must be set first, because this layout is what grows the label's height to
  // fit its text.
  label->UpdateLayout();
  // a zero box follows the label's rectangle, so the collider keeps up with the grown text
  if (auto* collider = label->gameObject()->GetComponent<mw::BoxCollider2D>()) {
    collider->size = {0, 0};
    collider->center = {0, 0};
  }
}

void UI_Hint::ResetScroll(int tab) {
  mw::GameObject* view = At(hint_view, tab);
  if (!view) return;
  auto* scroll = view->GetComponent<mw::ScrollView>();
  // The scroll view may sit on the view object itself or on one of its children.
  if (!scroll) scroll = view->GetComponentInChildren<mw::ScrollView>(true);
  if (scroll) scroll->ResetPosition();
}

// Each button depends only on the tab just before it: with tab 0 unlocked and tab 1 locked, button
// 1 shows and button 2 stays hidden. Button 0 is left as the scene has it.
void UI_Hint::Init() {
  Show(At(hint_tab_off, 1), false);
  Show(At(hint_tab_off, 2), false);
  if (IsUnlocked(0)) Show(At(hint_tab_off, 1), true);
  if (IsUnlocked(1)) Show(At(hint_tab_off, 2), true);
}

void UI_Hint::SetHintText(const std::string& hint_text, const std::string& answer_text,
                          const std::string& hint_text2) {
  // Reorders the arguments into tab order: the third argument goes to tab 1 and the second, the
  // answer, to tab 2.
  const std::string* texts[kTabs] = {&hint_text, &hint_text2, &answer_text};
  for (int t = 0; t < kTabs; ++t) {
    mw::Label* label = At(hint_label, t);
    if (!label) {
      mw::Log::Error("UI_Hint: no label for tab " + std::to_string(t));
      continue;
    }
    label->SetText(*texts[t]);
    MoldLabel(t);
    ResetScroll(t);
  }
}

void UI_Hint::TabChange(int tab_num) {
  // A bad number is refused before anything is hidden, so the current tab stays on screen.
  if (tab_num < 0 || tab_num >= kTabs) {
    mw::Log::Error("UI_Hint: no tab " + std::to_string(tab_num));
    return;
  }
  for (int t = 0; t < kTabs; ++t) {
    Show(At(hint_tab, t), false);
    Show(At(hint_view, t), false);
  }
  // A locked tab gets its marker too, since AnswerActive later reads it to learn which tab the
  // video was watched for.
  Show(At(hint_tab, tab_num), true);
  Show(movie_window, false);
  if (IsUnlocked(tab_num)) {
    Show(At(hint_view, tab_num), true);
    // The delayed layout is started from here only on a tab's first unlocked showing; later visits
    // keep the layout already made.
    if (!OnceMolding[tab_num]) {
      OnceMolding[tab_num] = true;
      StartRoutine("HintLabelMolding", HintLabelMolding());
    }
  } else {
    Show(movie_window, true);
  }
}

void UI_Hint::HintAds() {
  RewardCall();
}

void UI_Hint::HintAdsCansel() {
  Show(movie_window, false);
  TabChange(0);
}

void UI_Hint::RewardCall() {
  VideoAds* ads = VideoAds::Instance();
  if (!ads->isAvailable_Reward()) {
    // Posted rather than called directly, so the notice comes up through the main thread just as
    // it does after a failed video.
    PostToMain(&UI_Hint::Rewardng);
    return;
  }
  VideoAds::RewardShow();
  // Removing this window's entry before adding it keeps a single subscription when the video is
  // asked for repeatedly; otherwise one result could be handled twice.
  ads->onRewardHandler.Remove(this);
  // A weak reference lets the handler outlive the window without keeping alive_ in existence.
  std::weak_ptr<int> alive = alive_;
  ads->onRewardHandler.Add(this, [alive, self = this](VideoAds* sender, VideoAds::REWARD_RESULT result) {
    HandleReward(alive, self, sender, result);
  });
}

void UI_Hint::RewardHandler(VideoAds* sender, VideoAds::REWARD_RESULT result) {
  HandleReward(alive_, this, sender, result);
}

void UI_Hint::HandleReward(std::weak_ptr<int> alive, UI_Hint* self, VideoAds* sender,
                           VideoAds::REWARD_RESULT result) {
  // `self` is only a key here: this may run on the service's thread, after the window is gone
  if (sender) sender->onRewardHandler.Remove(self);
  mw::Log::Info(std::string("REWARD_RESULT === ") + VideoAds::NameOf(result));
  void (UI_Hint::*step)() = nullptr;
  if (result == VideoAds::REWARD_RESULT::SUCESS) step = &UI_Hint::Rewardok;
  if (result == VideoAds::REWARD_RESULT::FAILED) step = &UI_Hint::Rewardng;
  // A result that is neither SUCESS nor FAILED is logged and goes no further.
  if (!step) return;
  mw::MainThreadDispatcher::Instance().Post([alive = std::move(alive), self, step] {
    // The lock fails once the window and its alive_ are destroyed, so the member call is skipped.
    // The test has to run inside the posted task, because the window may go away between posting
    // and running.
    if (alive.lock()) (self->*step)();
  });
}

void UI_Hint::PostToMain(void (UI_Hint::*step)()) {
  std::weak_ptr<int> alive = alive_;
  mw::MainThreadDispatcher::Instance().Post([alive, this, step] {
    if (alive.lock()) (this->*step)();
  });
}

void UI_Hint::Rewardok() {
  mw::Log::Info("Reward Sucess");
  AnswerActive();
}

void UI_Hint::Rewardng() {
  mw::Log::Info("広告なし");
  if (AdNG)
    AdNG->SetActive(true);
  else
    mw::Log::Error("UI_Hint: no AdNG notice to show");
}

// Works on the tab selected now, not on one remembered from the request. With tab 1 selected in
// stage 3 it stores "Hint3_1", shows view 1 and reveals button 2. Tab 2 is the last and has no
// button to reveal, and with no tab selected nothing is stored.
void UI_Hint::AnswerActive() {
  for (int t = 0; t < kTabs; ++t) Show(At(hint_view, t), false);
  Show(movie_window, false);
  int tab = SelectedTab();
  if (tab >= 0) {
    mw::PrefsStore::Instance().SetString(HintKey(tab), kUnlocked);
    Show(At(hint_view, tab), true);
    if (tab < kTabs - 1) Show(At(hint_tab_off, tab + 1), true);
  }
  StartRoutine("HintLabelMolding", HintLabelMolding());
}

mw::Routine UI_Hint::HintLabelMolding() {
  co_await mw::WaitSeconds{0.01};
  // The tab is read after the wait, so a change of tab in the meantime lays out the newly selected
  // one.
  int tab = SelectedTab();
  if (tab < 0) co_return;
  MoldLabel(tab);
  // The scroll position is reset in a later step than the label's growth, so that it is worked out
  // from the new height.
  co_await mw::WaitSeconds{0.01};
  ResetScroll(tab);
}

void UI_Hint::MovieAds() {}

void UI_Hint::MovieAdsEvents(const std::string& movietype, MovieState state, const std::string& log) {
  mw::Log::Info(ToString(state));
  // START and FAILED are only logged.
  if (state == MovieState::CLOSE || state == MovieState::FINISH) AnswerActive();
}

void UI_Hint::Register() {
  mw::TypeRegistry::Register<UI_Hint>("UI_Hint")
      .Field("obj", &UI_Hint::obj)
      .Field("hint_view", &UI_Hint::hint_view)
      .Field("hint_tab", &UI_Hint::hint_tab)
      .Field("hint_tab_off", &UI_Hint::hint_tab_off)
      .Field("movie_window", &UI_Hint::movie_window)
      .Field("hint_label", &UI_Hint::hint_label)
      .Field("AdNG", &UI_Hint::AdNG)
      .Field("menu_frame", &UI_Hint::menu_frame)
      .Field("hint_frame", &UI_Hint::hint_frame)
      .Field("hint_view2", &UI_Hint::hint_view2)
      .Field("answer_view", &UI_Hint::answer_view)
      .Field("movie_ads_label", &UI_Hint::movie_ads_label)
      .Field("hint_tab2", &UI_Hint::hint_tab2)
      .Field("answer_tab", &UI_Hint::answer_tab)
      .Field("hint_label2", &UI_Hint::hint_label2)
      .Field("answer_label", &UI_Hint::answer_label)
      .Field("hint_title_label", &UI_Hint::hint_title_label)
      .Field("hint_tab_label", &UI_Hint::hint_tab_label)
      .Method("TabChange", &UI_Hint::TabChange)
      .Method("HintAds", &UI_Hint::HintAds)
      .Method("HintAdsCansel", &UI_Hint::HintAdsCansel);
}
