#pragma once
// Audio backend of headless runs and tests: plays nothing, records every request, and tracks which channels
// would still be sounding from the clip lengths on the engine's clock (given as a time source, so nothing
// here reads the OS clock).
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/audio/AudioBackend.h"

namespace mw {

class SilentAudioBackend : public AudioBackend {
 public:
  // One request as it was asked, stamped with the time source's time.
  struct Event {
    double time = 0;
    std::string action;  // "load", "play", "stop", "pause", "resume", "pause_all", "resume_all"
    int channel = -1;    // -1 for load and the *_all actions
    std::string clip;
    bool loop = false;
    float volume = 1;     // play: the channel's volume as the clip started
    bool paused = false;  // play: started held, at its beginning
  };

  // `now` gives game seconds; `clip_folder` holds the clip files (.ogg or .wav) whose lengths LoadClip
  // reads. With an
  // empty folder every name loads, with the length set by SetClipLength or a default of 1 second.
  explicit SilentAudioBackend(std::function<double()> now, std::string clip_folder = "");

  // Registers a clip of `seconds` without a file (tests), or changes a loaded clip's length.
  void SetClipLength(const std::string& name, double seconds);
  // Every request so far, oldest first.
  const std::vector<Event>& events() const { return events_; }
  // Forgets the recorded requests (the channels keep their state).
  void ClearEvents() { events_.clear(); }
  // Clip on a channel that holds one (playing or paused, not finished), else "".
  std::string ChannelClip(int channel) const;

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
  int ChannelCount() const override { return static_cast<int>(channels_.size()); }

 protected:
  bool StartOn(int channel, const std::string& clip, bool loop, bool paused) override;
  void GrowChannels(int count) override;

 private:
  struct Channel {
    std::string clip;  // empty when free
    bool loop = false;
    bool paused = false;
    bool paused_by_all = false;
    double started_at = 0;       // time at which position 0 was (shifted on resume)
    double paused_position = 0;  // position held while paused
    float volume = 1;
  };
  double Position(const Channel& c) const;
  bool Finished(const Channel& c) const;
  bool Holds(int channel) const;
  void Record(const std::string& action, int channel, const std::string& clip = "", bool loop = false);

  std::function<double()> now_;
  std::string clip_folder_;
  std::map<std::string, double> clips_;
  std::vector<Channel> channels_;
  std::vector<Event> events_;
};

}  // namespace mw
