#pragma once
// Runs the boot sequence, and through AdStartup starts the advertising services when it is their time.
// On the boot scene "ServerCheck" it covers the screen with the boot background, waits for the
// tracking-consent step, sends the boot request and waits about 4 seconds for it, then opens the
// in-house ad page and the attribution service when the reply allows, initialises the ad-mediation
// service and fades the background away. Created anywhere else (through Instance) it only initialises
// the ad-mediation service.
#include <memory>

#include "ads/AdBanner.h"
#include "ads/AppTracking.h"
#include "ads/MyLarkPost.h"
#include "ads/MyVintra.h"
#include "ads/VideoAds.h"
#include "app/AppInit.h"
#include "app/JishaAds.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"
#include "platform/core/Singleton.h"

class AdManager : public Singleton<AdManager> {
 public:
  static constexpr const char* kTypeName = "AdManager";
  static constexpr const char* kBootScene = "ServerCheck";
  static constexpr const char* kBackgroundTemplate = "AppInitBg";

  AppTracking* apptracking = nullptr;      // the consent step, added on the boot path
  MyVintra* myvintra = nullptr;            // the attribution starter, when started
  JishaAds* jishaads = nullptr;            // the in-house ad holder, when started
  VideoAds* videoads = nullptr;            // set when the ad service reports it is initialised
  AdBanner* adbanner = nullptr;            // set at the same moment
  MyLarkPost* mylarkpost = nullptr;        // the push-message holder
  bool isAppInit_complete = false;         // the wait for the boot reply has given up
  bool isadtime = false;                   // the web-view timer has run out
  float addTime = 0;                       // seconds counted by the web-view timer
  float TimeoutSec = 3;                    // length of the web-view timer
  bool isWebviewComplete = false;          // the in-house page is loaded, not wanted, or timed out
  mw::GameObject* AppInitBgObj = nullptr;  // the boot background on screen
  int maxcnt = 2;                          // retries of the reply wait
  int retrycnt = 0;                        // retries of the reply wait so far

  // Creation: duplicate check, then the boot set-up on the boot scene or the ad-service start elsewhere.
  void Awake() override;
  // The web-view timer.
  void Update() override;

  // Opens the in-house ad page when the reply asks for it and the restriction switch is off.
  void GetJishaWebview();
  // Starts the attribution service when the reply switched it on.
  void GetVintra();
  // Gives the ad-mediation service its SDK key and initialises it; the banner and video holders are
  // fetched when it reports back. Also makes the push-message holder.
  void AdsInit();

  static void Register();

 private:
  void _SetUp();
  mw::Routine AppCheck();
  mw::Routine check();
  mw::Routine Webcheck();
  mw::Routine DestroyInitBg(mw::GameObject* obj);
  AppInit* appInit() const { return gameObject()->GetComponent<AppInit>(); }

  bool ads_started_ = false;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);  // guards the service's late callback

 public:
  void OnDestroy() override { *alive_ = false; }
};
