// The gold frame and its name plate belong to the left portrait: shown with it, with its name, and
// gone for narration and for speakers standing elsewhere.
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
                    {"", "chara_voice", SelectCharacter::Unknown}};

  struct Step {
    SelectCharacter who;
    const char* hide;   // what the text run hides first
    const char* place;  // where it shows the speaker
    bool frame;
    const char* name;  // "" with no plate
  };
  const Step steps[] = {
      {SelectCharacter::Morwick, "all", "Left", true, "Morwick"},
      {SelectCharacter::Unknown, "right", "Right", true, "Morwick"},  // still Morwick in the frame
      {SelectCharacter::Unknown, "all", "Center", false, ""},         // a voice alone: no empty frame
      {SelectCharacter::Unknown, "all", "Left", true, ""},            // a portrait without a name
      {SelectCharacter::Morwick, "all", "TextOnly", false, ""},       // narration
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
  Engine::Shutdown();
}

}  // namespace
