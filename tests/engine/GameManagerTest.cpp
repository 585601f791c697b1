// The stage script base: the start sequence on the virtual clock, the tap dispatch with its debounce,
// location moves and their locks, the furniture by stage number, the back button and the clear routine.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameManager.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/input/BoxCollider.h"
#include "platform/input/BoxCollider2D.h"
#include "settings/RynDataUtility.h"
#include "tests/engine/StageRig.h"

namespace {

using rig::kFrame;

// Records every Gimmic call the dispatch makes, then lets the base handle it.
class Recorder : public GameManager {
 public:
  // The names Gimmic was given for one call. A null object is stored as an empty string, so a test
  // can tell which of the two arguments was passed.
  struct Call {
    std::string obj3d, obj2d;
  };
  std::vector<Call> calls;
  std::vector<int> locations;  // LocationEvent arguments
  // Has to be cleared between Build and the first frame, as Quiet does, because the first frame is
  // where the start sequence gets going.
  bool run_start = true;

  // Calls the handler directly, without input, colliders or a frame. The probe is a bare object
  // that lives for this one call, so its name is all that Gimmic can go by.
  void Tap(const std::string& name) {
    mw::GameObject probe(name);
    Gimmic(&probe, nullptr);
  }
  void LocationEvent(int screen_num) override {
    locations.push_back(screen_num);
    GameManager::LocationEvent(screen_num);
  }

 protected:
  // With run_start false the coroutine ends without awaiting the base, so no music, fade or
  // toolbar timing mixes into a test that sets up its managers by hand.
  mw::Routine StartSequence() override {
    if (run_start) co_await GameManager::StartSequence();
  }
  // The call is recorded before the base sees it, so a tap that the base ignores during its pause
  // still counts in calls.
  void Gimmic(mw::GameObject* obj3d, mw::GameObject* obj2d) override {
    calls.push_back({obj3d ? obj3d->name : "", obj2d ? obj2d->name : ""});
    GameManager::Gimmic(obj3d, obj2d);
  }
};

// Tests either let the real start sequence run or take a prepared stage from Quiet. Those that
// loop over cases tear the stage down at the end of each turn, and the fixture does so once more
// afterwards, so the rig's TearDown has to bear being called twice in a row.
class GameManagerTest : public ::testing::Test {
 protected:
  void TearDown() override { stage.TearDown(); }

  // A stage whose managers are set up by hand (no start sequence), at location `at`.
  Recorder* Quiet(int number, int at = 0) {
    // The order matters: the start sequence is switched off before the first frame can run it, the
    // managers are initialised before that frame, and the records are emptied last so that sounds
    // and locations from the setup do not count in the test.
    game = stage.Build<Recorder>(number);
    game->run_start = false;
    stage.InitManagers();
    stage.Frames(1);
    // Moves the screen manager directly instead of through LocationMove, so a test can begin at a
    // place whose way is locked in its stage.
    if (at != 0) stage.screen->ScreenMove(at);
    stage.played.clear();
    game->locations.clear();
    return game;
  }
  // Down and up are queued together and then two frames run, so a whole press is over when this
  // returns.
  void Press(mw::Vec2 at) {
    mw::Input::QueuePointerDown(at);
    mw::Input::QueuePointerUp(at);
    stage.Frames(2);
  }
  bool Shown(mw::GameObject* o) const { return stage.Active(o); }

