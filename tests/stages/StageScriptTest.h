#pragma once
// The start of every stage script's test: the script under a finger that taps its objects by name, on
// the small stage rig, with the few reads and presses every stage's chain is checked with.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/Collider.h"
#include "platform/widgets/Sprite.h"
#include "platform/widgets/TweenAlpha.h"
#include "tests/engine/StageRig.h"
#include "ui/UI_Text.h"
#include "ui/UI_Toolbar.h"

namespace stage_test {

// A stage script with a finger: a tap reaches it as a tapped 3D object of that name.
template <class Script>
class Finger : public Script {
 public:
  void Tap(const std::string& name) {
    mw::GameObject probe(name);
    this->Gimmic(&probe, nullptr);
  }
};

// A frame-by-frame animation as the stages build one: `count` children of `parent` named `prefix` + index,
// each a sprite at alpha 0 with a tween to 1 over 0.15 s.
inline std::vector<mw::TweenAlpha*> FadeFrames(mw::GameObject* parent, const std::string& prefix, int count) {
  std::vector<mw::TweenAlpha*> frames;
  for (int i = 0; i < count; ++i) {
    mw::GameObject* frame = parent->AddChild(prefix + std::to_string(i));
    frame->AddComponent<mw::Sprite>()->SetAlpha(0);
    auto* tween = frame->AddComponent<mw::TweenAlpha>();
    tween->from = 0;
    tween->to = 1;
    tween->duration = 0.15f;
    frames.push_back(tween);
  }
  return frames;
}

// `Hand` is the finger the test drives, Finger<Script> unless the test reads more of the script.
template <class Script, class Hand = Finger<Script>>
class StageScriptTest : public ::testing::Test {
 protected:
  void TearDown() override { stage.TearDown(); }

  // The event and entry of the text shown now, "" when none.
  std::string Text() const {
    const TextEvent* e = stage.text->now_event;
    return e && stage.tool->bottom.text_frame->activeSelf()
               ? e->event_name + " " + std::to_string(game->text_pointer)
               : "";
  }
  static bool ColliderOn(mw::GameObject* o) { return o->GetComponent<mw::Collider>()->enabled(); }
  bool Shown(mw::GameObject* o) const { return stage.Active(o); }
  // The back button, and the frames past its 0.01 s lock.
  void Back() {
    stage.btn->BtnBack();
    stage.Frames(2);
  }
  void Wait(double seconds) { stage.RunUntil(mw::Time::time() + seconds); }
  // The tap button has just moved on to an entry with trigger word `word` (or, `completed`, only
  // finished the entry before it), and a frame for what the word started.
  void Trigger(const std::string& word, bool completed = false) {
    stage.text->text_gimmic = word;
    stage.text->text_completed = completed;
    game->TapBtnAction();
    stage.Frames(1);
  }

  // The item box: whether `item` is in it, its slot (-1 when not), and selecting it where it lies.
  bool InBox(const std::string& item) const { return SlotOf(item) >= 0; }
  int SlotOf(const std::string& item) const {
    for (size_t i = 0; i < stage.item->box_state.size(); ++i)
      if (stage.item->box_state[i] == item) return static_cast<int>(i);
    return -1;
  }
  void Select(const std::string& item) {
    if (int slot = SlotOf(item); slot >= 0) stage.item->ChangeItemState(slot, "use");
  }
  // Puts `item` into the box and in hand, as a take would, and a frame.
  void Hold(const std::string& item) {
    game->ItemGet(item, true);
    stage.Frames(1);
  }

  rig::Stage stage;
  Hand* game = nullptr;
};

}  // namespace stage_test
