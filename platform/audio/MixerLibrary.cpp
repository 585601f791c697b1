/*
 * Forwards SDL_mixer calls through a table of function pointers filled from a shared library
 * opened at run time. BindMixer pairs every slot with its symbol name and is handed to g_library,
 * and the C functions at the end check Loaded before they touch the table. The MixerLibrary
 * methods steer the same g_library object, so an early background load and the backend's first
 * call share one load. Without MW_LAZY_MIXER the table and the wrappers are compiled out, and the
 * methods are empty or return true.
 */
#include "platform/audio/MixerLibrary.h"

#ifdef MW_LAZY_MIXER
#include <SDL.h>
#include <SDL_mixer.h>

#include "platform/core/LazyLibrary.h"
#endif

namespace mw {

#ifndef MW_LAZY_MIXER

void MixerLibrary::LoadInBackground() {}
bool MixerLibrary::Loaded() {
  return true;
}
bool MixerLibrary::Load() {
  return true;
}
void MixerLibrary::Settle() {}

#else

namespace {
// The functions of SDL_mixer the mixer backend uses, as loaded.
struct Mixer {
  // Slots are filled by symbol name, so the compiler cannot compare these signatures with
  // SDL_mixer's header. Each must match it exactly, because a call through a pointer of the wrong
  // type is undefined.
  int (*AllocateChannels)(int);
  void (*CloseAudio)();
  void (*FreeChunk)(Mix_Chunk*);
  void (*FreeMusic)(Mix_Music*);
  int (*HaltChannel)(int);
  int (*HaltMusic)();
  Mix_Music* (*LoadMUS)(const char*);
  Mix_Chunk* (*LoadWAV)(const char*);
  double (*MusicDuration)(Mix_Music*);
  int (*OpenAudio)(int, Uint16, int, int);
  void (*Pause)(int);
  void (*PauseMusic)();
  int (*Paused)(int);
  int (*PausedMusic)();
  int (*PlayChannel)(int, Mix_Chunk*, int);
  int (*PlayMusic)(Mix_Music*, int);
  int (*Playing)(int);
  int (*PlayingMusic)();
  int (*QuerySpec)(int*, Uint16*, int*);
  void (*Resume)(int);
  void (*ResumeMusic)();
  int (*Volume)(int, int);
  int (*VolumeMusic)(int);
};

// Zeroed, so every pointer is null until BindMixer has run. That is why the wrappers ask Loaded
// before calling through it.
Mixer g_mix{};

// A further SDL_mixer function needs three matching entries: a slot in Mixer, a line here and a
// wrapper below.
void BindMixer(LazyLibrary& lib) {
  lib.Bind(g_mix.AllocateChannels, "Mix_AllocateChannels");
  lib.Bind(g_mix.CloseAudio, "Mix_CloseAudio");
  lib.Bind(g_mix.FreeChunk, "Mix_FreeChunk");
  lib.Bind(g_mix.FreeMusic, "Mix_FreeMusic");
  lib.Bind(g_mix.HaltChannel, "Mix_HaltChannel");
  lib.Bind(g_mix.HaltMusic, "Mix_HaltMusic");
  lib.Bind(g_mix.LoadMUS, "Mix_LoadMUS");
  lib.Bind(g_mix.LoadWAV, "Mix_LoadWAV");
  lib.Bind(g_mix.MusicDuration, "Mix_MusicDuration");
  lib.Bind(g_mix.OpenAudio, "Mix_OpenAudio");
  lib.Bind(g_mix.Pause, "Mix_Pause");
  lib.Bind(g_mix.PauseMusic, "Mix_PauseMusic");
  lib.Bind(g_mix.Paused, "Mix_Paused");
  lib.Bind(g_mix.PausedMusic, "Mix_PausedMusic");
  lib.Bind(g_mix.PlayChannel, "Mix_PlayChannel");
  lib.Bind(g_mix.PlayMusic, "Mix_PlayMusic");
  lib.Bind(g_mix.Playing, "Mix_Playing");
  lib.Bind(g_mix.PlayingMusic, "Mix_PlayingMusic");
  lib.Bind(g_mix.QuerySpec, "Mix_QuerySpec");
  lib.Bind(g_mix.Resume, "Mix_Resume");
  lib.Bind(g_mix.ResumeMusic, "Mix_ResumeMusic");
  lib.Bind(g_mix.Volume, "Mix_Volume");
  lib.Bind(g_mix.VolumeMusic, "Mix_VolumeMusic");
}

LazyLibrary g_library("libSDL2_mixer-2.0.so.0", "audio", BindMixer);

// Unlike MixerLibrary::Loaded, which only asks whether loading has ended, this one loads and may
// block until the library is there.
bool Loaded() {
  return g_library.Load();
}
}  // namespace

bool MixerLibrary::Load() {
  return g_library.Load();
}

void MixerLibrary::LoadInBackground() {
  g_library.LoadInBackground();
}

bool MixerLibrary::Loaded() {
  return g_library.Finished();
}

void MixerLibrary::Settle() {
  g_library.Settle();
}

#endif

}  // namespace mw

