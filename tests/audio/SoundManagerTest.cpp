// The clip-based sound manager on the silent backend and the virtual clock: creation and survival,
// bundle loading, the effect queue, play counts, volume factors, music fades, interruption and return.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <thread>

#include "audio/SoundManager.h"
#include "audio/VolumePreset.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"

using namespace mw;
namespace fs = std::filesystem;

namespace {
// One frame at 60 per second. The tests give times in frames, so 60 frames are one virtual second,
// with a little float rounding over long runs.
constexpr float kDt = 1.0f / 60.0f;

void Frames(int n) {
  for (int i = 0; i < n; ++i) Engine::Tick(kDt);
}

// The temporary stream closes at the end of the statement, so the file is complete before a later
// frame reads it. An existing file of the same name is replaced.
void Write(const fs::path& file, const std::string& text) {
  std::ofstream(file) << text;
}

// Gives a test an engine with nothing left over, one scene, a silent backend and a bundle folder
// of its own. The manager is not made here, so that a test can choose what happens before its
// first access.
class SoundManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Shutdown();
    Log::Clear();
    // The bundle folder is a static setting that outlives the engine, so it is kept here and put
    // back in TearDown.
    saved_folder_ = SoundManager::BundleFolder();
    // The process id and the test name keep test processes that run side by side out of one
    // another's files.
    folder_ = fs::temp_directory_path() / ("mw_sound_" + std::to_string(getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    // Six effects here and two music clips below: the index and table sizes checked later (6, 2
    // and 8) follow from these two lists.
    Write(folder_ / "se.yaml", "clips: [pura_btn, hako_open, hako_open2, serif_tap, stage10_err, long]\n");
    Write(folder_ / "bgm.yaml", "clips: [bgm_title, bgm_stage]\n");
    SoundManager::SetBundleFolder(folder_.string());
    // Only these two lengths matter to the tests: 0.1 s is over within a few frames, 10 s outlasts
    // many steps.
    backend_->SetClipLength("pura_btn", 0.1);
    backend_->SetClipLength("long", 10);
    // The backend must be in place before the first access to the manager, which sets up its
    // sources.
    AudioBackend::SetCurrent(backend_);
    SceneManager::SetBuilder([](const std::string& name) { return std::make_unique<Scene>(name); });
    SceneManager::LoadSceneNow("A");
  }
  void TearDown() override {
    Engine::Shutdown();
    AudioBackend::SetCurrent(nullptr);
    SoundManager::SetBundleFolder(saved_folder_);
    // The queue test installs a hook that refers to a vector local to that test. Left set, it
    // would write into a dead vector from a later test.
    SoundManager::SetTraceHook(nullptr);
    fs::remove_all(folder_);
  }

  // The manager, started and with both bundles loaded.
  SoundManager* Ready() {
    // The first access creates the manager, and the frames after it let it start and read both
    // bundles. The bundle folder and extra clip files must therefore be set up before this call if
    // startup is to see them.
    SoundManager* sm = Singleton<SoundManager>::Instance();
    Frames(3);
    EXPECT_TRUE(sm->isLoaded("se") && sm->isLoaded("bgm"));
    // Counts in the tests begin at zero from here, whatever startup had recorded.
    backend_->ClearEvents();
    return sm;
  }
  // Counts the backend's events since the last ClearEvents, so it tells what really reached the
  // backend, not what was asked of the manager.
  int Count(const std::string& action, const std::string& clip) const {
    return static_cast<int>(std::count_if(backend_->events().begin(), backend_->events().end(),
                                          [&](auto& e) { return e.action == action && e.clip == clip; }));
  }
  // Looks among the effect sources only, so music is not found. A spent or stopped source gives
  // its clip up, which makes null mean that no source holds the clip; with several holding it, the
  // first is returned.
  static AudioSource* SourceOf(SoundManager* sm, const std::string& clip) {
    for (AudioSource* s : sm->seSources)
      if (s->clip() == clip) return s;
    return nullptr;
  }
  // Matches the whole text, unlike Log::Contains, which the other checks use with fragments.
  static int LogCount(const std::string& text) {
    auto entries = Log::Entries();
    return static_cast<int>(
        std::count_if(entries.begin(), entries.end(), [&](auto& e) { return e.text == text; }));
  }

  // The backend reads game time, so a clip ends after enough ticks and not after real time; a
  // ten-second sound costs the test no waiting.
  std::shared_ptr<SilentAudioBackend> backend_ =
      std::make_shared<SilentAudioBackend>([] { return Time::time(); });
  fs::path folder_;
  std::string saved_folder_;
};
}  // namespace

