#pragma once
// One voice for code that manages its own clips (the sound manager): a clip by name, loop, volume and mute,
// played on a channel of the audio backend that this source holds for its whole life.
#include <memory>
#include <string>

#include "platform/audio/AudioBackend.h"
#include "platform/core/Component.h"

namespace mw {

class AudioSource : public Component {
 public:
  AudioSource() = default;
  // Stops the sound and hands the channel back.
  ~AudioSource() override;

  // Plays through `backend` instead of AudioBackend::Current() (tests); call before the first Play.
  void SetBackend(std::shared_ptr<AudioBackend> backend);

  // Name of the clip to play ("" for none); a different clip stops what is sounding.
  const std::string& clip() const { return clip_; }
  void SetClip(const std::string& name);
  // Loop flag, taken by the next Play.
  bool loop() const { return loop_; }
  void SetLoop(bool loop) { loop_ = loop; }
  // Volume 0..1 (clamped), applied at once.
  float volume() const { return volume_; }
  void SetVolume(float volume);
  // Silences the source without touching its volume; applied at once.
  bool mute() const { return mute_; }
  void SetMute(bool mute);

  // Starts the clip from its beginning (loading it on first use); without a clip or a backend nothing sounds.
  void Play();
  // Play held at the beginning, as if paused at once, but nothing of it sounds before UnPause.
  void PlayPaused();
  // Holds a sounding clip at its position.
  void Pause();
  // Continues a clip held by Pause.
  void UnPause();
  // Ends the sound; the clip stays set.
  void Stop();
  // Sounding now (a paused or finished clip is not).
  bool isPlaying() const;

  // A disabled or deactivated source falls silent, as on mobile engines.
  void OnDisable() override { Stop(); }

 private:
  // The backend to use and this source's channel on it; null when there is no backend.
  std::shared_ptr<AudioBackend> Backend();
  // The backend this source plays on now, without picking one up.
  std::shared_ptr<AudioBackend> Held() const;
  void ApplyVolume();
  void Start(bool paused);

  std::weak_ptr<AudioBackend> backend_;
  std::shared_ptr<AudioBackend> pinned_;  // set by SetBackend, kept alive for the source
  int channel_ = -1;
  std::string clip_;
  bool loop_ = false;
  float volume_ = 1.0f;
  bool mute_ = false;
};

}  // namespace mw
