#pragma once
// The game's own clip-based player: one looping music source and 15 effect sources on one persistent
// object, clips from the sound bundles "bgm" and "se", effect requests queued and started one per frame,
// per-clip volume factors, music fades on game time, and an interruption (中断) / return (復帰) pair that
// holds and later resumes exactly the sources that were sounding.
#include <array>
#include <atomic>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "audio/SoundVolume.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Singleton.h"

class SoundManager : public Singleton<SoundManager> {
 public:
  static constexpr const char* kTypeName = "SoundManager";
  // Called with ("sound", CLIP) for each effect started, ("music", CLIP) for each music track started,
  // ("stop", "CLIP FADE") when a sounding track or effect is stopped (fade-out seconds; 0 at once) and
  // ("volume", "CLIP LEVEL") when the music's clip volume changes.
  using TraceHook = std::function<void(const std::string& kind, const std::string& name)>;

  SoundVolume volumeSE;
  SoundVolume volumeBGM;
  std::map<std::string, float> __normalizeDic;     // volume factor per clip name, music and effects
  std::map<std::string, int> loopCountSettingDic;  // default play count per effect name
  std::map<std::string, int> countDic;             // remaining play count per effect name
  static constexpr int SE_CHANNEL_NUM = 15;
  mw::AudioSource* bgmSource = nullptr;  // owned by this object, like the effect sources
  std::array<mw::AudioSource*, SE_CHANNEL_NUM> seSources{};
  std::deque<std::string> seRequestQueue;  // each name at most once
  bool isAwaken = false;
  std::string lastBgm;
  std::vector<std::string> loadingAssetBundleList;
  std::vector<std::string> loadedAssetBundleList;
  // A clip is known by its name; the audio backend holds its samples for the whole run, so clips need no
  // marking to survive scene changes.
  std::vector<std::string> seClips, bgmClips;
  std::map<std::string, std::string> bgmDic, seDic;
  double FadeInSeconds = 1;
  bool IsFadePlaying = false;
  bool IsFadeStopping = false;
  double FadeOutSeconds = 1;
  double FadeDeltaTime = 0;
  int bgmIndex = 0;
  int seIndex = 0;
  float bgmClipVol = 1;
  // The video-ad layer calls MuteOff from an ad-service thread, so the two flags it touches are atomic.
  std::atomic<bool> isPause{false};
  std::vector<mw::AudioSource*> pauseList;
  std::atomic<bool> _fukkiAction{false};

  // Folder of the bundle manifests (default: data/audio/bundles); set before the first load.
  static void SetBundleFolder(const std::string& folder);
  static const std::string& BundleFolder();
  // Replaces the trace hook (empty to remove).
  static void SetTraceHook(TraceHook hook);

  // Creation: a duplicate destroys its object; the instance survives scene changes and makes its sources.
  void Awake() override;
  // First frame: marks the manager started and starts loading the "bgm" and "se" bundles.
  void Start() override;
  // Per frame: music volume and fades, effect volumes and play counts, one queued effect, a due return.
  void Update() override;

  // Starts loading a music bundle unless it is loading or loaded; its clips register a frame or more later.
  void loadBGM(const std::string& assetBundleName);
  // Starts loading an effect bundle unless it is loading or loaded.
  void loadSE(const std::string& assetBundleName);
  // True once the bundle has been loaded.
  bool isLoaded(const std::string& assetBundleName) const;

  // Makes `name` the looping music track; false for "", the track already playing or a missing clip. Before
  // the manager starts, or while the clip is unknown, the request waits in a routine and answers true.
  bool playBGM(const std::string& name);
  // playBGM, then a linear fade-in over `fadeSec` when it answered true.
  void playFadeBGM(const std::string& name, float fadeSec);
  // Ends the music at once (started manager only).
  void stopBGM();
  // Fades the music out linearly over `fadeSec`, then stops it (started manager only).
  void stopFadeBGM(float fadeSec);
  // Starts the last music track again.
  void rePlayBGM();
  // Sets the extra music volume factor 0..1 while music is set; other values are ignored.
  void SetBGMClip(float clip);
  // Sets a clip's volume factor (negative becomes 0; started manager only).
  void setDefaultVolumeBGM(const std::string& bgmName, float volume);

  // Queues an effect unless it is queued already; `loopCount` plays it that often (0: the name's default).
  // A request before the manager starts, or while its bundle is still loading, waits for that first.
  void playSE(const std::string& name, int loopCount);
  // Stops every source playing `name` and takes it out of the queue (started manager only).
  void stopSE(const std::string& name);
  // Empties the queue and stops every effect source (started manager only).
  void stopSEAll();
  // Sets an effect clip's volume factor (negative becomes 0; started manager only).
  void setDefaultVolumeSE(const std::string& seName, float volume);
  // Sets an effect's default play count.
  void setDefaultLoopCountSE(const std::string& seName, int loopCount);

  // Gives every source the mute of its category (volumeBGM, volumeSE) at once; the sources start
  // and are created muted too, so a switch that is off holds from the first sample on.
  void ApplyMutes();

  // Interruption (中断): holds every sounding source and remembers it; a second call changes nothing.
  void MuteOn();
  // Return (復帰): ends the interruption; the held sources resume on the next frame. Safe from any thread.
  void MuteOff();

  static void Register();

 private:
  // Plays a clip on the first free effect source; dropped when all 15 are busy.
  void _play(const std::string& clip);
  // Resumes the sources held by the interruption.
  void __fukki();
  // Plays a source from its beginning; during an interruption it starts held, to resume with the rest.
  void StartSource(mw::AudioSource* source);

  mw::Routine StartBGM();
  mw::Routine LoadBundle(std::string assetBundleName, bool music);
  mw::Routine _playBGM(std::string name);
  mw::Routine _playSE(std::string name, int loopCount);

  void RegisterClip(const std::string& clip, bool music);
  void UpdateMusicSource();
  void UpdateEffectSources();
  void StartQueuedEffect();
  void RebuildNormalizeDic();
  // A source held by the interruption stays reserved until it has resumed.
  bool AwaitsResume(const mw::AudioSource* source) const;
  bool IsBusy(const mw::AudioSource* source) const;
  float FactorOf(const std::string& clip) const;
  bool BundleKnown(const std::string& assetBundleName) const;
};
