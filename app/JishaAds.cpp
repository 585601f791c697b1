/*
 * Opens the in-house ad view and polls it until its page load is over, then raises is_Check_load.
 * Start raises the flag itself on each path that ends without a view, so whoever waits for it is
 * not held up. Otherwise check does so, once the view reports completion or has gone away.
 */
#include "app/JishaAds.h"

#include "app/AppResources.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/TypeRegistry.h"
#include "platform/services/Reachability.h"

void JishaAds::Start() {
  mw::Log::Info("JishaAdsJishaAdsJishaAds");
  if (!mw::Reachability::IsReachable()) {
    is_Check_load = true;
    return;
  }
  mw::Log::Info("自社広告を出す");
  mw::Log::Info("");
  mw::GameObject* parent = AppResources::UiParent(mw::SceneManager::ActiveScene());
  mw::GameObject* view = AppResources::Instantiate(kTemplateName, parent, {-39, 0, 0});
  if (!view) {
    // without its template there is no page to wait for
    is_Check_load = true;
    return;
  }
  mw::Log::Info(std::string("JishaAdsViewObj == ") + kTemplateName);
  mw::Log::Info("seisei");
  jishaadsview = view->GetComponent<JishaAdsView>();
  if (!jishaadsview) {
    mw::Log::Error("template JishaAdsView carries no JishaAdsView");
    is_Check_load = true;
    return;
  }
  view_alive_ = jishaadsview->AliveToken();
  StartRoutine("check", check());
}

mw::Routine JishaAds::check() {
  // The raw pointer cannot show that the view is gone, so the token must be read before
  // is_load_Complete is.
  if (view_alive_ && !*view_alive_) jishaadsview = nullptr;  // unloaded with its scene: nothing to wait for
  if (!jishaadsview || jishaadsview->is_load_Complete) {
    mw::Log::Info("webload チェック load完了");
    is_Check_load = true;
    co_return;
  }
  mw::Log::Info("webload チェック load未完了 再度チェックします");
  co_await mw::WaitSeconds{0.1};
  // Each unfinished check starts the next one under the same routine name after 0.1 s.
  StartRoutine("check", check());
}

void JishaAds::Register() {
  mw::TypeRegistry::Register<JishaAds>(kTypeName).Field("is_Check_load", &JishaAds::is_Check_load);
}
