/*
 * Plays one looping music track and a fixed set of effect sources, using clip names that sound
 * bundles bring in. Bundle loads, and plays asked for too early, run as routines that wait until
 * the clip is registered. The frame step does the rest: it applies mutes, volumes and fades,
 * repeats counted effects, starts at most one queued effect and carries out a resume. A clip's
 * volume is the player's setting times a factor kept per clip. The sources are made on creation,
 * and a duplicate manager, which gets none, skips its frame steps.
 */
#include "audio/SoundManager.h"

#include <algorithm>
#include <memory>
#include <set>
#include <utility>

#include "audio/SoundBundleLoad.h"
#include "audio/SoundSwitch.h"
#include "audio/VolumePreset.h"
#include "platform/audio/AudioBackend.h"
#include "platform/audio/TraceNumber.h"
#include "platform/core/DataFolder.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace {
std::string& BundleFolderRef() {
  // Built at the first call, so the data folder is not asked for during static initialisation. The
  // reference lets SetBundleFolder replace the value for bundles opened later.
  static std::string folder = mw::DataFolder::Path() + "/audio/bundles";
  return folder;
}
SoundManager::TraceHook& TraceRef() {
  static SoundManager::TraceHook hook;
  return hook;
}
void Trace(const char* kind, const std::string& name) {
  if (TraceRef()) TraceRef()(kind, name);
}
void TraceStop(const std::string& clip, double fade_seconds) {
  // A negative fade length is reported as 0, an immediate stop.
  Trace("stop", clip + " " + mw::TraceNumber(std::max(fade_seconds, 0.0)));
}
template <class C>
bool Contains(const C& c, const typename C::value_type& v) {
  return std::find(c.begin(), c.end(), v) != c.end();
}
}  // namespace

void SoundManager::SetBundleFolder(const std::string& folder) {
  BundleFolderRef() = folder;
}
const std::string& SoundManager::BundleFolder() {
  return BundleFolderRef();
}
void SoundManager::SetTraceHook(TraceHook hook) {
  TraceRef() = std::move(hook);
}

// ---- engine-driven steps ----

void SoundManager::Awake() {
  // A duplicate leaves before any source is made; the null bgmSource is what the later steps test
  // to recognise it.
  if (!KeepOnlyFirst(true)) return;
  bgmSource = gameObject()->AddComponent<mw::AudioSource>();
  bgmSource->SetLoop(true);
  for (auto& source : seSources) source = gameObject()->AddComponent<mw::AudioSource>();
  __normalizeDic.clear();
  SoundSwitch::ApplyTo(*this);  // the player's switches hold from its first sound on
}

// Puts the switches into effect at once; otherwise they would take hold only at the next frame
// step, which sets the same flags again.
void SoundManager::ApplyMutes() {
  if (!bgmSource) return;  // a duplicate on its way out
  bgmSource->SetMute(volumeBGM.mute);
  for (mw::AudioSource* source : seSources) source->SetMute(volumeSE.mute);
}

void SoundManager::Start() {
  if (!bgmSource) return;  // a duplicate on its way out
  // Set before the presets are applied, because setDefaultVolumeBGM and setDefaultVolumeSE ignore
  // calls until it is true.
  isAwaken = true;
  VolumePreset::init();
  StartRoutine("StartBGM", StartBGM());
}

mw::Routine SoundManager::StartBGM() {
  // The loads run on in their own routines; nothing here waits for them.
  loadBGM("bgm");
  loadSE("se");
  co_await mw::WaitFrame{};
  co_await mw::WaitFrame{};
}

void SoundManager::Update() {
  if (!bgmSource) return;
  UpdateMusicSource();
  UpdateEffectSources();
  StartQueuedEffect();
  // exchange reads and clears the request in one step, so one return resumes once. It comes last:
  // until then the held sources count as busy, and the queued effect started just above cannot
  // take one of them.
  if (_fukkiAction.exchange(false)) __fukki();
}

