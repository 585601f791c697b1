/*
 * Drives the web view that shows the ad page, along two independent strands. The page callbacks
 * set is_load_Complete, on an error as well as on success, because the flag means that the load is
 * over, not that it worked. Meanwhile Update adds up frame time and enables the close button, so a
 * page that hangs can still be closed.
 */
#include "app/JishaAdsView.h"

#include "app/MainController.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Widget.h"

// Built from the static configuration, so MainController::LoadConfig must have run first;
// otherwise DOMAIN and BUNDLE are empty.
std::string JishaAdsView::PageUrl() {
  return "https://" + MainController::DOMAIN + "/app/qoxads.php?appid=" + MainController::BUNDLE +
         "&version=" + MainController::VERSION + "&os=" + "Android";
}

void JishaAdsView::Start() {
  is_load_Complete = false;
  mw::Log::Info("JishaAdsViewロード");
  webview = webobject ? webobject->GetComponent<mw::WebView>() : nullptr;
  if (!webview) {
    // a template without its web view cannot hold the boot back
    mw::Log::Error("JishaAdsView: webobject has no web view");
    // JishaAds::check polls this flag, so it has to be raised even though nothing was loaded.
    is_load_Complete = true;
    return;
  }
  if (auto* area = webobject->GetComponent<mw::Widget>(); area) {
    webview->SetFrame(area->ScreenRect());
  }
  webview->Load(PageUrl());
  webview->on_page_finished = [this](int status, const std::string& url) { OnPageFinished(status, url); };
  webview->on_page_error = [this](int code, const std::string& message) { OnPageError(code, message); };
  webview->SetOpenLinksInExternalBrowser(true);
  webview->Show(false, "none", 0.4f);
}

// With TimeoutSec at 1 and frames of 0.25 s, the button is enabled on the fourth frame.
void JishaAdsView::Update() {
  if (isadtime) return;
  addTime += mw::Time::deltaTime();
  if (addTime < TimeoutSec) return;
  // Set before the lookup, so a template without the button is searched once and not every frame.
  isadtime = true;
  if (mw::GameObject* button = gameObject()->Find("bg/Button")) {
    if (auto* b = button->GetComponent<mw::Button>()) b->SetEnabled(true);
  }
  mw::Log::Info("webview　クローズボタン有効化します。");
}

void JishaAdsView::Show() {
  if (webview) webview->Show(false, "none", 0.4f);
}

void JishaAdsView::Stop() {
  if (webview) webview->Stop();
}

void JishaAdsView::WebViewClose() {
  Stop();
  gameObject()->SetActive(false);
}

// The status is ignored: whatever page finishes ends the wait.
void JishaAdsView::OnPageFinished(int, const std::string&) {
  mw::Log::Info("HTMLロード正常終了");
  if (webview) webview->on_page_finished = nullptr;
  is_load_Complete = true;
}

void JishaAdsView::OnPageError(int error_code, const std::string&) {
  mw::Log::Info(std::to_string(error_code));
  mw::Log::Info("インターネット接続がない" + std::to_string(error_code));
  is_load_Complete = true;
}

void JishaAdsView::Register() {
  mw::TypeRegistry::Register<JishaAdsView>(kTypeName)
      .Field("webobject", &JishaAdsView::webobject)
      .Field("TimeoutSec", &JishaAdsView::TimeoutSec)
      .Method("Show", &JishaAdsView::Show)
      .Method("Stop", &JishaAdsView::Stop)
      .Method("WebViewClose", &JishaAdsView::WebViewClose);
}
