/*
 * Runs the boot as routines that poll: a pass tests its condition, waits, starts a fresh pass
 * under the same name and ends. AppCheck waits for consent, then starts check, which waits for the
 * reply, and beside it DestroyInitBg, which watches the flags that check, Webcheck and the Update
 * timer set. Giving up on the reply sets isAppInit_complete, which alone releases the background;
 * after a reply isWebviewComplete is needed too. Both ends of check call AdsInit, so advertising
 * starts with or without a server.
 */
#include "app/AdManager.h"

#include "app/AdStartup.h"
#include "app/AppResources.h"
#include "app/MainController.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"
#include "platform/services/PrefsStore.h"
#include "platform/services/WebRequestPump.h"
#include "platform/widgets/myFadeSprite.h"

void AdManager::Awake() {
  if (!KeepOnlyFirst(false)) return;
  mw::Scene* active = mw::SceneManager::ActiveScene();
  std::string scene = active ? active->name() : std::string();
  mw::Log::Info("SceneManager.GetActiveScene().name === " + scene);
  if (scene == kBootScene)
    _SetUp();
  else
    AdsInit();
}

void AdManager::_SetUp() {
  mw::GameObject* parent =
      AppResources::UiParent(gameObject()->scene() ? gameObject()->scene() : mw::SceneManager::ActiveScene());
  AppInitBgObj = AppResources::Instantiate(kBackgroundTemplate, parent, {0, 0, 0});
  if (AppInitBgObj) {
    mw::Log::Info(std::string("AppInitBg === ") + kBackgroundTemplate);
    mw::Log::Info("AppInitBg を貼り付け");
  }
  if (gameObject()->parent() == nullptr) mw::GameObject::DontDestroyOnLoad(gameObject());
  apptracking = gameObject()->AddComponent<AppTracking>();
  StartRoutine("AppCheck", AppCheck());
}

mw::Routine AdManager::AppCheck() {
  if (!apptracking || !apptracking->idfaComplete) {
    mw::Log::Info("AppTracking Complete === false");
    co_await mw::WaitSeconds{1};
    StartRoutine("AppCheck", AppCheck());
    co_return;
  }
  mw::Log::Info("AppTracking Complete === true");
  // An AppInit already on the object is left alone, so a repeated pass neither sends another
  // request nor starts a second check.
  if (!appInit()) {
    gameObject()->AddComponent<AppInit>();
    StartRoutine("check", check());
  }
  StartRoutine("DestroyInitBg", DestroyInitBg(AppInitBgObj));
}

mw::Routine AdManager::check() {
  AppInit* init = appInit();
  if (init && init->isComplete) {
    mw::Log::Info("******サーバーへの接続SUCESS******");
    GetJishaWebview();
    GetVintra();
    AdsInit();
    co_return;
  }
  // Read once per pass, so the same answer decides both whether to wait and whether to give up.
  const bool offline = mw::WebRequestPump::Offline();
  if (!offline) {
    co_await mw::WaitSeconds{1};
    mw::Log::Info("サーバーからのレスポンス待機中");
  }
  // retrycnt is tested before it is raised: with maxcnt 2 the passes see 0, 1, 2 and 3, and the
  // fourth gives up. Offline, the first pass gives up without waiting.
  if (offline || retrycnt > maxcnt) {
    mw::Log::Info("******サーバーへの接続不可******");
    mw::Log::Info("リトライが2回超えたから通信停止 広告作成");
    isAppInit_complete = true;
    mw::PrefsStore& prefs = mw::PrefsStore::Instance();
    // The built-in limits replace whatever the preferences held, so the values are defined even
    // when no reply brought any.
    prefs.SetFloat("PAUSE_LIMIT_SECOUND", MainController::PAUSELIMITSECOUND);
    prefs.SetFloat("MENU_LIMIT_SECOUND", MainController::MENULIMITSECOUND);
    prefs.SetInt("MENU_LIMIT_COUNT", MainController::MENULIMITCOUNT);
    AdsInit();
    co_return;
  }
  ++retrycnt;
  StartRoutine("check", check());
}

void AdManager::GetJishaWebview() {
  mw::Log::Info("GetJishaWebview");
  jishaads = AdStartup::StartInHouseAds(appInit());
  // Without a page there is nothing to poll, so the flag is set here; otherwise the background
  // would stay until the timer ran out.
  if (jishaads)
    StartRoutine("Webcheck", Webcheck());
  else
    isWebviewComplete = true;
}

void AdManager::GetVintra() {
  if (MyVintra* started = AdStartup::StartAttribution(appInit())) myvintra = started;
}

void AdManager::AdsInit() {
  if (ads_started_) return;  // the service is initialised once per run
  ads_started_ = true;
  std::weak_ptr<bool> alive = alive_;
  // The service may report back after this object is gone. A failed lock means it was freed, a
  // false value that OnDestroy has run; either way `this` must not be touched. The holders are
  // fetched here because creating them already asks the service for views and loads.
  AdStartup::StartMediation([this, alive] {
    auto a = alive.lock();
    if (!a || !*a) return;
    adbanner = Singleton<AdBanner>::Instance();
    videoads = Singleton<VideoAds>::Instance();
  });
  mylarkpost = Singleton<MyLarkPost>::Instance();
}

mw::Routine AdManager::Webcheck() {
  if (jishaads && jishaads->is_Check_load) {
    mw::Log::Info("Webcheck = ロード完了");
    isWebviewComplete = true;
    co_return;
  }
  mw::Log::Info("Webcheck 未完了");
  co_await mw::WaitSeconds{0.1};
  StartRoutine("Webcheck", Webcheck());
}

mw::Routine AdManager::DestroyInitBg(mw::GameObject* obj) {
  AppInit* init = appInit();
  bool reply = init && init->isComplete;
  mw::Log::Info("DestroyInitBgDestroyInitBgDestroyInitBg");
  mw::Log::Info(std::string("isAppInit_completee == ") + (isAppInit_complete ? "True" : "False"));
  mw::Log::Info(std::string("AppInitAppInitAppInit == ") + (reply ? "True" : "False"));
  if (isAppInit_complete || (reply && isWebviewComplete)) {
    mw::Log::Info("削除開始");
    // The pointer was handed from pass to pass over several seconds, and a scene change may have
    // ended the object meanwhile.
    if (AppResources::IsLive(obj)) {
      myFadeSprite* fade = obj->AddComponent<myFadeSprite>();
      fade->speed = 0.03f;
      fade->isFadeOut = true;
      fade->isFinishDestroy = true;
    }
    co_return;
  }
  co_await mw::WaitSeconds{1};
  StartRoutine("DestroyInitBg", DestroyInitBg(obj));
}

// Counts from this object's first frame, not from the opening of the page: a page opened after 2
// seconds has 1 second left of the default 3. Setting the flag before stopping Webcheck lets
// DestroyInitBg go on although the page never loaded.
void AdManager::Update() {
  if (isadtime) return;
  addTime += mw::Time::deltaTime();
  if (addTime < TimeoutSec) return;
  isadtime = true;
  mw::Log::Info("タイムアウト Webview チェック終了");
  isWebviewComplete = true;
  StopRoutine("Webcheck");
}

void AdManager::Register() {
  mw::TypeRegistry::Register<AdManager>(kTypeName)
      .Field("TimeoutSec", &AdManager::TimeoutSec)
      .Field("maxcnt", &AdManager::maxcnt)
      .Method("GetJishaWebview", &AdManager::GetJishaWebview)
      .Method("GetVintra", &AdManager::GetVintra)
      .Method("AdsInit", &AdManager::AdsInit);
}
