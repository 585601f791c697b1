#include "app/TitleManager.h"

#include "ads/AdBanner.h"
#include "app/MainController.h"
#include "engine/BtnManager.h"
#include "engine/Language.h"
#include "engine/ScreenManager.h"
#include "engine/StageList.h"
#include "engine/StageProgress.h"
#include "engine/UIManager.h"
#include "platform/audio/AudioItemPlayer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/TypeRegistry.h"
#include "platform/input/Collider.h"
#include "platform/services/OpenUrl.h"
#include "platform/services/PrefsStore.h"
#include "settings/DeviceInfo.h"
#include "ui/UI_Fade.h"
#include "ui/UI_Notice.h"

namespace {

constexpr float kPressLock = 0.01f;    // one press is handled once
constexpr float kSceneFade = 2.0f;     // the full-screen fade before a scene change
constexpr float kMusicFadeOut = 1.8f;  // the start button lets the title music die away
constexpr float kShowPause = 1.0f;     // quiet before the chime
constexpr float kFrameFade = 1.5f;     // logo, then the button panel
constexpr float kSmallButtonFade = 0.01f;

mw::AudioItemPlayer* Audio() {
  return mw::AudioItemPlayer::Current();
}

void Play(const char* name) {
  if (auto* audio = Audio()) audio->Play(name);
}

void PlayMusic(const char* name) {
  if (auto* audio = Audio()) audio->PlayMusic(name);
}

void EnableCollider(mw::GameObject* object) {
  if (!object) return;
  if (auto* collider = object->GetComponent<mw::Collider>())
    collider->SetEnabled(true);
  else
    mw::Log::Warning("TitleManager: " + object->name + " has no collider to switch on");
}

mw::GameObject* ObjectOf(UI_Fade* fade) {
  return fade ? fade->obj : nullptr;
}

}  // namespace

std::string TitleManager::StartTarget() {
  return mw::PrefsStore::Instance().GetString("FirstStart", "yes") == "yes" ? "Start" : "Select";
}

std::string TitleManager::TerminalName() {
  return DeviceInfo::IsTablet() ? "and_tablet" : "smartphone";
}

void TitleManager::Awake() {
  GameManager::Awake();
  if (ui) ui->InitUI();
  if (screen) screen->InitScreen();
  for (UI_Fade* fade : {title_frame, btn_frame, btn_report, btn_policy})
    if (fade) fade->Init();
  mw::PrefsStore::Instance().SetString("use_terminal", TerminalName());
  policy_url = MainController::PRIVASY_URL;
}

mw::Routine TitleManager::StartSequence() {
  if (ui) ui->InitUI();
  // The title shows no banner, as at its first show, even when a stage left one up.
  if (auto* banner = mw::SceneManager::FindComponent<AdBanner>()) {
    banner->BannerHide();
    banner->RectBannerHide();
  }
  // The boot scene is still being left behind in the frame it loads the title.
  if (mw::PrefsStore::Instance().GetString("title_events", "none") == "servercheck") co_await mw::WaitFrame{};
  PlayMusic("title");
  StartRoutine("ShowTitle", ShowTitle());
  co_await mw::WaitFrame{};
}

mw::Routine TitleManager::ShowTitle() {
  mw::PrefsStore::Instance().SetString("title_events", "title");
  co_await mw::WaitSeconds{kShowPause};
  Play("st_chaim_01");
  if (title_frame) co_await title_frame->FadeIn(kFrameFade, 0, 1);
  if (btn_frame) co_await btn_frame->FadeIn(kFrameFade, 0, 1);
  PlayMusic("bgm_title");
  mw::RoutineHandle policy_fade;
  if (btn_policy)
    policy_fade = btn_policy->StartRoutine("FadeIn", btn_policy->FadeIn(kSmallButtonFade, 0, 1));
  if (btn_report) co_await btn_report->FadeIn(kSmallButtonFade, 0, 1);
  // A fade switches its panel's collider off as it ends; both last as long, so this only makes sure the
  // policy button's fade is over before its collider is switched on for good.
  co_await policy_fade;
  EnableCollider(ObjectOf(btn_report));
  EnableCollider(ObjectOf(btn_policy));
  EnableCollider(btn_start);
}

void TitleManager::BtnStart() {
  if (btn && btn->system_limiter) return;
  if (continue_offer && StageProgress::Stored() != 0) {
    Play("btn_tap");
    if (btn_start) btn_start->SetActive(false);
    continue_offer->SetActive(true);
    if (btn) btn->StartRoutine("SystemButtonLimiter", btn->SystemButtonLimiter(kPressLock));
    return;
  }
  Play("btn_start");
  const std::string target = StartTarget();
  if (target == "Start") mw::PrefsStore::Instance().SetString("FirstStart", "no");
  if (auto* audio = Audio()) audio->StopMusic(kMusicFadeOut);
  LeaveTo(target);
}

void TitleManager::BtnContinue() {
  if (btn && btn->system_limiter) return;
  Play("btn_start");
  const int stage = StageProgress::Stored();
  if (auto* audio = Audio()) audio->StopMusic(kMusicFadeOut);
  if (stage == 0) {
    LeaveTo("Select");
    return;
  }
  StageProgress::RequestResume(stage);
  LeaveTo(StageList::SceneOf(stage));
}

void TitleManager::BtnSelect() {
  if (btn && btn->system_limiter) return;
  Play("btn_start");
  LeaveTo("Select");
}

void TitleManager::BtnPolicy() {
  // Refused at once or reported later by the system: the notice carries its own copy of the address, so
  // it needs nothing of this title when it comes a few frames on.
  auto notice = [url = policy_url] { UI_Notice::Show(Language::Text(kPolicyNotice) + "\n" + url); };
  if (!mw::OpenUrl::Open(policy_url, notice)) notice();
}

void TitleManager::RynPackageClose() {
  Play("btn_close");
  PlayMusic("title");
  StartRoutine("ShowTitle", ShowTitle());
}

void TitleManager::LeaveTo(const std::string& target) {
  leaving_to_ = target;
  mw::Routine fade;  // none when the scene has no fade panel
  if (ui && ui->fade) fade = ui->fade->FadeIn(kSceneFade, 0, 1);
  StartRoutine("SceneMove", SceneMove(target, std::move(fade)));
  if (btn) btn->StartRoutine("SystemButtonLimiter", btn->SystemButtonLimiter(kPressLock));
}

void TitleManager::SceneMoveReturned() {
  if (leaving_to_ == "Start") mw::PrefsStore::Instance().SetString("FirstStart", "yes");
  leaving_to_.clear();
  PlayMusic("bgm_title");
}

void TitleManager::Register() {
  mw::TypeRegistry::Register<TitleManager>("TitleManager")
      .Base<GameManager>()
      .Field("title_frame", &TitleManager::title_frame)
      .Field("btn_frame", &TitleManager::btn_frame)
      .Field("btn_start", &TitleManager::btn_start)
      .Field("btn_report", &TitleManager::btn_report)
      .Field("btn_policy", &TitleManager::btn_policy)
      .Field("continue_offer", &TitleManager::continue_offer)
      .Method("BtnContinue", &TitleManager::BtnContinue)
      .Method("BtnStart", &TitleManager::BtnStart)
      .Method("BtnSelect", &TitleManager::BtnSelect)
      .Method("BtnPolicy", &TitleManager::BtnPolicy)
      .Method("RynPackageClose", &TitleManager::RynPackageClose);
}
