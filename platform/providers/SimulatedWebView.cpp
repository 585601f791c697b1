/*
 * Fetches a page, reduces its HTML to a title, plain text and a list of links, and draws those
 * with engine widgets. Load only starts the request; Update reports the start, then polls the
 * request and passes a finished one to Finish, which parses it, refills the overlay and calls the
 * listener. The overlay is built by the first Show, so a load can run and end before there is
 * anything to draw. FillOverlay reads the links from page_, which must be set before it is called,
 * and ends in LayOut.
 */
#include "platform/providers/SimulatedWebView.h"

#include <algorithm>
#include <cctype>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"
#include "platform/input/BoxCollider2D.h"
#include "platform/services/WebRequest.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Sprite.h"

namespace mw {
namespace {

// Changes bytes in place and never the length, so an offset found in the lowered copy also fits
// the original text.
std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Goes through the input once and does not look again at what it wrote, so "&amp;lt;" becomes
// "&lt;". An unknown entity stays as typed.
std::string DecodeEntities(const std::string& in) {
  static const std::pair<const char*, const char*> kEntities[] = {
      {"&amp;", "&"}, {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&#39;", "'"}, {"&nbsp;", " "}};
  std::string out;
  out.reserve(in.size());
  for (size_t i = 0; i < in.size();) {
    bool matched = false;
    if (in[i] == '&') {
      for (auto [name, text] : kEntities) {
        size_t n = std::char_traits<char>::length(name);
        if (in.compare(i, n, name) == 0) {
          out += text;
          i += n;
          matched = true;
          break;
        }
      }
    }
    if (!matched) out += in[i++];
  }
  return out;
}

// Blank runs become one space; line breaks survive (at most two in a row), ends are trimmed.
std::string Collapse(const std::string& in) {
  std::string out;
  int newlines = 0;
  bool space = false;
  for (char c : in) {
    if (c == '\n') {
      space = false;
      if (!out.empty() && newlines < 2) out += '\n';
      ++newlines;
    } else if (std::isspace(static_cast<unsigned char>(c))) {
      // A blank is only remembered here and written when a visible character follows, so blanks
      // around line breaks vanish: "a  b \n\n\n c" gives "a b\n\nc".
      space = !out.empty() && newlines == 0;
    } else {
      if (space) out += ' ';
      space = false;
      newlines = 0;
      out += c;
    }
  }
  while (!out.empty() && std::isspace(static_cast<unsigned char>(out.back()))) out.pop_back();
  return out;
}

// The value of attribute `name` inside one tag's text, or "".
std::string Attribute(const std::string& tag, const std::string& name) {
  std::string lower = Lower(tag);
  size_t at = 0;
  while ((at = lower.find(name, at)) != std::string::npos) {
    // The name must follow white space, so looking for "href" passes over "data-href".
    bool word_start = at > 0 && std::isspace(static_cast<unsigned char>(lower[at - 1]));
    size_t p = at + name.size();
    while (p < lower.size() && std::isspace(static_cast<unsigned char>(lower[p]))) ++p;
    if (!word_start || p >= lower.size() || lower[p] != '=') {
      at += name.size();
      continue;
    }
    ++p;
    while (p < lower.size() && std::isspace(static_cast<unsigned char>(lower[p]))) ++p;
    if (p >= tag.size()) return "";
    char quote = tag[p];
    if (quote == '"' || quote == '\'') {
      size_t end = tag.find(quote, p + 1);
      return DecodeEntities(tag.substr(p + 1, end == std::string::npos ? std::string::npos : end - p - 1));
    }
    size_t end = p;
    while (end < tag.size() && !std::isspace(static_cast<unsigned char>(tag[end])) && tag[end] != '>') ++end;
    return DecodeEntities(tag.substr(p, end - p));
  }
  return "";
}

// max counts bytes, and the dots come on top of it. A cut inside a character moves back to that
// character's start: "aéb" with max 2 gives "a...".
std::string Cut(std::string text, size_t max) {
  if (text.size() <= max) return text;
  size_t n = max;
  while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;  // whole UTF-8 characters
  return text.substr(0, n) + "...";
}

}  // namespace

// Walks the markup once, taking a run of text, a comment or a tag at each step. i moves forward on
// every turn, and an unclosed comment or tag uses up the rest of the input, so broken markup still
// ends the loop.
SimulatedWebView::Page SimulatedWebView::ParseHtml(const std::string& html) {
  Page page;
  std::string text;
  std::string link_href, link_text;
  bool in_link = false;
  std::string skip_until;  // closing tag of a head, script or style element being skipped
  bool in_title = false;
  for (size_t i = 0; i < html.size();) {
    if (html[i] != '<') {
      size_t next = html.find('<', i);
      std::string chunk = html.substr(i, next == std::string::npos ? std::string::npos : next - i);
      i = next == std::string::npos ? html.size() : next;
      if (in_title)
        page.title += chunk;
      else if (skip_until.empty()) {
        text += chunk;
        if (in_link) link_text += chunk;
      }
      continue;
    }
    if (html.compare(i, 4, "<!--") == 0) {
      size_t end = html.find("-->", i + 4);
      i = end == std::string::npos ? html.size() : end + 3;
      continue;
    }
    size_t end = html.find('>', i);
    std::string tag = html.substr(i + 1, end == std::string::npos ? std::string::npos : end - i - 1);
    i = end == std::string::npos ? html.size() : end + 1;
    std::string lower = Lower(tag);
    size_t name_end = 0;
    // Stopping at a slash makes "br/" read as "br". A closing tag stops at once with an empty
    // name, and the block below then reads the slash with the letters after it, as in "/p".
    while (name_end < lower.size() && !std::isspace(static_cast<unsigned char>(lower[name_end])) &&
           lower[name_end] != '/')
      ++name_end;
    if (name_end == 0 && !lower.empty() && lower[0] == '/') {
      name_end = 1;
      while (name_end < lower.size() && std::isalnum(static_cast<unsigned char>(lower[name_end]))) ++name_end;
    }
    std::string name = lower.substr(0, name_end);
    // Inside a script or style element every tag but the matching closing one is ignored; the text
    // there was already dropped above.
    if (!skip_until.empty()) {
      if (name == skip_until) skip_until.clear();
      continue;
    }
    if (name == "title")
      in_title = true;
    else if (name == "/title")
      in_title = false;
    else if (name == "script" || name == "style")
      skip_until = "/" + name;
    else if (name == "a") {
      in_link = true;
      link_href = Attribute(tag, "href");
      link_text.clear();
    } else if (name == "/a" && in_link) {
      in_link = false;
      // Cleaned in the same way as the page text, so that the line comparison below can find it by
      // equality.
      page.links.emplace_back(link_href, Collapse(DecodeEntities(link_text)));
    } else if (name == "br" || name == "/p" || name == "/h1" || name == "/h2" || name == "/h3" ||
               name == "/div" || name == "/li") {
      text += '\n';
    }
  }
  page.title = Collapse(DecodeEntities(page.title));
  page.text = Collapse(DecodeEntities(text));
  // the <title> also lands in the text when it sits outside <head>; the overlay shows it once
  if (!page.title.empty() && page.text.rfind(page.title, 0) == 0)
    page.text = Collapse(page.text.substr(page.title.size()));
  // a link on a line of its own is shown as its button only; a link inside a sentence stays in it
  std::string kept;
  size_t start = 0;
  while (start <= page.text.size()) {
    size_t end = page.text.find('\n', start);
    if (end == std::string::npos) end = page.text.size();
    std::string line = page.text.substr(start, end - start);
    bool is_link = !line.empty() && std::any_of(page.links.begin(), page.links.end(),
                                                [&](const auto& link) { return link.second == line; });
    if (!is_link) kept += line;
    // The break stays even when the line is dropped: "A", a link line and "B" become "A\n\nB"
    // after Collapse, with a blank line where the link stood.
    kept += '\n';
    start = end + 1;
  }
  page.text = Collapse(kept);
  return page;
}

// page_ is emptied before the overlay is refilled, which takes the old page's link buttons away.
// The start event waits for Update; a second Load before then replaces the first, and only the
// second is reported.
void SimulatedWebView::Load(const std::string& url) {
  Stop();
  url_ = url;
  page_ = Page{};
  request_ = WebRequest::Get(url);
  started_pending_ = true;
  if (overlay_) FillOverlay("", "Loading...");
}

void SimulatedWebView::Show(bool, const std::string&, float) {
  showing_ = true;
  BuildOverlay();
  overlay_->SetActive(true);
}

void SimulatedWebView::Hide() {
  showing_ = false;
  if (overlay_) overlay_->SetActive(false);
}

void SimulatedWebView::Stop() {
  request_.reset();  // releasing the request cancels its transfer; no page event follows
  // Without this, a load stopped before the next Update would still report its start.
  started_pending_ = false;
}

void SimulatedWebView::Update() {
  if (started_pending_) {
    // Cleared before the call, so that a Load made by the listener can set it again for its own
    // start.
    started_pending_ = false;
    // a copy: the listener may replace itself while it runs
    if (auto started = on_page_started) started(url_);
  }
  if (request_ && request_->isDone()) Finish();
}

void SimulatedWebView::Finish() {
  // Moved out first so that IsLoading is already false in the listeners, and a Load made by one of
  // them keeps its new request.
  std::shared_ptr<WebRequest> done = std::move(request_);
  request_.reset();
  if (done->ok()) {
    page_ = ParseHtml(done->text());
    if (overlay_) FillOverlay(page_.title, page_.text);
    if (auto finished = on_page_finished) finished(static_cast<int>(done->status()), url_);
  } else {
    // A request that fails with a status, such as 404, passes that number on; with no status the
    // code is -1.
    int code = done->status() > 0 ? static_cast<int>(done->status()) : -1;
    if (overlay_) FillOverlay("", "This page could not be loaded.");
    if (auto failed = on_page_error) failed(code, done->error());
  }
}

void SimulatedWebView::OnDestroy() {
  request_.reset();
  on_page_started = nullptr;
  on_page_finished = nullptr;
  on_page_error = nullptr;
  on_should_close = nullptr;
}

// Runs its body once per view. The frame's size is read here, so SetFrame belongs before the first
// Show; without a frame the page is 1000 by 1400.
void SimulatedWebView::BuildOverlay() {
  if (overlay_) return;
  overlay_ = gameObject()->AddChild(kPageName);
  Widget* bg = overlay_->AddComponent<Widget>();
  bg->color = {0.97f, 0.96f, 0.93f, 1};
  bg->depth = depth;
  bg->width = frame_.w > 0 ? frame_.w : 1000;
  bg->height = frame_.h > 0 ? frame_.h : 1400;
  overlay_->AddComponent<BoxCollider2D>();  // the page takes the taps that land on it
  auto label = [&](const char* name, int size) {
    GameObject* o = overlay_->AddChild(name);
    Label* l = o->AddComponent<Label>();
    l->font_size = size;
    l->pivot = {0.5f, 1};
    l->overflow = Label::Overflow::ResizeHeight;
    l->color = {0.2f, 0.18f, 0.15f, 1};
    l->depth = depth + 1;
    return l;
  };
  label(kTitleName, kTitleSize);
  label(kTextName, kTextSize);
  FillOverlay(page_.title, request_ ? "Loading..." : page_.text);
}

void SimulatedWebView::FillOverlay(const std::string& title, const std::string& text) {
  if (!overlay_) return;
  overlay_->Find(kTitleName)->GetComponent<Label>()->text = Cut(title, 200);
  overlay_->Find(kTextName)->GetComponent<Label>()->text = Cut(text, kMaxShownChars);
  for (auto& child : overlay_->children())
    if (child->name.rfind(kLinkPrefix, 0) == 0) GameObject::Destroy(child.get());
  links_.clear();
  for (size_t i = 0; i < page_.links.size() && i < 8; ++i) {
    const auto& [href, shown] = page_.links[i];
    GameObject* o = overlay_->AddChild(kLinkPrefix + std::to_string(i));
    Label* l = o->AddComponent<Label>();
    l->text = Cut(shown.empty() ? href : shown, 120);
    l->font_size = kTextSize;
    l->height = kLinkHeight;
    l->overflow = Label::Overflow::Shrink;
    l->color = {0.1f, 0.35f, 0.75f, 1};
    l->depth = depth + 2;
    o->AddComponent<BoxCollider2D>();
    Button* b = o->AddComponent<Button>();
    // href refers into page_, which the next Load replaces, so the listener needs a string of its
    // own.
    std::string target = href;
    b->on_click.AddListener("web view link", [this, target] { OpenLink(target); });
    links_.push_back(o);
  }
  LayOut();
}

// Works down from the top of the stack, with y = 0 in the middle of the frame and y growing
// upward. A frame of 1000 by 1400 leaves inner = 872 and room = 1272.
void SimulatedWebView::LayOut() {
  const Widget* bg = overlay_->GetComponent<Widget>();
  const float inner = bg->width - 2 * kPadding;
  const float room = bg->height - 2 * kPadding;
  GameObject* title_object = overlay_->Find(kTitleName);
  GameObject* text_object = overlay_->Find(kTextName);
  Label* title = title_object->GetComponent<Label>();
  Label* text = text_object->GetComponent<Label>();
  title_object->SetActive(!title->text.empty());
  text_object->SetActive(!text->text.empty());
  // An earlier call may have left the text shrunk or left-aligned, so both are reset; the width
  // must be set before layout() measures the wrapped height.
  for (Label* l : {title, text}) {
    l->width = inner;
    l->max_width = inner;
    l->pivot = {0.5f, 1};
  }
  text->overflow = Label::Overflow::ResizeHeight;
  const float title_h = title->text.empty() ? 0 : title->layout().height;
  float text_h = text->text.empty() ? 0 : text->layout().height;
  const float n = static_cast<float>(links_.size());
  // Three links take 3 * 96 + 2 * 16 = 320.
  const float links_h = n > 0 ? n * kLinkHeight + (n - 1) * kLinkSpacing : 0;
  const int blocks = (title_h > 0) + (text_h > 0) + (links_h > 0);
  const float gaps = blocks > 1 ? static_cast<float>(blocks - 1) * kGap : 0;
  if (text_h > 0 && title_h + text_h + links_h + gaps > room) {
    // a long text gets smaller to leave the title and the links their place
    text->overflow = Label::Overflow::Shrink;
    // With room 1272, a title of 80, links of 320 and two gaps of 40, the text gets 792.
    text->height = std::max(room - title_h - links_h - gaps, static_cast<float>(kMinTextSize));
    text_h = text->height;
  }
  // a few lines read best centred under the title; a longer text reads from a left edge
  if (text_h > 0 && text->layout().lines.size() > 3) text->pivot = {0, 1};

  // the stack of title, text and links sits in the middle of the frame, or from its top when it is full
  const float stack = title_h + text_h + links_h + gaps;
  float y = std::min(stack, room) / 2;
  const float bottom = -room / 2;
  if (title_h > 0) {
    title_object->localPosition = {0, y, 0};
    y -= title_h + kGap;
  }
  if (text_h > 0) {
    text_object->localPosition = {text->pivot.x == 0 ? -inner / 2 : 0, y, 0};
    y -= text_h + kGap;
  }
  for (GameObject* o : links_) {
    Label* l = o->GetComponent<Label>();
    l->width = inner;
    o->localPosition = {0, y - kLinkHeight / 2, 0};
    // The half pixel absorbs float rounding, so a last link that ends exactly at the bottom stays
    // visible.
    o->SetActive(y - kLinkHeight >= bottom - 0.5f);  // a link with no room left is not shown
    y -= kLinkHeight + kLinkSpacing;
  }
}

void SimulatedWebView::Register() {
  // scenes name the platform's web view; the simulated one is the provider in this build
  TypeRegistry::Register<SimulatedWebView>("WebView")
      .Field("depth", &SimulatedWebView::depth)
      .Method("Show", &SimulatedWebView::ShowNow)
      .Method("Hide", &SimulatedWebView::Hide)
      .Method("Stop", &SimulatedWebView::Stop)
      .Method("RequestClose", &SimulatedWebView::RequestClose);
}

}  // namespace mw
