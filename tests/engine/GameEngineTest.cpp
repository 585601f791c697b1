// The scene controller: the stage number from the scene name, the text run tap by tap on the virtual
// clock, the banner around the views, the item zoom, the game-over sequence and the scene moves.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ads/AdConfig.h"
#include "ads/VideoAds.h"
#include "engine/EngineTypes.h"
#include "engine/GameEngine.h"
#include "platform/core/Log.h"
#include "platform/core/MainThreadDispatcher.h"
#include "platform/core/SceneManager.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/TweenPosition.h"
#include "tests/ads/FakeAdMediation.h"
#include "tests/engine/StageRig.h"
#include "ui/UI_BackLog.h"

namespace {

using rig::End;
using rig::Entry;
using rig::Event;

// A script without the start sequence: the tests drive the controller's operations themselves.
class Quiet : public GameManager {
 public:
  using GameEngine::Next_Retry;

 protected:
  mw::Routine StartSequence() override { co_return; }
};

// Builds stage 3 for each test and exposes the controller as `game`. Tests that need another
// scene, or a fresh one for each table row, call stage.TearDown() and then Build() again, which
// replaces `game`; a pointer kept from before then belongs to the old scene.
class GameEngineTest : public ::testing::Test {
 protected:
  void SetUp() override { Build(3); }
  void TearDown() override {
    stage.TearDown();
    // The mediation object and the dispatcher queue outlive a stage, so both are emptied here;
    // otherwise work queued by one test could run during the next.
    mw::AdMediation::SetCurrent(nullptr);
    mw::MainThreadDispatcher::Instance().Clear();
  }
  void Build(int number) {
    // The entry indexes matter to the tests: 0 is "ab", 1 is "cd" at position 3, 2 is End, 3 is
    // "ef" and 4 is End. Starting at 0 gives a run of two entries, starting at 3 a run of one. The
    // event must be in place before the stage is built.
    stage.texts.push_back(
        Event("Talk", {Entry(SelectCharacter::Morwick, "ab"),
                       Entry(SelectCharacter::Servant, "cd", SelectSituation::Single_Right, 3), End(),
                       Entry(SelectCharacter::Morwick, "ef"), End()}));
    game = stage.Build<Quiet>(number);
    // Quiet's start sequence does nothing, so the managers are set up by hand before the first
    // frame.
    stage.InitManagers();
    stage.Frames(1);
    // Tests look for exact log texts, so whatever the set-up logged is dropped.
    mw::Log::Clear();
  }
  std::string SceneName() const { return mw::SceneManager::ActiveScene()->name(); }
  bool Shown(mw::GameObject* o) const { return stage.Active(o); }

