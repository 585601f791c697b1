#pragma once
// SDL_mixer brings some fifteen libraries of its own (its MIDI synthesiser with GLib and JACK, the
// tracker-module player, Opus, ...), which the dynamic loader would map and relocate before main. In
// desktop builds (MW_LAZY_MIXER) the program does not link it: the SDL_mixer functions the mixer backend
// calls are defined here and load it on their first call. The window loads it on a worker once its first
// frame is shown (LoadInBackground), so that the start does not share its cores with it, and opens the
// audio device when it has loaded (Loaded). Builds that link SDL_mixer (the web, MW_LAZY_MIXER off) load
// nothing here.
namespace mw {

class MixerLibrary {
 public:
  // Starts loading SDL_mixer on a worker thread (once; nothing when it is linked).
  static void LoadInBackground();
  // True once loading has ended, loaded or not, so that Load would not wait (always when it is linked).
  static bool Loaded();
  // Loads SDL_mixer now if not yet done (waiting for a load under way); false when it cannot be loaded.
  static bool Load();
  // Waits for a load LoadInBackground started to end (SDL_mixer must not be half loaded at exit).
  static void Settle();
};

}  // namespace mw
