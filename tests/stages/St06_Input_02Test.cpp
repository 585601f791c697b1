// The outfit panel takes answer_text_01 any number of times and answer_text_02 only once per run; either
// locks the elements, and its reset in Sprite mode opens them to taps again.
#include "gimmicks/SpriteController.h"
#include "platform/input/Collider.h"
#include "stages/St06_Input_02.h"
#include "tests/stages/PanelRig.h"

using panel_test::PanelTest;

namespace {

TEST_F(PanelTest, OutfitPanelTakesItsSecondAnswerOnce) {
  std::vector<mw::GameObject*> elements = Elements(2);
  for (mw::GameObject* e : elements) {
    auto* sc = e->AddComponent<SpriteController>();
    sc->scene_sprite = e->GetComponent<mw::Sprite>();
    sc->sprites = {"cloth_0", "cloth_1"};
  }
  auto* p = mw::SceneManager::CreateObject("Outfit")->AddComponent<St06_Input_02>();
  p->input_objs = elements;
  p->mode = Gimmic_ToggleObject::Mode::Sprite;
  p->input_max = 2;
  p->answer_text_01 = "10";
  p->answer_text_02 = "01";
  Count(p->clear, "clear");
  Count(p->clear2, "clear2");
  Count(p->faild, "faild");
  Frames(1);
  auto locked = [&] {
    for (mw::GameObject* e : elements)
      if (e->GetComponent<mw::Collider>()->enabled()) return false;
    return true;
  };

  // each step starts from a reset; the counts are running totals
  struct Step {
    std::vector<int> taps;
    int clear, clear2, faild;
    bool locked;
  };
  const Step steps[] = {
      {{1}, 0, 1, 0, true},      // "01": the second answer, taken
      {{1}, 0, 1, 1, false},     // "01" again: wrong from now on
      {{0}, 1, 1, 1, true},      // "10": the first answer
      {{0}, 2, 1, 1, true},      // and again
      {{0, 1}, 2, 1, 2, false},  // "11": wrong
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.clear + s.clear2 + s.faild);
    p->TenkeyReset();
    EXPECT_FALSE(locked());  // the reset opens the elements again
    EXPECT_EQ(elements[0]->GetComponent<mw::Sprite>()->sprite_name, "cloth_0");
    for (int t : s.taps) p->ToggleInput(t);
    p->ToggleCheck();
    EXPECT_EQ(raised["clear"], s.clear);
    EXPECT_EQ(raised["clear2"], s.clear2);
    EXPECT_EQ(raised["faild"], s.faild);
    EXPECT_EQ(locked(), s.locked);
  }
  EXPECT_TRUE(p->answer_lock);

  // a handler of clear2 that checks again at once already finds the second answer taken
  auto* q = mw::SceneManager::CreateObject("Outfit2")->AddComponent<St06_Input_02>();
  q->answer_text_01 = "1";
  q->answer_text_02 = "";
  int again = 0;
  q->clear2.AddListener("again", [&] {
    if (again++ == 0) q->ToggleCheck();
  });
  Count(q->faild, "faild2");
  q->ToggleCheck();
  EXPECT_EQ(again, 1);
  EXPECT_EQ(raised["faild2"], 1);
}

}  // namespace
