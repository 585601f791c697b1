#pragma once
// The start of every stage script's test: the script under a finger that taps its objects by name, on
// the small stage rig, with the few reads and presses every stage's chain is checked with.
#include <gtest/gtest.h>

#include <string>

#include "platform/input/Collider.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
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

template <class Script>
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
  // The back button, and the frames past its 0.01 s lock.
  void Back() {
    stage.btn->BtnBack();
    stage.Frames(2);
  }
  void Wait(double seconds) { stage.RunUntil(mw::Time::time() + seconds); }

  rig::Stage stage;
  Finger<Script>* game = nullptr;
};

}  // namespace stage_test
