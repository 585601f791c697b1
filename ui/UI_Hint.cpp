#include "ui/UI_Hint.h"

#include "platform/GameObject.h"
#include "platform/Label.h"
#include "platform/TypeRegistry.h"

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

void UI_Hint::Init() {}
void UI_Hint::SetHintText(const std::string& hint_text, const std::string& answer_text,
                          const std::string& hint_text2) {}
void UI_Hint::TabChange(int tab_num) {}
void UI_Hint::HintAds() {}
void UI_Hint::HintAdsCansel() {}
void UI_Hint::RewardCall() {}
void UI_Hint::RewardHandler(VideoAds* sender, int32_t result) {}
void UI_Hint::Rewardok() {}
void UI_Hint::Rewardng() {}
void UI_Hint::AnswerActive() {}
mw::Routine UI_Hint::HintLabelMolding() {
  co_return;
}
void UI_Hint::MovieAds() {}
void UI_Hint::MovieAdsEvents(const std::string& movietype, MovieState state, const std::string& log) {}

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
