#include "platform/audio/MixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/audio/SilentAudioBackend.h"
#include "platform/core/Log.h"

namespace mw {
namespace {
constexpr int kInitialChannels = 16;
constexpr int kDeviceRate = 44100;
constexpr int kDeviceChunkSize = 1024;
bool mixer_open = false;  // SDL_mixer keeps one device for the whole process
}  // namespace

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::Open(std::string clip_folder) {
  if (mixer_open) {
    Log::Warning("audio: the mixer is already open");
    return nullptr;
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Warning(std::string("audio: no audio device (") + SDL_GetError() + ")");
    return nullptr;
  }
  if (Mix_OpenAudio(kDeviceRate, MIX_DEFAULT_FORMAT, 2, kDeviceChunkSize) != 0) {
    Log::Warning(std::string("audio: cannot open the audio device (") + Mix_GetError() + ")");
    // SDL's audio subsystem stays started: stopping it here can take a tenth of a second (its drivers'
    // threads wind down), which would delay the first frame; the end of the process stops it.
    return nullptr;
  }
  // The mixer marks a paused channel with the tick count of the pause, so a pause within the first
  // millisecond after SDL started would read as "not paused": let the clock leave zero first.
  while (SDL_GetTicks() == 0) SDL_Delay(1);
  mixer_open = true;
  std::unique_ptr<MixerAudioBackend> backend(new MixerAudioBackend(std::move(clip_folder)));
  int rate = 0, channels = 0;
  Uint16 format = 0;
  Mix_QuerySpec(&rate, &format, &channels);
  backend->bytes_per_second_ = rate * channels * (SDL_AUDIO_BITSIZE(format) / 8);
  backend->GrowChannels(kInitialChannels);
  Log::Info("audio: mixer open at " + std::to_string(rate) + " Hz, " + std::to_string(channels) +
            " channels");
  return backend;
}

std::unique_ptr<AudioBackend> MixerAudioBackend::OpenOrSilent(std::string clip_folder,
                                                              std::function<double()> now) {
  if (auto mixer = Open(clip_folder)) return mixer;
  Log::Warning("audio: no audio output, playing silently");
  return std::make_unique<SilentAudioBackend>(std::move(now), std::move(clip_folder));
}

namespace {
// One line per clip load with its cost, for --verbose runs and the audio benchmark.
void LogLoad(const std::string& name, const char* how, Uint64 began) {
  const double ms = 1000.0 * static_cast<double>(SDL_GetPerformanceCounter() - began) /
                    static_cast<double>(SDL_GetPerformanceFrequency());
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", ms);
  Log::Info("audio: clip " + name + " " + how + " in " + text + " ms");
}
}  // namespace

MixerAudioBackend::MixerAudioBackend(std::string clip_folder) : clip_folder_(std::move(clip_folder)) {}

MixerAudioBackend::~MixerAudioBackend() {
  // Clips may only be freed once neither a channel nor the stream reads them.
  Mix_HaltMusic();
  Mix_HaltChannel(-1);
  predecoder_.reset();
  for (auto& [name, clip] : clips_) {
    if (clip.music) Mix_FreeMusic(clip.music);
    if (clip.chunk) Mix_FreeChunk(clip.chunk);
  }
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  mixer_open = false;
}

bool MixerAudioBackend::LoadClip(const std::string& name) {
  if (clips_.count(name)) return true;
  if (!IsPlainClipName(name)) {
    Log::Warning("audio: clip name \"" + name + "\" is not a plain file name");
    return false;
  }
  Clip clip;
  clip.path = ClipPath(clip_folder_, name);
  const Uint64 began = SDL_GetPerformanceCounter();
  if (IsOggPath(clip.path)) {
    // Only the headers are read here; the samples are decoded while the stream plays.
    clip.music = Mix_LoadMUS(clip.path.c_str());
    if (!clip.music) {
      Log::Warning("audio: cannot load clip " + clip.path + " (" + Mix_GetError() + ")");
      return false;
    }
    clip.seconds = std::max(0.0, Mix_MusicDuration(clip.music));
    LogLoad(name, "opened for streaming", began);
  } else {
    clip.chunk = predecoder_ ? predecoder_->Take(clip.path) : nullptr;
    const bool ahead = clip.chunk != nullptr;
    if (!clip.chunk) clip.chunk = Mix_LoadWAV(clip.path.c_str());
    if (!clip.chunk) {
      Log::Warning("audio: cannot load clip " + clip.path + " (" + Mix_GetError() + ")");
      return false;
    }
    if (bytes_per_second_ > 0) clip.seconds = static_cast<double>(clip.chunk->alen) / bytes_per_second_;
    LogLoad(name, ahead ? "decoded ahead, taken" : "decoded", began);
  }
  clips_[name] = std::move(clip);
  return true;
}

void MixerAudioBackend::DecodeAhead(const std::vector<std::string>& clips) {
  std::vector<std::string> paths;
  for (const std::string& name : clips)
    if (IsPlainClipName(name) && !clips_.count(name))
      if (std::string path = ClipPath(clip_folder_, name); !IsOggPath(path)) paths.push_back(path);
  predecoder_.reset();  // (what an earlier table queued and nobody took)
  if (!paths.empty()) predecoder_ = std::make_unique<ClipPredecoder>(std::move(paths));
}

bool MixerAudioBackend::DecodingAhead(const std::string& name) const {
  if (!predecoder_ || clips_.count(name) || !IsPlainClipName(name)) return false;
  return predecoder_->Pending(ClipPath(clip_folder_, name));
}

bool MixerAudioBackend::HasClip(const std::string& name) const {
  return clips_.count(name) != 0;
}

double MixerAudioBackend::ClipLength(const std::string& name) const {
  auto it = clips_.find(name);
  return it == clips_.end() ? 0 : it->second.seconds;
}

bool MixerAudioBackend::Streams(int channel) const {
  return Valid(channel) && stream_channel_ == channel && Mix_PlayingMusic();
}

bool MixerAudioBackend::StreamBusy() const {
  return Streams(stream_channel_);
}

bool MixerAudioBackend::StartStream(int channel, const Clip& clip, bool loop) {
  Mix_HaltChannel(channel);  // the channel may still hold an effect
  // The stream starts at the mixer's music volume, left by the last stream (full at first): give it this
  // channel's before it starts, since the device may mix a whole buffer before the next call.
  Mix_VolumeMusic(Level(channel));
  // SDL_mixer counts plays after the first: 0 plays once, -1 repeats until halted.
  if (Mix_PlayMusic(clip.music, loop ? -1 : 0) < 0) return false;
  Mix_ResumeMusic();  // a stream paused before keeps its paused flag otherwise
  stream_channel_ = channel;
  return true;
}

bool MixerAudioBackend::StartOn(int channel, const std::string& name, bool loop, bool paused) {
  Clip& clip = clips_.at(name);
  if (paused) {
    // Starting it and pausing it after would leave the device thread a moment to mix a buffer of it.
    Stop(channel);
    held_[channel] = {name, loop};
    return true;
  }
  held_[channel] = {};
  bool started = false;
  if (clip.music && (!StreamBusy() || stream_channel_ == channel)) {
    started = StartStream(channel, clip, loop);
  } else {
    if (!clip.chunk) clip.chunk = Mix_LoadWAV(clip.path.c_str());  // music beside the stream
    if (clip.chunk) {
      if (Streams(channel)) Mix_HaltMusic();
      if (stream_channel_ == channel) stream_channel_ = -1;
      started = Mix_PlayChannel(channel, clip.chunk, loop ? -1 : 0) >= 0;
      Mix_Resume(channel);  // a channel paused before keeps its paused flag otherwise
    }
  }
  if (!started) {
    Log::Warning("audio: cannot play clip " + name + " (" + Mix_GetError() + ")");
    return false;
  }
  paused_by_all_[channel] = false;
  ApplyVolume(channel);
  return true;
}

void MixerAudioBackend::Stop(int channel) {
  if (!Valid(channel)) return;
  if (Streams(channel)) Mix_HaltMusic();
  if (stream_channel_ == channel) stream_channel_ = -1;
  Mix_HaltChannel(channel);
  paused_by_all_[channel] = false;
  held_[channel] = {};
}

void MixerAudioBackend::Pause(int channel) {
  if (!IsPlaying(channel)) return;
  if (Streams(channel))
    Mix_PauseMusic();
  else
    Mix_Pause(channel);
}

void MixerAudioBackend::Resume(int channel) {
  if (HoldsBack(channel)) {
    const Held held = held_[channel];
    StartOn(channel, held.clip, held.loop, false);  // from its beginning, at the channel's volume
    return;
  }
  if (!IsPaused(channel)) return;
  if (Streams(channel))
    Mix_ResumeMusic();
  else
    Mix_Resume(channel);
  paused_by_all_[channel] = false;
}

void MixerAudioBackend::PauseAll() {
  for (int ch = 0; ch < channel_count_; ++ch) {
    if (!IsPlaying(ch)) continue;
    Pause(ch);
    paused_by_all_[ch] = true;
  }
}

void MixerAudioBackend::ResumeAll() {
  for (int ch = 0; ch < channel_count_; ++ch)
    if (paused_by_all_[ch] && IsPaused(ch)) Resume(ch);
}

void MixerAudioBackend::SetVolume(int channel, float volume) {
  if (!Valid(channel)) return;
  volumes_[channel] = std::clamp(volume, 0.0f, 1.0f);
  ApplyVolume(channel);
}

int MixerAudioBackend::Level(int channel) const {
  return static_cast<int>(std::lround(volumes_[channel] * MIX_MAX_VOLUME));
}

void MixerAudioBackend::ApplyVolume(int channel) {
  const int level = Level(channel);
  Mix_Volume(channel, level);
  if (Streams(channel)) Mix_VolumeMusic(level);
}

float MixerAudioBackend::Volume(int channel) const {
  return Valid(channel) ? volumes_[channel] : 0.0f;
}

// Mix_Playing and Mix_PlayingMusic also count paused sounds, so both answers look at the paused flag.
bool MixerAudioBackend::IsPlaying(int channel) const {
  if (HoldsBack(channel)) return false;
  if (Streams(channel)) return !Mix_PausedMusic();
  return Valid(channel) && Mix_Playing(channel) && !Mix_Paused(channel);
}

bool MixerAudioBackend::IsPaused(int channel) const {
  if (HoldsBack(channel)) return true;
  if (Streams(channel)) return Mix_PausedMusic();
  return Valid(channel) && Mix_Playing(channel) && Mix_Paused(channel);
}

void MixerAudioBackend::GrowChannels(int count) {
  if (count <= channel_count_) return;
  Mix_AllocateChannels(count);
  volumes_.resize(count, 1.0f);
  paused_by_all_.resize(count, false);
  held_.resize(count);
  for (int ch = channel_count_; ch < count; ++ch) Mix_Volume(ch, MIX_MAX_VOLUME);
  channel_count_ = count;
}

}  // namespace mw
