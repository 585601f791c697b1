// The menu panel and its music and effects switches, which last from one run to the next.
#include <gtest/gtest.h>

#include <memory>

#include "platform/audio/AudioItemPlayer.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/services/PrefsStore.h"
#include "platform/widgets/Label.h"
#include "tests/platform/EmptyScene.h"
#include "ui/TextSize.h"
#include "ui/TextSpeed.h"
#include "ui/UI_Menu.h"

using namespace mw;

namespace {

class UI_MenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    mw::testing::StartEmptyScene();
    PrefsStore::Instance().Open(":memory:");
    backend_ = std::make_shared<SilentAudioBackend>(Time::time);
    player_ = std::make_unique<AudioItemPlayer>(backend_);
    AudioItemPlayer::SetCurrent(player_.get());
  }
  void TearDown() override {
    Engine::Shutdown();
    AudioItemPlayer::SetCurrent(nullptr);
    player_.reset();
    PrefsStore::Instance().Close();
    TextSpeed::Use(TextSpeed::Kind::Normal);
    Label::SetReadingScale(1.0f);
  }
  UI_Menu* NewMenu() {
    GameObject* o = SceneManager::CreateObject("Menu");
    UI_Menu* menu = o->AddComponent<UI_Menu>();
    menu->obj = o->AddChild("Panel");
    return menu;
  }

  std::shared_ptr<SilentAudioBackend> backend_;
  std::unique_ptr<AudioItemPlayer> player_;
};

TEST_F(UI_MenuTest, SwitchesAreStoredAppliedAndRestored) {
  UI_Menu* menu = NewMenu();
  EXPECT_FALSE(player_->CategoryMuted("BGM"));  // a fresh install plays everything
  menu->ToggleMusic();
  EXPECT_EQ(PrefsStore::Instance().GetString("opt_music"), "off");
  // music takes the ambience with it, and holds whatever volume the game gives the ambience meanwhile
  EXPECT_TRUE(player_->CategoryMuted("BGM"));
  EXPECT_TRUE(player_->CategoryMuted("BGS"));
  player_->SetCategoryVolume("BGS", 0.5f);
  EXPECT_TRUE(player_->CategoryMuted("BGS"));
  EXPECT_FALSE(player_->CategoryMuted("SE"));
  menu->ToggleEffects();
  EXPECT_EQ(PrefsStore::Instance().GetString("opt_se"), "off");
  EXPECT_TRUE(player_->CategoryMuted("SE"));
  menu->ToggleEffects();
  EXPECT_EQ(PrefsStore::Instance().GetString("opt_se"), "on");
  EXPECT_FALSE(player_->CategoryMuted("SE"));

  // the next scene's menu starts with what was stored
  player_->SetCategoryMuted("BGM", false);
  NewMenu();
  EXPECT_TRUE(player_->CategoryMuted("BGM"));
  EXPECT_FALSE(player_->CategoryMuted("SE"));
}

TEST_F(UI_MenuTest, TextSpeedCyclesIsStoredAndComesBackNextScene) {
  UI_Menu* menu = NewMenu();
  menu->speed_label = menu->obj->AddComponent<Label>();
  menu->Awake();
  EXPECT_EQ(TextSpeed::Current(), TextSpeed::Kind::Normal);  // a fresh install reads at normal speed
  const char* after[] = {"fast", "instant", "slow", "normal", "fast"};
  for (const char* want : after) {
    menu->ChangeTextSpeed();
    EXPECT_EQ(PrefsStore::Instance().GetString("opt_text_speed"), want);
    EXPECT_EQ(TextSpeed::Name(TextSpeed::Current()), want);
    EXPECT_EQ(menu->speed_label->text, std::string("Text: ") + want);
  }
  TextSpeed::Use(TextSpeed::Kind::Normal);
  NewMenu();  // the next scene's menu loads the stored speed
  EXPECT_EQ(TextSpeed::Current(), TextSpeed::Kind::Fast);
  PrefsStore::Instance().SetString("opt_text_speed", "warp");
  NewMenu();
  EXPECT_EQ(TextSpeed::Current(), TextSpeed::Kind::Normal);  // an unknown word reads as normal
}

// The text size steps normal, large, larger and round again; each step is stored and lays reading
// labels out again at once (others keep their size), and the next scene's menu starts with it.
TEST_F(UI_MenuTest, TextSizeCyclesAppliesAtOnceAndComesBackNextScene) {
  UI_Menu* menu = NewMenu();
  menu->size_label = menu->obj->AddComponent<Label>();
  menu->Awake();
  auto* story = SceneManager::CreateObject("Story")->AddComponent<Label>();
  story->reading = true;
  story->font_size = 40;
  story->text = "Words";
  auto* button = SceneManager::CreateObject("Button")->AddComponent<Label>();
  button->font_size = 40;
  button->text = "Close";
  EXPECT_EQ(story->layoutFontSize(), 40);  // a fresh install reads at the normal size
  struct Step {
    const char* stored;
    int story_size;
  };
  for (const Step& step : {Step{"large", 48}, Step{"larger", 54}, Step{"normal", 40}, Step{"large", 48}}) {
    menu->ChangeTextSize();
    EXPECT_EQ(PrefsStore::Instance().GetString("opt_text_size"), step.stored);
    EXPECT_EQ(menu->size_label->text, std::string("Text size: ") + step.stored);
    EXPECT_EQ(story->layoutFontSize(), step.story_size) << step.stored;
    EXPECT_EQ(button->layoutFontSize(), 40);
  }
  Label::SetReadingScale(1.0f);  // a fresh start
  NewMenu();  // the next scene's menu applies the stored size
  EXPECT_EQ(TextSize::Current(), TextSize::Kind::Large);
  EXPECT_EQ(story->layoutFontSize(), 48);
  PrefsStore::Instance().SetString("opt_text_size", "huge");
  NewMenu();
  EXPECT_EQ(TextSize::Current(), TextSize::Kind::Normal);  // an unknown word reads as normal
  EXPECT_EQ(story->layoutFontSize(), 40);
}

TEST_F(UI_MenuTest, MenuChangeShowsAndHidesThePanel) {
  UI_Menu* menu = NewMenu();
  menu->MenuChange(false);
  EXPECT_FALSE(menu->obj->activeSelf());
  menu->MenuChange(true);
  EXPECT_TRUE(menu->obj->activeSelf());
}

}  // namespace