  rig::Stage stage;
  Recorder* game = nullptr;
};

TEST_F(GameManagerTest, StartSequenceRunsInOrderWithItsWaits) {
  for (int number : {3, 8}) {  // a rainy stage and the dry one
    SCOPED_TRACE(number);
    game = stage.Build<Recorder>(number);
    game->start_location = 3;
    mw::GameObject* upscreen_layer = stage.up_screen->gameObject()->Find("Desk");
    stage.Frames(1);  // Start: managers, blocker, first location, then the 1 s wait
    // The times below count from here: music at 1 s, the end of the 2 s fade at 3 s, and the
    // buttons released at about 3.5 s.
    const double t0 = mw::Time::time();
    EXPECT_FALSE(Shown(stage.tool->top.obj)) << "the toolbars start hidden";
    EXPECT_TRUE(Shown(stage.screen->blocker));
    EXPECT_EQ(stage.screen->now_screen, 3);
    EXPECT_EQ(game->locations, std::vector<int>{3});
    EXPECT_EQ(stage.location_label->text, "Place 3");
    EXPECT_EQ(stage.up_screen->objects.size(), std::size(rig::Stage::kUpscreens));
    EXPECT_NE(upscreen_layer, nullptr);
    EXPECT_EQ(stage.First("bgm_stage"), nullptr);

    stage.RunUntil(t0 + 0.97);
    EXPECT_EQ(stage.First("bgm_stage"), nullptr) << "music waits for the first second";
    stage.RunUntil(t0 + 1.03);
    ASSERT_NE(stage.First("bgm_stage"), nullptr);
    // A frame lasts 1/60 s, about 0.017 s, so the tolerance of 0.02 s lets the music start one
    // frame late but not two.
    EXPECT_NEAR(stage.First("bgm_stage")->time, t0 + 1, 0.02);
    EXPECT_EQ(stage.First("bgm_stage")->kind, "music");
    EXPECT_EQ(stage.Count("bgm_rain"), number == 3 ? 1 : 0) << "the rain only where the stage's house has it";
    EXPECT_EQ(game->hint_dl, "None") << "no hint loader in this scene";
    auto* fade = stage.fade_panel->GetComponent<mw::Sprite>();
    EXPECT_GT(fade->alpha(), 0.9f) << "the scene fade starts opaque";

    // The scene fades in over 2 s; only then do the toolbars come, with every button held.
    stage.RunUntil(t0 + 2.9);
    EXPECT_FALSE(Shown(stage.tool->top.obj));
    stage.RunUntil(t0 + 3.05);
    EXPECT_LT(fade->alpha(), 0.01f);
    EXPECT_TRUE(Shown(stage.tool->top.obj) && Shown(stage.tool->bottom.obj));
    EXPECT_TRUE(stage.btn->top_limiter && stage.btn->system_limiter);
    EXPECT_TRUE(Shown(stage.screen->blocker));
    // The toolbars are visible from about 3 s but stay locked for another half second; checks at
    // 3.45 and 3.55 enclose the moment when the three limiters and both blockers are let go
    // together.
    stage.RunUntil(t0 + 3.45);
    EXPECT_TRUE(stage.btn->bottom_limiter);
    stage.RunUntil(t0 + 3.55);
    EXPECT_FALSE(stage.btn->top_limiter || stage.btn->bottom_limiter || stage.btn->system_limiter);
    EXPECT_FALSE(Shown(stage.screen->blocker) || Shown(stage.up_screen->blocker));
    stage.TearDown();
  }
}

// A UI collider over a world collider: the press reaches Gimmic once, with the 2D object only.
TEST_F(GameManagerTest, TapDispatchPrefersTwoDAndCallsOncePerPress) {
  Quiet(3);
  mw::GameObject* world = mw::SceneManager::CreateObject("Door_Kitchen");
  world->localPosition = {0, 0, 5};
  world->AddComponent<mw::BoxCollider>()->size = {8, 8, 1};
  // The panel reaches 100 to each side of the screen centre, while the door behind it is wider.
  // The first press therefore hits both colliders, and the later one, 300 to the right, hits the
  // door alone.
  mw::GameObject* ui = mw::SceneManager::CreateObject("Panel2D");
  ui->SetLayer(mw::Layer::UI);
  ui->AddComponent<mw::BoxCollider2D>()->size = {200, 200};

  mw::Input::QueuePointerDown({640, 960});
  stage.Frames(1);
  ASSERT_EQ(game->calls.size(), 1u);
  EXPECT_EQ(game->calls[0].obj2d, "Panel2D");
  EXPECT_EQ(game->calls[0].obj3d, "");
  // Five frames are about 0.083 s, longer than the base's 0.05 s pause, and the recorder also logs
  // calls made during a pause. A dispatch that repeated while the pointer is held would show up
  // here.
  stage.Frames(5);  // held: no further calls
  mw::Input::QueuePointerUp({640, 960});
  stage.Frames(1);
  EXPECT_EQ(game->calls.size(), 1u);
  EXPECT_EQ(stage.screen->now_screen, 0) << "the base ignores 2D objects";

  Press({640 + 300, 960});  // beside the panel, still on the door
  ASSERT_EQ(game->calls.size(), 2u);
  EXPECT_EQ(game->calls[1].obj3d, "Door_Kitchen");
  EXPECT_EQ(stage.screen->now_screen, 1);
  EXPECT_EQ(stage.Count("btn_move"), 1);

  Press({40, 40});  // nothing there
  EXPECT_EQ(game->calls.size(), 2u);
}

TEST_F(GameManagerTest, BaseHandlingPausesForFiftyMillisecondsAfterATap) {
  Quiet(3);
  game->Tap("Door_Town");
  EXPECT_EQ(stage.screen->now_screen, 3);
  EXPECT_TRUE(game->gimmic_limiter);
  stage.Frames(2);  // 0.033 s
  EXPECT_TRUE(game->gimmic_limiter);
  game->Tap("Door_Shop");  // ignored by the base, still seen by the subclass
  EXPECT_EQ(game->calls.size(), 2u);
  EXPECT_EQ(stage.screen->now_screen, 3);
  EXPECT_EQ(stage.Count("btn_move"), 1);
  int frames = 0;
  // The cap of ten frames turns a limiter that is never released into a failed check instead of an
  // endless loop. Two frames have already passed, so a release on the third or fourth, at 0.050 or
  // 0.067 s, is accepted.
  while (game->gimmic_limiter && frames < 10) {
    stage.Frames(1);
    ++frames;
  }
  EXPECT_LE(frames, 2) << "released about 0.05 s after the tap";
  game->Tap("Door_Shop");
  EXPECT_EQ(stage.screen->now_screen, 4);
}

TEST_F(GameManagerTest, TappingALayerNamedLikeAnUpscreenOpensIt) {
  Quiet(3);
  game->Tap("Desk");
  EXPECT_EQ(stage.up_screen->now_up, "Desk");
  EXPECT_EQ(stage.Count("upscreen"), 2) << "the base's sound and the view's own";
  EXPECT_TRUE(game->gimmic_limiter);
}

TEST_F(GameManagerTest, LocationMovesAndTheirLocks) {
  struct Case {
    int stage;
    int from;
    const char* move;
    // Despite the name, true opens the way: stage 1 gets from 0 to 2 with it set, while stage 3
    // without it is held at 0 and shows Sc00_Lock. Stage 4 gets through without it.
    bool bathroom_lock;
    int to;
    const char* upscreen;
    bool hooks;  // LocationEvent and the toolbar ran
  };
  // A move with no way on, such as left from 1, and a locked one both stay put yet still run the
  // hooks. Words that are neither a direction nor a valid place, here bogus, 9, the empty string
  // and -1, change nothing and run none. A valid number such as 6 goes straight to that place.
  const Case cases[] = {
      {3, 0, "left", false, 0, "Sc00_Lock", true},
      {4, 0, "left", false, 2, "", true},
      {1, 0, "left", true, 2, "", true},
      {3, 3, "left", false, 4, "", true},
      {3, 1, "left", false, 1, "", true},
      {3, 0, "right", false, 1, "", true},
      {3, 3, "right", false, 5, "", true},
      {3, 4, "right", false, 4, "", true},
      {3, 5, "center", false, 3, "", true},
      {3, 6, "center", false, 3, "", true},
      {3, 7, "center", false, 6, "", true},
      {3, 2, "center", false, 0, "", true},
      {3, 0, "center", false, 0, "", true},
      {3, 0, "6", false, 6, "", true},
      {3, 0, "bogus", false, 0, "", false},
      {3, 0, "9", false, 0, "", false},
      {3, 0, "", false, 0, "", false},
      {3, 0, "-1", false, 0, "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.stage) + " from " + std::to_string(c.from) + " " + c.move);
    Quiet(c.stage, c.from);
    stage.screen->bathroom_lock = c.bathroom_lock;
    // A marker that no place label equals: if it is still there after the move, the label was not
    // written.
    stage.location_label->text = "?";
    stage.player->Play("btn_move");  // the move button sounds before the move
    // Full volume is set first, so a refused move must leave exactly 1 behind, whatever the setup
    // did to the category.
    stage.player->SetCategoryVolume("BGS", 1);
    game->LocationMove(c.move);
    EXPECT_EQ(stage.screen->now_screen, c.to);
    EXPECT_EQ(stage.up_screen->now_up, c.upscreen);
    if (*c.upscreen) {
      EXPECT_FALSE(stage.player->IsPlaying("btn_move")) << "a locked way plays no move sound";
    }
    EXPECT_EQ(game->locations.size(), c.hooks ? 1u : 0u);
    EXPECT_EQ(stage.location_label->text, c.hooks ? "Place " + std::to_string(c.to) : "?");
    // The background volume follows the place reached: 0.3 at 0, 0.5 at 3 and full elsewhere.
    // Center from 5 ends at 3 and so expects 0.5; a locked left from 0 stays at 0 and expects 0.3.
    float bgs = !c.hooks ? 1.0f : c.to == 0 ? 0.3f : c.to == 3 ? 0.5f : 1.0f;
    EXPECT_FLOAT_EQ(stage.player->CategoryVolume("BGS"), bgs);
    stage.TearDown();
  }
}

TEST_F(GameManagerTest, DoorsAndTheChurchLock) {
  struct Case {
    int stage;
    const char* door;
    // As with the bathroom, true means the way is open: stage 2 reaches 6 with it set, whereas
    // stage 7 without it stays at 0 and shows Sc03_Lock. Stage 8 needs no flag.
    bool church_lock;
    int to;
    const char* upscreen;
  };
  const Case cases[] = {
      {3, "Door_Kitchen", false, 1, ""}, {3, "Door_Bath", false, 2, ""},
      {3, "Door_Town", false, 3, ""},    {3, "Door_Shop", false, 4, ""},
      {3, "Door_Photo", false, 5, ""},   {3, "Door_Under", false, 7, ""},
      {8, "Door_Church", false, 6, ""},  {7, "Door_Church", false, 0, "Sc03_Lock"},
      {2, "Door_Church", true, 6, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.door) + " in stage " + std::to_string(c.stage));
    Quiet(c.stage);
    stage.screen->church_lock = c.church_lock;
    game->Tap(c.door);
    EXPECT_EQ(stage.screen->now_screen, c.to);
    EXPECT_EQ(stage.up_screen->now_up, c.upscreen);
    EXPECT_EQ(stage.Count("btn_move"), *c.upscreen ? 0 : 1);
    stage.TearDown();
  }
}

TEST_F(GameManagerTest, CommonTextsOnFixedObjects) {
  struct Case {
    int stage;
    const char* object;
    const char* sound;
    const char* upscreen;
    const char* event;
    int entry;
  };
  // An empty sound leaves the sounds unchecked, but an empty upscreen is a check that none is
  // open. Sc02_Bath appears twice because its entry depends on the stage: 4 in stage 4 and 6 in
  // stage 5.
  const Case cases[] = {
      {3, "Sc00_Up_Lock", "st_lock_01", "", "Common_01", 0},
      {3, "Sc03_DoorLock", "st_lock_01", "", "Common_01", 0},
      {3, "RainBlock", "upscreen", "TextUp", "Common_02", 0},
      {4, "Sc02_Bath", "upscreen", "TextUp", "Common_02", 4},
      {5, "Sc02_Bath", "upscreen", "TextUp", "Common_02", 6},
      {3, "Sc01_Calendar", "", "", "Common_02", 2},
      {3, "Sc04_Coordinate", "", "", "Common_02", 8},
      {3, "Sc03_Up_Light", "", "", "Common_02", 10},
      {3, "Sc06_Up_Carpet", "", "", "Common_02", 12},
      {3, "Sc03_Price", "", "", "Common_02", 16},
      {3, "Sc03_Sign", "", "", "Common_02", 18},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.object) + " in stage " + std::to_string(c.stage));
    Quiet(c.stage);
    game->Tap(c.object);
    if (*c.sound) {
      EXPECT_EQ(stage.Count(c.sound), 1);
    }
    EXPECT_EQ(stage.up_screen->now_up, c.upscreen);
    ASSERT_NE(stage.text->now_event, nullptr);
    EXPECT_EQ(stage.text->now_event->event_name, c.event);
    EXPECT_EQ(game->text_pointer, c.entry);
    stage.TearDown();
  }
}

