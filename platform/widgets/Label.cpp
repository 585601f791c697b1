/*
 * Keeps one finished layout per label and rebuilds it when an input differs from the laid_ copies
 * of the last run. UpdateLayout gathers the inputs, LayoutAt lays the text out at one font size,
 * and a shrinking label calls LayoutAt repeatedly to search for a size. The accessors go through
 * UpdateLayout first, so they do not return a stale result.
 */
#include "platform/widgets/Label.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Screen.h"
#include "platform/widgets/FontLibrary.h"

namespace mw {

float Label::RasterScale() const {
  const float screen = std::min(static_cast<float>(Screen::Width()) / Screen::kDesignWidth,
                                static_cast<float>(Screen::Height()) / Screen::DesignHeight());
  const Vec2 o = LocalToScreen({0, 0, 0}), up = LocalToScreen({0, UnitsPerPixel(), 0});
  // The length of one text pixel's upward step, so a rotated label gets the same scale as an
  // upright one.
  const float label = std::hypot(up.x - o.x, up.y - o.y);
  // A label scaled to zero or a window without a size falls back to 1, which keeps RasterSize from
  // working on zero or a non-finite number.
  return label > 0 && std::isfinite(label) && screen > 0 ? label * screen : 1.0f;
}

TextLayoutResult Label::LayoutAt(int size, float wrap, float raster) {
  FontLibrary& fonts = FontLibrary::Shared();
  TextLayoutOptions o;
  o.max_width = wrap;
  o.line_height = fonts.LineHeight(size);
  o.spacing_x = spacing_x;
  o.spacing_y = ScaledSpacingY();
  o.align = pivot.x;
  o.align_width = width;
  // Alpha is left out here and in the comparison in UpdateLayout, so fading a label does not lay
  // it out again.
  o.color = {color.r, color.g, color.b, 1};
  o.balance = true;
  // Characters are measured at the pixel size their bitmaps are drawn at, and each glyph starts on a
  // whole pixel of them: the gaps between letters stay even at any window size, and a thin letter never
  // falls between two pixels.
  const int px = FontLibrary::RasterSize(size, raster);
  // Converts bitmap pixels back to design pixels. Size 32 at raster 1.5 gives px 48 and k 2/3: an
  // advance of 24 becomes 16, and a glyph at x = 10.3 (15.45 bitmap pixels) moves to 15, which is
  // x = 10.
  const float k = static_cast<float>(size) / px;
  TextLayoutResult r =
      TextLayout::Layout(Translated(), o, [&fonts, px, k](char32_t cp) { return fonts.Advance(cp, px) * k; });
  for (LayoutGlyph& g : r.glyphs) g.x = std::round(g.x / k) * k;
  return r;
}

int Label::ScaledSize() const {
  const int size = std::max(1, font_size);
  return reading ? std::max(1, static_cast<int>(std::lround(size * reading_scale_))) : size;
}

float Label::ScaledSpacingY() const {
  return reading ? spacing_y * reading_scale_ : spacing_y;
}

void Label::UpdateLayout() {
  const int size = ScaledSize();
  const float scale = reading ? reading_scale_ : 1.0f;
  const float wrap = max_width > 0 ? max_width : width;
  const int generation = FontLibrary::Shared().generation();
  const float raster = RasterScale();
  // the height shapes only a shrinking label; a resize_height label writes it
  const float height_in = overflow == Overflow::Shrink ? height : 0;
  // Anything new that shapes the layout must be added both to this comparison and to the copies
  // below, or a change to it will not show.
  if (laid_size_ == size && laid_raster_ == raster && laid_text_ == text && laid_sx_ == spacing_x &&
      laid_sy_ == spacing_y && laid_wrap_ == wrap && laid_align_ == pivot.x && laid_width_ == width &&
      laid_height_ == height_in && laid_overflow_ == overflow && laid_generation_ == generation &&
      laid_translation_ == translation_generation_ && laid_scale_ == scale && laid_rgb_.r == color.r &&
      laid_rgb_.g == color.g && laid_rgb_.b == color.b) {
    // Written even when nothing changed, since other code may have set the height since the last
    // call.
    if (overflow == Overflow::ResizeHeight) height = layout_.height;
    return;
  }
  laid_text_ = text;
  laid_size_ = size;
  laid_raster_ = raster;
  laid_sx_ = spacing_x;
  laid_sy_ = spacing_y;
  laid_wrap_ = wrap;
  laid_align_ = pivot.x;
  laid_width_ = width;
  laid_height_ = height_in;
  laid_overflow_ = overflow;
  laid_generation_ = generation;
  laid_translation_ = translation_generation_;
  laid_scale_ = scale;
  laid_rgb_ = {color.r, color.g, color.b, 1};

  layout_size_ = size;
  layout_ = LayoutAt(size, wrap, raster);
  if (overflow == Overflow::Shrink &&
      (layout_.height > height + 0.5f || (wrap <= 0 && width > 0 && layout_.width > width + 0.5f))) {
    // the largest size that fits; size 1 when nothing does
    int lo = 1, hi = size - 1;
    TextLayoutResult best = LayoutAt(1, wrap, raster);
    int best_size = 1;
    while (lo <= hi) {
      int mid = (lo + hi) / 2;
      TextLayoutResult r = LayoutAt(mid, wrap, raster);
      bool fits = r.height <= height + 0.5f && (wrap > 0 || width <= 0 || r.width <= width + 0.5f);
      if (fits) {
        best = std::move(r);
        best_size = mid;
        lo = mid + 1;
      } else {
        hi = mid - 1;
      }
    }
    layout_ = std::move(best);
    // laid_size_ keeps the size asked for, not this one; otherwise the comparison would fail and
    // the search would run every frame.
    layout_size_ = best_size;
  }
  if (overflow == Overflow::ResizeHeight) height = layout_.height;
}

// The reference is to the label's own layout, whose contents are replaced when a later call lays
// the text out again.
const TextLayoutResult& Label::layout() {
  UpdateLayout();
  return layout_;
}

int Label::layoutFontSize() {
  UpdateLayout();
  return layout_size_;
}

int Label::CharacterCount() {
  return layout().char_count;
}

void Label::Register() {
  Widget::Register();
  TypeRegistry::Register<Label>("Label")
      .Base<Widget>()
      .Field("text", &Label::text)
      .Field("font_size", &Label::font_size)
      .Field("spacing_x", &Label::spacing_x)
      .Field("spacing_y", &Label::spacing_y)
      .Field("overflow", &Label::overflow)
      .Field("max_width", &Label::max_width)
      .Field("visible_chars", &Label::visible_chars)
      .Field("reading", &Label::reading)
      .Method("SetText", &Label::SetText);
}

}  // namespace mw
