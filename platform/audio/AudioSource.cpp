/*
 * Plays one named clip at a time on a channel taken from an audio backend. Play and PlayPaused
 * both go through Start, which calls Backend() to find a backend and acquire a channel on first
 * need. The other calls use Held() and act only when a channel is already there, so a volume
 * change, pause or stop claims none.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>

#include "platform/core/Log.h"

namespace mw {

AudioSource::~AudioSource() {
  std::shared_ptr<AudioBackend> backend = Held();
  if (backend && channel_ >= 0) backend->ReleaseChannel(channel_);
}

void AudioSource::SetBackend(std::shared_ptr<AudioBackend> backend) {
  std::shared_ptr<AudioBackend> old = Held();
  // A channel number belongs to the backend that gave it out, so it is returned there before the
  // switch. Passing the backend already held keeps the channel.
  if (old && channel_ >= 0 && old != backend) old->ReleaseChannel(channel_);
  if (old != backend) channel_ = -1;
  pinned_ = backend;
  backend_ = backend;
}

std::shared_ptr<AudioBackend> AudioSource::Held() const {
  // backend_ is weak and may have expired, in which case lock() gives null.
  return pinned_ ? pinned_ : backend_.lock();
}

std::shared_ptr<AudioBackend> AudioSource::Backend() {
  std::shared_ptr<AudioBackend> backend = Held();
  if (!backend) {
    // The backend we held is gone (or there never was one): its channel went with it.
    channel_ = -1;
    backend = AudioBackend::Current();
    backend_ = backend;
    if (!backend) return nullptr;
  }
  if (channel_ < 0) {
    channel_ = backend->AcquireChannel();
    if (channel_ < 0) {
      Log::Warning("audio: no channel left for an audio source");
      return nullptr;
    }
    // A volume or mute set while no channel was held reached only the fields: after
    // SetVolume(0.5f) before the first Play, this is where the channel gets 0.5.
    ApplyVolume();
  }
  return backend;
}

void AudioSource::ApplyVolume() {
  std::shared_ptr<AudioBackend> backend = Held();
  if (backend && channel_ >= 0) backend->SetVolume(channel_, mute_ ? 0.0f : volume_);
}

void AudioSource::SetClip(const std::string& name) {
  if (name == clip_) return;
  Stop();
  clip_ = name;
}

void AudioSource::SetVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  ApplyVolume();
}

void AudioSource::SetMute(bool mute) {
  mute_ = mute;
  ApplyVolume();
}

void AudioSource::Play() {
  Start(false);
}

void AudioSource::PlayPaused() {
  Start(true);
}

void AudioSource::Start(bool paused) {
  if (clip_.empty()) return;
  std::shared_ptr<AudioBackend> backend = Backend();
  if (!backend) return;
  if (!backend->HasClip(clip_) && !backend->LoadClip(clip_)) return;
  backend->Play(channel_, clip_, loop_, mute_ ? 0.0f : volume_, paused);
}

void AudioSource::Pause() {
  std::shared_ptr<AudioBackend> backend = Held();
  if (backend && channel_ >= 0) backend->Pause(channel_);
}

void AudioSource::UnPause() {
  std::shared_ptr<AudioBackend> backend = Held();
  if (backend && channel_ >= 0) backend->Resume(channel_);
}

void AudioSource::Stop() {
  std::shared_ptr<AudioBackend> backend = Held();
  if (backend && channel_ >= 0) backend->Stop(channel_);
}

bool AudioSource::isPlaying() const {
  std::shared_ptr<AudioBackend> backend = Held();
  return backend && channel_ >= 0 && backend->IsPlaying(channel_);
}

}  // namespace mw