  rig::Stage stage;
  Quiet* game = nullptr;
};

TEST(GameEngineStageNumber, ParsedFromTheSceneName) {
  // A stage number needs digits after "Stage": the bare word and "StageSelect" both give -1, while
  // "Stage00" gives a real 0. Code that tests for a stage must therefore compare with -1, not with
  // zero.
  const std::pair<const char*, int> cases[] = {
      {"Stage03", 3}, {"Stage00", 0}, {"Stage08", 8},      {"Stage12", 12}, {"Title", -1},
      {"Select", -1}, {"Ending", -1}, {"StageSelect", -1}, {"Stage", -1},   {"ServerCheck", -1},
  };
  for (const auto& [name, number] : cases) EXPECT_EQ(GameEngine::StageNumberOf(name), number) << name;
}

// Whatever awakes first in a new scene already sees its stage number.
TEST(GameEngineStageNumber, SetBeforeAnyComponentOfTheSceneAwakes) {
  struct Probe : mw::Component {
    // -99 is neither a stage number nor the -1 of other scenes, so an Awake that never ran can't
    // pass for a right answer.
    int seen = -99;
    void Awake() override { seen = GameEngine::stage_num; }
  };
  RegisterEngineTypes();
  mw::Engine::Shutdown();
  Probe* probe = nullptr;
  mw::SceneManager::SetBuilder([&](const std::string& name) {
    auto scene = std::make_unique<mw::Scene>(name);
    // The builder runs again for every load, so the pointer moves on to the probe of the newest
    // scene before it is read.
    probe = scene->CreateRoot("First")->AddComponent<Probe>();
    return scene;
  });
  // The order is deliberate: "Title" after "Stage05" shows that the 5 is replaced by -1 and not
  // carried over, and "Stage00" then shows the change from -1 to 0.
  for (const auto& [name, number] : {std::pair{"Stage05", 5}, {"Title", -1}, {"Stage00", 0}}) {
    mw::SceneManager::LoadSceneNow(name);
    EXPECT_EQ(probe->seen, number) << name;
  }
  mw::Engine::Shutdown();
}

TEST_F(GameEngineTest, TextAdvancesTapByTapAndHandsOverToBackAtTheEnd) {
  UI_Toolbar* tool = stage.tool;
  // The pivot starts away from 0.5 so that the centring done for position 0 can be seen.
  stage.label->pivot = {0, 0};
  // Starting at -1 shows entry 0, as the pointer check below confirms.
  game->TextShow("Talk", -1);
  EXPECT_EQ(game->text_pointer, 0);
  EXPECT_TRUE(Shown(tool->bottom.text_frame) && Shown(tool->bottom.chara_frame));
  EXPECT_TRUE(Shown(tool->action.btn_tap));
  EXPECT_TRUE(Shown(stage.up_screen->blocker));
  EXPECT_EQ(stage.label->pivot.x, 0.5f) << "position 0 centres the label";
  EXPECT_EQ(stage.text->now_event->event_name, "Talk");

  // Entry 0 is followed by another entry: it stays on "tap" once it is out.
  for (int i = 0; i < 30 && !stage.text->text_completed; ++i) stage.Frames(1);
  // The loop above stops after 30 frames at most, so a reveal that never ends fails here instead
  // of hanging the test.
  ASSERT_TRUE(stage.text->text_completed);
  EXPECT_TRUE(Shown(tool->action.btn_tap));
  EXPECT_FALSE(Shown(tool->action.btn_back));

  // A tap advances; a tap during the reveal only completes the entry, and since End follows, the
  // back button takes over at once.
  stage.label->pivot = {0, 0};
  // Entry 0 is complete, so this call moves the pointer from 0 to 1 and starts revealing "cd". The
  // next call comes before any frame has passed, finds the reveal still running and only finishes
  // it.
  game->TextChange();
  EXPECT_EQ(game->text_pointer, 1);
  EXPECT_FALSE(stage.text->text_completed);
  EXPECT_FALSE(Shown(tool->action.btn_back));
  game->TextChange();
  EXPECT_EQ(game->text_pointer, 1) << "the tap during the reveal does not advance";
  EXPECT_TRUE(stage.text->text_completed);
  EXPECT_EQ(stage.label->DisplayedText(), "cd");
  EXPECT_TRUE(Shown(tool->action.btn_back));
  EXPECT_FALSE(Shown(tool->action.btn_tap));
  EXPECT_FALSE(Shown(stage.up_screen->blocker));
  EXPECT_EQ(stage.label->pivot.x, 0.0f) << "position 3 keeps the pivot";
  // The skipped reveal may still have a routine waiting; ten more frames would show it adding
  // letters after the full text.
  stage.Frames(10);
  EXPECT_EQ(stage.label->DisplayedText(), "cd") << "the overtaken reveal adds nothing";

  // Closing also resets the pointer and drops the event, which is what makes the later TextChange
  // harmless.
  game->TextClose();
  EXPECT_EQ(game->text_pointer, 0);
  EXPECT_FALSE(Shown(tool->bottom.text_frame) || Shown(tool->bottom.chara_frame));
  EXPECT_EQ(stage.text->now_event, nullptr);
  game->TextChange();  // the tap button after the close has nothing to advance
  EXPECT_EQ(game->text_pointer, 0);
}

// A short text in the middle of an event: "back" takes over as its reveal completes (the run resumes
// one frame after the reveal it waits for), never before; a tap in between does not step onto End.
TEST_F(GameEngineTest, BackButtonTakesOverWhenTheLastEntryCompletes) {
  // Entry 3 is "ef" with End right behind it, so it is the first and last entry of this run.
  game->TextShow("Talk", 3);
  int frames = 0;
  // Every frame of the reveal is checked, not only its end, so a back button that flashes up early
  // is caught. The limit of 30 frames keeps a stuck reveal from looping for ever.
  while (!stage.text->text_completed && frames < 30) {
    EXPECT_FALSE(Shown(stage.tool->action.btn_back)) << "frame " << frames;
    EXPECT_TRUE(Shown(stage.up_screen->blocker)) << "frame " << frames;
    stage.Frames(1);
    ++frames;
  }
  ASSERT_TRUE(stage.text->text_completed);
  EXPECT_GT(frames, 1) << "a scrolled entry takes frames";
  game->TextChange();
  EXPECT_EQ(game->text_pointer, 3) << "the End entry after it is never shown";
  // One more frame lets the waiting run resume and swap the buttons; the checks below would be too
  // early without it.
  stage.Frames(1);
  EXPECT_TRUE(Shown(stage.tool->action.btn_back));
  EXPECT_FALSE(Shown(stage.tool->action.btn_tap));
  EXPECT_FALSE(Shown(stage.up_screen->blocker));
  EXPECT_EQ(stage.label->DisplayedText(), "ef");
}

TEST_F(GameEngineTest, UnknownTextShowsTheEmptyFrameOnly) {
  // The frame, the tap button and the blocker come up as for a known text, and the pointer keeps
  // the 2 it was given, but no event is set.
  game->TextShow("Nowhere", 2);
  stage.Frames(5);
  EXPECT_TRUE(Shown(stage.tool->bottom.text_frame));
  EXPECT_TRUE(Shown(stage.tool->action.btn_tap));
  EXPECT_TRUE(Shown(stage.up_screen->blocker));
  EXPECT_EQ(stage.text->now_event, nullptr);
  EXPECT_EQ(game->text_pointer, 2);
}

TEST_F(GameEngineTest, BannerFollowsTheViewsByLimiterAndDevice) {
  // kNone means that neither banner text is logged, so it also catches a call that shows or hides
  // when it should leave the banner alone.
  enum Expect { kNone, kShow, kHide };
  struct Case {
    const char* op;
    bool limiter;
    bool ios_tablet;
    Expect banner;
  };
  // The limiter works in two directions. For the upscreen and the menus it suppresses the banner
  // call, while event mode touches the banner only when the limiter is on. The iOS tablet setting
  // stops the menu, hint menu, event mode and direct hides, yet UpscreenShow still shows the
  // banner there. BackLogShow hides even with both set.
  const Case cases[] = {
      {"UpscreenShow", false, false, kShow},  {"UpscreenShow", true, false, kNone},
      {"UpscreenShow", false, true, kShow},   {"UpscreenClose", false, false, kShow},
      {"UpscreenClose", true, false, kNone},  {"MenuShow", false, false, kHide},
      {"MenuShow", true, false, kNone},       {"MenuShow", false, true, kNone},
      {"MenuClose", false, false, kShow},     {"MenuClose", false, true, kNone},
      {"HintMenuShow", false, false, kHide},  {"HintMenuShow", false, true, kNone},
      {"HintMenuClose", false, false, kShow}, {"HintMenuClose", true, false, kNone},
      {"BackLogShow", true, true, kHide},     {"BackLogClose", false, false, kShow},
      {"BackLogClose", true, false, kNone},   {"EventModeOn", false, false, kNone},
      {"EventModeOn", true, false, kHide},    {"EventModeOn", true, true, kNone},
      {"EventModeOff", true, false, kShow},   {"EventModeOff", false, false, kNone},
      {"AdsBannerHide", true, false, kHide},  {"AdsBannerHide", false, true, kNone},
      {"AdsBannerShow", true, false, kShow},
  };
  for (const Case& c : cases) {
    std::string op = c.op;
    SCOPED_TRACE(op + (c.limiter ? " limited" : "") + (c.ios_tablet ? " ios_tablet" : ""));
    // Both switches are written for every row, so no row inherits the setting of the one before.
    mw::PrefsStore::Instance().SetString("use_terminal", c.ios_tablet ? "ios_tablet" : "smartphone");
    game->ads_limiter = c.limiter;
    // The log is cleared just before the operation, so the closing UpscreenClose of the previous
    // row and its banner text are not counted.
    mw::Log::Clear();
    if (op == "UpscreenShow") game->UpscreenShow("Desk", "soundoff");
    if (op == "UpscreenClose") game->UpscreenClose();
    if (op == "MenuShow") game->MenuShow();
    if (op == "MenuClose") game->MenuClose();
    if (op == "HintMenuShow") game->HintMenuShow();
    if (op == "HintMenuClose") game->HintMenuClose();
    if (op == "BackLogShow") game->BackLogShow();
    if (op == "BackLogClose") game->BackLogClose();
    if (op == "EventModeOn") game->EventMode(true);
    if (op == "EventModeOff") game->EventMode(false);
    if (op == "AdsBannerHide") game->AdsBanner(true);
    if (op == "AdsBannerShow") game->AdsBanner(false);
    // The banner is observed through its log texts; each comparison adds 0 or 1, so a repeated
    // call shows up as 2 and fails.
    int shows = 0, hides = 0;
    for (const auto& e : mw::Log::Entries()) {
      shows += e.text == "バナー表示";
      hides += e.text == "バナー非表示";
    }
    EXPECT_EQ(shows, c.banner == kShow ? 1 : 0);
    EXPECT_EQ(hides, c.banner == kHide ? 1 : 0);
    // Closes the view that an UpscreenShow row left open, so the next row starts without one.
    game->UpscreenClose();
  }
}

TEST_F(GameEngineTest, EventModeHidesTheToolbarsAndBlocksTaps) {
  // Both toolbars are switched on first; a hidden toolbar would pass the "hidden" check without
  // event mode doing anything.
  stage.tool->top.obj->SetActive(true);
  stage.tool->bottom.obj->SetActive(true);
  game->EventMode(true);
  EXPECT_FALSE(Shown(stage.tool->top.obj) || Shown(stage.tool->bottom.obj));
  EXPECT_TRUE(Shown(stage.screen->blocker) && Shown(stage.up_screen->blocker));
  game->EventMode(false);
  EXPECT_TRUE(Shown(stage.tool->top.obj) && Shown(stage.tool->bottom.obj));
  EXPECT_FALSE(Shown(stage.screen->blocker) || Shown(stage.up_screen->blocker));
}

TEST_F(GameEngineTest, UpscreenShowChangeBackAndClose) {
  // The second argument picks the sound: "upscreen" plays it, while "item", used below, opens the
  // view silently.
  game->UpscreenShow("Desk", "upscreen");
  EXPECT_EQ(stage.Count("upscreen"), 1);
  EXPECT_TRUE(Shown(stage.screen->blocker));
  EXPECT_TRUE(Shown(stage.tool->action.obj) && Shown(stage.tool->action.btn_back));
  EXPECT_FALSE(Shown(stage.tool->top.location_frame));
  game->UpscreenShow("TextUp", "item");
  EXPECT_EQ(stage.Count("upscreen"), 1) << "an item view opens silently";
  // Change replaces the top view instead of stacking another. The views are Desk and TextUp before
  // it, Desk and Sc00_Lock after it, so one step back lands on Desk and not on TextUp.
  game->UpscreenChange("Sc00_Lock");
  EXPECT_EQ(stage.up_screen->now_up, "Sc00_Lock");
  game->UpscreenBack();
  EXPECT_EQ(stage.up_screen->now_up, "Desk");
  // A text is opened as well, so that the last step back has something besides the view to close.
  game->TextShow("Talk", 0);
  game->UpscreenBack();  // nothing below: closes everything, the text too
  EXPECT_EQ(stage.up_screen->now_up, "");
  EXPECT_FALSE(Shown(stage.screen->blocker));
  EXPECT_TRUE(Shown(stage.tool->move.obj) && Shown(stage.tool->top.location_frame));
  EXPECT_FALSE(Shown(stage.tool->action.btn_back));
  EXPECT_EQ(stage.text->now_event, nullptr);
  game->UpscreenChange("Desk");  // none open: opens with its sound
  EXPECT_EQ(stage.up_screen->now_up, "Desk");
  EXPECT_EQ(stage.Count("upscreen"), 2);
}

TEST_F(GameEngineTest, ItemSelectZoomsTheItemWithItsDescription) {
  // With false the items are only put in the box: no sound and no selection. The key takes slot 0
  // and the map slot 1, the indexes used by the calls below.
  game->ItemGet("item_key_01", false);
  game->ItemGet("item_map_01", false);
  EXPECT_EQ(stage.Count("item_get"), 0);
  // The first tap selects, which the item state shows as the item name with "_use" added; no view
  // opens yet.
  game->ItemSelect(0);
  EXPECT_EQ(stage.item->item_state, "item_key_01_use");
  EXPECT_EQ(stage.Count("btn_item"), 1);
  EXPECT_EQ(stage.up_screen->now_up, "");

  game->ItemSelect(0);  // the second tap zooms
  EXPECT_EQ(stage.up_screen->now_up, "item_key_01");
  EXPECT_EQ(stage.Count("upscreen"), 0) << "the zoom view opens without the upscreen sound";
  EXPECT_EQ(stage.label->text, "A small brass key.");
  // The description is complete at once, without a letter by letter reveal, so the back button is
  // already there on the next line.
  EXPECT_TRUE(stage.text->text_completed);
  EXPECT_TRUE(Shown(stage.tool->bottom.text_frame) && Shown(stage.tool->action.btn_back));
  EXPECT_TRUE(stage.chara->chara_left->enabled()) << "the servant describes it from the left";

  // Another item zoomed over the first: the first one's view is stepped back from, not stacked.
  game->ItemSelect(1);
  // The first tap on slot 1 moves the selection, and this second one zooms. The key's view is left
  // before the map's opens, so the list holds one view and not two.
  game->ItemSelect(1);
  EXPECT_EQ(stage.up_screen->now_up, "item_map_01");
  // The whole list is compared, because now_up alone would look the same with the key still
  // stacked underneath.
  EXPECT_EQ(stage.up_screen->up_data, std::vector<std::string>{"item_map_01"});
  EXPECT_EQ(stage.label->text, "") << "an item without a table entry has no description";

  // With a view below the zoomed item, stepping back returns to it.
  game->UpscreenClose();
  game->UpscreenShow("Desk", "soundoff");
  // The key's view is put on top of Desk directly, without a zoom. Zooming the key then steps back
  // to Desk and opens it again, so the list ends as Desk and key, with neither lost nor doubled.
  stage.up_screen->Show("item_key_01");
  game->ItemSelect(0);
  game->ItemSelect(0);
  EXPECT_EQ(stage.up_screen->up_data, (std::vector<std::string>{"Desk", "item_key_01"}));

  // With this flag the zoom opens the view but leaves label and text frame alone. The label gets a
  // marker text first, since an empty label could also come from an item without a description.
  game->item_text_hide = true;
  game->UpscreenClose();
  stage.label->text = "unchanged";
  game->ItemSelect(1);
  game->ItemSelect(1);
  EXPECT_EQ(stage.up_screen->now_up, "item_map_01");
  EXPECT_EQ(stage.label->text, "unchanged");
  EXPECT_FALSE(Shown(stage.tool->bottom.text_frame));

  // Slot 9 lies beyond the box and -1 before it; the view that is already open must survive both.
  game->ItemSelect(9);  // no such slot: nothing happens
  game->ItemSelect(-1);
  EXPECT_EQ(stage.up_screen->now_up, "item_map_01");
}

TEST_F(GameEngineTest, ItemGetWithUsePlaysAndSelects) {
  // With true a single call plays the sound and selects the item. Using it then sets its slot to
  // "none" and clears the selection as well.
  game->ItemGet("item_key_01", true);
  EXPECT_EQ(stage.Count("item_get"), 1);
  EXPECT_EQ(stage.item->item_state, "item_key_01_use");
  game->ItemUse("item_key_01");
  EXPECT_EQ(stage.item->box_state[0], "none");
  EXPECT_EQ(stage.item->item_state, "");
}

TEST_F(GameEngineTest, SceneMoveLoadsByNameAndLocksTheButtons) {
  struct Case {
    const char* name;
    const char* loaded;  // "" = stays
  };
  // All rows start from stage 3, so "Retry" loads Stage03 and "Next" loads Stage04, while "Start"
  // goes to Stage01 whatever the current stage. A full scene name such as "Stage07" is accepted
  // too.
  const Case cases[] = {
      {"Start", "Stage01"}, {"Title", "Title"},   {"Select", "Select"},
      {"Result", "Result"}, {"Ending", "Ending"}, {"Stage07", "Stage07"},
      {"Retry", "Stage03"}, {"Next", "Stage04"},  {"Bogus", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each row may have replaced the scene, so a new stage is built; the one from SetUp is dropped
    // in the first round.
    stage.TearDown();
    Build(3);
    // An empty routine stands in for the fade, so there is nothing to wait for and the move is
    // done after one frame.
    game->StartRoutine("SceneMove", game->SceneMove(c.name, mw::Routine{}));
    // The locks are checked before any frame runs: they must be set as the routine starts, or a
    // second tap could begin another move.
    EXPECT_TRUE(stage.btn->top_limiter && stage.btn->bottom_limiter && stage.btn->system_limiter &&
                stage.btn->item_limiter);
    // Kept only to compare addresses. "Retry" loads a scene of the same name, so the name alone
    // can't show that the stage was really replaced.
    Quiet* before = game;
    stage.Frames(1);
    if (*c.loaded) {
      EXPECT_EQ(SceneName(), c.loaded);
      EXPECT_NE(mw::SceneManager::FindComponent<Quiet>(), before) << "a new scene replaced the stage";
    } else {
      EXPECT_EQ(mw::SceneManager::FindComponent<Quiet>(), before);
      // Half a second at 60 frames a second, long enough for a late unlock or scene load to show.
      stage.Frames(30);
      EXPECT_TRUE(stage.btn->system_limiter) << "an unknown name leaves the buttons locked";
    }
  }
}

TEST_F(GameEngineTest, SceneMoveWaitsForItsFade) {
  // The fade takes 1 s. At 0.95 s the old scene must still be there; six more frames of about
  // 0.017 s reach roughly 1.05 s, when the move is due.
  game->StartRoutine("SceneMove", game->SceneMove("Title", stage.ui->fade->FadeIn(1, 0, 1)));
  stage.RunUntil(mw::Time::time() + 0.95);
  EXPECT_EQ(SceneName(), "Stage03");
  stage.Frames(6);
  EXPECT_EQ(SceneName(), "Title");
}

TEST_F(GameEngineTest, NextAndRetryKeepTheLastTwoDigits) {
  struct Case {
    int stage_num;
    const char* mode;
    const char* scene;
  };
  // The scene name takes the last two digits of the number: 104 with "next" becomes 105 and loads
  // Stage05. A mode that is neither "next" nor "retry" loads Stage00.
  const Case cases[] = {{3, "next", "Stage04"},   {3, "retry", "Stage03"}, {11, "next", "Stage12"},
                        {104, "next", "Stage05"}, {8, "other", "Stage00"}, {0, "retry", "Stage00"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.stage_num) + " " + c.mode);
    stage.TearDown();
    Build(3);
    // Set after Build, because loading a scene sets the stage number from its name and would
    // overwrite the value.
    GameEngine::stage_num = c.stage_num;
    game->Next_Retry(c.mode);
    stage.Frames(1);
    EXPECT_EQ(SceneName(), c.scene);
  }
}

TEST_F(GameEngineTest, GameOverPanelTakesTwoTapsToConfirm) {
  // An unknown answer leaves "yes" plain. In these sprite names "_01" is the highlighted button
  // and "_02" the plain one.
  game->SelectContinue("maybe");
  EXPECT_EQ(stage.over->btn_yes->sprite_name, "btn_overyes_02");
  game->SelectContinue("no");
  EXPECT_EQ(stage.over->btn_no->sprite_name, "btn_overno_01");
  stage.Frames(2);
  EXPECT_EQ(SceneName(), "Stage03") << "the first tap only highlights";
  // Only a tap on the button that is already highlighted confirms. "no" was highlighted, this call
  // moves the highlight to "yes", and the next "no" moves it back, so no choice has been confirmed
  // until "no" is tapped once more.
  game->SelectContinue("yes");  // highlight moves to yes
  game->SelectContinue("no");   // no is plain again: highlights, no move
  stage.Frames(2);
  EXPECT_EQ(SceneName(), "Stage03");
  game->SelectContinue("no");
  stage.Frames(1);
  EXPECT_EQ(SceneName(), "Title");
}

TEST_F(GameEngineTest, GameOverGreysTheSceneAndShowsThePanelAfterTheTween) {
  // The game-over sequence plays a tween found on the screen manager's object, so the test adds
  // one lasting 1 s. The panel must still be closed at 1.45 s and open at 1.55 s, about half a
  // second after the tween ends.
  auto* tween = stage.screen->gameObject()->AddComponent<mw::TweenPosition>();
  tween->duration = 1;
  tween->to = {0, -5, 0};
  mw::GameObject* camera = mw::SceneManager::CreateObject("MainCamera");
  // The sequence switches this child of the main camera on; it starts off so that the change is
  // visible.
  mw::GameObject* grey = camera->AddChild("Grayscale");
  grey->SetActive(false);
  game->main_camera = camera;
  stage.tool->top.obj->SetActive(true);

  const double start = mw::Time::time();
  game->StartGameOver();
  EXPECT_TRUE(grey->activeSelf());
  EXPECT_FALSE(stage.tool->top.obj->activeSelf()) << "event mode";
  EXPECT_FALSE(tween->isDone());
  stage.RunUntil(start + 1.45);
  EXPECT_FALSE(stage.over->obj->activeSelf());
  stage.RunUntil(start + 1.55);
  EXPECT_TRUE(stage.over->obj->activeSelf());
}

// Adds a fake ad service to the stage fixture. It is set after the base set-up and removed by the
// inherited TearDown, which also empties the dispatcher.
class GameEngineAdsTest : public GameEngineTest {
 protected:
  void SetUp() override {
    GameEngineTest::SetUp();
    fake = std::make_shared<ads_testing::FakeAdMediation>();
    mw::AdMediation::SetCurrent(fake);
    AdConfig::Set("reward-unit", "inter-unit", "banner-unit", "mrec-unit", nullptr);
    // Ad results arrive on another thread and wait in the dispatcher's queue. This hook runs them
    // at the start of each frame, so a test has to let frames pass before it looks for a result.
    mw::Engine::AddHook(mw::EnginePhase::BeginFrame, "main-thread work",
                        [] { mw::MainThreadDispatcher::Instance().Drain(); });
  }
  std::shared_ptr<ads_testing::FakeAdMediation> fake;
};

TEST_F(GameEngineAdsTest, NoInterstitialInStockOnlyLogs) {
  game->InterstitialCall();
  EXPECT_TRUE(mw::Log::Contains("インタースティシャル動画在庫なし"));
  EXPECT_EQ(fake->interstitial_shows, 0);
}

// The interstitial closes after "Next" has replaced the scene: the result must not reach the script
// object that subscribed, which is gone by then.
TEST_F(GameEngineAdsTest, InterstitialResultIsLoggedAfterTheScriptIsGone) {
  // The fake now has an interstitial in stock, so the call shows one instead of only logging.
  fake->interstitial_ready = true;
  game->InterstitialCall();
  EXPECT_EQ(fake->interstitial_shows, 1);
  VideoAds* video = VideoAds::Instance();
  // The subscription is filed under the script object, which lets the test ask afterwards whether
  // it was removed.
  EXPECT_EQ(video->onInterstitialHandler.CountOf(game), 1);
  // After Destroy the address serves only as a key for the count and is never followed.
  const void* owner = game;
  mw::GameObject::Destroy(game->gameObject());
  // Lets the destruction take effect before the service reports the close; with the script still
  // alive the test would prove nothing.
  stage.Frames(1);
  // The close is reported from a service thread, as a real ad service may do, and the following
  // frames carry it over to the main thread.
  ads_testing::FakeAdMediation::FromServiceThread([&] { fake->interstitial.hidden("inter-unit"); });
  stage.Frames(3);
  EXPECT_TRUE(mw::Log::Contains("INTERSTITIAL_RESULT === CLOSE"));
  EXPECT_TRUE(mw::Log::Contains("Interstitial動画再生 Close。"));
  EXPECT_EQ(video->onInterstitialHandler.CountOf(owner), 0);
}

TEST_F(GameEngineAdsTest, ShowJointHidesTheClearPanelThenShowsTheNextPanel) {
  // Locked beforehand, so the check below shows that ShowJoint itself releases the buttons.
  stage.btn->system_limiter = true;
  game->StartRoutine("ShowJoint", game->ShowJoint());  // no clear panel in this scene: straight on
  EXPECT_FALSE(stage.btn->system_limiter);
  EXPECT_TRUE(stage.ui->joint->obj->activeSelf());
  EXPECT_TRUE(mw::Log::Contains("レクタングルバナー表示"));
}

}  // namespace

