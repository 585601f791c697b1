#pragma once
// Audio backend of the window: SDL_mixer chunks on mixer channels for the effects (.wav, decoded whole so
// they start at once; looping ambience decoded ahead on a worker) and SDL_mixer's one music stream for the
// music (.ogg, decoded as it plays). The stream stands in for the channel that started it, so callers see
// channels only. A second music clip started while the stream plays for another channel is decoded whole onto
// its own channel instead. Only one mixer can be open at a time.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/ClipPredecoder.h"

struct Mix_Chunk;
struct _Mix_Music;

namespace mw {

class MixerAudioBackend : public AudioBackend {
 public:
  // Opens the audio device (starting SDL's audio subsystem); null, with a log line, when none opens.
  static std::unique_ptr<MixerAudioBackend> Open(std::string clip_folder);
  // The mixer, or a silent backend on `now` (with a log line) when the machine has no audio device.
  static std::unique_ptr<AudioBackend> OpenOrSilent(std::string clip_folder, std::function<double()> now);
  // Halts every channel and the stream, frees the clips and closes the device.
  ~MixerAudioBackend() override;

  bool LoadClip(const std::string& name) override;
  // Decodes the .wav clips among `clips` on a worker (see ClipPredecoder).
  void DecodeAhead(const std::vector<std::string>& clips) override;
  bool DecodingAhead(const std::string& name) const override;
  bool HasClip(const std::string& name) const override;
  double ClipLength(const std::string& name) const override;
  void Stop(int channel) override;
  void Pause(int channel) override;
  void Resume(int channel) override;
  void PauseAll() override;
  void ResumeAll() override;
  void SetVolume(int channel, float volume) override;
  float Volume(int channel) const override;
  bool IsPlaying(int channel) const override;
  bool IsPaused(int channel) const override;
  int ChannelCount() const override { return channel_count_; }

 protected:
  bool StartOn(int channel, const std::string& clip, bool loop, bool paused) override;
  void GrowChannels(int count) override;

 private:
  // A loaded clip: streamed (music) or decoded whole (effects, and music sounding beside the stream).
  struct Clip {
    std::string path;
    _Mix_Music* music = nullptr;
    Mix_Chunk* chunk = nullptr;
    double seconds = 0;
  };

  // A sound started paused: the mixer does not have it yet, so none of it can be mixed before Resume.
  struct Held {
    std::string clip;  // "" for none
    bool loop = false;
  };

  explicit MixerAudioBackend(std::string clip_folder);
  bool Valid(int channel) const { return channel >= 0 && channel < channel_count_; }
  // True while the channel holds back a sound started paused.
  bool HoldsBack(int channel) const { return Valid(channel) && !held_[channel].clip.empty(); }
  // True while the music stream plays (or is held) for `channel`.
  bool Streams(int channel) const;
  // True while the music stream plays (or is held) for any channel.
  bool StreamBusy() const;
  bool StartStream(int channel, const Clip& clip, bool loop);
  // The channel's volume as the mixer counts it (0..MIX_MAX_VOLUME).
  int Level(int channel) const;
  void ApplyVolume(int channel);

  std::string clip_folder_;
  std::map<std::string, Clip> clips_;
  int stream_channel_ = -1;
  std::vector<float> volumes_;
  std::vector<bool> paused_by_all_;
  std::vector<Held> held_;
  int channel_count_ = 0;
  int bytes_per_second_ = 0;
  std::unique_ptr<ClipPredecoder> predecoder_;  // clips decoded ahead
};

}  // namespace mw
