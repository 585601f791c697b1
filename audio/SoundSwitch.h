#pragma once
// The player's two sound switches, Music and Sounds, stored as "opt_music" and "opt_se" ("on"/"off";
// anything but "off" counts as on, so a fresh install plays sound). Music silences the music and the
// ambience (the categories "BGM" and "BGS"), Sounds the effects ("SE"), on both roads sound takes: the
// audio item player and the sound manager. The switches hold from the first scene on, whatever volumes
// the game sets meanwhile.
#include <string>

class SoundManager;

class SoundSwitch {
 public:
  static constexpr const char* kMusicKey = "opt_music";
  static constexpr const char* kEffectsKey = "opt_se";

  // The stored switches.
  static bool MusicOn();
  static bool EffectsOn();
  // Stores a switch and applies it at once.
  static void SetMusic(bool on);
  static void SetEffects(bool on);
  // Applies the stored switches to the current audio item player and to the sound manager if it lives;
  // called once the preference store is open, before the first scene plays anything.
  static void Apply();
  // Applies the stored switches to one sound manager (a new one applies them to itself).
  static void ApplyTo(SoundManager& sound);

 private:
  static bool IsOn(const std::string& key);
};
