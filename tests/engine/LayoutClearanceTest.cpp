// The layout check of the play scripts finds each kind of fault it is for, and passes a clean screen.
#include <gtest/gtest.h>

#include "engine/LayoutClearance.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/SceneManager.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Sprite.h"
#include "tests/platform/EmptyScene.h"

using namespace mw;

namespace {

// Puts a UI label with a fixed font size and height into the active scene, so the cases differ
// only in text, place and width. The scene owns it: the pointer is good until the next scene
// starts.
Label* AddLabel(const char* name, const char* text, Vec3 at, float width) {
  GameObject* o = SceneManager::CreateObject(name);
  o->SetLayer(Layer::UI);
  o->localPosition = at;
  auto* l = o->AddComponent<Label>();
  l->text = text;
  l->font_size = 36;
  l->width = width;
  l->height = 60;
  l->depth = 5;
  return l;
}

TEST(LayoutClearanceTest, FindsTextOutOfItsBoxOverOtherTextAndOnIcons) {
  SceneLoader::SetDataDir(MW_DATA_DIR);
  struct Case {
    const char* name;
    std::function<void()> build;
    const char* fault;  // part of the message; "" for a clean screen
  };
  // Each row builds its own screen. In the third, B stands 20 along x and 10 along y from A; both
  // boxes are 300 by 60, so they share an area of 280 by 50.
  const Case cases[] = {
      {"clean",
       [] {
         AddLabel("A", "Music: on", {0, 0, 0}, 300);
       },
       ""},
      {"a word too long for its box",
       [] {
         AddLabel("A", "Unbreakablewordthatistoolong", {0, 0, 0}, 120);
       },
       "A's text"},
      {"two texts on each other",
       [] {
         AddLabel("A", "Sounds: on", {0, 0, 0}, 300);
         AddLabel("B", "Text: fast", {20, 10, 0}, 300);
       },
       "overlaps"},
      {"a text over a button's icon",
       [] {
         GameObject* b = SceneManager::CreateObject("Button");
         b->SetLayer(Layer::UI);
         auto* s = b->AddComponent<Sprite>();
         s->sprite_name = "ui_btn_music";
         s->width = 380;
         s->height = 110;
         s->icon = {22, 20, 94, 94};
         AddLabel("A", "Music: on", {-40, 0, 0}, 300);
       },
       "touches the icon"},
  };
  for (const Case& c : cases) {
    // Starts a fresh scene for every case: the labels reuse the name A, and one left from the case
    // before could add a fault of its own.
    mw::testing::StartEmptyScene();
    c.build();
    std::optional<std::string> why = LayoutClearance::CheckShown();
    // The text streamed after an expectation is evaluated only when it fails, so *why is read only
    // when it holds a value.
    if (!*c.fault)
      EXPECT_FALSE(why) << c.name << ": " << *why;
    else
      EXPECT_TRUE(why && why->find(c.fault) != std::string::npos) << c.name << ": " << why.value_or("passed");
  }
  Engine::Shutdown();
}

}  // namespace
