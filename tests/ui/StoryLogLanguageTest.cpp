// The story log keeps its entries by event, number and speaker and writes them in the language shown
// now: a language switch reaches the lines logged before it.
#include <gtest/gtest.h>

#include "engine/Language.h"
#include "engine/TextEvent.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/widgets/Label.h"
#include "tests/platform/EmptyScene.h"
#include "ui/UI_BackLog.h"

using namespace mw;

namespace {

TEST(StoryLogLanguageTest, EarlierLinesFollowALanguageSwitch) {
  mw::testing::StartEmptyScene();
  Language::SetTable({{"Servant", "じいや"}});
  Language::Use(Language::Kind::English);
  GameObject* panel = SceneManager::CreateObject("BackLog");
  auto* log = SceneManager::CreateObject("Logger")->AddComponent<UI_BackLog>();
  log->obj = panel;
  log->label_log = panel->AddChild("Text")->AddComponent<Label>();

  TextEvent intro;
  intro.event_name = "Intro";
  intro.parameters.resize(2);
  intro.parameters[0].text = "Dong... dong...";
  intro.parameters[0].translations["ja"].text = "ゴーン……ゴーン……";
  intro.parameters[1].text = "Good afternoon, Master.";
  intro.parameters[1].translations["ja"].text = "おはようございます、坊ちゃま。";
  log->Add(intro, 0, "");
  log->Add(intro, 1, "Servant");
  EXPECT_EQ(log->label_log->text, "Servant:\nGood afternoon, Master.\n\n\nDong... dong...\n\n");

  // switched while the log is closed: opening it shows every line in Japanese
  Language::Use(Language::Kind::Japanese);
  log->BackLogActive(true);
  EXPECT_EQ(log->label_log->text, "じいや:\nおはようございます、坊ちゃま。\n\n\nゴーン……ゴーン……\n\n");
  EXPECT_TRUE(panel->activeSelf());

  Language::Use(Language::Kind::English);
  Language::SetTable({});
  Engine::Shutdown();
}

}  // namespace
