// Portrait places above the text window: which places show whom, and who is highlighted, as the text run
// calls them for each situation of an entry.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/widgets/Sprite.h"
#include "tests/platform/EmptyScene.h"
#include "ui/UI_Character.h"

using namespace mw;

namespace {

class UI_CharacterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    mw::testing::StartEmptyScene();
    GameObject* root = SceneManager::CreateObject("Portraits");
    root->SetLayer(Layer::UI);
    chara_ = root->AddComponent<UI_Character>();
    for (Sprite** place : {&chara_->chara_left, &chara_->chara_right, &chara_->chara_center}) {
      *place = root->AddChild("place")->AddComponent<Sprite>();
      (*place)->SetEnabled(false);
    }
    chara_->setting = {{"Morwick", "chara_morwick", SelectCharacter::Morwick},
                       {"Servant", "chara_servant", SelectCharacter::Servant},
                       {"Second", "chara_other", SelectCharacter::Servant},  // later duplicates never count
                       {"", "chara_narrator", SelectCharacter::System}};
  }
  void TearDown() override { Engine::Shutdown(); }

  // How the text run places the portraits for one entry: hides by situation, then one CharacterShow.
  void Entry(SelectCharacter who, const std::string& situation) {
    if (situation.rfind("Single_", 0) == 0 || situation == "TextOnly") chara_->CharacterHide("all");
    if (situation == "Multi_Left") chara_->CharacterHide("left");
    if (situation == "Multi_Right") chara_->CharacterHide("right");
    if (situation == "Multi_Center") chara_->CharacterHide("center");
    std::string place = situation;
    if (auto u = situation.find('_'); u != std::string::npos) place = situation.substr(u + 1);
    chara_->CharacterShow(who, place);
  }
  // "-" hidden, else sprite name + "*" when highlighted, "." when dimmed (darkened, still opaque, so
  // nothing behind shows through it), "~" for any other colour.
  std::string State(Sprite* s) const {
    if (!s->enabled()) return "-";
    const Color& c = s->color;
    if (c.a != 1.0f) return s->sprite_name + "~";
    if (c.r == 1.0f && c.g == 1.0f && c.b == 1.0f) return s->sprite_name + "*";
    return s->sprite_name + (c.r == c.g && c.g == c.b && c.r < 0.75f ? "." : "~");
  }
  std::vector<std::string> States() const {
    return {State(chara_->chara_left), State(chara_->chara_right), State(chara_->chara_center)};
  }

  UI_Character* chara_ = nullptr;
};

using S = std::vector<std::string>;

TEST_F(UI_CharacterTest, PlacementFollowsEachSituation) {
  struct Step {
    SelectCharacter who;
    const char* situation;
    S want;  // left, right, centre
  };
  const std::vector<Step> steps = {
      {SelectCharacter::Morwick, "Single_Left", {"chara_morwick*", "-", "-"}},
      {SelectCharacter::Servant, "Multi_Right", {"chara_morwick.", "chara_servant*", "-"}},
      {SelectCharacter::Morwick, "Multi_Center", {"chara_morwick.", "chara_servant.", "chara_morwick*"}},
      {SelectCharacter::System, "None", {"chara_morwick.", "chara_servant.", "chara_morwick."}},
      {SelectCharacter::Servant, "Multi_Left", {"chara_servant*", "chara_servant.", "chara_morwick."}},
      {SelectCharacter::Priest, "Multi_Left", {"-", "chara_servant.", "chara_morwick."}},  // no entry
      {SelectCharacter::Servant, "Single_Right", {"-", "chara_servant*", "-"}},
      // text only: narration, no portrait at all
      {SelectCharacter::Morwick, "TextOnly", {"-", "-", "-"}},
      {SelectCharacter::Servant, "Single_Center", {"-", "-", "chara_servant*"}},
  };
  for (const Step& st : steps) {
    Entry(st.who, st.situation);
    EXPECT_EQ(States(), st.want) << st.situation;
  }
}

TEST_F(UI_CharacterTest, ShowLeavesAShownPlaceAndUnknownCharactersAlone) {
  chara_->CharacterShow(SelectCharacter::Morwick, "Left");
  chara_->CharacterShow(SelectCharacter::Servant, "Left");  // already shown: nothing changes
  EXPECT_EQ(States(), (S{"chara_morwick*", "-", "-"}));
  chara_->CharacterSpot("Right");
  EXPECT_EQ(States(), (S{"chara_morwick.", "-", "-"}));
  chara_->CharacterShow(SelectCharacter::Photographer, "None");  // no table entry: not even dimmed
  chara_->CharacterSpot("Left");
  chara_->CharacterShow(SelectCharacter::Photographer, "None");
  EXPECT_EQ(States(), (S{"chara_morwick*", "-", "-"}));
  chara_->CharacterShow(SelectCharacter::Servant, "left");  // places are capitalised; hides are not
  chara_->CharacterHide("Left");
  chara_->CharacterHide("bogus");
  EXPECT_EQ(States(), (S{"chara_morwick*", "-", "-"}));
  chara_->CharacterHide("left");
  EXPECT_EQ(States(), (S{"-", "-", "-"}));
}

TEST_F(UI_CharacterTest, NamesComeFromTheFirstEntry) {
  EXPECT_EQ(chara_->CharacterName(SelectCharacter::Servant), "Servant");
  EXPECT_EQ(chara_->CharacterName(SelectCharacter::System), "");
  EXPECT_EQ(chara_->CharacterName(SelectCharacter::Priest), "");
  chara_->CharacterShow(SelectCharacter::Servant, "Center");
  EXPECT_EQ(chara_->chara_center->sprite_name, "chara_servant");
}

}  // namespace