TEST_F(SoundManagerTest, FirstAccessCreatesOnePersistentManagerAndCopiesDestroyThemselves) {
  ASSERT_EQ(SceneManager::FindObject("__SoundManager"), nullptr);
  SoundManager* sm = Singleton<SoundManager>::Instance();
  GameObject* object = SceneManager::FindObject("__SoundManager");
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(sm->gameObject(), object);
  std::vector<AudioSource*> sources;
  object->GetComponentsInChildren(sources);
  // One music source plus the fifteen effect sources, 16 in all.
  EXPECT_EQ(sources.size(), 1u + SoundManager::SE_CHANNEL_NUM);
  EXPECT_TRUE(sm->bgmSource->loop());
  // Setting up the volume presets must find the manager that exists and not make a second one.
  VolumePreset::init();
  EXPECT_EQ(Singleton<SoundManager>::Instance(), sm);

  // Scene changes are tried both ways, at once and through a request followed by a frame, as the
  // object has to survive either.
  SceneManager::LoadSceneNow("B");
  EXPECT_EQ(SceneManager::FindObject("__SoundManager"), object);
  SceneManager::LoadScene("C");
  Frames(1);
  EXPECT_EQ(SceneManager::FindObject("__SoundManager"), object);

  // A scene that carries its own manager: the copy removes its object, the first one stays in charge.
  SceneManager::SetBuilder([](const std::string& name) {
    auto s = std::make_unique<Scene>(name);
    s->CreateRoot("SceneSound")->AddComponent<SoundManager>();
    return s;
  });
  SceneManager::LoadScene("WithCopy");
  Frames(2);
  EXPECT_EQ(SceneManager::FindObject("SceneSound"), nullptr);
  EXPECT_EQ(Singleton<SoundManager>::Instance(), sm);
  EXPECT_EQ(SceneManager::FindObject("__SoundManager"), object);
}

TEST_F(SoundManagerTest, RequestsBeforeTheBundlesArriveArePlayedOnceLoaded) {
  // A button shortcut reaching a manager that does not exist yet.
  SoundManager* sm = Singleton<SoundManager>::Instance();
  // Both requests come before the manager has run a frame or knows a single clip. They have to be
  // kept, not refused as unknown.
  sm->playSE("hako_open2", 0);
  EXPECT_TRUE(sm->playBGM("bgm_title"));
  // After one frame the manager has started and asked for its bundles, but they are still being
  // loaded; the lists show the order of asking, music first.
  Frames(1);
  EXPECT_TRUE(sm->isAwaken);
  EXPECT_FALSE(sm->isLoaded("se"));
  EXPECT_EQ(sm->loadingAssetBundleList, (std::vector<std::string>{"bgm", "se"}));
  Frames(5);
  EXPECT_TRUE(sm->loadingAssetBundleList.empty());
  EXPECT_EQ(sm->loadedAssetBundleList, (std::vector<std::string>{"bgm", "se"}));
  EXPECT_EQ(Count("play", "hako_open2"), 1);
  EXPECT_EQ(sm->bgmSource->clip(), "bgm_title");
  EXPECT_TRUE(sm->bgmSource->isPlaying());

  // The indexes count registered clips per kind, while the factor table is shared by both: 6 + 2 =
  // 8.
  EXPECT_EQ(sm->seIndex, 6);
  EXPECT_EQ(sm->bgmIndex, 2);
  EXPECT_EQ(sm->__normalizeDic.size(), 8u);
  // Effects get a default play count of 1 on loading. Music gets no entry, since its source loops.
  EXPECT_EQ(sm->loopCountSettingDic.at("pura_btn"), 1);
  EXPECT_EQ(sm->loopCountSettingDic.count("bgm_title"), 0u);

  // Asking again for a loaded bundle registers nothing twice; a clip known from another bundle is logged.
  sm->loadSE("se");
  Write(folder_ / "extra.yaml", "clips: [pura_btn, extra_se]\n");
  sm->loadSE("extra");
  Frames(2);
  // Six clips plus the two listed in the extra bundle give 8: the index moves on for the known
  // pura_btn too, although only extra_se is new. Loading "se" again added nothing.
  EXPECT_EQ(sm->seIndex, 8);
  EXPECT_TRUE(Log::Contains("pura_btn追加済み"));
  EXPECT_EQ(sm->seDic.count("extra_se"), 1u);
}

