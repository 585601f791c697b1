/*
 * Holds the close and link rules that web view providers share: a close request hides the view
 * only when its listener agrees, and a tapped link reaches the browser only after the
 * external-link switch and the scheme check both pass.
 */
#include "platform/providers/WebView.h"

#include <cctype>

#include "platform/core/Log.h"
#include "platform/services/OpenUrl.h"

namespace mw {

void WebView::RequestClose() {
  if (on_should_close && on_should_close()) Hide();
}

bool WebView::OpenLink(const std::string& url) {
  if (!open_links_external_) {
    Log::Info("web view: external links are off; link not opened");
    return false;
  }
  if (!IsWebLink(url)) {
    // pages are outside input: only web links may leave the game, never app or file schemes
    Log::Warning("web view: refused a link that is not http or https");
    return false;
  }
  return OpenUrl::Open(url);
}

bool WebView::IsWebLink(const std::string& url) {
  auto starts = [&url](const char* prefix) {
    size_t n = std::char_traits<char>::length(prefix);
    if (url.size() <= n) return false;
    for (size_t i = 0; i < n; ++i)
      if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
    return true;
  };
  return starts("http://") || starts("https://");
}

}  // namespace mw