#ifdef MW_LAZY_MIXER
// SDL_mixer's functions as the mixer backend calls them, each loading SDL_mixer first. Without it the
// device does not open (so the game plays silently) and nothing else is ever reached.
extern "C" {
using mw::g_mix;
using mw::Loaded;

// SDL_SetError returns -1, which is also how Mix_OpenAudio reports failure, so the caller sees an
// ordinary failed open and finds the reason in SDL_GetError.
int Mix_OpenAudio(int frequency, Uint16 format, int channels, int chunksize) {
  if (!Loaded()) return SDL_SetError("SDL_mixer could not be loaded");
  return g_mix.OpenAudio(frequency, format, channels, chunksize);
}
void Mix_CloseAudio() {
  if (Loaded()) g_mix.CloseAudio();
}
// 0 is SDL_mixer's own answer while no device is open; the three outputs then stay unwritten.
int Mix_QuerySpec(int* frequency, Uint16* format, int* channels) {
  return Loaded() ? g_mix.QuerySpec(frequency, format, channels) : 0;
}
int Mix_AllocateChannels(int numchans) {
  return Loaded() ? g_mix.AllocateChannels(numchans) : 0;
}
Mix_Chunk* Mix_LoadWAV(const char* file) {
  return Loaded() ? g_mix.LoadWAV(file) : nullptr;
}
Mix_Music* Mix_LoadMUS(const char* file) {
  return Loaded() ? g_mix.LoadMUS(file) : nullptr;
}
// Without the library Mix_LoadWAV gives only null, so skipping the call leaks none of its chunks.
void Mix_FreeChunk(Mix_Chunk* chunk) {
  if (Loaded()) g_mix.FreeChunk(chunk);
}
void Mix_FreeMusic(Mix_Music* music) {
  if (Loaded()) g_mix.FreeMusic(music);
}
// -1.0 is SDL_mixer's error value, so a failed load cannot pass for a track of zero length.
double Mix_MusicDuration(Mix_Music* music) {
  return Loaded() ? g_mix.MusicDuration(music) : -1.0;
}
// The result is the channel used, and 0 is a valid channel, so failure has to be -1.
int Mix_PlayChannel(int channel, Mix_Chunk* chunk, int loops) {
  return Loaded() ? g_mix.PlayChannel(channel, chunk, loops) : -1;
}
int Mix_PlayMusic(Mix_Music* music, int loops) {
  return Loaded() ? g_mix.PlayMusic(music, loops) : -1;
}
int Mix_HaltChannel(int channel) {
  return Loaded() ? g_mix.HaltChannel(channel) : 0;
}
int Mix_HaltMusic() {
  return Loaded() ? g_mix.HaltMusic() : 0;
}
void Mix_Pause(int channel) {
  if (Loaded()) g_mix.Pause(channel);
}
void Mix_PauseMusic() {
  if (Loaded()) g_mix.PauseMusic();
}
void Mix_Resume(int channel) {
  if (Loaded()) g_mix.Resume(channel);
}
void Mix_ResumeMusic() {
  if (Loaded()) g_mix.ResumeMusic();
}
// Channel -1 asks about all channels at once and returns a count, so the result is not just 0 or
// 1.
int Mix_Paused(int channel) {
  return Loaded() ? g_mix.Paused(channel) : 0;
}
int Mix_PausedMusic() {
  return Loaded() ? g_mix.PausedMusic() : 0;
}
int Mix_Playing(int channel) {
  return Loaded() ? g_mix.Playing(channel) : 0;
}
int Mix_PlayingMusic() {
  return Loaded() ? g_mix.PlayingMusic() : 0;
}
int Mix_Volume(int channel, int volume) {
  return Loaded() ? g_mix.Volume(channel, volume) : 0;
}
int Mix_VolumeMusic(int volume) {
  return Loaded() ? g_mix.VolumeMusic(volume) : 0;
}
}
#endif
