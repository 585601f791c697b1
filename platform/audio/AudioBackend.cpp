/*
 * Shares numbered channels between one-shot plays and long-term owners, on top of the operations a
 * concrete backend implements. A dedication flag and a play count are kept per channel in two
 * vectors that may be shorter than the channel table, so they are resized or bounds-checked before
 * indexing. Both channel searches try existing channels first and grow the table when none is
 * free. The mutex covers the current-backend pointer, not this bookkeeping.
 */
#include "platform/audio/AudioBackend.h"

#include <algorithm>
#include <filesystem>
#include <mutex>

namespace mw {
namespace {
struct CurrentBackend {
  std::mutex mutex;
  std::shared_ptr<AudioBackend> backend;
};
CurrentBackend& Holder() {
  static CurrentBackend* holder = new CurrentBackend();  // never destroyed: sources may die during exit
  return *holder;
}
constexpr int kGrowStep = 8;
}  // namespace

std::shared_ptr<AudioBackend> AudioBackend::Current() {
  std::lock_guard<std::mutex> lock(Holder().mutex);
  return Holder().backend;
}

void AudioBackend::SetCurrent(std::shared_ptr<AudioBackend> backend) {
  std::lock_guard<std::mutex> lock(Holder().mutex);
  Holder().backend = std::move(backend);
}

int AudioBackend::GrowBy(int extra) {
  const int old_count = ChannelCount();
  // With 124 channels and a step of 8 this is min(128, 132) = 128, and the first new index, 124,
  // is returned; at 128 nothing can be added.
  const int wanted = std::min(kMaxChannels, old_count + extra);
  if (wanted <= old_count) return -1;
  GrowChannels(wanted);
  return old_count;
}

int AudioBackend::Play(int channel, const std::string& clip, bool loop, float volume, bool paused) {
  if (!HasClip(clip)) return -1;
  if (channel == kAnyChannel) channel = FindFreeSharedChannel();
  if (channel < 0 || channel >= ChannelCount()) return -1;
  SetVolume(channel, volume);
  if (!StartOn(channel, clip, loop, paused)) return -1;
  // Counted after a successful start, so a refused one leaves the channel's serial as it was.
  serials_.resize(ChannelCount(), 0);
  ++serials_[channel];
  return channel;
}

unsigned long AudioBackend::PlaySerial(int channel) const {
  return channel >= 0 && channel < static_cast<int>(serials_.size()) ? serials_[channel] : 0;
}

int AudioBackend::AcquireChannel() {
  dedicated_.resize(ChannelCount(), false);
  // Take the highest free channel so shared one-shots keep the low, already allocated ones.
  for (int ch = ChannelCount() - 1; ch >= 0; --ch) {
    if (!dedicated_[ch] && !IsPlaying(ch) && !IsPaused(ch)) {
      dedicated_[ch] = true;
      // Volume outlasts a play, so a level left by an earlier one-shot must not carry over to the
      // new owner.
      SetVolume(ch, 1.0f);
      return ch;
    }
  }
  const int ch = GrowBy(kGrowStep);
  if (ch < 0) return -1;
  dedicated_.resize(ChannelCount(), false);
  dedicated_[ch] = true;
  return ch;
}

void AudioBackend::ReleaseChannel(int channel) {
  // A channel that is not dedicated is left alone, so a repeated release does not stop a one-shot
  // that has since moved in.
  if (channel < 0 || channel >= static_cast<int>(dedicated_.size()) || !dedicated_[channel]) return;
  Stop(channel);
  SetVolume(channel, 1.0f);
  dedicated_[channel] = false;
}

bool AudioBackend::IsDedicated(int channel) const {
  return channel >= 0 && channel < static_cast<int>(dedicated_.size()) && dedicated_[channel];
}

int AudioBackend::FindFreeSharedChannel() {
  dedicated_.resize(ChannelCount(), false);
  for (int ch = 0; ch < ChannelCount(); ++ch)
    if (!dedicated_[ch] && !IsPlaying(ch) && !IsPaused(ch)) return ch;
  const int ch = GrowBy(kGrowStep);
  if (ch >= 0) dedicated_.resize(ChannelCount(), false);
  return ch;
}

bool AudioBackend::IsPlainClipName(const std::string& name) {
  if (name.empty() || name == "." || name == "..") return false;
  return name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
         name.find('\0') == std::string::npos;
}

std::string AudioBackend::ClipPath(const std::string& folder, const std::string& name) {
  const std::string ogg = folder + "/" + name + ".ogg";
  // The error_code form reports a failed lookup as false instead of throwing, which then selects
  // the .wav name.
  std::error_code error;
  return std::filesystem::is_regular_file(ogg, error) ? ogg : folder + "/" + name + ".wav";
}

bool AudioBackend::IsOggPath(const std::string& path) {
  return path.size() > 4 && path.compare(path.size() - 4, 4, ".ogg") == 0;
}

}  // namespace mw
