// The toolbars: their placement for the safe area, the remote offsets and the device kind, and which
// move and action buttons show.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/GameEngine.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/services/PrefsStore.h"
#include "platform/widgets/Anchor.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/Sprite.h"
#include "settings/RynDataUtility.h"
#include "tests/engine/StageHouseOf.h"
#include "tests/platform/EmptyScene.h"
#include "ui/UI_Toolbar.h"

using namespace mw;

namespace {

class OpenToolbar : public UI_Toolbar {
 public:
  using UI_Toolbar::use_safeArea;
};

void UseSettings(int top, int bottom, int bottom_ipad) {
  Ryn::RynDataAsset table;
  for (auto [key, value] :
       {std::pair{"tool_top", top}, {"tool_bottom", bottom}, {"tool_bottom_ipad", bottom_ipad}}) {
    Ryn::Data d;
    d.key = key;
    d.value = std::to_string(value);
    d.datatype = Ryn::Extensions::DATA_TYPE::GAME;
    table.datas.push_back(d);
  }
  Ryn::Extensions::RynDataUtility::Use(table);
}

class UI_ToolbarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    mw::testing::StartEmptyScene();
    PrefsStore::Instance().Open(":memory:");
    Screen::Reset();
    Log::Clear();
    saved_stage_ = GameEngine::stage_num;
    GameObject* root = SceneManager::CreateObject("Toolbar");
    root->SetLayer(Layer::UI);
    bar_ = root->AddComponent<OpenToolbar>();
    bar_->obj = root;
    auto make = [&](const char* name) { return root->AddChild(name); };
    bar_->top.obj = make("Top");
    bar_->top.obj->AddComponent<Sprite>();
    bar_->top.location_frame = make("Frame");
    bar_->top.location_label = bar_->top.location_frame->AddComponent<Label>();
    bar_->bottom.obj = make("Bottom");
    bar_->bottom.obj->AddComponent<Sprite>();
    bar_->bottom.text_frame = make("TextFrame");
    bar_->bottom.chara_frame = make("CharaFrame");
    bar_->move = {make("Move"), make("Left"), make("Right"), make("Center")};
    bar_->action = {make("Action"), make("Tap"), make("Back"), make("Close")};
  }
  void TearDown() override {
    GameEngine::stage_num = saved_stage_;
    Screen::Reset();
    Ryn::Extensions::RynDataUtility::Unload();
    Engine::Shutdown();
    PrefsStore::Instance().Close();
  }
  static std::pair<float, float> Edges(GameObject* o) {
    auto* a = o->GetComponent<Anchor>();
    return a ? std::pair{a->top, a->bottom} : std::pair{-1.0f, -1.0f};
  }
  static std::string Shown(std::vector<GameObject*> objects) {
    std::string s;
    for (GameObject* o : objects) s += o->activeSelf() ? "1" : "0";
    return s;
  }

  OpenToolbar* bar_ = nullptr;
  int saved_stage_ = -1;
};

using Edge = std::pair<float, float>;

TEST_F(UI_ToolbarTest, InitPlacesBelowTheSafeAreaAndHidesEverything) {
  Screen::SetSafeArea({0, 34.6f, 1280, 1850});
  bar_->Init();
  EXPECT_EQ(Edges(bar_->top.obj), (Edge{-34, -290}));
  EXPECT_EQ(Edges(bar_->bottom.obj), (Edge{396, 140}));
  EXPECT_TRUE(Log::Contains("_SafeArea:34.6"));
  EXPECT_EQ(
      Shown({bar_->top.obj, bar_->bottom.obj, bar_->move.obj, bar_->action.obj, bar_->bottom.text_frame}),
      "00000");
  // the anchors really place the widgets: the top toolbar is 256 pixels high, 34 below the screen's top
  auto* top = bar_->top.obj->GetComponent<Sprite>();
  EXPECT_FLOAT_EQ(top->height, 256);
  EXPECT_FLOAT_EQ(bar_->top.obj->position().y, 960 - 34 - 128);

  bar_->use_safeArea = false;
  bar_->Init();
  EXPECT_EQ(Edges(bar_->top.obj), (Edge{0, -256}));
}

TEST_F(UI_ToolbarTest, MoveButtonsByLocationAndStage) {
  struct Case {
    int stage, location;
    const char* shown;  // left, right, centre
  };
  const Case cases[] = {
      {1, 0, "110"}, {4, 3, "001"}, {5, 3, "101"},  {6, 3, "111"}, {8, 3, "111"},
      {1, 1, "001"}, {1, 2, "001"}, {1, 4, "001"},  {1, 5, "001"}, {1, 6, "001"},
      {1, 7, "001"}, {1, 8, "110"}, {1, -1, "110"},
  };
  // each stage's house as its scene sets it up decides the town's ways out
  GameObject* house = SceneManager::CreateObject("House");
  for (const Case& c : cases) {
    if (auto* old = house->GetComponent<StageHouse>()) house->RemoveComponentNow(old);
    rig::ReadStageHouse(*house->AddComponent<StageHouse>(), c.stage);
    bar_->ChangeBtnMove(c.location);
    EXPECT_EQ(Shown({bar_->move.btn_left, bar_->move.btn_right, bar_->move.btn_center}), c.shown)
        << "stage " << c.stage << " location " << c.location;
  }
}

