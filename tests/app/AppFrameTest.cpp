// Configuration holder, single-instance managers and the stage-number holder across scene changes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/AppTypes.h"
#include "app/MainController.h"
#include "app/StageManager.h"
#include "audio/SoundManager.h"
#include "platform/core/Engine.h"
#include "platform/core/LoadError.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"

using namespace mw;

namespace {
constexpr float kDt = 1.0f / 60.0f;

// Scenes built in code: every scene carries a MainController and a StageManager whose number is
// taken from the scene name's last digit.
class AppFrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterGameTypes();
    Engine::Shutdown();
    SceneManager::SetBuilder([](const std::string& name) {
      auto s = std::make_unique<Scene>(name);
      GameObject* root = s->CreateRoot("Controller_" + name);
      root->AddComponent<MainController>();
      GameObject* stage = s->CreateRoot("Stage_" + name);
      // Only the last character counts: "Stage2" gives 2, and "Stage12" would too, so scene names
      // here must end in a single digit.
      stage->AddComponent<StageManager>()->stageno = name.back() - '0';
      return s;
    });
  }
  void TearDown() override { Engine::Shutdown(); }
};

// Counts matching objects at any depth in the loaded scenes. Objects already marked for
// destruction are left out, though their children are still visited.
int CountLive(const std::function<bool(GameObject*)>& pred) {
  int n = 0;
  // Held in a named std::function because the lambda has to call itself.
  std::function<void(GameObject*)> walk = [&](GameObject* o) {
    if (!o->destroyPending() && pred(o)) ++n;
    for (auto& c : o->children()) walk(c.get());
  };
  for (Scene* s : SceneManager::LoadedScenes())
    for (auto& r : s->roots()) walk(r.get());
  return n;
}
}  // namespace

TEST_F(AppFrameTest, OnlyTheFirstControllerAndStageManagerSurviveLaterScenes) {
  // Taken before any scene exists, to show at the end that building controllers leaves it
  // unchanged.
  std::string version = MainController::VERSION;
  SceneManager::LoadSceneNow("Stage1");
  MainController* first = MainController::Instance();
  Engine::Tick(kDt);
  SceneManager::LoadScene("Stage2");
  Engine::Tick(kDt);  // the load happens at the end of this frame; the copies destroy themselves
  Engine::Tick(kDt);
  EXPECT_EQ(MainController::Instance(), first);
  EXPECT_EQ(CountLive([](GameObject* o) { return o->GetComponent<MainController>() != nullptr; }), 1);
  EXPECT_EQ(CountLive([](GameObject* o) { return o->GetComponent<StageManager>() != nullptr; }), 1);
  EXPECT_EQ(StageManager::Instance()->stageno, 1);  // the survivor keeps its own number
  EXPECT_EQ(MainController::VERSION, version);
}

TEST_F(AppFrameTest, FirstShortcutCreatesASoundManagerThatSurvivesSceneChanges) {
  SceneManager::LoadSceneNow("Stage1");
  // Proves that the shortcut below, not the scene, makes the object.
  ASSERT_EQ(SceneManager::FindObject("__SoundManager"), nullptr);
  MainController::PlaySE_UI_btn();
  GameObject* made = SceneManager::FindObject("__SoundManager");
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->scene(), SceneManager::PersistentScene());
  SceneManager::LoadScene("Stage2");
  for (int i = 0; i < 3; ++i) Engine::Tick(kDt);
  // Comparing pointers rules out a new object made under the same name after the change.
  EXPECT_EQ(SceneManager::FindObject("__SoundManager"), made);
}

TEST_F(AppFrameTest, ResourceBundleLoadsOnce) {
  auto dir = std::filesystem::temp_directory_path() / "morwick-bundle-test";
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "myresources") << "bundle: test\n";
  // Both flags are static and outlive a single test, so they are cleared to make the first call
  // below do a real load.
  MainController::myresources_loaded = false;
  MainController::assetBundleComplete = false;
  MainController::SetStreamingAssetsPath(dir.string());
  Log::Clear();
  MainController::loadResource();
  MainController::loadResource();
  EXPECT_TRUE(MainController::assetBundleComplete);
  int loads = 0;
  // Each comparison adds 0 or 1. The completion flag would look the same after one load or two, so
  // the log lines are what show that the second call did nothing.
  for (auto& e : Log::Entries()) loads += e.text == "アセットバンドル読み込んだ";
  EXPECT_EQ(loads, 1);
}

TEST_F(AppFrameTest, BadConfigurationNamesFileAndLine) {
  struct Case {
    const char* text;
    int line;
    const char* problem;
  };
  const Case cases[] = {
      {"DBVERSION: \"1.0\"\nNO_SUCH_KEY: 1\n", 2, "unknown configuration key 'NO_SUCH_KEY'"},
      {"DBVERSION: \"1.0\"\nMENULIMITCOUNT: many\n", 2, "MENULIMITCOUNT: value of the wrong type"},
      {"BUNDLE: [a, b]\n", 1, "BUNDLE: expected a text"},
      {"DBVERSION: [1.0\n", 2, ""},
      // the game's version is the build's: a configuration that tries to set another one is refused
      {"APPNAME: \"morwick\"\nVERSION: \"1.0.3\"\n", 2,
       "VERSION is the build's own (" MW_VERSION "), not a configuration key; remove it"},
  };
  auto file = std::filesystem::temp_directory_path() / "morwick-config-test.yaml";
  for (const Case& c : cases) {
    // The temporary stream closes at the end of this statement, so the text is on disk before
    // LoadConfig reads it; each case overwrites the one before.
    std::ofstream(file) << c.text;
    try {
      MainController::LoadConfig(file.string());
      // Reached only when LoadConfig returns normally. It records the failure without leaving the
      // loop, so the remaining cases still run.
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const LoadError& e) {
      EXPECT_EQ(e.file(), file.string());
      EXPECT_EQ(e.line(), c.line) << c.text;
      if (*c.problem) {
        EXPECT_EQ(e.problem(), c.problem);
      }
    }
  }
  // The real configuration must pass the same loader that refused the cases above, and APPNAME
  // shows that its values reach the static settings.
  MainController::LoadConfig(std::string(MW_DATA_DIR) + "/config/app.yaml");
  EXPECT_EQ(MainController::APPNAME, "morwick");
}