// Every entry of a text meant for the log reaches the backlog once as it starts to show, newest
// first; a skip of the same entry adds nothing, and texts not meant for the log stay out.
TEST_F(GameEngineTest, LoggedTextsFillTheBacklogNewestFirst) {
  // The log panel is built by hand and hooked into the UI, with a label of its own to hold the
  // lines.
  mw::GameObject* holder = mw::SceneManager::CreateObject("BackLogHolder");
  auto* log = holder->AddComponent<UI_BackLog>();
  log->label_log = holder->AddChild("LogText")->AddComponent<mw::Label>();
  game->ui->log = log;
  TextEvent logged = Event(
      "Logged", {Entry(SelectCharacter::Morwick, "first"), Entry(SelectCharacter::System, "second"), End()});
  logged.text_log = true;
  // Added to the running controller's own list, so TextShow finds both events by name without
  // building the stage again.
  game->stage_text.push_back(logged);
  game->stage_text.push_back(Event("Quiet", {Entry(SelectCharacter::Morwick, "hush"), End()}));

  game->TextShow("Logged", 0);
  game->TextChange();  // skip: the same entry, shown at once
  game->TextChange();  // the next one
  std::string name = game->ui->chara->CharacterName(SelectCharacter::Morwick);
  // The newest entry comes first. "second" belongs to System and has no name line, while "first"
  // stands under its speaker's name and a colon. It appears once although it was both shown and
  // skipped.
  EXPECT_EQ(log->label_log->text, "\nsecond\n\n" + name + ":\nfirst\n\n");
  game->TextClose();
  game->TextShow("Quiet", 0);
  // The same text as before: "hush" was shown but its event is not marked for the log.
  EXPECT_EQ(log->label_log->text, "\nsecond\n\n" + name + ":\nfirst\n\n");
}