// Each piece opens from its stage on; below it the lock sound and "Common_01" entry 0.
TEST_F(GameManagerTest, FurnitureOpensFromItsStage) {
  struct Case {
    const char* object;
    int stage;
    const char* sound;  // "" = silent
    bool opens;
  };
  // Most pieces come as a pair, the last stage that refuses them and the first that opens them, so
  // a threshold that is off by one fails a row. The second shoe box drawer and the second shelf
  // open from stage 1 and have no refusing row.
  const Case cases[] = {
      {"Sc00_ShoeBox_Close_01", 2, "st_lock_02", false},
      {"Sc00_ShoeBox_Close_01", 3, "st_open_01", true},
      {"Sc01_Shelf_01_Close", 1, "st_lock_02", false},
      {"Sc01_Shelf_01_Close", 2, "st_open_01", true},
      {"Sc03_Garbage_Close", 2, "st_lock_02", false},
      {"Sc03_Garbage_Close", 3, "st_open_01", true},
      {"Sc04_ShowCase_Close", 4, "st_lock_03", false},
      {"Sc04_ShowCase_Close", 5, "st_open_02", true},
      {"Sc05_Toolbox_Close", 5, "st_lock_03", false},
      {"Sc05_Toolbox_Close", 6, "st_open_03", true},
      {"Sc07_Coffin_Close", 7, "", false},
      {"Sc07_Coffin_Close", 8, "st_open_01", true},
      {"Sc00_ShoeBox_Close_02", 1, "st_open_01", true},
      {"Sc01_Shelf_02_Close", 1, "st_open_01", true},
  };
  for (const Case& c : cases) {
    std::string object = c.object;
    SCOPED_TRACE(object + " in stage " + std::to_string(c.stage));
    Quiet(c.stage);
    UpscreenManager* up = stage.up_screen;
    // Picks the state list by a part of the object's name; a name that matches none of the tests
    // is the coffin.
    const std::vector<mw::GameObject*>& states =
        object.find("ShoeBox") != std::string::npos    ? up->sc00_shoebox_open
        : object.find("Shelf_01") != std::string::npos ? up->sc01_shelf_01_open
        : object.find("Shelf_02") != std::string::npos ? up->sc01_shelf_02_open
        : object.find("Garbage") != std::string::npos  ? up->sc03_garbage_open
        : object.find("ShowCase") != std::string::npos ? up->sc04_showcase_open
        : object.find("Toolbox") != std::string::npos  ? up->sc05_toolbox_open
                                                       : up->sc07_coffin_open;
    // States lie in pairs, the open picture followed by the closed one. The shoe box holds two
    // pairs, so drawer 1 uses 0 and 1 and drawer 2 uses 2 and 3.
    const size_t open = object == "Sc00_ShoeBox_Close_02" ? 2 : 0;
    game->Tap(object);
    // Counts every sound effect, not just the expected one, so a second sound on the same tap
    // fails. For the coffin in stage 7 the count must be 0, though its text still appears.
    int sounds = 0;
    for (const auto& p : stage.played) sounds += p.kind == "sound";
    EXPECT_EQ(sounds, *c.sound ? 1 : 0);
    if (*c.sound) {
      EXPECT_EQ(stage.Count(c.sound), 1);
    }
    // For the showcase the check rests on the cover at index 1 alone, which must be gone when it
    // opens.
    if (object != "Sc04_ShowCase_Close") {
      EXPECT_EQ(states[open]->activeSelf(), c.opens);
    }
    EXPECT_EQ(states[open + 1]->activeSelf(), !c.opens);
    if (c.opens) {
      EXPECT_EQ(stage.text->now_event, nullptr);
    } else {
      ASSERT_NE(stage.text->now_event, nullptr);
      EXPECT_EQ(stage.text->now_event->event_name, "Common_01");
      EXPECT_EQ(game->text_pointer, 0);
    }
    stage.TearDown();
  }
}

