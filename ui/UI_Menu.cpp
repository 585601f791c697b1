/*
 * Runs the menu's switches and text choices. Each handler changes a setting through that setting's
 * own class, then rewrites the labels by reading it back, so the panel keeps no copy that could
 * drift. Text size and language are also passed to the scene's GameManager, when there is one, so
 * that open text follows. Awake must run first, as it loads the text settings that the labels
 * show.
 */
#include "ui/UI_Menu.h"

#include "audio/SoundSwitch.h"
#include "engine/Buzz.h"
#include "engine/GameEngine.h"
#include "engine/GameManager.h"
#include "engine/HotspotReveal.h"
#include "engine/Language.h"
#include "engine/TextSkip.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/TypeRegistry.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Sprite.h"
#include "ui/TextSize.h"
#include "ui/TextSpeed.h"
#include "ui/UI_Notebook.h"

void UI_Menu::Awake() {
  SoundSwitch::Apply();
  // Both loads come before ShowTextSpeed below, which writes the current speed and, through
  // ShowTextSize, the current size.
  TextSpeed::Load();
  TextSize::Load();
  ShowSwitches();
  ShowTextSpeed();
}

// Rewrites all six switches whichever one changed, so every toggle can share it. Each label is
// optional. A label's parent is taken to be its button, whose sprite is tinted white or grey with
// its alpha kept; a switch without a label is therefore not tinted either.
void UI_Menu::ShowSwitches() {
  const bool music = SoundSwitch::MusicOn(), effects = SoundSwitch::EffectsOn();
  if (music_label) music_label->SetText(std::string("Music: ") + (music ? "on" : "off"));
  if (effects_label) effects_label->SetText(std::string("Sounds: ") + (effects ? "on" : "off"));
  const bool buzz = Buzz::On(), reveal = HotspotReveal::On();
  if (buzz_label) buzz_label->SetText(std::string("Buzz: ") + (buzz ? "on" : "off"));
  if (reveal_label) reveal_label->SetText(std::string("Hotspots: ") + (reveal ? "on" : "off"));
  if (reveal_button) reveal_button->SetActive(reveal);
  const bool skip = TextSkip::On();
  if (skip_label) skip_label->SetText(std::string("Skip read: ") + (skip ? "on" : "off"));
  // GameEngine::stage_num is read below at the moment of this call, so it has to be set before
  // Awake for the notebook button to start out right.
  const bool notebook = UI_Notebook::On();
  if (notebook_label) notebook_label->SetText(std::string("Notebook: ") + (notebook ? "on" : "off"));
  // the notebook keeps the clues of a stage: elsewhere it has nothing to show
  if (notebook_button) notebook_button->SetActive(notebook && GameEngine::stage_num >= 1);
  // the switch's own button, icon included, greys out while it is off
  for (auto [label, on] :
       {std::pair{music_label, music}, std::pair{effects_label, effects}, std::pair{buzz_label, buzz},
        std::pair{reveal_label, reveal}, std::pair{skip_label, skip}, std::pair{notebook_label, notebook}})
    if (mw::GameObject* button = label ? label->gameObject()->parent() : nullptr)
      if (auto* face = button->GetComponent<mw::Sprite>())
        face->color = on ? mw::Color{1, 1, 1, face->color.a} : mw::Color{0.5f, 0.5f, 0.55f, face->color.a};
}

void UI_Menu::Init() {}

// Opening refreshes the size label alone; the others still hold what Awake or the last handler
// wrote.
void UI_Menu::MenuChange(bool enable) {
  if (obj) obj->SetActive(enable);
  if (enable) ShowTextSize();  // as stored now: a play script's pref may have set it since
}

void UI_Menu::ToggleMusic() {
  SoundSwitch::SetMusic(!SoundSwitch::MusicOn());
  ShowSwitches();
}

void UI_Menu::ToggleEffects() {
  SoundSwitch::SetEffects(!SoundSwitch::EffectsOn());
  ShowSwitches();
}

void UI_Menu::ToggleBuzz() {
  Buzz::Set(!Buzz::On());
  ShowSwitches();
}

// The toolbar's reveal button follows at once, because ShowSwitches sets it active from the same
// value.
void UI_Menu::ToggleReveal() {
  HotspotReveal::Set(!HotspotReveal::On());
  ShowSwitches();
}

