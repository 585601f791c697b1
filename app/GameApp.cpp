#include "app/GameApp.h"

#include <chrono>
#include <filesystem>
#include <iostream>
#include <limits>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "ads/AdConfig.h"
#include "ads/AdTypes.h"
#include "app/AppTypes.h"
#include "app/LogFile.h"
#include "app/MainController.h"
#include "audio/SoundManager.h"
#include "audio/SoundSwitch.h"
#include "engine/DesktopKeys.h"
#include "engine/EngineExpectations.h"
#include "engine/HotspotReveal.h"
#include "engine/Language.h"
#include "engine/StageList.h"
#include "engine/StageProgress.h"
#include "engine/TextSkip.h"
#include "net/DataTransmission.h"
#include "net/HintTextDL.h"
#include "net/ServerExamination.h"
#include "platform/audio/AudioItemPlayer.h"
#include "platform/audio/DeferredAudioBackend.h"
#include "platform/audio/MixerAudioBackend.h"
#include "platform/audio/MixerLibrary.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/core/DataFolder.h"
#include "platform/core/Engine.h"
#include "platform/core/LoadError.h"
#include "platform/core/Log.h"
#include "platform/core/MainThreadDispatcher.h"
#include "platform/core/Random.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/input/ContactSystem.h"
#include "platform/input/PointerDispatcher.h"
#include "platform/play/PlayScript.h"
#include "platform/play/PlayScriptRunner.h"
#include "platform/play/Trace.h"
#include "platform/render/ArtLibrary.h"
#include "platform/render/Screenshot.h"
#include "platform/render/Window.h"
#include "platform/services/Haptics.h"
#include "platform/services/HttpStack.h"
#include "platform/services/OpenUrl.h"
#include "platform/services/PrefsStore.h"
#include "platform/services/Reachability.h"
#include "platform/services/SdlHaptics.h"
#include "platform/services/SystemInfo.h"
#include "platform/services/WebRequestPump.h"
#include "platform/widgets/FontLibrary.h"
#include "platform/widgets/TtfLibrary.h"
#include "settings/Crypt.h"
#include "settings/RynDataUtility.h"
#include "settings/Secrets.h"
#include "ui/TextSize.h"
#include "ui/UI_SaveNotice.h"

namespace fs = std::filesystem;