TEST_F(GameManagerTest, ShoeBoxDrawersExcludeEachOtherSilently) {
  Quiet(3);
  std::vector<mw::GameObject*>& box = stage.up_screen->sc00_shoebox_open;
  game->Tap("Sc00_ShoeBox_Close_01");
  ASSERT_TRUE(box[0]->activeSelf());
  // Four frames are about 0.067 s, which outlasts the 0.05 s pause; without them the base would
  // ignore the next tap.
  stage.Frames(4);
  stage.played.clear();
  game->Tap("Sc00_ShoeBox_Close_02");
  EXPECT_FALSE(box[0]->activeSelf());
  EXPECT_TRUE(box[1]->activeSelf());
  EXPECT_TRUE(box[2]->activeSelf());
  EXPECT_EQ(stage.Count("st_open_01"), 1) << "only drawer 2 sounds";
  stage.Frames(4);
  // The sounds are not cleared before this tap, so the count of 2 below is one for opening drawer
  // 2 and one for closing it.
  game->Tap("Sc00_ShoeBox_Open_02");
  EXPECT_FALSE(box[2]->activeSelf());
  EXPECT_TRUE(box[3]->activeSelf());
  EXPECT_EQ(stage.Count("st_open_01"), 2) << "closing sounds too";
}

TEST_F(GameManagerTest, BackButtonClosesTheCommonTextAndEveryOpenPiece) {
  Quiet(8);
  stage.house->furniture_stays_open = false;  // the house of the first stages
  UpscreenManager* up = stage.up_screen;
  for (const char* piece :
       {"Sc01_Shelf_02_Close", "Sc03_Garbage_Close", "Sc04_ShowCase_Close", "Sc07_Coffin_Close"}) {
    game->Tap(piece);
    stage.Frames(4);
  }
  stage.played.clear();
  // The soundoff argument keeps the opening silent, so that the later check for no sounds at all
  // concerns the back button alone.
  game->UpscreenShow("TextUp", "soundoff");
  game->TextShow("Common_01", 0);
  game->BackBtnAction();
  EXPECT_EQ(up->now_up, "") << "the TextUp backdrop closes with its text";
  EXPECT_EQ(stage.text->now_event, nullptr);
  for (auto* states : {&up->sc01_shelf_02_open, &up->sc03_garbage_open, &up->sc07_coffin_open}) {
    EXPECT_FALSE((*states)[0]->activeSelf());
    EXPECT_TRUE((*states)[1]->activeSelf());
  }
  EXPECT_TRUE(up->sc04_showcase_open[1]->activeSelf()) << "the showcase cover is back";
  EXPECT_TRUE(stage.played.empty()) << "closing by the back button is silent";

  // Over another upscreen only the text closes.
  game->UpscreenShow("Desk", "soundoff");
  game->TextShow("Common_01", 0);
  game->BackBtnAction();
  EXPECT_EQ(up->now_up, "Desk");
  EXPECT_EQ(stage.text->now_event, nullptr);
}