TEST_F(SoundManagerTest, BrokenBundlesEndUpInNeitherListAndTheirClipsStayUnknown) {
  Write(folder_ / "bad_yaml.yaml", "clips: [unclosed\n");
  Write(folder_ / "no_list.yaml", "clips: pura_btn\n");
  Write(folder_ / "bad_clip.yaml", "clips: [ok_clip, ../escape]\n");
  // A bundle to ask for and a fragment of the log line that its failure must leave.
  struct Case {
    std::string bundle;
    std::string error;
  } cases[] = {
      {"missing", "cannot be read"},   {"bad_yaml", "bad_yaml.yaml:"},     {"no_list", "expected 'clips:'"},
      {"bad_clip", "plain clip name"}, {"../se", "not a plain file name"},
  };
  SoundManager* sm = Ready();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bundle);
    // Without this, an error logged for an earlier case could satisfy the check of a later one.
    Log::Clear();
    sm->loadSE(c.bundle);
    // The name enters the loading list at once, even one that will be refused; the failure only
    // shows in the frames after, when the name leaves the list without reaching the loaded one.
    EXPECT_EQ(sm->loadingAssetBundleList, std::vector<std::string>{c.bundle});
    Frames(2);
    EXPECT_TRUE(sm->loadingAssetBundleList.empty());
    EXPECT_FALSE(sm->isLoaded(c.bundle));
    EXPECT_TRUE(Log::Contains(c.error));
  }
  // ok_clip stands before the bad name in its bundle and is still not registered: one bad name
  // rejects the whole bundle.
  EXPECT_EQ(sm->seDic.count("ok_clip"), 0u);

  // An effect nobody loaded is dropped at the head of the queue; music waits for its clip.
  sm->playSE("ok_clip", 0);
  // True means that the request was taken, not that music sounds. The log line checked below is
  // the sign that it is waiting for its clip.
  EXPECT_TRUE(sm->playBGM("bgm_never"));
  Frames(3);
  EXPECT_TRUE(sm->seRequestQueue.empty());
  EXPECT_EQ(Count("play", "ok_clip"), 0);
  EXPECT_TRUE(Log::Contains("_playBGM()bgm_never"));
  EXPECT_TRUE(sm->bgmSource->clip().empty());
}

TEST_F(SoundManagerTest, QueueCollapsesRepeatsAndStartsOneEffectPerFrame) {
  std::vector<std::string> traced;
  SoundManager::SetTraceHook(
      [&](const std::string& kind, const std::string& name) { traced.push_back(kind + " " + name); });
  SoundManager* sm = Ready();
  sm->playSE("pura_btn", 0);
  sm->playSE("pura_btn", 0);
  sm->playSE("serif_tap", 0);
  sm->playSE("unknown_se", 0);
  // The second pura_btn merges with the one still queued. The unknown name is queued like the
  // others, because names are checked only when they reach the head.
  EXPECT_EQ(sm->seRequestQueue, (std::deque<std::string>{"pura_btn", "serif_tap", "unknown_se"}));
  EXPECT_EQ(Count("play", "pura_btn"), 0);
  // One request leaves the queue per frame, in order, so three frames empty it.
  Frames(1);
  EXPECT_EQ(Count("play", "pura_btn"), 1);
  EXPECT_EQ(Count("play", "serif_tap"), 0);
  Frames(1);
  EXPECT_EQ(Count("play", "serif_tap"), 1);
  Frames(1);
  EXPECT_TRUE(sm->seRequestQueue.empty());
  // The trace reports effects that started: the merged repeat and the unknown name leave nothing
  // in it.
  EXPECT_EQ(traced, (std::vector<std::string>{"sound pura_btn", "sound serif_tap"}));

  // stopSE takes a name out of the queue keeping the others' order, and silences its sources.
  sm->playSE("hako_open", 0);
  sm->playSE("serif_tap", 0);
  sm->playSE("hako_open2", 0);
  sm->stopSE("serif_tap");
  EXPECT_EQ(sm->seRequestQueue, (std::deque<std::string>{"hako_open", "hako_open2"}));
  EXPECT_EQ(SourceOf(sm, "serif_tap"), nullptr);
  // This frame moves hako_open onto a source and leaves hako_open2 queued, so stopSEAll has to
  // clear both places.
  Frames(1);
  sm->stopSEAll();
  EXPECT_TRUE(sm->seRequestQueue.empty());
  for (AudioSource* s : sm->seSources) EXPECT_TRUE(s->clip().empty());
}

