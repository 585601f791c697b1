#pragma once
// The hint window: three tabs (0 hint 1, 1 hint 2, 2 answer) per stage, each unlocked by one rewarded
// video and then kept unlocked on the device under "Hint<stage>_<tab>". A locked tab offers the video;
// the tab buttons appear in order as the tabs before them unlock. Video results may arrive off the main
// thread, so the handler only logs and posts the real work to the main thread.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ads/VideoAds.h"
#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace mw {
class GameObject;
class Label;
}  // namespace mw
// Progress reports of the older video interface that MovieAdsEvents listens to.
enum class MovieState : int32_t { START = 0, FINISH = 1, CLOSE = 2, FAILED = 3 };
// The state's name for log lines ("CLOSE").
std::string ToString(MovieState state);

class UI_Hint : public mw::Component {
 public:
  mw::GameObject* obj = nullptr;              // the whole window
  std::vector<mw::GameObject*> hint_view;     // 3: content view per tab (each with a scroll view)
  std::vector<mw::GameObject*> hint_tab;      // 3: "selected" marker per tab; the active one is the tab
  std::vector<mw::GameObject*> hint_tab_off;  // 3: tab buttons (1 and 2 appear as tabs unlock)
  mw::GameObject* movie_window = nullptr;     // the video offer with its yes and no buttons
  std::vector<mw::Label*> hint_label;         // 3: text per tab (hint 1, hint 2, answer)
  std::array<bool, 3> OnceMolding{};          // per tab: laid out once after being shown
  mw::GameObject* AdNG = nullptr;             // notice: no video could be played

  // Scene references the window's layout carries; the code does not read them.
  mw::GameObject* menu_frame = nullptr;
  mw::GameObject* hint_frame = nullptr;
  mw::GameObject* hint_view2 = nullptr;
  mw::GameObject* answer_view = nullptr;
  mw::Label* movie_ads_label = nullptr;
  mw::GameObject* hint_tab2 = nullptr;
  mw::GameObject* answer_tab = nullptr;
  mw::Label* hint_label2 = nullptr;
  mw::Label* answer_label = nullptr;
  mw::Label* hint_title_label = nullptr;
  mw::Label* hint_tab_label = nullptr;

 protected:
  int32_t ads_switch = 0;  // not used by the code

 public:
  // Hides tab buttons 1 and 2, then shows those whose previous tab is stored unlocked.
  void Init();
  // Puts the texts into the labels — note the order: hint 1, answer, hint 2 — and lays them out.
  void SetHintText(const std::string& hint_text, const std::string& answer_text,
                   const std::string& hint_text2);
  // Selects tab `tab_num`: its text when unlocked, else the video offer.
  void TabChange(int tab_num);
  // The offer's yes button: asks for a rewarded video.
  void HintAds();
  // The offer's no button: hides the offer and goes back to tab 0.
  void HintAdsCansel();
  // Shows a rewarded video when one is ready (subscribing RewardHandler exactly once); otherwise posts
  // Rewardng to the main thread.
  void RewardCall();
  // The video service's reward result; may run off the main thread: unsubscribes, logs, and posts
  // Rewardok (SUCESS) or Rewardng (FAILED) to the main thread.
  void RewardHandler(VideoAds* sender, VideoAds::REWARD_RESULT result);

  static void Register();

 protected:
  // The reward was granted (main thread): logs and unlocks the selected tab.
  void Rewardok();
  // No video or a failed one (main thread): logs and shows AdNG.
  void Rewardng();
  // Stores the selected tab unlocked, shows its text and the next tab's button, lays the text out.
  void AnswerActive();
  // Routine: lays the selected tab's label out once its view is visible, then resets its scroll view.
  mw::Routine HintLabelMolding();
  // Does nothing.
  void MovieAds();
  // The older video interface's report: logs the state; CLOSE or FINISH unlocks like a granted reward.
  void MovieAdsEvents(const std::string& movietype, MovieState state, const std::string& log);

 private:
  // The stored key of tab `tab` of the current stage ("Hint3_0").
  static std::string HintKey(int tab);
  static bool IsUnlocked(int tab);
  // The first tab whose marker is set, or -1.
  int SelectedTab() const;
  // Grows the tab's label with its text and fits its collider to it.
  void MoldLabel(int tab);
  void ResetScroll(int tab);
  // The handler body. The video service keeps its listeners beyond this window's scene, so the work
  // it posts checks `alive` on the main thread before it touches the window.
  static void HandleReward(std::weak_ptr<int> alive, UI_Hint* self, VideoAds* sender,
                           VideoAds::REWARD_RESULT result);
  // Posts a step to the main thread; it is dropped if the window is gone by then.
  void PostToMain(void (UI_Hint::*step)());

  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};