TEST_F(GameManagerTest, BackButtonLeavesOpenPiecesOpenWhereTheHouseKeepsThem) {
  Quiet(8);
  stage.house->furniture_stays_open = true;
  UpscreenManager* up = stage.up_screen;
  for (const char* piece : {"Sc03_Garbage_Close", "Sc07_Coffin_Close"}) {
    game->Tap(piece);
    stage.Frames(4);
  }
  game->TextShow("Common_01", 0);
  game->BackBtnAction();
  EXPECT_EQ(stage.text->now_event, nullptr);
  for (auto* states : {&up->sc03_garbage_open, &up->sc07_coffin_open}) {
    EXPECT_TRUE((*states)[0]->activeSelf());
    EXPECT_FALSE((*states)[1]->activeSelf());
  }
}

// The word must survive a tap that comes while text_completed is false, and is dropped by the next
// tap once the flag is true.
TEST_F(GameManagerTest, TapActionClearsTheWordOnlyAfterACompletingTap) {
  Quiet(3);
  stage.text->text_gimmic = "bell";
  stage.text->text_completed = false;
  game->TapBtnAction();
  EXPECT_EQ(stage.text->text_gimmic, "bell");
  stage.text->text_completed = true;
  game->TapBtnAction();
  EXPECT_EQ(stage.text->text_gimmic, "");
}

