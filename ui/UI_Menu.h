#pragma once
// The menu panel, shown and hidden as a whole. It also carries the music and effects switches, which
// the player expects to stay as set from one run to the next.
#include <string>

#include "platform/core/Component.h"
#include "ui/TextSize.h"

namespace mw {
class GameObject;
class Label;
class Sprite;
}  // namespace mw

class UI_Menu : public mw::Component {
 public:
  mw::GameObject* obj = nullptr;        // the panel
  mw::GameObject* close = nullptr;      // its close button
  mw::Sprite* st_num_01 = nullptr;      // not used by the code
  mw::Label* music_label = nullptr;     // shows "Music: on/off" when the scene gives one
  mw::Label* effects_label = nullptr;   // shows "Sounds: on/off" when the scene gives one
  mw::Label* speed_label = nullptr;     // shows the text speed when the scene gives one
  mw::Label* language_label = nullptr;  // shows the language when the scene gives one
  mw::Label* buzz_label = nullptr;      // shows "Buzz: on/off" when the scene gives one
  mw::Label* reveal_label = nullptr;    // shows "Hotspots: on/off" when the scene gives one
  mw::Label* skip_label = nullptr;      // shows "Skip read: on/off" when the scene gives one
  // the toolbar's hold-to-reveal button, shown while the switch is on
  mw::GameObject* reveal_button = nullptr;
  mw::Label* notebook_label = nullptr;  // shows "Notebook: on/off" when the scene gives one
  // the toolbar's clue notebook button, shown in a stage while the switch is on
  mw::GameObject* notebook_button = nullptr;
  mw::Label* size_label = nullptr;      // shows the text size when the scene gives one

  // Creation: applies the stored music and effects switches again and shows them and the text options.
  void Awake() override;
  // Nothing to prepare.
  void Init();
  // Shows (with the text size in force written on its button) or hides the panel.
  void MenuChange(bool enable);
  // Turns the music (and the ambience) off when it is on and on when it is off; stores and applies it.
  void ToggleMusic();
  // The same for the sound effects.
  void ToggleEffects();
  // Turns the buzz on a wrong code or a refused item off when it is on and on when it is off; stores it.
  void ToggleBuzz();
  // Turns the hotspot reveal (Tab and the toolbar's button) off when it is on and on when it is off;
  // stores it and shows or hides the button.
  void ToggleReveal();
  // Turns the skipping of read text off when it is on and on when it is off; stores it.
  void ToggleSkipRead();
  // Turns the clue notebook off when it is on and on when it is off; stores it and shows or hides the
  // toolbar's notebook button.
  void ToggleNotebook();
  // Steps the text speed on (slow, normal, fast, instant, slow ...), stores it and applies it at once to
  // the text being revealed.
  void ChangeTextSpeed();
  // Steps the text size on (normal, large, larger, normal ...), stores it and applies it at once to
  // every reading text, the one open included.
  void ChangeTextSize();
  // One size larger (`by` 1) or smaller (-1), staying at normal and larger; stored and applied at once
  // like the button's step (the Plus and Minus keys).
  void StepTextSize(int by);
  // Switches between English and Japanese, stores it, and redraws the open text and the hints in it.
  void ChangeLanguage();

  static void Register();

 private:
  // Writes the stored switches into the scene's labels.
  void ShowSwitches();
  // Writes the stored text speed and the language into their labels.
  void ShowTextSpeed();
  // Writes the text size in force into its label.
  void ShowTextSize();
  // Makes `size` the text size: stored, applied to every reading label and the open story entry, shown.
  void ApplyTextSize(TextSize::Kind size);
};
