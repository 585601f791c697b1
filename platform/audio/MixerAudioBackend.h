#pragma once
// Audio backend of the window: SDL_mixer chunks on mixer channels. Music is a looping chunk on a dedicated
// channel like any other, so one mixing path serves everything. Only one mixer can be open at a time.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioBackend.h"

struct Mix_Chunk;

namespace mw {

class MixerAudioBackend : public AudioBackend {
 public:
  // Opens the audio device (starting SDL's audio subsystem); null, with a log line, when none opens.
  static std::unique_ptr<MixerAudioBackend> Open(std::string clip_folder);
  // The mixer, or a silent backend on `now` (with a log line) when the machine has no audio device.
  static std::unique_ptr<AudioBackend> OpenOrSilent(std::string clip_folder, std::function<double()> now);
  // Halts every channel, frees the chunks and closes the device.
  ~MixerAudioBackend() override;

  bool LoadClip(const std::string& name) override;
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
  bool StartOn(int channel, const std::string& clip, bool loop) override;
  void GrowChannels(int count) override;

 private:
  explicit MixerAudioBackend(std::string clip_folder);
  bool Valid(int channel) const { return channel >= 0 && channel < channel_count_; }

  std::string clip_folder_;
  std::map<std::string, Mix_Chunk*> chunks_;
  std::vector<float> volumes_;
  std::vector<bool> paused_by_all_;
  int channel_count_ = 0;
  int bytes_per_second_ = 0;
};

}  // namespace mw
