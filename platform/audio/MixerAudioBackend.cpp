#include "platform/audio/MixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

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

MixerAudioBackend::MixerAudioBackend(std::string clip_folder) : clip_folder_(std::move(clip_folder)) {}

MixerAudioBackend::~MixerAudioBackend() {
  // Chunks may only be freed once no channel reads them.
  Mix_HaltChannel(-1);
  for (auto& [name, chunk] : chunks_) Mix_FreeChunk(chunk);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  mixer_open = false;
}

bool MixerAudioBackend::LoadClip(const std::string& name) {
  if (chunks_.count(name)) return true;
  if (!IsPlainClipName(name)) {
    Log::Warning("audio: clip name \"" + name + "\" is not a plain file name");
    return false;
  }
  const std::string path = clip_folder_ + "/" + name + ".wav";
  Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
  if (!chunk) {
    Log::Warning("audio: cannot load clip " + path + " (" + Mix_GetError() + ")");
    return false;
  }
  chunks_[name] = chunk;
  return true;
}

bool MixerAudioBackend::HasClip(const std::string& name) const {
  return chunks_.count(name) != 0;
}

double MixerAudioBackend::ClipLength(const std::string& name) const {
  auto it = chunks_.find(name);
  if (it == chunks_.end() || bytes_per_second_ <= 0) return 0;
  return static_cast<double>(it->second->alen) / bytes_per_second_;
}

bool MixerAudioBackend::StartOn(int channel, const std::string& clip, bool loop) {
  Mix_Chunk* chunk = chunks_.at(clip);
  if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
    Log::Warning("audio: cannot play clip " + clip + " (" + Mix_GetError() + ")");
    return false;
  }
  Mix_Resume(channel);  // a channel paused before keeps its paused flag otherwise
  paused_by_all_[channel] = false;
  return true;
}

void MixerAudioBackend::Stop(int channel) {
  if (!Valid(channel)) return;
  Mix_HaltChannel(channel);
  paused_by_all_[channel] = false;
}

void MixerAudioBackend::Pause(int channel) {
  if (IsPlaying(channel)) Mix_Pause(channel);
}

void MixerAudioBackend::Resume(int channel) {
  if (!IsPaused(channel)) return;
  Mix_Resume(channel);
  paused_by_all_[channel] = false;
}

void MixerAudioBackend::PauseAll() {
  for (int ch = 0; ch < channel_count_; ++ch) {
    if (!IsPlaying(ch)) continue;
    Mix_Pause(ch);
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
  Mix_Volume(channel, static_cast<int>(std::lround(volumes_[channel] * MIX_MAX_VOLUME)));
}

float MixerAudioBackend::Volume(int channel) const {
  return Valid(channel) ? volumes_[channel] : 0.0f;
}

// Mix_Playing also counts paused channels, so both answers look at the paused flag.
bool MixerAudioBackend::IsPlaying(int channel) const {
  return Valid(channel) && Mix_Playing(channel) && !Mix_Paused(channel);
}

bool MixerAudioBackend::IsPaused(int channel) const {
  return Valid(channel) && Mix_Playing(channel) && Mix_Paused(channel);
}

void MixerAudioBackend::GrowChannels(int count) {
  if (count <= channel_count_) return;
  Mix_AllocateChannels(count);
  volumes_.resize(count, 1.0f);
  paused_by_all_.resize(count, false);
  for (int ch = channel_count_; ch < count; ++ch) Mix_Volume(ch, MIX_MAX_VOLUME);
  channel_count_ = count;
}

}  // namespace mw
