#pragma once
// Text with inline colour codes ("[rrggbb]" .. "[-]") in a widget's rectangle. The whole text is laid
// out once (word wrap on max_width, or on the width when max_width is 0) and drawn from that fixed
// layout, so `visible_chars` can reveal it a character at a time without a word ever jumping to the
// next line. Lines are aligned by the pivot: left, centre or right, top, middle or bottom. Each glyph
// is placed on a whole pixel of the size it is drawn at on the current screen, so letters keep an even
// spacing at any window size.
#include <functional>
#include <string>

#include "platform/core/TypeRegistry.h"
#include "platform/widgets/TextLayout.h"
#include "platform/widgets/Widget.h"

namespace mw {

class Label : public Widget {
 public:
  // What happens to text that does not fit the rectangle.
  enum class Overflow {
    Clamp,         // lines below the rectangle are not drawn (the first line always is)
    ResizeHeight,  // the height follows the text
    Shrink,        // the font gets smaller until the text fits
  };

  std::string text;
  int font_size = 32;
  float spacing_x = 0;
  float spacing_y = 0;
  Overflow overflow = Overflow::Clamp;
  float max_width = 0;     // wrap width in design pixels; 0 wraps on the width
  int visible_chars = -1;  // displayed characters drawn (markup excluded, line feeds included); -1 all
  bool reading = false;    // reading text: drawn at the player's text size (font size and line gaps scaled)

  // Replaces the text (scene events bind this).
  void SetText(const std::string& t) { text = t; }
  // Lays the text out now if it or anything that shapes it changed; a resize_height label takes the
  // height of its text here. Drawing, hit tests and ScrollView call it; so does Update every frame.
  void UpdateLayout();
  // The layout of the whole text, in design pixels from the top-left of the text (UpdateLayout first).
  const TextLayoutResult& layout();
  // The font size the layout uses: font_size, or smaller for a shrunk label.
  int layoutFontSize();
  // Displayed characters of the text (markup excluded, line feeds included): where a reveal ends.
  int CharacterCount();
  // The text as displayed (translated), without colour codes.
  std::string DisplayedText() const { return TextLayout::StripMarkup(Translated()); }
  // The text in the player's language: what the translator makes of `text` (the text itself without one).
  std::string Translated() const { return translator_ ? translator_(text) : text; }

  // Every label shows its text through `translate` from now on; a new `generation` lays them all out again
  // (the game's language changed). Story text that is already in the player's language passes unchanged.
  static void SetTranslator(std::function<std::string(const std::string&)> translate, int generation) {
    translator_ = std::move(translate);
    translation_generation_ = generation;
  }

  // Every reading label is drawn at `scale` times its own font size from now on (laid out again at once).
  static void SetReadingScale(float scale) { reading_scale_ = scale > 0 ? scale : 1.0f; }
  // The scale reading labels are drawn at now.
  static float ReadingScale() { return reading_scale_; }

  void Awake() override { UpdateLayout(); }
  void Update() override { UpdateLayout(); }

  static void Register();

 private:
  TextLayoutResult LayoutAt(int size, float wrap, float raster);
  // Screen pixels one text pixel covers: the label's scale on the design screen times the screen's.
  float RasterScale() const;

  TextLayoutResult layout_;
  int layout_size_ = 0;
  // inputs of the last layout
  std::string laid_text_;
  int laid_size_ = -1;
  float laid_raster_ = -1;
  float laid_sx_ = 0, laid_sy_ = 0, laid_wrap_ = -1, laid_align_ = -1, laid_width_ = -1, laid_height_ = -1;
  Overflow laid_overflow_ = Overflow::Clamp;
  int laid_generation_ = -1;
  Color laid_rgb_{-1, -1, -1, 1};  // the base colour is baked into the glyph runs
  int laid_translation_ = -1;
  float laid_scale_ = -1;

  // this label's font size and line gap with the reading scale applied
  int ScaledSize() const;
  float ScaledSpacingY() const;

  static inline std::function<std::string(const std::string&)> translator_;
  static inline int translation_generation_ = 0;
  static inline float reading_scale_ = 1.0f;
};

template <>
struct FieldCodec<Label::Overflow> {
  static void Read(const YAML::Node& n, Label::Overflow& out, LoadContext& ctx) {
    std::string s = n.IsScalar() ? n.as<std::string>() : "";
    if (s == "clamp")
      out = Label::Overflow::Clamp;
    else if (s == "resize_height")
      out = Label::Overflow::ResizeHeight;
    else if (s == "shrink")
      out = Label::Overflow::Shrink;
    else
      ctx.Fail(n, "expected an overflow: clamp, resize_height or shrink");
  }
};

}  // namespace mw