void SoundManager::UpdateMusicSource() {
  bgmSource->SetMute(volumeBGM.mute);
  const std::string clip = bgmSource->clip();
  if (clip.empty()) return;
  auto factor = __normalizeDic.find(clip);
  if (factor == __normalizeDic.end()) {
    // The volume is left alone in this frame; the next one finds the rebuilt factor.
    RebuildNormalizeDic();
    return;
  }
  const double n = factor->second;
  const double dt = mw::Time::deltaTime();
  // Progress is the share of the fade already passed: 0.5 s into a 2 s fade-in, with a setting of
  // 0.8 and factor 1, gives 0.8 * 1 * 0.25 = 0.2.
  if (IsFadePlaying) {
    FadeDeltaTime += dt;
    if (FadeDeltaTime >= FadeInSeconds) {
      FadeDeltaTime = FadeInSeconds;
      IsFadePlaying = false;
    }
    // A fade of no length is simply full volume (0/0 would make the volume undefined).
    const double progress = FadeInSeconds > 0 ? FadeDeltaTime / FadeInSeconds : 1.0;
    bgmSource->SetVolume(static_cast<float>(volumeBGM.vol * n * progress));
  } else if (IsFadeStopping) {
    const double t = FadeDeltaTime + dt;
    FadeDeltaTime = t;
    // A fade-out of zero length ends here in its first step, so the division below never has a
    // zero divisor.
    if (t >= FadeOutSeconds) {
      FadeDeltaTime = FadeOutSeconds;
      stopBGM();  // still marked as fading out: the stop was traced when the fade began
      IsFadeStopping = false;
    } else {
      bgmSource->SetVolume(static_cast<float>(volumeBGM.vol * n * (1 - t / FadeOutSeconds)));
    }
  } else {
    bgmSource->SetVolume(volumeBGM.vol * static_cast<float>(n) * bgmClipVol);
  }
}

// Every registered clip goes back to factor 1 and the presets run again; factors set by other
// callers are lost.
void SoundManager::RebuildNormalizeDic() {
  __normalizeDic.clear();
  for (const std::string& clip : seClips) __normalizeDic[clip] = 1;
  for (const std::string& clip : bgmClips) __normalizeDic[clip] = 1;
  VolumePreset::init();
}

void SoundManager::UpdateEffectSources() {
  for (mw::AudioSource* source : seSources) {
    source->SetMute(volumeSE.mute);
    // During an interruption a paused source would look finished and use up a repeat, so its count
    // is not touched.
    if (source->clip().empty() || isPause) continue;
    const std::string clip = source->clip();
    source->SetVolume(FactorOf(clip) * volumeSE.vol);
    if (IsBusy(source)) continue;
    auto count = countDic.find(clip);
    if (count == countDic.end()) continue;  // played once; the source keeps its clip and is free again
    // The count includes the play that _play started. With 3, the clip is played again at its
    // first end (2 left) and its second (1 left), and the third end frees the source. The count
    // belongs to the clip name, so sources sounding the same clip share it.
    if (count->second - 1 < 1) {
      source->Stop();
      source->SetClip("");
    } else {
      source->Play();
      count->second -= 1;
    }
  }
}

// One request per frame, in order of arrival. While paused the queue is kept, and a name no bundle
// has brought is simply removed.
void SoundManager::StartQueuedEffect() {
  if (seRequestQueue.empty() || isPause) return;
  const std::string name = seRequestQueue.front();
  seRequestQueue.pop_front();
  auto clip = seDic.find(name);
  if (clip != seDic.end()) _play(clip->second);
}

// The cast only makes the pointer types match for the comparison; the source is not changed.
bool SoundManager::AwaitsResume(const mw::AudioSource* source) const {
  return Contains(pauseList, const_cast<mw::AudioSource*>(source));
}

bool SoundManager::IsBusy(const mw::AudioSource* source) const {
  return source->isPlaying() || AwaitsResume(source);
}

float SoundManager::FactorOf(const std::string& clip) const {
  auto it = __normalizeDic.find(clip);
  // A clip without a factor is silent rather than at full volume.
  return it == __normalizeDic.end() ? 0.0f : it->second;
}

// ---- loading ----

