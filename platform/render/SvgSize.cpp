#include "platform/render/SvgSize.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <fstream>

namespace mw {
namespace {
// The value of attribute `name` inside the tag text; none when absent.
std::optional<std::string> Attribute(const std::string& tag, const std::string& name) {
  for (size_t at = tag.find(name); at != std::string::npos; at = tag.find(name, at + 1)) {
    // a whole attribute name: after white space, followed by optional blanks and '='
    if (at == 0 || !std::isspace(static_cast<unsigned char>(tag[at - 1]))) continue;
    size_t p = at + name.size();
    while (p < tag.size() && std::isspace(static_cast<unsigned char>(tag[p]))) ++p;
    if (p >= tag.size() || tag[p] != '=') continue;
    ++p;
    while (p < tag.size() && std::isspace(static_cast<unsigned char>(tag[p]))) ++p;
    if (p >= tag.size() || (tag[p] != '"' && tag[p] != '\'')) return std::nullopt;
    size_t end = tag.find(tag[p], p + 1);
    if (end == std::string::npos) return std::nullopt;
    return tag.substr(p + 1, end - p - 1);
  }
  return std::nullopt;
}

// A length in pixels (96 per inch, as the loader counts); none for relative units or no number.
// `any_number` also lets through what is not a usable size (zero, negative, not finite), for Refusal.
std::optional<float> Length(const std::string& text, bool any_number = false) {
  const char* start = text.c_str();
  char* end = nullptr;
  float v = std::strtof(start, &end);
  if (end == start || (!any_number && !(v > 0))) return std::nullopt;
  std::string unit(end);
  while (!unit.empty() && std::isspace(static_cast<unsigned char>(unit.back()))) unit.pop_back();
  if (unit.empty() || unit == "px") return v;
  if (unit == "pt") return v * 96 / 72;
  if (unit == "pc") return v * 16;
  if (unit == "in") return v * 96;
  if (unit == "mm") return v * 96 / 25.4f;
  if (unit == "cm") return v * 96 / 2.54f;
  return std::nullopt;
}
// The attributes of the root element: the first "<svg" that is not inside a comment.
std::optional<std::string> RootTag(const std::string& text) {
  size_t at = 0;
  for (;;) {
    at = text.find('<', at);
    if (at == std::string::npos) return std::nullopt;
    if (text.compare(at, 4, "<!--") == 0) {
      at = text.find("-->", at);
      if (at == std::string::npos) return std::nullopt;
      continue;
    }
    if (text.compare(at, 4, "<svg") == 0 && at + 4 < text.size() &&
        (std::isspace(static_cast<unsigned char>(text[at + 4])) || text[at + 4] == '>'))
      break;
    ++at;
  }
  size_t close = text.find('>', at);
  if (close == std::string::npos) return std::nullopt;
  return text.substr(at + 4, close - at - 4);
}

// The start of the file at `path`, where the root element's tag sits (a long comment or prologue
// before it is rare); none when it cannot be read.
std::optional<std::string> FileStart(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string text(8192, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<size_t>(in.gcount()));
  return text;
}
}  // namespace

std::optional<std::pair<float, float>> SvgSize::FromText(const std::string& text) {
  const std::optional<std::string> root = RootTag(text);
  if (!root) return std::nullopt;
  const std::string& tag = *root;
  std::optional<float> w, h;
  if (auto a = Attribute(tag, "width")) w = Length(*a);
  if (auto a = Attribute(tag, "height")) h = Length(*a);
  if (!w || !h) {
    auto box = Attribute(tag, "viewBox");
    if (!box) return std::nullopt;
    for (char& c : *box)
      if (c == ',') c = ' ';
    const char* p = box->c_str();
    char* end = nullptr;
    float v[4];
    for (float& f : v) {
      f = std::strtof(p, &end);
      if (end == p) return std::nullopt;
      p = end;
    }
    if (!(v[2] > 0) || !(v[3] > 0)) return std::nullopt;
    if (!w) w = v[2];
    if (!h) h = v[3];
  }
  return std::make_pair(*w, *h);
}

std::optional<std::pair<float, float>> SvgSize::FromFile(const std::string& path) {
  const std::optional<std::string> text = FileStart(path);
  return text ? FromText(*text) : std::nullopt;
}

std::optional<std::string> SvgSize::Refusal(const std::string& text) {
  const std::optional<std::string> root = RootTag(text);
  if (!root) return std::nullopt;
  for (const char* name : {"width", "height"}) {
    const std::optional<std::string> given = Attribute(*root, name);
    const std::optional<float> px = given ? Length(*given, true) : std::nullopt;
    if (px && !(*px > 0 && *px <= kMaxSide))
      return std::string("its ") + name + " \"" + *given + "\" is out of range";
  }
  std::optional<std::string> box = Attribute(*root, "viewBox");
  if (!box) return std::nullopt;
  std::string numbers = *box;
  for (char& c : numbers)
    if (c == ',') c = ' ';
  const char* p = numbers.c_str();
  float v[4];
  for (float& f : v) {
    char* end = nullptr;
    f = std::strtof(p, &end);
    if (end == p || !std::isfinite(f) || std::fabs(f) > kMaxViewBox)
      return "its viewBox \"" + *box + "\" is not four numbers in range";
    p = end;
  }
  if (!(v[2] > 0 && v[3] > 0)) return "its viewBox \"" + *box + "\" has no area";
  return std::nullopt;
}

std::optional<std::string> SvgSize::RefusalOfFile(const std::string& path) {
  const std::optional<std::string> text = FileStart(path);
  return text ? Refusal(*text) : std::nullopt;
}

}  // namespace mw
