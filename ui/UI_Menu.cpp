/*
 * Keeps the menu's switches, their stored values and their labels in step. The music and effects
 * switches live in the preferences as "on" or "off", and the labels are written by reading those
 * values back. Each change follows one path: store the new value, apply it to the running game,
 * then redraw the labels. Awake runs the apply and redraw parts for the values already stored.
 */
#include "ui/UI_Menu.h"

#include "audio/SoundManager.h"
#include "engine/GameManager.h"
#include "engine/Language.h"
#include "platform/audio/AudioItemPlayer.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/TypeRegistry.h"
#include "platform/services/PrefsStore.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Sprite.h"
#include "ui/TextSpeed.h"

namespace {

constexpr const char* kMusicKey = "opt_music";
constexpr const char* kEffectsKey = "opt_se";

}  // namespace

void UI_Menu::Awake() {
  ApplyMusic(IsOn(kMusicKey));
  ApplyEffects(IsOn(kEffectsKey));
  // The stored speed has to be loaded before ShowTextSpeed below reads the current one.
  TextSpeed::Load();
  ShowSwitches();
  ShowTextSpeed();
}

// Each label is expected to be a child of its button, whose sprite is tinted white for on and grey
// for off. The sprite's own alpha is kept, so a fade on the button is not undone. A missing label,
// parent or sprite is passed over.
void UI_Menu::ShowSwitches() {
  if (music_label) music_label->SetText(std::string("Music: ") + (IsOn(kMusicKey) ? "on" : "off"));
  if (effects_label) effects_label->SetText(std::string("Sounds: ") + (IsOn(kEffectsKey) ? "on" : "off"));
  // the switch's own button, icon included, greys out while it is off
  for (auto [label, key] : {std::pair{music_label, kMusicKey}, std::pair{effects_label, kEffectsKey}})
    if (mw::GameObject* button = label ? label->gameObject()->parent() : nullptr)
      if (auto* face = button->GetComponent<mw::Sprite>())
        face->color =
            IsOn(key) ? mw::Color{1, 1, 1, face->color.a} : mw::Color{0.5f, 0.5f, 0.55f, face->color.a};
}

void UI_Menu::Init() {}

void UI_Menu::MenuChange(bool enable) {
  if (obj) obj->SetActive(enable);
}

void UI_Menu::ToggleMusic() {
  bool on = !IsOn(kMusicKey);
  // Stored before ShowSwitches runs, because that reads the preference again and would otherwise
  // show the old state.
  mw::PrefsStore::Instance().SetString(kMusicKey, on ? "on" : "off");
  ApplyMusic(on);
  ShowSwitches();
}

// Follows the same store, apply, redraw order as ToggleMusic.
void UI_Menu::ToggleEffects() {
  bool on = !IsOn(kEffectsKey);
  mw::PrefsStore::Instance().SetString(kEffectsKey, on ? "on" : "off");
  ApplyEffects(on);
  ShowSwitches();
}

void UI_Menu::ChangeTextSpeed() {
  // Next picks the following speed from the current one, and the label is then written from what
  // Change made current.
  TextSpeed::Change(TextSpeed::Next(TextSpeed::Current()));
  ShowTextSpeed();
}

void UI_Menu::ChangeLanguage() {
  // Japanese goes to English, and whatever else is current goes to Japanese.
  Language::Change(Language::Current() == Language::Kind::Japanese ? Language::Kind::English
                                                                   : Language::Kind::Japanese);
  // A scene without a GameManager has no game text to redraw; the language still changes.
  if (auto* game = mw::SceneManager::FindComponent<GameManager>()) game->LanguageRedraw();
  // This also rewrites the language label, after the change so that it names the new language.
  ShowTextSpeed();
}

void UI_Menu::ShowTextSpeed() {
  if (speed_label) speed_label->SetText("Text: " + TextSpeed::Name(TextSpeed::Current()));
  if (language_label) language_label->SetText(Language::Name(Language::Current()));
}

bool UI_Menu::IsOn(const std::string& key) {
  // A missing key reads as "on", and so does an unexpected value.
  return mw::PrefsStore::Instance().GetString(key, "on") != "off";
}

// Two separate outputs must agree: switching off sets the "BGM" category volume to 0 and the sound
// manager's mute to true. Either may be absent, and the other is still set.
void UI_Menu::ApplyMusic(bool on) {
  if (auto* player = mw::AudioItemPlayer::Current()) player->SetCategoryVolume("BGM", on ? 1.0f : 0.0f);
  // Only a sound manager that already lives is told; the menu never creates one.
  if (auto* sound = mw::SceneManager::FindComponent<SoundManager>()) sound->volumeBGM.mute = !on;
}

// Does for "SE" and volumeSE what ApplyMusic does for the music.
void UI_Menu::ApplyEffects(bool on) {
  if (auto* player = mw::AudioItemPlayer::Current()) player->SetCategoryVolume("SE", on ? 1.0f : 0.0f);
  if (auto* sound = mw::SceneManager::FindComponent<SoundManager>()) sound->volumeSE.mute = !on;
}

void UI_Menu::Register() {
  mw::TypeRegistry::Register<UI_Menu>("UI_Menu")
      .Field("obj", &UI_Menu::obj)
      .Field("close", &UI_Menu::close)
      .Field("st_num_01", &UI_Menu::st_num_01)
      .Field("music_label", &UI_Menu::music_label)
      .Field("effects_label", &UI_Menu::effects_label)
      .Field("speed_label", &UI_Menu::speed_label)
      .Field("language_label", &UI_Menu::language_label)
      .Method("MenuChange", &UI_Menu::MenuChange)
      .Method("ToggleMusic", &UI_Menu::ToggleMusic)
      .Method("ToggleEffects", &UI_Menu::ToggleEffects)
      .Method("ChangeTextSpeed", &UI_Menu::ChangeTextSpeed)
      .Method("ChangeLanguage", &UI_Menu::ChangeLanguage);
}
