#pragma once
// How large the reading text is drawn, as the player set it in the menu: normal, large or larger. Stored
// as the preference "opt_text_size". The labels that carry reading (the story window with the item
// descriptions, the hint prompt and the hint and answer texts, the notebook's note and captions) scale
// with it; buttons, titles and names keep their size.
#include <string>

class TextSize {
 public:
  enum class Kind { Normal, Large, Larger };
  static constexpr const char* kKey = "opt_text_size";

  // The size the labels follow now: the one last loaded or changed; normal until then.
  static Kind Current() { return current_; }
  // Reads the stored size and applies it to every label at once (normal when none is stored or the
  // word is not one of the three).
  static void Load();
  // Current becomes `size`, applied at once and stored (durable when it returns).
  static void Change(Kind size);
  // The size after `size` in the menu's cycle: normal, large, larger, then normal again.
  static Kind Next(Kind size);
  // One step larger or smaller, staying at the ends (the keys' steps).
  static Kind Step(Kind size, int by);
  // The stored word of a size: "normal", "large", "larger".
  static std::string Name(Kind size);
  // How many times its own font size a reading label is drawn at.
  static float Scale(Kind size);

 private:
  static void Apply();
  static inline Kind current_ = Kind::Normal;
};
