// The gold frame belongs to the left portrait; the name plate names the speaker, wherever they stand,
// and is gone for a speaker without a name and for an item's description.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Sprite.h"
#include "tests/platform/EmptyScene.h"
#include "ui/UI_Character.h"

using namespace mw;

namespace {

TEST(PortraitFrameTest, FrameAndPlateFollowTheLeftPortrait) {
  mw::testing::StartEmptyScene();
  GameObject* root = SceneManager::CreateObject("CharaFrame");
  auto* chara = root->AddComponent<UI_Character>();
  chara->frame = root->AddComponent<Sprite>();
  for (Sprite** place : {&chara->chara_left, &chara->chara_right, &chara->chara_center}) {
    *place = root->AddChild("place")->AddComponent<Sprite>();
    (*place)->SetEnabled(false);
  }
  GameObject* plate = root->AddChild("NamePlate");
  chara->name_labels = plate->AddChild("NameLabel")->AddComponent<Label>();
  chara->setting = {{"Morwick", "chara_morwick", SelectCharacter::Morwick},
                    {"", "chara_voice", SelectCharacter::Unknown},
                    {"Servant", "chara_servant", SelectCharacter::Servant},
                    {"", "chara_system", SelectCharacter::System}};

  struct Step {
    SelectCharacter who;
    const char* hide;   // what the text run hides first
    const char* place;  // where it shows the speaker
    bool frame;
    const char* name;  // "" with no plate
  };
  const Step steps[] = {
      {SelectCharacter::Morwick, "all", "Left", true, "Morwick"},
      {SelectCharacter::Servant, "right", "Right", true, "Servant"},  // Morwick stays framed, dimmed
      {SelectCharacter::Morwick, "left", "Left", true, "Morwick"},
      {SelectCharacter::Unknown, "right", "Right", true, ""},       // a nameless voice: no plate
      {SelectCharacter::Servant, "all", "Center", false, "Servant"},  // no empty frame, still named
      {SelectCharacter::Unknown, "all", "Left", true, ""},          // a portrait without a name
      {SelectCharacter::Servant, "all", "TextOnly", false, "Servant"},  // speaking without a portrait
      {SelectCharacter::System, "all", "TextOnly", false, ""},          // narration
      {SelectCharacter::Morwick, "right", "None", false, "Morwick"},    // over the scene, all dimmed
  };
  for (const Step& st : steps) {
    chara->CharacterHide(st.hide);
    chara->CharacterShow(st.who, st.place);
    EXPECT_EQ(chara->frame->enabled(), st.frame) << st.place;
    EXPECT_EQ(plate->activeSelf(), *st.name != 0) << st.place;
    if (*st.name) {
      EXPECT_EQ(chara->name_labels->text, st.name) << st.place;
    }
  }
  // the plate stands under the speaker: right for the Servant beside Morwick, back left for Morwick
  chara->chara_right->gameObject()->localPosition.x = 800;
  chara->CharacterHide("all");
  chara->CharacterShow(SelectCharacter::Morwick, "Left");
  chara->CharacterShow(SelectCharacter::Servant, "Right");
  EXPECT_EQ(plate->localPosition.x, 800);
  chara->CharacterHide("left");
  chara->CharacterShow(SelectCharacter::Morwick, "Left");
  EXPECT_EQ(plate->localPosition.x, 0);
  // an item's description: the Servant's portrait call, but nobody's name
  chara->CharacterHide("all");
  chara->CharacterShow(SelectCharacter::Servant, "Left");
  chara->ClearSpeaker();
  EXPECT_FALSE(plate->activeSelf());
  // the text closes: no plate left behind
  chara->CharacterShow(SelectCharacter::Servant, "Right");
  chara->CharacterHide("all");
  EXPECT_FALSE(plate->activeSelf());
  Engine::Shutdown();
}

}  // namespace
