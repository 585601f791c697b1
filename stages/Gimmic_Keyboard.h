#pragma once
// The keyboard panel: the player types a word into a text field and checks it. The text is kept with its
// trailing line feeds, spaces and ideographic spaces cut off (the phone keyboards add them); leading ones
// count. The first answer it equals raises `clear`; none raises `faild` and puts init_text back into the
// entry line.
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneEvent.h"
#include "platform/widgets/Label.h"

class Gimmic_Keyboard : public mw::Component {
 public:
  mw::Label* input_label = nullptr;       // the visible entry line
  std::optional<std::string> input_text;  // the last text received; none before the first
  std::string init_text;                  // the entry line's prompt, put back after a wrong word
  std::vector<std::string> answer_text;   // every accepted word
  mw::SceneEvent clear;
  mw::SceneEvent faild;

  // Empties the entry line (the scene calls it when the player starts typing).
  void InitInput();
  // Keeps `text` without its trailing line feeds, spaces and ideographic spaces.
  void TextInput(const std::string& text);
  // Shows the value of the text field on `field` in the entry line and passes it to TextInput: the field's
  // change event binds this, since scene events carry no text of their own.
  void TextInputFrom(mw::GameObject* field);
  // Nothing before the first text; otherwise clear for the first equal answer, else faild and the prompt.
  void TextCheck();

  // `text` without its trailing line feeds, spaces and ideographic spaces (U+3000).
  static std::string TrimEnd(std::string text);

  static void Register();

 private:
  void ShowLine(const std::string& text);
  std::string Owner() const;
};
