/*
 * Completes the consent step that AdManager::AppCheck polls for, either from the prompt's callback
 * or at once.
 */
#include "ads/AppTracking.h"

#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"
#include "platform/providers/TrackingConsent.h"
#include "platform/services/PrefsStore.h"

void AppTracking::Awake() {
  if (mw::TrackingConsent::HasPrompt()) {
    // The answer itself is ignored: granted or refused, the step counts as complete.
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
