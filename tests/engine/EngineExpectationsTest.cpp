// The play-script expectations about the live stage: upscreen, item, selected and text; and whether a
// sound has stopped.
#include <gtest/gtest.h>

#include "engine/EngineExpectations.h"
#include "platform/play/PlayScript.h"
#include "platform/play/PlayScriptRunner.h"
#include "tests/engine/StageRig.h"

namespace {

// Runs one play-script line at a time against a real stage and turns the runner's result into a
// string the tests can compare. The fixture installs the engine's expectations, builds stage 3
// with a script whose start sequence ends at once, and sets up the managers by hand. The tests
// change the stage through the controller, then check lines that must hold and the messages of
// lines that must not.
class Bare : public GameManager {
 protected:
  mw::Routine StartSequence() override { co_return; }
};

class EngineExpectationsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    mw::PlayScriptRunner::ResetHooks();
    InstallEngineExpectations();
    game = stage.Build<Bare>(3);
    stage.InitManagers();
    stage.Frames(1);
  }
  void TearDown() override {
    stage.TearDown();
    mw::PlayScriptRunner::ResetHooks();
  }
  // The runner's verdict on one script line: "" when it holds, else its message.
  std::string Expect(const std::string& line) {
    // The runner advances time by calling this function, so a script step ticks the same engine
    // the fixture built.
    mw::PlayScriptRunner runner([] { mw::Engine::Tick(rig::kFrame); });
    auto result = runner.Run(mw::PlayScript::Parse(line + "\n", "t.play"));
    return result.exit_code == 0 ? "" : result.message;
  }

  rig::Stage stage;
  Bare* game = nullptr;
};

TEST_F(EngineExpectationsTest, ReadTheLiveStage) {
  EXPECT_EQ(Expect("expect upscreen none"), "");
  EXPECT_NE(Expect("expect text Common 0").find("no text is shown"), std::string::npos);
  EXPECT_NE(Expect("expect item item_key_01").find("the item box is empty"), std::string::npos);

  // Passing true also selects the item, which the "selected" line below depends on.
  game->ItemGet("item_key_01", true);
  game->UpscreenShow("Desk", "soundoff");
  game->TextShow("Common", 4);
  EXPECT_EQ(Expect("expect upscreen Desk"), "");
  EXPECT_NE(Expect("expect upscreen TextUp").find("the upscreen is Desk"), std::string::npos);
  EXPECT_EQ(Expect("expect item item_key_01"), "");
  EXPECT_EQ(Expect("expect selected item_key_01"), "");
  EXPECT_EQ(Expect("expect text Common 4"), "");
  EXPECT_NE(Expect("expect text Common 5").find("the text shown is Common 4"), std::string::npos);

  game->ItemUse("item_key_01");
  EXPECT_NE(Expect("expect selected item_key_01").find("nothing is selected"), std::string::npos);
}

}  // namespace
