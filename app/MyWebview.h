#pragma once
// A button-driven embedded page: stores a URL and loads it into the web view set in the scene. The
// view's own close control is always allowed to close it.
#include <string>

#include "platform/core/Component.h"

namespace mw {
class GameObject;
class WebView;
}  // namespace mw

class MyWebview : public mw::Component {
 public:
  static constexpr const char* kTypeName = "MyWebview";

  mw::WebView* webview = nullptr;  // set in the scene; not owned
  std::string url;

  // Takes the web view's page notifications (ignored) and answers its close requests with yes.
  void Start() override;
  // Stores the URL the next CreateWebview loads.
  void setUrl(const std::string& _url);
  // Loads the stored URL in the web view and logs which view it went to; without a view, logs that.
  void CreateWebview();
  // Kept for scene bindings; it does nothing.
  void serRectTransform(mw::GameObject* _myrect);

  static void Register();
};