namespace {

constexpr float kHeadlessStep = 1.0f / 60.0f;

// The scene asked for, else the boot scene of the data folder, which the game cannot start without.
std::string FirstScene(const GameApp::Options& o, const std::string& data) {
  if (!o.scene.empty()) return o.scene;
  const fs::path boot = fs::path(data) / "scenes" / "ServerCheck.yaml";
  if (!fs::exists(boot)) throw mw::LoadError(boot.string(), 0, "the boot scene is missing");
  return "ServerCheck";
}

// Stops a run that asked to end with an error (see Engine::RequestExit).
void CheckExitRequest() {
  if (mw::Engine::ExitCode() != 0) throw std::runtime_error(mw::Engine::ExitReason());
}

// The data folder of this run (the given one, else found beside the program); throws when it is not
// there, since nothing can start without it.
std::string DataFolderOf(const GameApp::Options& o) {
  mw::DataFolder::Set(o.data_dir);
  const std::string& data = mw::DataFolder::Path();
  std::error_code ec;
  if (!fs::is_directory(data, ec)) {
    const std::string& how = mw::DataFolder::How();
    const std::string problem = how == "none" ? "no data folder beside the program or in a build tree"
                                              : "the data folder (from " + how + ") does not exist";
    throw mw::LoadError(data, 0, problem + "; give --data DIR or set " + mw::DataFolder::kEnvironment);
  }
  mw::Log::Info("data folder " + data + " (" + mw::DataFolder::How() + "), clips " + mw::DataFolder::Clips());
  return data;
}

// Headless runs repeat: the given seed or the fixed one. The window draws from the clock and logs the
// seed, so a run can be repeated with --seed.
void SeedRandom(const GameApp::Options& o) {
  if (o.seed)
    mw::Random::Seed(*o.seed);
  else if (o.headless)
    mw::Random::Seed(mw::Random::kDefaultSeed);
  else
    mw::Log::Info("random seed " + std::to_string(mw::Random::SeedFromClock()));
}

void WireTrace(bool on) {
  mw::Trace::Enable(on);
  if (!on) return;
  mw::Log::SetListener([](mw::LogLevel level, const std::string& text) {
    mw::Trace::Emit(std::string("log ") + mw::Log::LevelName(level) + " " + text);
  });
  mw::PrefsStore::SetWriteListener([](const std::string& key, const std::string& value) {
    const bool secret = RynTransmission::DataTransmission::IsSecretPref(key);
    // The stage in progress is a record of many lines: its size stands for it.
    if (key == StageProgress::kKey) {
      mw::Trace::Emit("pref " + key + "=(" + std::to_string(value.size()) + " bytes)");
      return;
    }
    mw::Trace::Emit("pref " + key + "=" + (secret ? RynTransmission::DataTransmission::kRedacted : value));
  });
  mw::SceneManager::AddLoadedListener(
      [](mw::Scene& s, mw::LoadMode) { mw::Trace::Emit("scene " + s.name()); });
}

void WireFrameServices() {
  mw::Engine::AddHook(mw::EnginePhase::BeginFrame, "main-thread work",
                      [] { mw::MainThreadDispatcher::Instance().Drain(); });
  mw::Engine::AddHook(mw::EnginePhase::BeginFrame, "web requests", [] { mw::WebRequestPump::Poll(); });
  mw::Engine::AddHook(mw::EnginePhase::AfterUpdate, "audio items", [] {
    if (auto* p = mw::AudioItemPlayer::Current()) p->Update();
  });
  mw::PointerDispatcher::Install();
  DesktopKeys::Install();
  HotspotReveal::Install();
  TextSkip::Install();
  mw::ContactSystem::Install();
  UI_SaveNotice::Install();
}

// Once the first frame has been shown, loads SDL_mixer on a worker and opens the window's audio device in
// the first frame that finds it loaded; then starts each frame what waited for a clip still being decoded.
void WireAudioDevice(const std::shared_ptr<mw::DeferredAudioBackend>& deferred, const std::string& clips) {
  mw::Engine::AddHook(mw::EnginePhase::BeginFrame, "audio device", [deferred, clips, frames = 0]() mutable {
    if (deferred->IsOpen() || ++frames < 2) return;
    mw::MixerLibrary::LoadInBackground();
    if (mw::MixerLibrary::Loaded())
      deferred->Open(mw::MixerAudioBackend::OpenOrSilent(clips, mw::Time::time));
  });
  mw::Engine::AddHook(mw::EnginePhase::AfterUpdate, "held sounds", [deferred] { deferred->Update(); });
}

void WirePlayScriptProbes() {
  mw::PlayScriptRunner::SetPrefWriter([](const std::string& key, const std::string& value) {
    if (!mw::PrefsStore::Instance().SetString(key, value))
      return std::optional<std::string>("the store refused it");
    // a text size set this way takes effect at once, as the menu's does
    if (key == TextSize::kKey) TextSize::Load();
    return std::optional<std::string>();
  });
  mw::PlayScriptRunner::SetPrefProbe([](const std::string& key) -> std::optional<std::string> {
    // The store keeps one typed value per key; ask each type with a value no real write produces.
    auto& prefs = mw::PrefsStore::Instance();
    if (!prefs.HasKey(key)) return std::nullopt;
    const std::string none = "\x01";
    if (std::string s = prefs.GetString(key, none); s != none) return s;
    if (int i = prefs.GetInt(key, std::numeric_limits<int>::min()); i != std::numeric_limits<int>::min())
      return std::to_string(i);
    float f = prefs.GetFloat(key, std::numeric_limits<float>::quiet_NaN());
    if (f == f) {
      std::ostringstream out;
      out << f;
      return out.str();
    }
    return std::string();
  });
}

int RunHeadless(const GameApp::Options& o) {
  auto step = [] {
    mw::Engine::Tick(kHeadlessStep);
    CheckExitRequest();
    // the virtual clock outruns any real server: wait up to a moment of real time per frame for a reply
    // in flight, and go on as soon as it comes
    mw::WebRequestPump::Wait(std::chrono::milliseconds(2));
  };
  int rc = 0;
  if (!o.script.empty()) {
    mw::PlayScript script = mw::PlayScript::Load(o.script);
    mw::PlayScriptRunner runner(step);
    mw::PlayScriptRunner::Result r = runner.Run(script);
    if (r.exit_code != 0) std::cerr << r.message << "\n";
    rc = r.exit_code;
  } else {
    for (int i = 0; i < o.frames; ++i) step();
  }
  return rc;
}

}  // namespace

