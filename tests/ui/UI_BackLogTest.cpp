// The backlog panel: its label's height follows an estimate of the lines its text needs, recomputed only
// when the text changes.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/input/BoxCollider2D.h"
#include "platform/widgets/Label.h"
#include "tests/platform/EmptyScene.h"
#include "ui/UI_BackLog.h"

using namespace mw;

namespace {

// Builds a panel with one label and checks the height UI_BackLog gives that label. At font size 28
// with spacing 2 and 4, a character counts as 30 wide and a line as 32 high, so a width of 300
// holds ten characters. The first test calls Update directly, while the resize test reaches it
// through Engine::Tick.
class UI_BackLogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    mw::testing::StartEmptyScene();
    GameObject* panel = SceneManager::CreateObject("BackLog");
    panel->SetLayer(Layer::UI);
    log_ = SceneManager::CreateObject("Logger")->AddComponent<UI_BackLog>();
    log_->obj = panel;
    label_ = panel->AddChild("Text")->AddComponent<Label>();
    label_->width = 300;
    label_->font_size = 28;
    label_->spacing_x = 2;
    label_->spacing_y = 4;
    log_->label_log = label_;
  }
  void TearDown() override { Engine::Shutdown(); }

  UI_BackLog* log_ = nullptr;
  Label* label_ = nullptr;
};

TEST_F(UI_BackLogTest, HeightIsEstimatedLinesTimesLineHeight) {
  struct Case {
    const char* name;
    float width;
    std::string text;
    int lines;
  };
  const Case cases[] = {
      {"ten characters a line: 25 take three", 300, std::string(25, 'a'), 3},
      {"the tenth character already wraps", 300, std::string(10, 'a'), 2},
      {"line feeds start lines", 300, "a\n\nb", 3},
      {"characters, not bytes", 300, "日本語日本語日本語日", 2},
      {"a zero-width label wraps every character", 0, "abc", 4},
      {"empty text is one line", 300, "", 1},
  };
  // Each case's text differs from the one before, which matters because a new width alone would
  // not bring a recalculation.
  for (const Case& c : cases) {
    label_->width = c.width;
    label_->text = c.text;
    log_->Update();
    // 25 characters at ten a line give two full lines and a started third, so 3 * 32 = 96.
    EXPECT_EQ(label_->height, c.lines * 32.0f) << c.name;
  }
  label_->font_size = 0;
  label_->spacing_x = 0;
  label_->text = "ab";  // no width per character: every character starts a line
  log_->Update();
  EXPECT_EQ(label_->height, 3 * 4.0f);
}

TEST_F(UI_BackLogTest, ResizesOnlyWhenTheTextChanges) {
  auto* col = label_->gameObject()->AddComponent<BoxCollider2D>();
  col->size = {300, 32};
  label_->text = std::string(25, 'a');
  Engine::Tick(1.0f / 60);
  EXPECT_EQ(label_->height, 96.0f);
  EXPECT_EQ(col->size, (Vec2{0, 0}));  // follows the label from now on
  // 500 is a height no estimate here gives, so finding it again after the next tick shows that
  // unchanged text is left alone.
  label_->height = 500;
  Engine::Tick(1.0f / 60);
  EXPECT_EQ(label_->height, 500.0f);
  label_->text = "Morwick:\nHello\n\n" + label_->text;
  Engine::Tick(1.0f / 60);
  // One line each for the name, Hello and the blank line, plus three for the 25 characters.
  EXPECT_EQ(label_->height, 6 * 32.0f);
}

TEST_F(UI_BackLogTest, ActiveShowsAndHidesThePanel) {
  log_->BackLogActive(false);
  EXPECT_FALSE(log_->obj->activeSelf());
  log_->BackLogActive(true);
  EXPECT_TRUE(log_->obj->activeSelf());
}

}  // namespace
