#include "ads/AppTracking.h"

#include "platform/Log.h"
#include "platform/PrefsStore.h"
#include "platform/TrackingConsent.h"
#include "platform/TypeRegistry.h"

void AppTracking::Awake() {
  if (mw::TrackingConsent::HasPrompt()) {
    mw::TrackingConsent::Request([this](bool) {
      idfaComplete = true;
      mw::PrefsStore::Instance().SetInt("OPTIN", 9);
    });
    return;
  }
  mw::Log::Info("iOSではない");
  idfaComplete = true;
  mw::PrefsStore::Instance().SetInt("OPTIN", 9);
}

void AppTracking::Register() {
  mw::TypeRegistry::Register<AppTracking>(kTypeName).Field("idfaComplete", &AppTracking::idfaComplete);
}