TEST_F(UI_ToolbarTest, ModesAndActionButtons) {
  bar_->ChangeBtnMode("action");
  EXPECT_EQ(Shown({bar_->move.obj, bar_->action.obj}), "01");
  bar_->ChangeBtnMode("Move");  // unknown: both stay
  EXPECT_EQ(Shown({bar_->move.obj, bar_->action.obj}), "01");
  bar_->ChangeBtnMode("move");
  EXPECT_EQ(Shown({bar_->move.obj, bar_->action.obj}), "10");

  const std::pair<const char*, const char*> actions[] = {
      {"tap", "100"}, {"back", "010"}, {"close", "001"}, {"all", "000"}, {"", "000"}};
  for (auto [name, shown] : actions) {
    bar_->ChangeBtnAction(name);
    EXPECT_EQ(Shown({bar_->action.btn_tap, bar_->action.btn_back, bar_->action.btn_close}), shown) << name;
  }
  bar_->ChangeLocationLabel("Kitchen");
  EXPECT_EQ(bar_->top.location_label->text, "Kitchen");
}

// The right arrow comes back where the text window's back button was: a tap there a moment later is one
// more meant for that button; a tap elsewhere, or after a look at the room, is the arrow's.
TEST_F(UI_ToolbarTest, MoveButtonsSettleWhereTheLastTapLifted) {
  const Vec2 back{1120, 1592};
  Input::QueuePointerDown(back);
  Input::BeginFrame();
  bar_->ChangeBtnMode("action");
  Input::QueuePointerUp(back);
  Input::BeginFrame();
  bar_->ChangeBtnMode("move");
  Time::BeginFrame(0.2f);
  bar_->ChangeBtnMode("move");  // already shown: the moment it came back stays
  EXPECT_TRUE(bar_->MoveSettling({1125, 1590}));
  EXPECT_FALSE(bar_->MoveSettling({1150, 1650}));  // the arrow's own centre, a hand's width off
  Time::BeginFrame(0.35f);
  EXPECT_FALSE(bar_->MoveSettling(back));
}

TEST_F(UI_ToolbarTest, SettingPlacesByDeviceKindAndRemoteOffsets) {
  struct Case {
    int stage;
    const char* terminal;  // nullptr: never written (counts as a smartphone)
    Edge top, bottom;
  };
  const Case cases[] = {
      {1, nullptr, {-10, -266}, {500, 20}},
      {1, "smartphone", {-10, -266}, {500, 20}},
      {3, "and_tablet", {-10, -266}, {500, 20}},
      {3, "ios_tablet", {-7, -263}, {530, 50}},    // top keeps what Init set
      {-1, "pc", {0, -256}, {480, 0}},             // no stage: the stage-less layout, no device rule
      {-1, "smartphone", {-10, -266}, {500, 20}},  // the device rule comes after and wins
      {2, "pc", {-7, -263}, {396, 140}},           // unknown kind: nothing changes
  };
  UseSettings(10, 20, 50);
  Screen::SetSafeArea({0, 7, 1280, 1900});
  for (const Case& c : cases) {
    bar_->Init();
    GameEngine::stage_num = c.stage;
    if (c.terminal)
      PrefsStore::Instance().SetString("use_terminal", c.terminal);
    else
      PrefsStore::Instance().DeleteKey("use_terminal");
    bar_->ToolderSetting();
    EXPECT_EQ(Edges(bar_->top.obj), c.top) << c.stage << " " << (c.terminal ? c.terminal : "(none)");
    EXPECT_EQ(Edges(bar_->bottom.obj), c.bottom) << c.stage << " " << (c.terminal ? c.terminal : "(none)");
  }
}

TEST_F(UI_ToolbarTest, RePositionIsCompactAndTransparent) {
  bar_->Init();
  bar_->RePosition();
  EXPECT_EQ(Edges(bar_->top.obj), (Edge{0, -180}));
  EXPECT_EQ(Edges(bar_->bottom.obj), (Edge{180, 0}));
  EXPECT_EQ(bar_->top.obj->GetComponent<Sprite>()->color, (Color{1, 1, 1, 0}));
  EXPECT_EQ(bar_->bottom.obj->GetComponent<Sprite>()->color, (Color{1, 1, 1, 0}));
}

}  // namespace
