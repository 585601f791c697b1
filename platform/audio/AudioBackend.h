#pragma once
// Sound output of the engine layer: clips loaded by name from a folder of clip files (music as .ogg,
// effects as .wav) and played on numbered channels. The window plays through SDL_mixer; headless runs use a
// silent backend that only records what was asked. Channels are either shared (one-shots of the audio item
// player, picked per play) or dedicated (held by one audio source or the music track for its whole life).
#include <memory>
#include <string>
#include <vector>

namespace mw {

class AudioBackend {
 public:
  // Play() picks a free shared channel when given this.
  static constexpr int kAnyChannel = -1;
  // Upper bound on channels, shared and dedicated together; plays beyond it are dropped.
  static constexpr int kMaxChannels = 128;

  AudioBackend() = default;
  AudioBackend(const AudioBackend&) = delete;
  AudioBackend& operator=(const AudioBackend&) = delete;
  virtual ~AudioBackend() = default;

  // The backend that audio sources play through; the engine sets it at start (null: sources stay silent).
  static std::shared_ptr<AudioBackend> Current();
  // Replaces the current backend; sources keep the backend they started on until they are destroyed.
  static void SetCurrent(std::shared_ptr<AudioBackend> backend);

  // Loads "<clip folder>/<name>.ogg" or, without one, "<name>.wav" once; false, with a warning naming the
  // file, when it cannot be read.
  virtual bool LoadClip(const std::string& name) = 0;
  // Clips likely to start soon and sound for long (looping ambience): a backend that decodes clips whole
  // may decode these ahead, off the frame thread, so that starting one costs its frame nothing. Nothing
  // by default.
  virtual void DecodeAhead(const std::vector<std::string>& clips) {}
  // True while a clip queued by DecodeAhead is still being decoded: loading it now would wait for it.
  virtual bool DecodingAhead(const std::string& name) const { return false; }
  // True once LoadClip succeeded for `name`.
  virtual bool HasClip(const std::string& name) const = 0;
  // Length of a loaded clip in seconds; 0 for a clip that is not loaded.
  virtual double ClipLength(const std::string& name) const = 0;

  // Starts a loaded clip from its beginning on `channel` (kAnyChannel: a free shared channel) at `volume`,
  // replacing whatever that channel held; returns the channel used, or -1 when the clip is not loaded or
  // no channel is free. The volume is the channel's before the clip starts, so not one sample of a
  // silenced sound reaches the device. A `paused` start holds the clip at its beginning, as a Pause right
  // after the start would, except that not one sample of it reaches the device before Resume.
  int Play(int channel, const std::string& clip, bool loop, float volume, bool paused = false);
  // Counts the plays started on a channel, so a holder can tell whether the channel still plays its sound.
  unsigned long PlaySerial(int channel) const;
  // Ends what the channel holds, paused or not; the channel is free afterwards.
  virtual void Stop(int channel) = 0;
  // Holds a sounding channel at its position; Resume continues from there (a sound started paused: from
  // its beginning).
  virtual void Pause(int channel) = 0;
  virtual void Resume(int channel) = 0;
  // Pauses every sounding channel and remembers which; ResumeAll resumes exactly those, so channels paused
  // on their own before stay paused.
  virtual void PauseAll() = 0;
  virtual void ResumeAll() = 0;
  // Channel volume 0..1 (clamped); it stays with the channel across plays.
  virtual void SetVolume(int channel, float volume) = 0;
  virtual float Volume(int channel) const = 0;
  // Sounding now: started, not finished, not paused.
  virtual bool IsPlaying(int channel) const = 0;
  // Paused with its clip not finished.
  virtual bool IsPaused(int channel) const = 0;
  // Channels that exist now (they grow on demand up to kMaxChannels).
  virtual int ChannelCount() const = 0;

  // Reserves a channel for one owner; Play(kAnyChannel) never picks it. -1 when kMaxChannels are in use.
  int AcquireChannel();
  // Stops a dedicated channel and hands it back to the shared pool.
  void ReleaseChannel(int channel);
  // True for a channel held through AcquireChannel.
  bool IsDedicated(int channel) const;

 protected:
  // (hands the held sounds over to the backend it opens, on the same channels)
  friend class DeferredAudioBackend;

  // Starts a loaded clip on an existing channel at the volume already set for that channel (applied to
  // the device before the clip starts), or with `paused` holds it back until Resume starts it from its
  // beginning (IsPaused until then); false when the device refuses.
  virtual bool StartOn(int channel, const std::string& clip, bool loop, bool paused) = 0;
  // Makes at least `count` channels exist (never shrinks).
  virtual void GrowChannels(int count) = 0;
  // A shared channel that holds nothing (growing the table when all are busy), or -1.
  int FindFreeSharedChannel();
  // Clip names are plain file names inside the clip folder, never paths.
  static bool IsPlainClipName(const std::string& name);
  // The file of a clip: "<folder>/<name>.ogg" when that exists, else "<folder>/<name>.wav".
  static std::string ClipPath(const std::string& folder, const std::string& name);
  // True for a path that ClipPath gave for an Ogg Vorbis clip.
  static bool IsOggPath(const std::string& path);

 private:
  int GrowBy(int extra);
  std::vector<bool> dedicated_;
  std::vector<unsigned long> serials_;
};

}  // namespace mw