void UI_Menu::ToggleSkipRead() {
  TextSkip::Set(!TextSkip::On());
  ShowSwitches();
}

void UI_Menu::ToggleNotebook() {
  UI_Notebook::Set(!UI_Notebook::On());
  ShowSwitches();
}

// Steps from the speed in force and wraps round, so repeated taps on one button reach each speed.
void UI_Menu::ChangeTextSpeed() {
  TextSpeed::Change(TextSpeed::Next(TextSpeed::Current()));
  ShowTextSpeed();
}

void UI_Menu::ChangeTextSize() {
  ApplyTextSize(TextSize::Next(TextSize::Current()));
}

// At either end Step returns the size already in force: at the largest, a `by` of 1 changes
// nothing, so nothing is stored or laid out again.
void UI_Menu::StepTextSize(int by) {
  const TextSize::Kind size = TextSize::Step(TextSize::Current(), by);
  if (size != TextSize::Current()) ApplyTextSize(size);
}

// Shared by the button and the step keys. TextResize is given no size, so Change has to come
// before it. Without a GameManager in the scene the size is still changed and shown.
void UI_Menu::ApplyTextSize(TextSize::Kind size) {
  TextSize::Change(size);
  if (auto* game = mw::SceneManager::FindComponent<GameManager>()) game->TextResize();
  ShowTextSize();
}

void UI_Menu::ChangeLanguage() {
  // Any language other than Japanese switches to Japanese, so two calls return to English.
  Language::Change(Language::Current() == Language::Kind::Japanese ? Language::Kind::English
                                                                   : Language::Kind::Japanese);
  if (auto* game = mw::SceneManager::FindComponent<GameManager>()) game->LanguageRedraw();
  // The language label is written by ShowTextSpeed, hence this call although the speed is
  // unchanged.
  ShowTextSpeed();
}

// Covers speed, language and size together, ending in ShowTextSize, so Awake needs no separate
// call for the size.
void UI_Menu::ShowTextSpeed() {
  if (speed_label) speed_label->SetText("Text: " + TextSpeed::Name(TextSpeed::Current()));
  if (language_label) language_label->SetText(Language::Name(Language::Current()));
  ShowTextSize();
}

void UI_Menu::ShowTextSize() {
  if (size_label) size_label->SetText("Text size: " + TextSize::Name(TextSize::Current()));
}

// The strings are the names under which fields and methods are registered, so renaming a member
// leaves its string to be kept or changed on purpose. StepTextSize, which takes an amount, is not
// among the methods.
void UI_Menu::Register() {
  mw::TypeRegistry::Register<UI_Menu>("UI_Menu")
      .Field("obj", &UI_Menu::obj)
      .Field("close", &UI_Menu::close)
      .Field("st_num_01", &UI_Menu::st_num_01)
      .Field("music_label", &UI_Menu::music_label)
      .Field("effects_label", &UI_Menu::effects_label)
      .Field("speed_label", &UI_Menu::speed_label)
      .Field("language_label", &UI_Menu::language_label)
      .Field("buzz_label", &UI_Menu::buzz_label)
      .Field("reveal_label", &UI_Menu::reveal_label)
      .Field("reveal_button", &UI_Menu::reveal_button)
      .Field("skip_label", &UI_Menu::skip_label)
      .Field("notebook_label", &UI_Menu::notebook_label)
      .Field("notebook_button", &UI_Menu::notebook_button)
      .Field("size_label", &UI_Menu::size_label)
      .Method("MenuChange", &UI_Menu::MenuChange)
      .Method("ToggleMusic", &UI_Menu::ToggleMusic)
      .Method("ToggleEffects", &UI_Menu::ToggleEffects)
      .Method("ToggleBuzz", &UI_Menu::ToggleBuzz)
      .Method("ToggleReveal", &UI_Menu::ToggleReveal)
      .Method("ToggleSkipRead", &UI_Menu::ToggleSkipRead)
      .Method("ToggleNotebook", &UI_Menu::ToggleNotebook)
      .Method("ChangeTextSpeed", &UI_Menu::ChangeTextSpeed)
      .Method("ChangeTextSize", &UI_Menu::ChangeTextSize)
      .Method("ChangeLanguage", &UI_Menu::ChangeLanguage);
}