bool SoundManager::BundleKnown(const std::string& assetBundleName) const {
  return Contains(loadingAssetBundleList, assetBundleName) ||
         Contains(loadedAssetBundleList, assetBundleName);
}

void SoundManager::loadBGM(const std::string& assetBundleName) {
  if (BundleKnown(assetBundleName)) return;
  // Listed before the routine starts, so a second request in the same frame is already refused. A
  // bundle that failed ends up in neither list and may be asked for again.
  loadingAssetBundleList.push_back(assetBundleName);
  StartRoutine("loadBGM", LoadBundle(assetBundleName, true));
}

void SoundManager::loadSE(const std::string& assetBundleName) {
  if (BundleKnown(assetBundleName)) return;
  loadingAssetBundleList.push_back(assetBundleName);
  StartRoutine("loadSE", LoadBundle(assetBundleName, false));
}

// The name is taken by value because the routine outlives the caller's string.
mw::Routine SoundManager::LoadBundle(std::string assetBundleName, bool music) {
  std::shared_ptr<SoundBundleLoad> load = SoundBundleLoad::Open(BundleFolder(), assetBundleName);
  co_await load;
  // Removed on failure too, since _playSE waits for unknown names as long as this list has
  // entries.
  std::erase(loadingAssetBundleList, assetBundleName);
  if (load->failed()) {
    mw::Log::Warning("SoundManager: " + load->error());
    co_return;
  }
  for (const std::string& clip : load->clips()) RegisterClip(clip, music);
  loadedAssetBundleList.push_back(assetBundleName);
}

void SoundManager::RegisterClip(const std::string& clip, bool music) {
  // Loading the samples now keeps the first play of a clip from stalling a frame.
  if (std::shared_ptr<mw::AudioBackend> backend = mw::AudioBackend::Current())
    if (!backend->HasClip(clip)) backend->LoadClip(clip);
  (music ? bgmClips : seClips).push_back(clip);
  (music ? bgmDic : seDic)[clip] = clip;
  // A factor set before the clip was loaded is kept, not reset to 1.
  if (__normalizeDic.count(clip)) {
    mw::Log::Info(clip + "追加済み");
  } else {
    __normalizeDic[clip] = 1;
  }
  if (music) {
    ++bgmIndex;
  } else {
    // Loading resets the default to one play, so setDefaultLoopCountSE has a lasting effect only
    // after the clip's bundle is in.
    loopCountSettingDic[clip] = 1;
    ++seIndex;
  }
}

bool SoundManager::isLoaded(const std::string& assetBundleName) const {
  return Contains(loadedAssetBundleList, assetBundleName);
}

// ---- music ----

bool SoundManager::playBGM(const std::string& name) {
  // True means the track was started or its start was handed to a waiting routine; false means
  // nothing changed.
  if (name.empty()) return false;
  if (!isAwaken || !bgmDic.count(name)) {
    StartRoutine("_playBGM", _playBGM(name));
    return true;
  }
  const std::string& clip = bgmDic[name];
  // Asking for the track that is already set changes nothing, not even a fade-out under way.
  if (clip.empty() || bgmSource->clip() == clip) return false;
  if (!bgmSource->clip().empty() && !IsFadeStopping) TraceStop(bgmSource->clip(), 0);
  // Without this the frame step would go on with the old track's fade-out and stop the new one.
  if (IsFadeStopping) {
    IsFadeStopping = false;
    FadeDeltaTime = FadeOutSeconds;
  }
  if (!bgmSource->clip().empty()) bgmSource->Stop();
  lastBgm = name;
  bgmSource->SetClip(clip);
  bgmSource->SetLoop(true);
  bgmSource->SetMute(volumeBGM.mute);
  // The frame step sets the volume from then on; start at it rather than at the last track's.
  bgmSource->SetVolume(volumeBGM.vol * FactorOf(clip));
  StartSource(bgmSource);
  Trace("music", clip);
  bgmClipVol = 1;
  return true;
}

