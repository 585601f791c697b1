#pragma once
// The default web view: fetches the page with a WebRequest and shows its title and text, with its links
// as buttons, in an overlay of engine widgets under its own object (child "WebViewPage"), sized to the
// frame: the title, the wrapped text and the links stacked in its middle, a text too long for it made
// smaller. Nothing of the page runs: no scripts, no styles, no images. Page events are delivered from
// Update, so a listener set right after Load still hears about the load.
#include <memory>
#include <string>
#include <vector>

#include "platform/providers/WebView.h"

namespace mw {

class GameObject;
class Label;
class WebRequest;

class SimulatedWebView : public WebView {
 public:
  static constexpr const char* kPageName = "WebViewPage";
  static constexpr const char* kTitleName = "WebViewTitle";
  static constexpr const char* kTextName = "WebViewText";
  static constexpr const char* kLinkPrefix = "WebViewLink";
  static constexpr size_t kMaxShownChars = 4000;  // longer page texts are cut for the overlay
  // The overlay's layout, in design pixels: title, text and links stacked with even gaps.
  static constexpr int kTitleSize = 64;
  static constexpr int kTextSize = 48;
  static constexpr int kMinTextSize = 24;  // the least height a shrunk text keeps
  static constexpr float kPadding = 64;    // from the frame's edges to the page
  static constexpr float kGap = 40;        // between the title, the text and the links
  static constexpr float kLinkHeight = 96;
  static constexpr float kLinkSpacing = 16;

  int depth = 12000;  // drawing depth of the page; the template's own controls sit above it

  // What the page showed, for tests and play scripts.
  struct Page {
    std::string title;
    std::string text;  // without the title and the links that stand on lines of their own
    std::vector<std::pair<std::string, std::string>> links;  // (href, link text)
  };

  void Load(const std::string& url) override;
  void Show(bool fade = false, const std::string& edge = "none", float duration = 0.4f) override;
  void Hide() override;
  void Stop() override;
  bool IsShowing() const override { return showing_; }
  // Show with the default parameters (scene bindings).
  void ShowNow() { Show(); }

  // True while a load is in flight.
  bool IsLoading() const { return request_ != nullptr; }
  // The page as last parsed (empty before the first load ends).
  const Page& page() const { return page_; }
  // The page's title, text and links pulled out of HTML (tags dropped, common entities decoded).
  static Page ParseHtml(const std::string& html);

  // Delivers the page events of a finished load and keeps the overlay in step with the view's state.
  void Update() override;
  void OnDestroy() override;

  static void Register();

 private:
  void Finish();
  void BuildOverlay();
  void FillOverlay(const std::string& title, const std::string& text);
  // Places the title, text and links of the overlay in the frame.
  void LayOut();

  std::shared_ptr<WebRequest> request_;
  std::string url_;
  bool started_pending_ = false;
  bool showing_ = false;
  Page page_;
  GameObject* overlay_ = nullptr;
  std::vector<GameObject*> links_;  // the overlay's link buttons, in page order
};

}  // namespace mw
