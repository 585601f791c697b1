#pragma once
// The audio item player: the game's music, ambience and effects addressed by item name. Items come from a
// table (data/audio/items.yaml) that gives each name a clip, a category, a volume and a loop flag. Any
// number of items may sound at once on shared channels; one music channel holds the single music track.
// Fades run on the engine's clock, advanced by Update once per frame.
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/audio/AudioBackend.h"

namespace mw {

struct AudioItem {
  std::string name;
  std::string clip;             // file name of the clip without its ".ogg" or ".wav"
  std::string category = "SE";  // "BGM" music, "BGS" ambience, "SE" effects
  float volume = 1.0f;          // 0..1, multiplied with the category volume
  bool loop = false;
};

class AudioItemPlayer {
 public:
  // Called with ("sound", NAME) for each item play, ("music", NAME) for each music request, ("stop", "NAME
  // FADE") when a sounding item or a delayed play of it is stopped (fade-out seconds; 0 for a track that
  // another replaces) and ("volume", "NAME LEVEL") when a category change alters a sounding item's level.
  using TraceHook = std::function<void(const std::string& kind, const std::string& name)>;

  // Plays through `backend`; `now` gives game seconds (default: the engine's Time::time).
  explicit AudioItemPlayer(std::shared_ptr<AudioBackend> backend, std::function<double()> now = nullptr);
  // Stops everything it started and gives the music channel back.
  ~AudioItemPlayer();
  AudioItemPlayer(const AudioItemPlayer&) = delete;
  AudioItemPlayer& operator=(const AudioItemPlayer&) = delete;

  // The player the game's code uses; null when the audio system has not been set up.
  static AudioItemPlayer* Current();
  // Set by the engine at start; the player must outlive its time as current.
  static void SetCurrent(AudioItemPlayer* player);

  // Reads an item table and adds its items and bundles; throws LoadError ("FILE:LINE: problem") on an
  // unreadable or malformed table and then adds nothing. Clips are loaded into the backend when their item
  // first plays (a start does not wait for sounds it does not play); a clip that fails to load only logs
  // a warning: its item stays known and plays nothing.
  void LoadItems(const std::string& path);
  // Adds or replaces one item; its clip loads when it first plays (tests, tools).
  void AddItem(const AudioItem& item);
  // The item of that name, or null.
  const AudioItem* FindItem(const std::string& name) const;
  // Every item name, sorted.
  std::vector<std::string> ItemNames() const;
  // Clip names of a named bundle of the table (for the sound manager's "se" and "bgm"); null if unknown.
  const std::vector<std::string>* BundleClips(const std::string& bundle) const;

  // Starts the item once (looping items keep going until stopped) at `volume` times its own, after `delay`
  // seconds. A looping item that is already sounding is not started twice. Unknown names log a warning.
  void Play(const std::string& name, float volume = 1.0f, double delay = 0);
  // Makes the item the one music track, replacing the previous one at once; asking for the track that is
  // already playing (and not fading out) leaves it running.
  void PlayMusic(const std::string& name);
  // Ends the music track after a linear fade of `fade_seconds` (0 or less: at once).
  void StopMusic(double fade_seconds = 0);
  // Ends every instance of the item, the music track included, after a fade; pending delayed plays of it
  // are dropped.
  void Stop(const std::string& name, double fade_seconds = 0);
  // Sets a category's volume (clamped to 0..1) for the items sounding now and later.
  void SetCategoryVolume(const std::string& category, float volume);
  // A category's volume; 1 for a category never set.
  float CategoryVolume(const std::string& category) const;
  // Silences a category, or gives it its volume back, for the items sounding now and later. Kept apart
  // from the volume, so the player's sound switches hold whatever volume the game sets meanwhile.
  void SetCategoryMuted(const std::string& category, bool muted);
  // True while the category is silenced by SetCategoryMuted.
  bool CategoryMuted(const std::string& category) const { return muted_.count(category) > 0; }
  // Holds everything the player sounds, fades and delays included; items started while paused start held.
  void PauseAll();
  // Continues what PauseAll held.
  void ResumeAll();
  // True between PauseAll and ResumeAll.
  bool IsPaused() const { return paused_; }
  // True while some instance of the item is sounding (held instances are not sounding).
  bool IsPlaying(const std::string& name);
  // Name of the music track (also while it fades out or is held), "" when there is none.
  std::string CurrentMusic();

  // Advances fades and delayed plays and forgets finished sounds; the engine calls it once per frame.
  void Update();
  // Replaces the trace hook (empty to remove).
  void SetTraceHook(TraceHook hook) { trace_ = std::move(hook); }

 private:
  // A volume ramp on the engine clock; `stop_at_end` ends the sound when it reaches `to`.
  struct Ramp {
    double start = 0;
    double seconds = 0;
    float from = 1;
    float to = 1;
    bool stop_at_end = false;
    float At(double now) const;
    bool Done(double now) const { return now >= start + seconds; }
  };
  struct Instance {
    std::string item;
    int channel = -1;
    unsigned long serial = 0;
    float volume = 1;
    bool music = false;
    Ramp ramp;
  };
  struct Pending {
    std::string item;
    float volume = 1;
    double due = 0;
  };

  const AudioItem* Lookup(const std::string& name, const char* operation) const;
  // What a category's items sound at: its volume, or 0 while it is muted.
  float Level(const std::string& category) const;
  // Applies a change of a category's level to what sounds and traces each item whose level it changed.
  void Reapply(const std::string& category, float level_before);
  bool Alive(const Instance& instance) const;
  void Prune();
  bool Start(const AudioItem& item, float volume, int channel, bool music);
  void PlayNow(const AudioItem& item, float volume);
  // What an instance sounds at now: item, category (0 while muted), play volume and fade.
  float LevelOf(const Instance& instance, double now) const;
  void Apply(Instance& instance, double now);
  void FadeOut(Instance& instance, double fade_seconds, double now);
  void Trace(const char* kind, const std::string& name) const;
  void TraceStop(const std::string& name, double fade_seconds) const;
  double Now() const;

  std::shared_ptr<AudioBackend> backend_;
  std::function<double()> now_;
  std::map<std::string, AudioItem> items_;
  std::map<std::string, std::vector<std::string>> bundles_;
  std::map<std::string, float> category_volume_;
  std::set<std::string> muted_;
  std::vector<Instance> instances_;
  std::vector<Pending> pending_;
  int music_channel_ = -1;
  bool paused_ = false;
  double paused_at_ = 0;
  TraceHook trace_;
};

}  // namespace mw
