#pragma once
// The in-house ad page on its template object "JishaAdsView": drives the web view of `webobject`, which
// fills that object's screen rectangle, and activates the close button (child "bg" / "Button") once
// TimeoutSec has passed, whatever the page is doing.
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/providers/WebView.h"

class JishaAdsView : public mw::Component {
 public:
  static constexpr const char* kTypeName = "JishaAdsView";

  mw::WebView* webview = nullptr;       // taken from webobject when it starts
  mw::GameObject* webobject = nullptr;  // carries the web view and the rectangle it fills
  bool is_load_Complete = false;        // the page finished loading or reported an error
  bool isadtime = false;                // the close-button timer has run out
  float addTime = 0;                    // seconds counted by the timer
  float TimeoutSec = 1;                 // delay before the close button becomes active

  // The page of the maker's app server for this application.
  static std::string PageUrl();

  // Starts loading the page into the web view and shows it at once.
  void Start() override;
  // Counts the close-button timer; when it runs out the button is enabled.
  void Update() override;

  // Shows the web view again.
  void Show();
  // Stops loading the page.
  void Stop();
  // The close button's action: stops loading and deactivates the view object.
  void WebViewClose();
  // Turns false when the view goes away with its scene, so a holder never reads a view that is gone.
  std::shared_ptr<const bool> AliveToken() const { return alive_; }
  void OnDestroy() override { *alive_ = false; }

  static void Register();

 private:
  void OnPageFinished(int status_code, const std::string& url);
  void OnPageError(int error_code, const std::string& message);

  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