TEST_F(SoundManagerTest, WithAllFifteenSourcesSoundingAnEffectIsDroppedNotRetried) {
  SoundManager* sm = Ready();
  // Fifteen frames take a quarter of a second, so the first ten-second sound is still running when
  // the last source is filled.
  for (int i = 0; i < SoundManager::SE_CHANNEL_NUM; ++i) {
    sm->playSE("long", 0);
    Frames(1);
  }
  EXPECT_EQ(Count("play", "long"), SoundManager::SE_CHANNEL_NUM);
  sm->playSE("pura_btn", 0);
  Frames(1);
  EXPECT_TRUE(sm->seRequestQueue.empty());
  // Eleven seconds outlast the last of the sounds. A request merely put off would start in this
  // time and be counted.
  Frames(11 * 60);  // every source has come free by now
  EXPECT_EQ(Count("play", "pura_btn"), 0);
}

// A loop count of 0 in playSE means the clip's default; a positive one replaces it, as in the
// third case, where 2 wins over a default of 3.
TEST_F(SoundManagerTest, PlayCountsRepeatAnEffect) {
  struct Case {
    int default_count;  // 0: leave the bundle's default of 1
    int loop_count;
    int plays;
  } cases[] = {{0, 0, 1}, {3, 0, 3}, {3, 2, 2}, {0, 4, 4}};
  SoundManager* sm = Ready();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.default_count << "/" << c.loop_count);
    backend_->ClearEvents();
    // The cases share one manager, so a case without a default of its own must set 1 again, or the
    // 3 of an earlier case would carry over.
    sm->setDefaultLoopCountSE("pura_btn", c.default_count > 0 ? c.default_count : 1);
    sm->playSE("pura_btn", c.loop_count);
    // One second leaves ample room for the longest case, four plays of 0.1 s.
    Frames(60);
    EXPECT_EQ(Count("play", "pura_btn"), c.plays);
    EXPECT_EQ(SourceOf(sm, "pura_btn"), nullptr);  // the spent source gave its clip up
  }
}

TEST_F(SoundManagerTest, VolumeFactorsScaleEffectsAndMusic) {
  SoundManager* sm = Ready();
  sm->volumeSE.vol = 0.8f;
  sm->setDefaultVolumeSE("long", 0.5f);
  sm->playSE("long", 0);
  Frames(1);
  AudioSource* effect = SourceOf(sm, "long");
  ASSERT_NE(effect, nullptr);
  // 0.8 for all effects times 0.5 for this clip.
  EXPECT_FLOAT_EQ(effect->volume(), 0.4f);
  // A negative factor is held at 0, and the change reaches an effect that is already sounding on
  // the next frame.
  sm->setDefaultVolumeSE("long", -1);
  Frames(1);
  EXPECT_FLOAT_EQ(sm->__normalizeDic.at("long"), 0.0f);
  EXPECT_FLOAT_EQ(effect->volume(), 0.0f);
  sm->volumeSE.mute = true;
  Frames(1);
  EXPECT_TRUE(effect->mute());

  sm->playBGM("bgm_title");
  sm->volumeBGM.vol = 0.5f;
  sm->setDefaultVolumeBGM("bgm_title", 0.8f);
  sm->SetBGMClip(0.5f);
  sm->SetBGMClip(1.5f);   // out of range: ignored
  sm->SetBGMClip(-0.1f);  // likewise
  Frames(1);
  EXPECT_FLOAT_EQ(sm->bgmClipVol, 0.5f);
  // Three factors multiply for music: 0.5 general, 0.8 for the clip and 0.5 from SetBGMClip.
  EXPECT_FLOAT_EQ(sm->bgmSource->volume(), 0.2f);

  // A music clip that lost its factor rebuilds the table at 1 for every clip; the music keeps its volume.
  sm->__normalizeDic.erase("bgm_title");
  Frames(1);
  EXPECT_EQ(sm->__normalizeDic.size(), 8u);
  EXPECT_FLOAT_EQ(sm->__normalizeDic.at("long"), 1.0f);
  EXPECT_FLOAT_EQ(sm->bgmSource->volume(), 0.2f);
}