mw::Routine SoundManager::_playBGM(std::string name) {
  // Looks again each frame until a bundle brings the name; a name that no bundle ever brings keeps
  // the routine waiting.
  while (!isAwaken || !bgmDic.count(name)) {
    mw::Log::Info("_playBGM()" + name);
    co_await mw::WaitFrame{};
  }
  playBGM(name);
}

void SoundManager::playFadeBGM(const std::string& name, float fadeSec) {
  if (!playBGM(name)) return;
  // A start still waiting for its bundle gets here too. With no track set the frame step does not
  // advance the fade, so it still runs its full length once the clip starts.
  FadeDeltaTime = 0;
  FadeInSeconds = fadeSec;
  IsFadePlaying = true;
  IsFadeStopping = false;
  // A fade-in starts from silence, not from the full volume playBGM set.
  if (!bgmSource->clip().empty() && bgmSource->clip() == bgmDic[name]) bgmSource->SetVolume(0);
}

void SoundManager::stopBGM() {
  if (!isAwaken || bgmSource->clip().empty()) return;
  if (!IsFadeStopping) TraceStop(bgmSource->clip(), 0);
  bgmSource->Stop();
  // The empty clip marks the music as off, which lets playBGM start the same track again.
  bgmSource->SetClip("");
}

void SoundManager::stopFadeBGM(float fadeSec) {
  if (!isAwaken || bgmSource->clip().empty()) return;
  // The stop is reported once, when the fade begins. A second call restarts the timing without
  // another report.
  if (!IsFadeStopping) TraceStop(bgmSource->clip(), fadeSec);
  FadeDeltaTime = 0;
  FadeOutSeconds = fadeSec;
  IsFadePlaying = false;
  IsFadeStopping = true;
}

void SoundManager::rePlayBGM() {
  playBGM(lastBgm);
}

void SoundManager::SetBGMClip(float clip) {
  // Written as a negated range so that NaN is refused as well.
  if (!isAwaken || bgmSource->clip().empty() || !(clip >= 0 && clip <= 1)) return;
  if (clip != bgmClipVol)
    Trace("volume",
          bgmSource->clip() + " " + mw::TraceNumber(volumeBGM.vol * FactorOf(bgmSource->clip()) * clip));
  bgmClipVol = clip;
}

void SoundManager::setDefaultVolumeBGM(const std::string& bgmName, float volume) {
  if (!isAwaken) return;
  // Music and effects share this table, and a negative volume is stored as 0.
  __normalizeDic[bgmName] = volume <= 0 ? 0.0f : volume;
}

// ---- effects ----

void SoundManager::playSE(const std::string& name, int loopCount) {
  if (name.empty()) return;
  const bool known = seDic.count(name) != 0;
  // An unknown name waits only while some bundle is loading, as that one may bring it.
  if (!isAwaken || (!known && !loadingAssetBundleList.empty())) {
    StartRoutine("_playSE", _playSE(name, loopCount));
    return;
  }
  if (known) {
    auto fallback = loopCountSettingDic.find(name);
    // A positive loopCount wins, otherwise the clip's default applies. Asking again while the clip
    // sounds also resets its remaining repeats.
    countDic[name] =
        loopCount > 0 ? loopCount : (fallback != loopCountSettingDic.end() ? fallback->second : 1);
  }
  // A name the bundles do not know is still queued; it is dropped when it reaches the head.
  if (!Contains(seRequestQueue, name)) seRequestQueue.push_back(name);
}

mw::Routine SoundManager::_playSE(std::string name, int loopCount) {
  while (!isAwaken || (!seDic.count(name) && !loadingAssetBundleList.empty())) co_await mw::WaitFrame{};
  playSE(name, loopCount);
}

void SoundManager::stopSE(const std::string& name) {
  if (!isAwaken) return;
  bool traced = false;
  for (mw::AudioSource* source : seSources) {
    if (source->clip() != name) continue;
    // Several sources may sound the same clip; exchange lets only the first of them report the
    // stop.
    if (source->isPlaying() && !std::exchange(traced, true)) TraceStop(name, 0);
    source->Stop();
    source->SetClip("");
  }
  std::erase(seRequestQueue, name);
}

