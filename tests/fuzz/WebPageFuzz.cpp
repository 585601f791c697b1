// The in-house ad page's HTML as the server sends it, on arbitrary bytes: the scanner pulls out a title,
// a text and links, and never yields more than the page held (entities and line breaks only shrink).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/providers/SimulatedWebView.h"

namespace {
void Check(bool ok) {
  if (!ok) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string html(reinterpret_cast<const char*>(data), size);
  const mw::SimulatedWebView::Page page = mw::SimulatedWebView::ParseHtml(html);
  Check(page.title.size() <= html.size());
  Check(page.text.size() <= html.size());
  size_t link_bytes = 0;
  for (const auto& [href, text] : page.links) link_bytes += href.size() + text.size();
  Check(link_bytes <= 2 * html.size());
  Check(page.links.size() <= html.size() / 3);
  return 0;
}
