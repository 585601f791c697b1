/*
 * Connects a scene's web view to a stored URL. Start installs the callbacks, setUrl only replaces
 * the text, and CreateWebview hands the current text to the view, so a new URL does not reach the
 * page until CreateWebview is called.
 */
#include "app/MyWebview.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"
#include "platform/providers/WebView.h"

void MyWebview::Start() {
  // With no view there is nothing to hook up; CreateWebview is the one that logs the lack.
  if (!webview) return;
  webview->on_page_started = [](const std::string&) {};
  webview->on_page_finished = [](int, const std::string&) {};
  webview->on_page_error = [](int, const std::string&) {};
  webview->on_should_close = [] { return true; };
}

void MyWebview::setUrl(const std::string& _url) {
  url = _url;
}

void MyWebview::CreateWebview() {
  if (!webview) {
    mw::Log::Warning("MyWebview: no web view set on " + gameObject()->name);
    return;
  }
  webview->Load(url);
  mw::Log::Info("webview === " + webview->gameObject()->name);
}

void MyWebview::serRectTransform(mw::GameObject*) {}

void MyWebview::Register() {
  mw::TypeRegistry::Register<MyWebview>("MyWebview")
      .Field("webview", &MyWebview::webview)
      .Field("url", &MyWebview::url)
      .Method("setUrl", &MyWebview::setUrl)
      .Method("CreateWebview", &MyWebview::CreateWebview)
      .Method("serRectTransform", &MyWebview::serRectTransform);
}
