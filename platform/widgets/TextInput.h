#pragma once
// A one-line text field. A tap focuses it; typed text (play script `type`, the window's text input)
// goes to the focused field. Lengths count characters (UTF-8 code points), not bytes.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/SceneEvent.h"

namespace mw {

class TextInput : public Component {
 public:
  ~TextInput() override;

  std::string value;
  int max_length = 0;  // characters; 0 for no limit
  bool focused = false;
  SceneEvent on_change;  // after every change of value
  SceneEvent on_submit;  // on Submit

  // The focused field on an active object, or null.
  static TextInput* Focused();
  // Appends to the focused field; false (nothing changes) when no field is focused.
  static bool Type(const std::string& text);

  // Takes the focus from whichever field had it.
  void Focus();
  // Gives the focus up.
  void Blur();
  // Appends up to max_length characters in all; raises on_change when something was added.
  void Append(const std::string& text);
  // Removes the last character; raises on_change when there was one.
  void Backspace();
  // Empties the value; raises on_change when it was not empty.
  void Clear();
  // Raises on_submit and gives the focus up (the return key).
  void Submit();

  void Awake() override;
  void OnDisable() override;
  void OnClick() override;

  static void Register();

 private:
  static inline TextInput* focused_ = nullptr;
};

}  // namespace mw
