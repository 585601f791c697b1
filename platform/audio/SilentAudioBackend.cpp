/*
 * Simulates playback by clock arithmetic: a channel keeps its clip's name and the time at which
 * its position was zero, and each query works out from now_ and the clip's length whether it still
 * sounds. Nothing runs when a clip ends; Finished turns true, and Holds, on which IsPlaying,
 * IsPaused and ChannelClip rest, stops reporting the channel. LoadClip takes the lengths from the
 * files' headers. Stop, Pause and Resume reach events_ only when they change a held clip, and
 * SetVolume leaves no entry.
 */
#include "platform/audio/SilentAudioBackend.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <optional>

#include "platform/core/Log.h"

namespace mw {
namespace {
constexpr int kInitialChannels = 16;
constexpr double kDefaultClipSeconds = 1.0;

// Builds the value byte by byte, so neither the machine's byte order nor alignment matters: 44 AC
// 00 00 gives 0xAC44, or 44100. The unsigned view keeps bytes above 0x7F from turning negative,
// and the top byte is widened first because shifting it as an int could overflow.
uint32_t Le32(const char* p) {
  const auto* u = reinterpret_cast<const unsigned char*>(p);
  return u[0] | (u[1] << 8) | (u[2] << 16) | (static_cast<uint32_t>(u[3]) << 24);
}
uint16_t Le16(const char* p) {
  const auto* u = reinterpret_cast<const unsigned char*>(p);
  return static_cast<uint16_t>(u[0] | (u[1] << 8));
}

// Reads the playing time of a RIFF/WAVE file from its "fmt " and "data" chunks; no samples are read.
std::optional<double> WavSeconds(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  char riff[12];
  if (!in.read(riff, 12) || std::memcmp(riff, "RIFF", 4) != 0 || std::memcmp(riff + 8, "WAVE", 4) != 0)
    return std::nullopt;
  // Zero also stands for "no fmt chunk seen yet", which the data branch relies on.
  uint32_t byte_rate = 0;
  char header[8];
  while (in.read(header, 8)) {
    const uint32_t size = Le32(header + 4);
    if (std::memcmp(header, "fmt ", 4) == 0) {
      if (size < 16) return std::nullopt;
      char fmt[16];
      if (!in.read(fmt, 16)) return std::nullopt;
      byte_rate = Le32(fmt + 8);
      if (Le16(fmt + 2) == 0 || Le32(fmt + 4) == 0 || Le16(fmt + 12) == 0) return std::nullopt;
      // 16 bytes are already read, and RIFF pads chunks to an even length: a size of 18 skips 2
      // more, a size of 17 skips 1 plus the pad byte.
      in.seekg(size - 16 + (size & 1), std::ios::cur);
    } else if (std::memcmp(header, "data", 4) == 0) {
      if (byte_rate == 0) return std::nullopt;
      // At 176400 bytes a second, a data chunk of 352800 bytes lasts 2 seconds.
      return static_cast<double>(size) / byte_rate;
    } else {
      in.seekg(size + (size & 1), std::ios::cur);
    }
  }
  return std::nullopt;
}

// Reads the playing time of an Ogg Vorbis file from its headers and its last page; nothing is decoded.
std::optional<double> OggSeconds(const std::string& path) {
  OggVorbis_File file;
  if (ov_fopen(path.c_str(), &file) != 0) return std::nullopt;
  const vorbis_info* info = ov_info(&file, -1);
  // Counts samples per channel, so the channel count plays no part: 96000 at a rate of 48000 is 2
  // seconds. A negative total is an error and leaves the result empty.
  const ogg_int64_t frames = ov_pcm_total(&file, -1);
  std::optional<double> seconds;
  if (info && info->rate > 0 && frames >= 0) seconds = static_cast<double>(frames) / info->rate;
  // Also closes the file; info points into it, so the division has to come first.
  ov_clear(&file);
  return seconds;
}
}  // namespace

SilentAudioBackend::SilentAudioBackend(std::function<double()> now, std::string clip_folder)
    : now_(std::move(now)), clip_folder_(std::move(clip_folder)), channels_(kInitialChannels) {}

void SilentAudioBackend::Record(const std::string& action, int channel, const std::string& clip, bool loop) {
  events_.push_back({now_(), action, channel, clip, loop});
}

void SilentAudioBackend::SetClipLength(const std::string& name, double seconds) {
  clips_[name] = std::max(0.0, seconds);
}

// A name already known returns early, which keeps a length given by SetClipLength and records no
// second "load".
bool SilentAudioBackend::LoadClip(const std::string& name) {
  if (clips_.count(name)) return true;
  if (!IsPlainClipName(name)) {
    Log::Warning("audio: clip name \"" + name + "\" is not a plain file name");
    return false;
  }
  if (clip_folder_.empty()) {
    clips_[name] = kDefaultClipSeconds;
  } else {
    const std::string path = ClipPath(clip_folder_, name);
    const std::optional<double> seconds = IsOggPath(path) ? OggSeconds(path) : WavSeconds(path);
    if (!seconds) {
      Log::Warning("audio: cannot load clip " + path);
      return false;
    }
    clips_[name] = *seconds;
  }
  Record("load", -1, name);
  return true;
}

bool SilentAudioBackend::HasClip(const std::string& name) const {
  return clips_.count(name) != 0;
}

double SilentAudioBackend::ClipLength(const std::string& name) const {
  auto it = clips_.find(name);
  return it == clips_.end() ? 0 : it->second;
}

double SilentAudioBackend::Position(const Channel& c) const {
  return c.paused ? c.paused_position : now_() - c.started_at;
}

// The end counts as finished, so a clip of length 0 that does not loop, or one never loaded, is
// over as soon as it starts.
bool SilentAudioBackend::Finished(const Channel& c) const {
  return !c.loop && Position(c) >= ClipLength(c.clip);
}

bool SilentAudioBackend::Holds(int channel) const {
  if (channel < 0 || channel >= ChannelCount()) return false;
  const Channel& c = channels_[channel];
  return !c.clip.empty() && !Finished(c);
}

std::string SilentAudioBackend::ChannelClip(int channel) const {
  return Holds(channel) ? channels_[channel].clip : std::string();
}

// Does not check the channel, so it must be in range. The channel's volume carries over from the
// clip before.
bool SilentAudioBackend::StartOn(int channel, const std::string& clip, bool loop, bool paused) {
  Channel& c = channels_[channel];
  c.clip = clip;
  c.loop = loop;
  c.paused = paused;
  c.paused_by_all = false;
  c.started_at = now_();
  c.paused_position = 0;
  Record("play", channel, clip, loop);
  // Record leaves these two fields at their defaults; back() is the entry it has just added.
  events_.back().volume = c.volume;
  events_.back().paused = paused;
  return true;
}

void SilentAudioBackend::Stop(int channel) {
  if (!Holds(channel)) {
    // A clip that ran out is cleared without a "stop" event, since nothing was sounding.
    if (channel >= 0 && channel < ChannelCount()) channels_[channel].clip.clear();
    return;
  }
  Record("stop", channel, channels_[channel].clip);
  channels_[channel].clip.clear();
  channels_[channel].paused = false;
}

void SilentAudioBackend::Pause(int channel) {
  if (!IsPlaying(channel)) return;
  Channel& c = channels_[channel];
  // Must precede setting paused, or Position would return the old held value.
  c.paused_position = Position(c);
  c.paused = true;
  Record("pause", channel, c.clip);
}

void SilentAudioBackend::Resume(int channel) {
  if (!IsPaused(channel)) return;
  Channel& c = channels_[channel];
  // Shifts the start so that the position carries on: held at 2 and resumed at time 10, the clip
  // counts as started at 8.
  c.started_at = now_() - c.paused_position;
  c.paused = false;
  c.paused_by_all = false;
  Record("resume", channel, c.clip);
}

void SilentAudioBackend::PauseAll() {
  Record("pause_all", -1);
  for (int ch = 0; ch < ChannelCount(); ++ch) {
    // Channels already paused are passed over and stay unmarked, so ResumeAll leaves them paused.
    if (!IsPlaying(ch)) continue;
    Pause(ch);
    channels_[ch].paused_by_all = true;
  }
}

void SilentAudioBackend::ResumeAll() {
  Record("resume_all", -1);
  for (int ch = 0; ch < ChannelCount(); ++ch)
    if (IsPaused(ch) && channels_[ch].paused_by_all) Resume(ch);
}

void SilentAudioBackend::SetVolume(int channel, float volume) {
  if (channel < 0 || channel >= ChannelCount()) return;
  channels_[channel].volume = std::clamp(volume, 0.0f, 1.0f);
}

float SilentAudioBackend::Volume(int channel) const {
  return channel >= 0 && channel < ChannelCount() ? channels_[channel].volume : 0.0f;
}

bool SilentAudioBackend::IsPlaying(int channel) const {
  return Holds(channel) && !channels_[channel].paused;
}

bool SilentAudioBackend::IsPaused(int channel) const {
  return Holds(channel) && channels_[channel].paused;
}

void SilentAudioBackend::GrowChannels(int count) {
  // Never shrinks; added channels are free and at full volume.
  if (count > ChannelCount()) channels_.resize(count);
}

}  // namespace mw