TEST_F(GameManagerTest, PauseHoldsTheAudioOnlyWithAdsOnAndResumesOutsideTheTestStage) {
  using Ryn::Extensions::RynDataUtility;
  struct Case {
    int stage;
    bool ads;
    bool paused_after_pause;
    bool paused_after_resume;
  };
  // Stage 0 is the test stage: it pauses like the others with ads on, but the resume leaves it
  // paused. With ads off the audio is not held in the first place.
  const Case cases[] = {{3, true, true, false}, {0, true, true, true}, {3, false, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.stage) + (c.ads ? " ads" : " no ads"));
    Quiet(c.stage);
    RynDataUtility::Use(Ryn::RynDataAsset::Parse(
        std::string("datas:\n  - {key: adenable, value: ") + (c.ads ? "adon" : "adoff") + "}\n",
        "test.yaml"));
    game->OnApplicationPause(true);
    EXPECT_EQ(stage.player->IsPaused(), c.paused_after_pause);
    game->OnApplicationPause(false);
    EXPECT_EQ(stage.player->IsPaused(), c.paused_after_resume);
    // The settings are shared state outside the stage, so they are dropped here before the next
    // case or test can read them.
    RynDataUtility::Unload();
    stage.TearDown();
  }
}

TEST_F(GameManagerTest, StageClearFadesOutAndOpensTheClearPanel) {
  for (int number : {2, 8}) {  // a rainy stage and the dry one
    SCOPED_TRACE(number);
    Quiet(number);
    // The clear has to hide this object, so the test supplies one itself and can then look at its
    // state.
    stage.screen->move_town = stage.managers->AddChild("MoveTown");
    stage.tool->top.obj->SetActive(true);
    stage.tool->bottom.obj->SetActive(true);
    stage.player->PlayMusic("bgm_stage");
    stage.player->Play("bgm_rain");
    stage.played.clear();
    // Set to true to show two things: the banner is hidden at once in spite of it, and the clear
    // routine itself resets it by the time the panel sound plays.
    game->ads_limiter = true;
    game->UpscreenShow("TextUp", "soundoff");
    // Emptied so that the banner line found below must come from the clear and not from the setup.
    mw::Log::Clear();

    const double t0 = mw::Time::time();
    // No frame runs between this call and the checks up to the first RunUntil, so closing the
    // view, hiding the toolbar and raising both blockers must happen within the call itself.
    game->StartStageClear();
    EXPECT_EQ(stage.up_screen->now_up, "");
    EXPECT_FALSE(stage.screen->move_town->activeSelf());
    EXPECT_FALSE(stage.tool->bottom.obj->activeSelf());
    EXPECT_TRUE(stage.screen->blocker->activeSelf() && stage.up_screen->blocker->activeSelf());
    EXPECT_TRUE(mw::Log::Contains("バナー非表示")) << "hidden whatever the limiter says";
    EXPECT_TRUE(game->ads_limiter);
    stage.RunUntil(t0 + 0.97);
    EXPECT_EQ(stage.Count("stage_clear"), 0);
    stage.RunUntil(t0 + 1.05);
    // The rain was started by hand in both stages. Stage 2 has rain of its own, so the clear stops
    // it; stage 8 has none, so the sound is left playing.
    EXPECT_EQ(stage.player->IsPlaying("bgm_rain"), number == 8)
        << "the clear fades out only a rain the stage has";
    EXPECT_EQ(stage.Count("stage_clear"), 1);
    EXPECT_EQ(stage.player->CurrentMusic(), "");
    EXPECT_FALSE(game->ads_limiter);
    stage.TearDown();
  }
}

}  // namespace