int GameApp::Run(const Options& o) {
  int rc = 0;
  try {
    mw::Log::SetStderrLevel(o.verbose ? mw::LogLevel::Info : mw::LogLevel::Warning);
    LogFile::Open(LogFile::PathFor(o.headless));
    if (!o.headless) {
      mw::Window::StartVideo();  // before any thread of the program starts
      // the first labels find SDL_ttf loaded: a worker loads it while the data and the scene are read
      mw::TtfLibrary::LoadInBackground();
    }
    const std::string data = DataFolderOf(o);
    WireTrace(o.trace);
    SeedRandom(o);
    RegisterGameTypes();
    MainController::LoadConfig(data + "/config/app.yaml");
    MainController::SetStreamingAssetsPath(data + "/streaming");
    AdConfig::Set(MainController::QIX_ANDROID_REWARD, MainController::QIX_ANDROID_INTERSTITIAL,
                  MainController::QIX_ANDROID_BANNER, MainController::QIX_ANDROID_MREC,
                  [] { return MainController::APPLY_CHECK; });
    mw::WebRequestPump::SetOffline(o.offline);
    if (o.network == "on") mw::Reachability::SetOverride(true);
    if (o.network == "off") mw::Reachability::SetOverride(false);
    AdConfig::Set(MainController::QIX_ANDROID_REWARD, MainController::QIX_ANDROID_INTERSTITIAL,
                  MainController::QIX_ANDROID_BANNER, MainController::QIX_ANDROID_MREC,
                  [] { return MainController::APPLY_CHECK; });
    EscapeSystem::HintTextDL::SetStreamingAssetsPath(data + "/streaming");
    Ryn::Extensions::RynDataUtility::SetAssetPath(data + "/settings/RynDataAsset.yaml");
    Ryn::Extensions::RynDataUtility::LoadAsset();
    Secrets::SetConfigDir(data + "/config");
    Crypt::LoadKeys();
    if (!o.server.empty()) {
      // one reference server plays both the app server (host only) and the game server (a root URL)
      ServerExamination::SetServerRoot(o.server.back() == '/' ? o.server : o.server + "/");
      std::string host =
          o.server.substr(o.server.find("://") == std::string::npos ? 0 : o.server.find("://") + 3);
      while (!host.empty() && host.back() == '/') host.pop_back();
      MainController::DOMAIN = host;
    }
    mw::PrefsStore::Instance().Open(o.prefs.empty() ? mw::PrefsStore::DefaultPath() : o.prefs);
    if (!o.ca_file.empty()) mw::WebRequestPump::SetCaFile(o.ca_file);
    mw::OpenUrl::SetHeadless(o.headless);

    const std::string& clips = mw::DataFolder::Clips();
    std::shared_ptr<mw::AudioBackend> backend;
    std::shared_ptr<mw::DeferredAudioBackend> deferred;
    if (o.headless) {
      backend = std::make_shared<mw::SilentAudioBackend>(mw::Time::time, clips);
    } else {
      // the window's audio device opens once the first frame is shown; what sounds before waits for it
      deferred = std::make_shared<mw::DeferredAudioBackend>(clips);
      backend = deferred;
    }
    // a worker loads the HTTP stack once the window's first frame is up; requests wait for it meanwhile
    if (!o.headless) mw::HttpStack::LoadLater();
    mw::AudioBackend::SetCurrent(backend);
    mw::AudioItemPlayer player(backend);
    player.LoadItems(data + "/audio/items.yaml");
    player.SetTraceHook(
        [](const std::string& kind, const std::string& name) { mw::Trace::Emit(kind + " " + name); });
    mw::AudioItemPlayer::SetCurrent(&player);
    SoundSwitch::Apply();  // the player's Music and Sounds switches, before the first scene sounds
    // However the run ends, scenes and routines go before the player they may still call.
    struct EngineDown {
      ~EngineDown() {
        mw::Engine::Shutdown();
        mw::AudioItemPlayer::SetCurrent(nullptr);
      }
    } engine_down;
    SoundManager::SetBundleFolder(data + "/audio/bundles");
    SoundManager::SetTraceHook(
        [](const std::string& kind, const std::string& name) { mw::Trace::Emit(kind + " " + name); });

    WireFrameServices();
    if (deferred) WireAudioDevice(deferred, clips);
    WirePlayScriptProbes();
    InstallAdScriptHook();
    InstallEngineExpectations();
    mw::SceneLoader::SetDataDir(data);
    // the player's language before the first scene draws a label
    StageList::Current();  // a bad stage list stops the start here, naming its line
    Language::LoadTable(data);
    Language::Load();
    TextSize::Load();
    mw::SceneManager::SetBuilder(mw::SceneLoader::Builder());
    mw::ArtLibrary art(data + "/art");
    // the window keeps what it rasterised for the next start (headless runs leave no files behind)
    if (!o.headless) art.SetCacheFolder(mw::ArtCache::DefaultFolder());
    // (the shared library has read the packaged list on first use; another data folder brings its own)
    if (const std::string fonts = data + "/fonts/fonts.yaml"; mw::FontLibrary::Shared().list() != fonts)
      mw::FontLibrary::Shared().Load(fonts);
    const std::string first_scene = FirstScene(o, data);
    mw::SceneManager::LoadSceneNow(first_scene);

    if (o.headless) {
      rc = RunHeadless(o);
    } else {
      mw::Window window;
      std::string error;
      if (!window.Open(mw::Window::Options{}, art, &error)) {
        std::cerr << "morwick: cannot open a window: " << error << " (try --headless)\n";
        rc = 2;
      } else {
        // a gamepad's rumble or a phone's motor, for the buzz; given back before the window closes
        mw::Haptics::Install(std::make_unique<mw::SdlHaptics>());
        struct HapticsDown {
          ~HapticsDown() { mw::Haptics::Install(nullptr); }
        } haptics_down;
        int presented = 0;
        int ticks = 0;
        bool http_loading = false;
        window.Run([&] {
          // The HTTP stack loads once the first frame is up (loaded beside the window's opening and first
          // frame, on the other core, it slowed them more than its load takes) and the audio device is
          // open: two loads at once slow the frames they overlap, and the device's own libraries, opened
          // on this thread, would wait for the loader to finish with libcurl (a 41 ms frame).
          if (!http_loading && ticks++ >= 1 && (!deferred || deferred->IsOpen())) {
            mw::HttpStack::LoadInBackground();
            http_loading = true;
          }
          // benchmarks: the same scene again, its art already cached, drawn in the next frame
          if (o.reload_every > 0 && presented > 0 && presented % o.reload_every == 0)
            mw::SceneManager::LoadScene(first_scene);
          // every frame counts, whether or not the run is to quit after a number of them
          const bool go_on = o.quit_after == 0 || presented < o.quit_after;
          ++presented;
          return mw::Engine::ExitCode() == 0 && go_on;
        });
        CheckExitRequest();
      }
    }
    if (!o.screenshot.empty()) {
      std::string error;
      if (!mw::Screenshot::Save(o.screenshot, art, &error)) {
        std::cerr << "morwick: screenshot failed: " << error << "\n";
        if (rc == 0) rc = 2;
      }
    }
  } catch (const mw::LoadError& e) {
    std::cerr << "morwick: " << e.what() << "\n";
    rc = 2;
  } catch (const std::exception& e) {
    std::cerr << "morwick: " << e.what() << "\n";
    rc = 2;
  }
  mw::WebRequestPump::Shutdown();
  mw::PrefsStore::Instance().Close();
  mw::Log::SetListener(nullptr);
  return rc;
}
