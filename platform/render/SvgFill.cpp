/*
 * Parses the SVG with pugixml and checks it step by step, giving a colour only when each check
 * passes and none at the first that fails. FromFile bounds the size and hands the text to
 * FromText, which settles the view, then the single rectangle, then its colour and opacity. The
 * view has to come first because the rectangle is measured against it.
 */
#include "platform/render/SvgFill.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <pugixml.hpp>
#include <set>
#include <sstream>

namespace mw {
namespace {
// A plain number (an optional "px"); none for anything else.
std::optional<double> Number(const char* text) {
  char* end = nullptr;
  double v = std::strtod(text, &end);
  // An absent attribute reads as empty text, so it ends here as none; "100%" gets past this and
  // fails below on its leftover "%".
  if (end == text || !std::isfinite(v)) return std::nullopt;
  std::string rest(end);
  if (!rest.empty() && rest != "px") return std::nullopt;
  return v;
}

std::optional<int> Hex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return std::nullopt;
}
}  // namespace

std::optional<SvgFill::Rgba> SvgFill::FromText(const std::string& text) {
  pugi::xml_document doc;
  if (!doc.load_string(text.c_str())) return std::nullopt;
  pugi::xml_node svg = doc.document_element();
  if (std::string(svg.name()) != "svg") return std::nullopt;
  // the view: the viewBox when given (at the origin), else the width and height
  double w = 0, h = 0;
  if (pugi::xml_attribute box = svg.attribute("viewBox")) {
    std::string b = box.value();
    for (char& c : b)
      if (c == ',') c = ' ';
    std::istringstream in(b);
    double x, y;
    if (!(in >> x >> y >> w >> h) || x != 0 || y != 0) return std::nullopt;
  } else {
    auto sw = Number(svg.attribute("width").value()), sh = Number(svg.attribute("height").value());
    if (!sw || !sh) return std::nullopt;
    w = *sw;
    h = *sh;
  }
  if (!(w > 0 && h > 0)) return std::nullopt;

  pugi::xml_node rect;
  for (pugi::xml_node n : svg.children()) {
    if (n.type() != pugi::node_element) continue;
    // A second element, or one that is not a rect, gives none, even a title or an empty group;
    // comments between elements are passed over.
    if (rect || std::string(n.name()) != "rect") return std::nullopt;
    rect = n;
  }
  if (!rect) return std::nullopt;
  // An allow list: an attribute not named here, such as rx, stroke or style, could change the
  // picture, so it gives none.
  static const std::set<std::string> kPlain = {"x",    "y",       "width",       "height",
                                               "fill", "opacity", "fill-opacity"};
  for (pugi::xml_attribute a : rect.attributes())
    if (!kPlain.count(a.name())) return std::nullopt;
  for (const char* edge : {"x", "y"})
    if (pugi::xml_attribute a = rect.attribute(edge)) {
      auto v = Number(a.value());
      if (!v || *v != 0) return std::nullopt;
    }
  auto rw = Number(rect.attribute("width").value()), rh = Number(rect.attribute("height").value());
  // A larger rectangle still covers the view, whose edges cut it off; a smaller one would leave
  // part of it bare.
  if (!rw || !rh || *rw < w || *rh < h) return std::nullopt;

  Rgba c{0, 0, 0, 255};
  if (pugi::xml_attribute fill = rect.attribute("fill")) {
    std::string f = fill.value();
    if (f.size() != 4 && f.size() != 7) return std::nullopt;
    if (f[0] != '#') return std::nullopt;
    for (int i = 0; i < 3; ++i) {
      // The short form uses each digit twice: in #f80 the 8 gives 8 * 16 + 8 = 136, the same as
      // the 88 in #ff8800.
      auto hi = Hex(f[f.size() == 4 ? 1 + i : 1 + 2 * i]), lo = Hex(f[f.size() == 4 ? 1 + i : 2 + 2 * i]);
      if (!hi || !lo) return std::nullopt;
      c[i] = static_cast<unsigned char>(*hi * 16 + *lo);
    }
  }
  double alpha = 1;
  for (const char* name : {"opacity", "fill-opacity"})
    if (pugi::xml_attribute a = rect.attribute(name)) {
      auto v = Number(a.value());
      if (!v || *v < 0 || *v > 1) return std::nullopt;
      alpha *= *v;
    }
  // The two opacities multiply: 0.5 and 0.5 give 0.25, and 63.75 rounds to 64.
  c[3] = static_cast<unsigned char>(std::lround(alpha * 255));
  return c;
}

std::optional<SvgFill::Rgba> SvgFill::FromFile(const std::string& path) {
  constexpr std::streamsize kMostBytes = 4096;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  // One byte over the limit is asked for, so a file of exactly 4096 bytes passes and a longer one
  // shows itself without being read whole.
  std::string text(kMostBytes + 1, '\0');
  in.read(text.data(), kMostBytes + 1);
  if (in.gcount() > kMostBytes) return std::nullopt;
  text.resize(static_cast<size_t>(in.gcount()));
  return FromText(text);
}

}  // namespace mw
