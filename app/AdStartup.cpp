/*
 * Turns the boot reply and the secrets into running services, holding no state of its own. The two
 * reply-driven starts treat a null reply like a switch that is off and return null, which the
 * caller must expect. Fetching a holder through Instance is what starts it, so the tests have to
 * come first.
 */
#include "app/AdStartup.h"

#include <exception>
#include <memory>
#include <string>

#include "ads/MyVintra.h"
#include "app/AppInit.h"
#include "app/JishaAds.h"
#include "app/MainController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/providers/AdMediation.h"
#include "settings/Secrets.h"

void AdStartup::StartMediation(std::function<void()> on_ready) {
  std::string key;
  try {
    key = Secrets::Get("mediation_key", "MORWICK_MEDIATION_KEY");
  } catch (const std::exception& e) {
    // Initialisation goes on with an empty key, so a missing secret does not stop the boot.
    mw::Log::Warning(std::string("mediation key unavailable: ") + e.what());
  }
  std::shared_ptr<mw::AdMediation> service = mw::AdMediation::Current();
  // The key has to be in place before Initialize, which takes over the callback and may run it
  // long after this function has returned.
  service->SetSdkKey(key);
  service->Initialize(std::move(on_ready));
}

MyVintra* AdStartup::StartAttribution(const AppInit* reply) {
  if (!reply || !reply->isVintra) {
    mw::Log::Info("Vintraインスタンス化しません");
    return nullptr;
  }
  mw::Log::Info("Vintraインスタンス化");
  return Singleton<MyVintra>::Instance();
}

JishaAds* AdStartup::StartInHouseAds(const AppInit* reply) {
  if (!reply || !reply->is_jisha_webview) {
    mw::Log::Info("自社広告表示しません");
    return nullptr;
  }
  if (MainController::APPLY_CHECK) {
    mw::Log::Info("自社表示しません **訳あり APPLY_CHECK");
    return nullptr;
  }
  mw::Log::Info("自社広告表示します");
  JishaAds* ads = Singleton<JishaAds>::Instance();
  mw::Log::Info("jishaads === " + ads->gameObject()->name);
  return ads;
}