void SoundManager::stopSEAll() {
  if (!isAwaken) return;
  seRequestQueue.clear();
  std::set<std::string> traced;
  for (mw::AudioSource* source : seSources) {
    if (source->clip().empty()) continue;
    if (source->isPlaying() && traced.insert(source->clip()).second) TraceStop(source->clip(), 0);
    source->Stop();
    source->SetClip("");
  }
}

void SoundManager::setDefaultVolumeSE(const std::string& seName, float volume) {
  if (!isAwaken) return;
  __normalizeDic[seName] = volume <= 0 ? 0.0f : volume;
}

void SoundManager::setDefaultLoopCountSE(const std::string& seName, int loopCount) {
  loopCountSettingDic[seName] = loopCount;
}

void SoundManager::_play(const std::string& clip) {
  // Takes the first source that is neither sounding nor held for the resume.
  for (mw::AudioSource* source : seSources) {
    if (IsBusy(source)) continue;
    source->SetClip(clip);
    source->SetMute(volumeSE.mute);
    source->SetVolume(FactorOf(clip) * volumeSE.vol);
    StartSource(source);
    Trace("sound", clip);
    return;
  }
  // Every source is sounding: the effect is dropped, not retried.
}

// ---- interruption and return ----

void SoundManager::StartSource(mw::AudioSource* source) {
  if (!isPause) {
    source->Play();
    return;
  }
  // held from its first sample until the return, as if it had been sounding when the interruption came
  pauseList.push_back(source);
  source->PlayPaused();
}

void SoundManager::MuteOn() {
  mw::Log::Info("SoundManager.chudan?");
  // A repeated call would otherwise go through the sources again during the same interruption.
  if (isPause) return;
  mw::Log::Info("SoundManager.中断処理します");
  isPause = true;
  // Only what is sounding is listed, so the return does not start sources that were quiet.
  if (bgmSource && bgmSource->isPlaying()) {
    bgmSource->Pause();
    pauseList.push_back(bgmSource);
  }
  for (mw::AudioSource* source : seSources) {
    if (!source || source->clip().empty() || !source->isPlaying()) continue;
    source->Pause();
    pauseList.push_back(source);
  }
  mw::Log::Info("停止したサウンド数" + std::to_string(pauseList.size()));
  // Cancels a return not yet carried out. Its sources are still in pauseList and resume with the
  // next one.
  _fukkiAction = false;
}

void SoundManager::MuteOff() {
  mw::Log::Info("SoundManager.fukki?");
  if (!isPause) return;
  mw::Log::Info("SoundManager.復帰処理します");
  isPause = false;
  // Only a request: the next Update does the resuming.
  _fukkiAction = true;
}

void SoundManager::__fukki() {
  for (mw::AudioSource* source : pauseList) {
    mw::Log::Info("サウンドのネーム" + source->gameObject()->name);
    source->UnPause();
  }
  // Emptied so that the resumed sources count as free again once they finish.
  pauseList = {};
}

// ---- registration ----

void SoundManager::Register() {
  mw::TypeRegistry::Register<SoundManager>("SoundManager")
      .Field("FadeInSeconds", &SoundManager::FadeInSeconds)
      .Field("FadeOutSeconds", &SoundManager::FadeOutSeconds)
      .Field("bgmClipVol", &SoundManager::bgmClipVol)
      .Method("loadBGM", &SoundManager::loadBGM)
      .Method("loadSE", &SoundManager::loadSE)
      .Method("playBGM", &SoundManager::playBGM)
      .Method("stopBGM", &SoundManager::stopBGM)
      .Method("stopFadeBGM", &SoundManager::stopFadeBGM)
      .Method("rePlayBGM", &SoundManager::rePlayBGM)
      .Method("SetBGMClip", &SoundManager::SetBGMClip)
      .Method("stopSE", &SoundManager::stopSE)
      .Method("stopSEAll", &SoundManager::stopSEAll)
      .Method("MuteOn", &SoundManager::MuteOn)
      .Method("MuteOff", &SoundManager::MuteOff);
}
