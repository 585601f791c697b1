#pragma once
// The window's audio backend while its audio device is not open yet. Opening the device costs the start
// several milliseconds, so the window opens it once the first frame is shown; until then this backend
// holds what the game asks for: the clips it loads, the channels it takes with their volumes, and the
// sounds it starts, loops and pauses. Open() hands it all to the device's backend, which starts each held
// sound from its beginning at its channel's volume (0 for a muted one), and from then on calls go
// straight through, on the same channel numbers. A clip that the device is still decoding ahead is not
// waited for: its sound stays held until the clip is ready (Update), so no frame waits for a decode.
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/audio/AudioBackend.h"

namespace mw {

class DeferredAudioBackend : public AudioBackend {
 public:
  // Clips are looked for in `clip_folder` until the device opens.
  explicit DeferredAudioBackend(std::string clip_folder);

  // Hands everything over to `device` (just opened: nothing plays on it) and starts the held sounds whose
  // clips are ready; a second call changes nothing.
  void Open(std::unique_ptr<AudioBackend> device);
  // True once Open has handed over.
  bool IsOpen() const { return device_ != nullptr; }
  // Loads the clips that have finished decoding ahead and starts the sounds that waited for them; the
  // engine calls it once per frame.
  void Update();

  // Before the device opens (and for a clip still decoding ahead): true when the clip's file is there,
  // which the device reads once it is open and the clip is ready.
  bool LoadClip(const std::string& name) override;
  void DecodeAhead(const std::vector<std::string>& clips) override;
  bool DecodingAhead(const std::string& name) const override;
  bool HasClip(const std::string& name) const override;
  // 0 until the device has loaded the clip.
  double ClipLength(const std::string& name) const override;
  void Stop(int channel) override;
  void Pause(int channel) override;
  void Resume(int channel) override;
  void PauseAll() override;
  void ResumeAll() override;
  void SetVolume(int channel, float volume) override;
  float Volume(int channel) const override;
  // A held sound counts as sounding (or held by a pause) from its start on, as it will once it starts.
  bool IsPlaying(int channel) const override;
  bool IsPaused(int channel) const override;
  int ChannelCount() const override { return static_cast<int>(channels_.size()); }

 protected:
  bool StartOn(int channel, const std::string& clip, bool loop, bool paused) override;
  void GrowChannels(int count) override;

 private:
  // One channel: what it holds until the device plays it, and its volume.
  struct Channel {
    std::string clip;  // held sound ("" for none)
    bool loop = false;
    bool paused = false;
    bool paused_by_all = false;
    bool live = false;  // the device plays the channel's sound
    float volume = 1;
  };
  bool Valid(int channel) const { return channel >= 0 && channel < ChannelCount(); }
  // Starts a held, unpaused sound on the device once its clip is there; drops it when the clip failed.
  void StartWhenReady(int channel);

  std::string clip_folder_;
  std::vector<Channel> channels_;
  std::set<std::string> to_load_;  // asked for, not loaded by the device yet
  std::vector<std::string> decode_ahead_;
  std::unique_ptr<AudioBackend> device_;
};

}  // namespace mw