TEST_F(SoundManagerTest, MusicStartsOnceAndReplacesTheTrack) {
  SoundManager* sm = Ready();
  // playBGM returns false when there is nothing to do: for an empty name, or for the track that is
  // already on, which is not restarted.
  EXPECT_FALSE(sm->playBGM(""));
  EXPECT_TRUE(sm->playBGM("bgm_title"));
  EXPECT_FALSE(sm->playBGM("bgm_title"));
  EXPECT_EQ(Count("play", "bgm_title"), 1);
  EXPECT_TRUE(sm->playBGM("bgm_stage"));
  EXPECT_EQ(sm->bgmSource->clip(), "bgm_stage");
  EXPECT_EQ(sm->lastBgm, "bgm_stage");
  sm->stopBGM();
  EXPECT_TRUE(sm->bgmSource->clip().empty());
  // Stopping empties the source but lastBgm keeps the name, which is how the track can be started
  // again; hence a second play event for it.
  sm->rePlayBGM();
  EXPECT_EQ(Count("play", "bgm_stage"), 2);

  // Music from a bundle loaded later starts once its clip is known.
  Write(folder_ / "bgm_more.yaml", "clips: [bgm_later]\n");
  EXPECT_TRUE(sm->playBGM("bgm_later"));
  Frames(2);
  EXPECT_TRUE(Log::Contains("_playBGM()bgm_later"));
  sm->loadBGM("bgm_more");
  Frames(3);
  EXPECT_EQ(sm->bgmSource->clip(), "bgm_later");
}

// A mute set between two frames holds from the next track on, not from the next frame, and so does its
// end.
TEST_F(SoundManagerTest, AMuteSetBetweenFramesHoldsFromTheNextTrackOn) {
  SoundManager* sm = Ready();
  sm->volumeBGM.mute = true;
  EXPECT_TRUE(sm->playBGM("bgm_title"));
  sm->volumeBGM.mute = false;
  EXPECT_TRUE(sm->playBGM("bgm_stage"));
  std::vector<std::pair<std::string, float>> started;
  // No frame runs in this test, so playBGM itself has to apply the mute. The events keep the
  // volume at each start, which the source alone would no longer show for the first track.
  for (const auto& e : backend_->events())
    if (e.action == "play") started.emplace_back(e.clip, e.volume);
  const std::vector<std::pair<std::string, float>> expected = {{"bgm_title", 0.0f}, {"bgm_stage", 1.0f}};
  EXPECT_EQ(started, expected);
}

TEST_F(SoundManagerTest, FadesRunLinearlyOnGameTime) {
  SoundManager* sm = Ready();
  sm->volumeBGM.vol = 0.8f;
  sm->setDefaultVolumeBGM("bgm_title", 0.5f);  // full volume is 0.4
  sm->playFadeBGM("bgm_title", 2);
  // The fade begins silent at once, before any frame, so no burst at full volume is heard.
  EXPECT_FLOAT_EQ(sm->bgmSource->volume(), 0.0f);
  // One second of two is half the way: half of 0.4 is 0.2.
  Frames(60);
  EXPECT_NEAR(sm->bgmSource->volume(), 0.2f, 1e-4);
  EXPECT_TRUE(sm->IsFadePlaying);
  // 121 frames in total: one more than the two seconds need, so that rounding in the summed frame
  // times cannot leave the fade unfinished.
  Frames(61);
  EXPECT_FALSE(sm->IsFadePlaying);
  EXPECT_NEAR(sm->bgmSource->volume(), 0.4f, 1e-6);

  sm->stopFadeBGM(1.5f);
  // 45 frames are 0.75 s, half of the 1.5 s fade; the 46 after it again go one frame past the end.
  Frames(45);
  EXPECT_NEAR(sm->bgmSource->volume(), 0.2f, 1e-4);
  Frames(46);
  EXPECT_FALSE(sm->IsFadeStopping);
  EXPECT_TRUE(sm->bgmSource->clip().empty());
  EXPECT_FALSE(sm->bgmSource->isPlaying());

  // New music during a fade-out ends the fade; it plays on at full volume.
  sm->playBGM("bgm_title");
  sm->stopFadeBGM(1);
  Frames(30);
  EXPECT_TRUE(sm->playBGM("bgm_stage"));
  EXPECT_FALSE(sm->IsFadeStopping);
  // The dropped fade had half a second left. Running well past that shows that it no longer stops
  // or quietens the new track, whose volume is 0.8 times a clip factor of 1.
  Frames(90);
  EXPECT_TRUE(sm->bgmSource->isPlaying());
  EXPECT_FLOAT_EQ(sm->bgmSource->volume(), 0.8f);

  // A fade-in of no length is full volume at once, not an undefined one.
  sm->stopBGM();
  sm->playFadeBGM("bgm_title", 0);
  Frames(1);
  EXPECT_FLOAT_EQ(sm->bgmSource->volume(), 0.4f);
}

