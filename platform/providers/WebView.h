#pragma once
// The in-app web view: loads a URL into a rectangle of the screen, shows and hides itself, stops a load,
// reports page events, and can send tapped links to the device's browser. A component on the object
// whose rectangle it fills; the provider behind it (SimulatedWebView by default) does the drawing.
// Notifications run on the main thread.
#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace mw {

class WebView : public Component {
 public:
  // Page notifications; an empty function is not called.
  std::function<void(const std::string& url)> on_page_started;
  std::function<void(int status_code, const std::string& url)> on_page_finished;
  std::function<void(int error_code, const std::string& message)> on_page_error;
  // Asked when the view's own close control is used; answering true closes (hides) the view.
  std::function<bool()> on_should_close;

  // Places the view over this rectangle of the design screen (origin top-left, y down).
  virtual void SetFrame(const Rect& screen_rect) { frame_ = screen_rect; }
  const Rect& frame() const { return frame_; }
  // Starts loading `url` (http or https); a load in progress is stopped first.
  virtual void Load(const std::string& url) = 0;
  // Shows the view; `fade` and `edge` select an entrance animation of `duration` seconds (none here).
  virtual void Show(bool fade = false, const std::string& edge = "none", float duration = 0.4f) = 0;
  // Hides the view; the page stays loaded.
  virtual void Hide() = 0;
  // Stops a load in progress; no effect once the page has finished.
  virtual void Stop() = 0;
  // True while the view is shown.
  virtual bool IsShowing() const = 0;
  // Whether tapped links leave for the device's browser (only http and https ever do).
  void SetOpenLinksInExternalBrowser(bool on) { open_links_external_ = on; }
  bool OpenLinksInExternalBrowser() const { return open_links_external_; }
  // The view's own close control: asks on_should_close and hides the view when it answers true.
  void RequestClose();
  // A link tapped in the page: handed to the browser when external links are on and the scheme is http
  // or https; anything else is refused with a log line. True when it was handed on.
  bool OpenLink(const std::string& url);

  // True when `url` starts with "http://" or "https://" (case-insensitive).
  static bool IsWebLink(const std::string& url);

 protected:
  Rect frame_;
  bool open_links_external_ = false;
};

}  // namespace mw
