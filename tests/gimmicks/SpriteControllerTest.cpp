// Both picture switchers show a picture by name or by index and report the one shown; an unknown name
// logs "Error: NAME is not." and an index outside the list (or an empty list) is logged, both changing
// nothing.
#include "gimmicks/SpriteController.h"
#include "gimmicks/TextureController.h"
#include "tests/gimmicks/GimmickTest.h"

using gimmick_test::GimmickTest;

namespace {
// The same checks for either switcher; `list` and `shown` are its picture list and its sprite field.
template <class Switcher>
void CheckSwitcher(std::vector<std::string> Switcher::*list, mw::Sprite* Switcher::*shown,
                   void (Switcher::*change)(const std::string&), std::string (Switcher::*now)() const,
                   int (Switcher::*now_num)() const) {
  mw::GameObject* o = mw::SceneManager::CreateObject("Lamp");
  o->SetActive(false);  // the names are taken when the object wakes, after the fields are set
  auto* sprite = o->AddComponent<mw::Sprite>();
  sprite->sprite_name = "lamp_off";
  auto* s = o->AddComponent<Switcher>();
  s->*list = {"lamp_off", "lamp_on", "lamp_broken"};
  s->*shown = sprite;
  o->SetActive(true);
  EXPECT_EQ(s->name, (std::vector<std::string>{"lamp_off", "lamp_on", "lamp_broken"}));
  EXPECT_EQ((s->*now_num)(), 0);

  (s->*change)("lamp_broken");
  EXPECT_EQ(sprite->sprite_name, "lamp_broken");
  EXPECT_EQ((s->*now)(), "lamp_broken");
  EXPECT_EQ((s->*now_num)(), 2);
  s->ChangeNum(1);
  EXPECT_EQ((s->*now)(), "lamp_on");

  mw::Log::Clear();
  (s->*change)("lamp_blue");
  EXPECT_TRUE(mw::Log::Contains("Error: lamp_blue is not."));
  for (int bad : {3, -1}) {
    mw::Log::Clear();
    s->ChangeNum(bad);
    EXPECT_TRUE(mw::Log::Contains("picture " + std::to_string(bad) + " is outside its 3 pictures"));
  }
  EXPECT_EQ((s->*now)(), "lamp_on");

  sprite->sprite_name = "elsewhere";
  EXPECT_EQ((s->*now_num)(), -1);
  (s->*list).clear();
  mw::Log::Clear();
  s->ChangeNum(0);
  EXPECT_TRUE(mw::Log::Contains("is outside its 0 pictures"));
  EXPECT_EQ(sprite->sprite_name, "elsewhere");
}
}  // namespace

TEST_F(GimmickTest, SpriteControllerSwitchesByNameAndIndex) {
  CheckSwitcher<SpriteController>(&SpriteController::sprites, &SpriteController::scene_sprite,
                                  &SpriteController::Change, &SpriteController::GetNowSprite,
                                  &SpriteController::GetNowSpriteNum);
}

TEST_F(GimmickTest, TextureControllerSwitchesByNameAndIndex) {
  CheckSwitcher<TextureController>(&TextureController::textures, &TextureController::scene_material,
                                   &TextureController::Change, &TextureController::GetNowTexture,
                                   &TextureController::GetNowTextureNum);
}
