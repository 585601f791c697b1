/*
 * Turns a switch change into mutes: each setter stores its preference first, then Apply reads both
 * switches back and passes them to whichever sound players exist at that moment.
 */
#include "audio/SoundSwitch.h"

#include "audio/SoundManager.h"
#include "platform/audio/AudioItemPlayer.h"
#include "platform/core/SceneManager.h"
#include "platform/services/PrefsStore.h"

bool SoundSwitch::IsOn(const std::string& key) {
  // A key never stored falls back to "on", and only the exact text "off" mutes, so "OFF" would
  // still play.
  return mw::PrefsStore::Instance().GetString(key, "on") != "off";
}

bool SoundSwitch::MusicOn() {
  return IsOn(kMusicKey);
}

bool SoundSwitch::EffectsOn() {
  return IsOn(kEffectsKey);
}

void SoundSwitch::SetMusic(bool on) {
  mw::PrefsStore::Instance().SetString(kMusicKey, on ? "on" : "off");
  Apply();
}

void SoundSwitch::SetEffects(bool on) {
  mw::PrefsStore::Instance().SetString(kEffectsKey, on ? "on" : "off");
  Apply();
}

void SoundSwitch::Apply() {
  if (auto* player = mw::AudioItemPlayer::Current()) {
    const bool music = MusicOn();
    player->SetCategoryMuted("BGM", !music);
    player->SetCategoryMuted("BGS", !music);
    player->SetCategoryMuted("SE", !EffectsOn());
  }
  // Only a sound manager that already lives is told; a switch never creates one.
  if (auto* sound = mw::SceneManager::FindComponent<SoundManager>()) ApplyTo(*sound);
}

void SoundSwitch::ApplyTo(SoundManager& sound) {
  sound.volumeBGM.mute = !MusicOn();
  sound.volumeSE.mute = !EffectsOn();
  // Hands the two flags just set to the sources, so it has to come last.
  sound.ApplyMutes();
}
