/*
 * Keeps a record per channel of the sound wanted there and passes it to the real device when that
 * becomes possible. StartWhenReady is the one gate from held to live: StartOn, Resume, ResumeAll
 * and Update all end in it, and it does nothing while the device, the clip or an unpause is
 * missing. Once a channel is live, its stop, pause and state queries go to the device. Clips wait
 * in to_load_ until Update loads them.
 */
#include "platform/audio/DeferredAudioBackend.h"

#include <algorithm>
#include <filesystem>

#include "platform/core/Log.h"

namespace mw {
namespace {
constexpr int kInitialChannels = 16;
}  // namespace

DeferredAudioBackend::DeferredAudioBackend(std::string clip_folder)
    : clip_folder_(std::move(clip_folder)), channels_(kInitialChannels) {}

void DeferredAudioBackend::Open(std::unique_ptr<AudioBackend> device) {
  if (device_ || !device) return;
  device_ = std::move(device);
  // Both sides end up with the larger count, since one channel number indexes both: 16 here and 24
  // on the device makes 24, and 40 here grows the device to 40.
  if (device_->ChannelCount() < ChannelCount()) device_->GrowChannels(ChannelCount());
  if (device_->ChannelCount() > ChannelCount()) channels_.resize(device_->ChannelCount());
  // Must come before Update, which asks DecodingAhead: with nothing queued yet it would load every
  // waiting clip at once on this thread.
  device_->DecodeAhead(decode_ahead_);
  decode_ahead_.clear();
  // every channel's volume first, the held channels' and the dedicated ones' (a muted music channel)
  for (int ch = 0; ch < ChannelCount(); ++ch) device_->SetVolume(ch, channels_[ch].volume);
  Update();
}

void DeferredAudioBackend::Update() {
  if (!device_) return;
  for (auto it = to_load_.begin(); it != to_load_.end();) {
    if (device_->DecodingAhead(*it)) {
      ++it;
      continue;
    }
    device_->LoadClip(*it);  // (a clip that fails says so; its held sounds are dropped below)
    // Erased even when the load failed, so it is not tried again each frame, and StartWhenReady
    // gets past its to_load_ check to drop the sound.
    it = to_load_.erase(it);
  }
  for (int ch = 0; ch < ChannelCount(); ++ch) StartWhenReady(ch);
}

void DeferredAudioBackend::StartWhenReady(int channel) {
  Channel& c = channels_[channel];
  // live stays set after a sound has run out on the device, until Stop or another StartOn, so the
  // clip name left in the channel does not start it again on the next Update.
  if (!device_ || c.live || c.clip.empty() || c.paused) return;
  if (to_load_.count(c.clip)) return;  // still decoding ahead
  // the device has the channel's volume already: the sound starts at it
  if (device_->HasClip(c.clip) && device_->StartOn(channel, c.clip, c.loop, false))
    c.live = true;
  else
    c.clip.clear();
}

bool DeferredAudioBackend::LoadClip(const std::string& name) {
  if (device_ && !device_->DecodingAhead(name)) return device_->LoadClip(name);
  if (HasClip(name)) return true;
  if (!IsPlainClipName(name)) {
    Log::Warning("audio: clip name \"" + name + "\" is not a plain file name");
    return false;
  }
  const std::string path = ClipPath(clip_folder_, name);
  std::error_code error;
  // The error_code overload does not throw; a path that cannot be examined counts as no file.
  if (!std::filesystem::is_regular_file(path, error)) {
    Log::Warning("audio: cannot load clip " + path);
    return false;
  }
  to_load_.insert(name);
  return true;
}

void DeferredAudioBackend::DecodeAhead(const std::vector<std::string>& clips) {
  if (device_)
    device_->DecodeAhead(clips);
  else
    decode_ahead_ = clips;
}

bool DeferredAudioBackend::DecodingAhead(const std::string& name) const {
  return device_ && device_->DecodingAhead(name);
}

bool DeferredAudioBackend::HasClip(const std::string& name) const {
  return to_load_.count(name) || (device_ && device_->HasClip(name));
}

double DeferredAudioBackend::ClipLength(const std::string& name) const {
  return device_ ? device_->ClipLength(name) : 0;
}

bool DeferredAudioBackend::StartOn(int channel, const std::string& clip, bool loop, bool paused) {
  Channel& c = channels_[channel];
  // live is set only with a device present, and the device is never given up, so device_ needs no
  // null check here or in the other live branches.
  if (c.live) device_->Stop(channel);
  c.clip = clip;
  c.loop = loop;
  c.paused_by_all = c.live = false;
  c.paused = paused;  // held here until Resume, the device open or not
  StartWhenReady(channel);
  // StartWhenReady empties the clip only when the device could not start it, so a sound still held
  // reports success.
  return !c.clip.empty();
}

void DeferredAudioBackend::Stop(int channel) {
  if (!Valid(channel)) return;
  Channel& c = channels_[channel];
  if (c.live) device_->Stop(channel);
  c.clip.clear();
  c.live = c.paused = c.paused_by_all = false;
}

void DeferredAudioBackend::Pause(int channel) {
  if (!Valid(channel)) return;
  Channel& c = channels_[channel];
  if (c.live)
    device_->Pause(channel);
  else if (!c.clip.empty())
    c.paused = true;
}

void DeferredAudioBackend::Resume(int channel) {
  if (!Valid(channel)) return;
  Channel& c = channels_[channel];
  if (c.live) {
    device_->Resume(channel);
    return;
  }
  c.paused = c.paused_by_all = false;
  StartWhenReady(channel);
}

void DeferredAudioBackend::PauseAll() {
  if (device_) device_->PauseAll();
  // Sounds already paused one by one are left unmarked, so ResumeAll does not wake them; live ones
  // are the device's to remember.
  for (Channel& c : channels_)
    if (!c.live && !c.clip.empty() && !c.paused) c.paused = c.paused_by_all = true;
}

void DeferredAudioBackend::ResumeAll() {
  if (device_) device_->ResumeAll();
  for (int ch = 0; ch < ChannelCount(); ++ch) {
    Channel& c = channels_[ch];
    if (c.live || !c.paused_by_all) continue;
    c.paused = c.paused_by_all = false;
    StartWhenReady(ch);
  }
}

void DeferredAudioBackend::SetVolume(int channel, float volume) {
  if (!Valid(channel)) return;
  // Kept here even with the device open, because Volume answers from this copy and Open replays it
  // to the device.
  channels_[channel].volume = std::clamp(volume, 0.0f, 1.0f);
  if (device_) device_->SetVolume(channel, volume);
}

float DeferredAudioBackend::Volume(int channel) const {
  return Valid(channel) ? channels_[channel].volume : 0.0f;
}

bool DeferredAudioBackend::IsPlaying(int channel) const {
  if (!Valid(channel)) return false;
  const Channel& c = channels_[channel];
  return c.live ? device_->IsPlaying(channel) : !c.clip.empty() && !c.paused;
}

bool DeferredAudioBackend::IsPaused(int channel) const {
  if (!Valid(channel)) return false;
  const Channel& c = channels_[channel];
  return c.live ? device_->IsPaused(channel) : !c.clip.empty() && c.paused;
}

void DeferredAudioBackend::GrowChannels(int count) {
  if (count <= ChannelCount()) return;
  channels_.resize(count);
  if (device_) device_->GrowChannels(count);
}

}  // namespace mw