TEST_F(SoundManagerTest, InterruptionHoldsWhatSoundedAndTheReturnResumesExactlyThat) {
  SoundManager* sm = Ready();
  sm->playBGM("bgm_title");
  sm->playSE("long", 0);
  Frames(1);
  sm->playSE("pura_btn", 0);  // over before the interruption
  Frames(30);
  Log::Clear();
  backend_->ClearEvents();

  sm->MuteOn();
  sm->MuteOn();  // already interrupted: nothing more
  EXPECT_TRUE(sm->isPause);
  // The music and the long effect are held. pura_btn ended after 0.1 s of the 30 frames and must
  // not come back.
  EXPECT_EQ(sm->pauseList.size(), 2u);
  // Every call logs the question, but only the first goes on to interrupt.
  EXPECT_EQ(LogCount("SoundManager.chudan?"), 2);
  EXPECT_EQ(LogCount("SoundManager.中断処理します"), 1);
  EXPECT_EQ(LogCount("停止したサウンド数2"), 1);
  EXPECT_FALSE(sm->bgmSource->isPlaying());

  // While interrupted effects stay queued, and new music starts held.
  sm->playSE("serif_tap", 0);
  Frames(3);
  EXPECT_EQ(sm->seRequestQueue, std::deque<std::string>{"serif_tap"});
  EXPECT_EQ(Count("play", "serif_tap"), 0);
  // Starting music while interrupted adds its source to the held ones a second time, which
  // explains the three names logged on the return.
  EXPECT_TRUE(sm->playBGM("bgm_stage"));
  EXPECT_FALSE(sm->bgmSource->isPlaying());
  EXPECT_TRUE(backend_->events().back().action == "play" && backend_->events().back().paused);
  // Twelve seconds are longer than the ten-second effect, so it would have ended if its position
  // had moved on.
  Frames(12 * 60);  // held sounds keep their place however long the interruption lasts

  sm->MuteOff();
  EXPECT_EQ(LogCount("SoundManager.fukki?"), 1);
  EXPECT_EQ(LogCount("SoundManager.復帰処理します"), 1);
  EXPECT_FALSE(sm->isPause);
  EXPECT_FALSE(sm->bgmSource->isPlaying());  // not before the next frame
  Frames(1);
  std::multiset<std::string> resumed;
  for (auto& e : backend_->events())
    if (e.action == "resume") resumed.insert(e.clip);
  // The music source is listed twice but resumes once, and with the new track, not with the one
  // that was interrupted.
  EXPECT_EQ(resumed, (std::multiset<std::string>{"bgm_stage", "long"}));
  EXPECT_EQ(LogCount("サウンドのネーム__SoundManager"), 3);  // the music source was held twice
  EXPECT_TRUE(sm->pauseList.empty());
  EXPECT_TRUE(sm->bgmSource->isPlaying());
  ASSERT_NE(SourceOf(sm, "long"), nullptr);
  EXPECT_TRUE(SourceOf(sm, "long")->isPlaying());
  // The queued effect started on that same frame, on a source the return did not need.
  EXPECT_EQ(Count("play", "serif_tap"), 1);
  EXPECT_NE(SourceOf(sm, "serif_tap"), SourceOf(sm, "long"));
  EXPECT_EQ(Count("play", "pura_btn"), 0);
}

TEST_F(SoundManagerTest, ReturnAskedFromAnotherThreadResumesOnTheNextFrame) {
  SoundManager* sm = Ready();
  sm->playSE("long", 0);
  Frames(1);
  sm->MuteOn();
  // MuteOff only asks for the return, and the next frame carries it out on the engine's thread.
  // The join makes sure that the request is in before that frame.
  std::thread([sm] { sm->MuteOff(); }).join();
  Frames(1);
  EXPECT_TRUE(SourceOf(sm, "long")->isPlaying());
}

TEST_F(SoundManagerTest, PackagedBundlesHoldTheShortcutEffects) {
  // The folder must be changed before Ready creates the manager, as startup reads the bundles from
  // it; TearDown restores the setting.
  SoundManager::SetBundleFolder(std::string(MW_DATA_DIR) + "/audio/bundles");
  SoundManager* sm = Ready();
  for (const char* clip : {"hako_open", "hako_open2", "pura_btn", "serif_tap", "keyboard1", "stage10_err"})
    EXPECT_EQ(sm->seDic.count(clip), 1u) << clip;
  EXPECT_FALSE(sm->bgmDic.empty());
}
