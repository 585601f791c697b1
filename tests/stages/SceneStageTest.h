#pragma once
// A stage script's test on its stage's real scene file, loaded as the game loads it (the house and UI
// prefabs, the stage's overrides, its texts and items), so that a scene drifting away from its script
// shows here as well as in the play scripts. Taps go in as a finger's press and release at the centre
// of the named object, as the play scripts' `tap` does; the store is in memory and the audio silent.
#include <gtest/gtest.h>

#include <string>

#include "engine/BtnManager.h"
#include "engine/ItemManager.h"
#include "engine/StageList.h"
#include "engine/UIManager.h"
#include "engine/UpscreenManager.h"
#include "net/HintTextDL.h"
#include "platform/core/Input.h"
#include "platform/core/SceneLoader.h"
#include "platform/input/ContactSystem.h"
#include "platform/input/PointerDispatcher.h"
#include "platform/play/PlayScriptRunner.h"
#include "platform/services/WebRequestPump.h"
#include "tests/app/MenuSceneRig.h"
#include "ui/UI_Text.h"
#include "ui/UI_Toolbar.h"

namespace stage_test {

template <class Script>
class SceneStageTest : public menu_rig::MenuSceneTest {
 protected:
  void SetUp() override {
    MenuSceneTest::SetUp();
    // the start sequence reads the stage's hint files as file URLs
    mw::Engine::AddHook(mw::EnginePhase::BeginFrame, "web requests", [] { mw::WebRequestPump::Poll(); });
    EscapeSystem::HintTextDL::SetStreamingAssetsPath(std::string(MW_DATA_DIR) + "/streaming");
    // presses reach the buttons and colliders as in the game
    mw::PointerDispatcher::Install();
    mw::ContactSystem::Install();
  }
  void TearDown() override {
    MenuSceneTest::TearDown();
    mw::WebRequestPump::Shutdown();
  }

  // Loads stage `number`'s scene and runs its first frame; `game` is its script.
  void OpenStage(int number) {
    mw::SceneManager::SetBuilder(mw::SceneLoader::Builder());
    Open(StageList::SceneOf(number));
    Frames(1);
    game = mw::SceneManager::FindComponent<Script>();
    ASSERT_NE(game, nullptr) << "no script in " << StageList::SceneOf(number);
  }

  // Opens stages 1 to 8 in turn, each on a fresh engine, and calls `visit` with each number once its
  // first frame has run.
  template <class Visit>
  void EachStage(Visit visit) {
    for (int n = 1; n <= 8; ++n) {
      SCOPED_TRACE(n);
      if (n > 1) {
        TearDown();
        SetUp();
      }
      OpenStage(n);
      visit(n);
    }
  }

  // A finger's tap on the active object `name` (a path or a name), and the frames past the taps' locks.
  void Tap(const std::string& name) {
    mw::GameObject* o = Object(name);
    if (!o) o = mw::SceneManager::FindObject(name);
    ASSERT_TRUE(o && o->activeInHierarchy()) << "no active object " << name;
    const mw::Vec2 at = mw::PlayScriptRunner::ScreenPointOf(*o);
    mw::Input::QueuePointerDown(at);
    Frames(1);
    mw::Input::QueuePointerUp(at);
    Frames(4);
  }

  // The text shown now typed out to its end (the back button shows), as a player waits for it before
  // the next tap: taps on the stage go nowhere while it types.
  void UntilTyped() {
    mw::GameObject* back = game->ui->tool->action.btn_back;
    for (double end = mw::Time::time() + 10; back && !back->activeInHierarchy() && mw::Time::time() < end;)
      Frames(1);
  }
  // The back button as the player presses it once it shows (the text tapped through to its end), and a
  // moment for the close-up and the text to go.
  void Back() {
    mw::GameObject* back = game->ui->tool->action.btn_back;
    mw::GameObject* tap = game->ui->tool->action.btn_tap;
    for (double end = mw::Time::time() + 10; back && !back->activeInHierarchy() && mw::Time::time() < end;) {
      if (tap && tap->activeInHierarchy()) game->btn->BtnTap();
      Frames(3);
    }
    ASSERT_TRUE(back && back->activeInHierarchy()) << "the back button does not show";
    game->btn->BtnBack();
    RunFor(0.1);
  }

  // The event and entry of the text shown now, "" when none.
  std::string Text() const {
    UI_Text* text = game && game->ui ? game->ui->text : nullptr;
    const TextEvent* e = text ? text->now_event : nullptr;
    UI_Toolbar* tool = game->ui->tool;
    return e && tool && tool->bottom.text_frame && tool->bottom.text_frame->activeInHierarchy()
               ? e->event_name + " " + std::to_string(game->text_pointer)
               : "";
  }
  // The close-up open now, "" when none.
  std::string Upscreen() const { return game && game->up_screen ? game->up_screen->now_up : ""; }
  // The tap button has just moved on to an entry with trigger word `word` (or, `completed`, only
  // finished the entry before it), and a frame for what the word started.
  void Trigger(const std::string& word, bool completed = false) {
    game->ui->text->text_gimmic = word;
    game->ui->text->text_completed = completed;
    game->TapBtnAction();
    Frames(1);
  }

  // Puts `item` into the box and in hand, as a take would.
  void Hold(const std::string& item) {
    game->ItemGet(item, true);
    Frames(1);
  }
  // The box slot holding `item`, -1 when it is not in the box.
  int SlotOf(const std::string& item) const {
    for (size_t i = 0; i < game->item->box_state.size(); ++i)
      if (game->item->box_state[i] == item) return static_cast<int>(i);
    return -1;
  }
  bool InBox(const std::string& item) const { return SlotOf(item) >= 0; }
  // Selects `item` where it lies in the box.
  void Select(const std::string& item) {
    if (int slot = SlotOf(item); slot >= 0) game->item->ChangeItemState(slot, "use");
    Frames(1);
  }

  Script* game = nullptr;
};

}  // namespace stage_test
