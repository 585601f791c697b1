// Widgets on the screen: final alpha through panels, screen rectangles through both cameras, anchors
// and scroll views.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Screen.h"
#include "platform/input/Camera.h"
#include "platform/widgets/Anchor.h"
#include "platform/widgets/Panel.h"
#include "platform/widgets/ScrollView.h"
#include "platform/widgets/Sprite.h"
#include "platform/widgets/Widget.h"

using namespace mw;

namespace {
class WidgetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Shutdown();
    Screen::Reset();
    SceneManager::SetBuilder([](const std::string& name) { return std::make_unique<Scene>(name); });
    SceneManager::LoadSceneNow("W");
    ui = SceneManager::CreateObject("UI Root");
    ui->SetLayer(Layer::UI);
  }
  void TearDown() override {
    Engine::Shutdown();
    Screen::Reset();
  }
  Sprite* UISprite(GameObject* parent, const std::string& name, float w, float h) {
    auto* s = parent->AddChild(name)->AddComponent<Sprite>();
    s->width = w;
    s->height = h;
    return s;
  }
  void ExpectRect(const Rect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.x, x, 0.01);
    EXPECT_NEAR(r.y, y, 0.01);
    EXPECT_NEAR(r.w, w, 0.01);
    EXPECT_NEAR(r.h, h, 0.01);
  }
  GameObject* ui = nullptr;
};
}  // namespace

TEST_F(WidgetTest, FinalAlphaMultipliesEveryEnabledPanelAbove) {
  auto* outer = ui->AddComponent<Panel>();
  outer->alpha = 0.5f;
  GameObject* group = ui->AddChild("group");
  auto* inner = group->AddComponent<Panel>();
  inner->alpha = 0.5f;
  Sprite* s = UISprite(group, "icon", 10, 10);
  s->SetAlpha(0.8f);
  EXPECT_FLOAT_EQ(s->FinalAlpha(), 0.2f);
  // a panel on the widget's own object counts too
  auto* own = s->gameObject()->AddComponent<Panel>();
  own->alpha = 0.5f;
  EXPECT_FLOAT_EQ(s->FinalAlpha(), 0.1f);
  inner->SetEnabled(false);
  EXPECT_FLOAT_EQ(s->FinalAlpha(), 0.2f);
  outer->alpha = 0;
  EXPECT_FLOAT_EQ(s->FinalAlpha(), 0);
}

TEST_F(WidgetTest, ScreenRectFollowsPivotParentsAndTheLayerCamera) {
  // UI: design pixels, origin at the screen centre, y up
  Sprite* s = UISprite(ui, "box", 200, 100);
  ExpectRect(s->ScreenRect(), 540, 910, 200, 100);
  s->pivot = {0, 1};  // top-left at the object
  s->gameObject()->localPosition = {-640, 960, 0};
  ExpectRect(s->ScreenRect(), 0, 0, 200, 100);
  ui->localScale = {2, 2, 1};
  s->gameObject()->localPosition = {0, 0, 0};
  ExpectRect(s->ScreenRect(), 640, 960, 400, 200);  // hangs down from the centre
  s->gameObject()->localEulerAngles = {0, 0, 90};   // turned a quarter: the rectangle stands upright
  ExpectRect(s->ScreenRect(), 640, 960 - 400, 200, 400);

  // world: 100 pixels per unit through the main camera, which may move
  GameObject* w = SceneManager::CreateObject("prop");
  auto* ws = w->AddComponent<Sprite>();
  ws->width = 300;
  ws->height = 100;
  w->localPosition = {2, 1, 5};
  ExpectRect(ws->ScreenRect(), 640 + 200 - 150, 960 - 100 - 50, 300, 100);
  GameObject* cam = SceneManager::CreateObject("Main Camera");
  cam->AddComponent<Camera>();
  cam->localPosition = {2, 1, -10};
  ExpectRect(ws->ScreenRect(), 640 - 150, 960 - 50, 300, 100);
}

TEST_F(WidgetTest, AnchorPinsSidesAndEdgesInsideTheSafeArea) {
  Sprite* bar = UISprite(ui, "top bar", 1280, 10);
  auto* a = bar->gameObject()->AddComponent<Anchor>();
  a->side = AnchorSide::Top;
  a->SetVertical(-34, -290);  // top edge 34 px below the screen top, 256 high
  ExpectRect(bar->ScreenRect(), 0, 34, 1280, 256);

  Sprite* bottom = UISprite(ui, "bottom bar", 1280, 10);
  bottom->pivot = {0.5f, 0};
  auto* b = bottom->gameObject()->AddComponent<Anchor>();
  b->side = AnchorSide::Bottom;
  b->SetVertical(396, 140);
  ExpectRect(bottom->ScreenRect(), 0, 1920 - 396, 1280, 256);

  Sprite* corner = UISprite(ui, "menu", 100, 100);
  auto* c = corner->gameObject()->AddComponent<Anchor>();
  c->side = AnchorSide::TopRight;
  c->offset = {-60, -60};
  c->Apply();
  ExpectRect(corner->ScreenRect(), 1280 - 110, 10, 100, 100);
  c->SetHorizontal(20, 30);  // stretched between the screen edges
  ExpectRect(corner->ScreenRect(), 20, 10, 1230, 100);

  // a phone of 640 x 960 pixels whose top 25 pixels are a notch: 50 design pixels
  Screen::SetSize(640, 960);
  Screen::SetSafeArea({0, 0, 640, 935});
  a->Apply();
  ExpectRect(bar->ScreenRect(), 0, 50 + 34, 1280, 256);
  a->use_safe_area = false;
  a->Apply();
  ExpectRect(bar->ScreenRect(), 0, 34, 1280, 256);
  // a wider screen letterboxes the design; the safe area is measured inside it
  Screen::SetSize(1000, 960);
  Screen::SetSafeArea({0, 0, 1000, 935});
  a->use_safe_area = true;
  a->Apply();
  ExpectRect(bar->ScreenRect(), 0, 50 + 34, 1280, 256);
}

// A 390 x 844 phone with the tall layout: a 1280 x 2770 design screen, its 1920 band in the middle.
TEST_F(WidgetTest, OnATallScreenAnchorsReachTheRealEdgesAndFillCoversThem) {
  Sprite* bottom = UISprite(ui, "bottom bar", 1280, 10);
  bottom->pivot = {0.5f, 0};
  auto* b = bottom->gameObject()->AddComponent<Anchor>();
  b->side = AnchorSide::Bottom;
  b->use_safe_area = false;
  Sprite* veil = UISprite(ui, "veil", 10, 10);
  auto* v = veil->gameObject()->AddComponent<Anchor>();
  v->fill = true;
  v->use_safe_area = false;
  Sprite* middle = UISprite(ui, "picture", 1280, 1920);

  b->SetVertical(396, 140);
  v->Apply();
  ExpectRect(bottom->ScreenRect(), 0, 1920 - 396, 1280, 256);
  ExpectRect(veil->ScreenRect(), 0, 0, 1280, 1920);

  Screen::SetTall(true);
  Screen::SetSize(390, 844);
  ASSERT_EQ(Screen::DesignHeight(), 2770);
  b->Apply();
  v->Apply();
  ExpectRect(bottom->ScreenRect(), 0, 2770 - 396, 1280, 256);
  ExpectRect(veil->ScreenRect(), 0, 0, 1280, 2770);
  ExpectRect(middle->ScreenRect(), 0, 425, 1280, 1920);  // what is not anchored keeps to the band
  // a notch of 47 CSS pixels (94 device pixels; 1280 / 780 design pixels each) is kept clear
  Screen::SetSize(780, 1688);
  Screen::SetSafeArea({0, 68, 780, 1688 - 68 - 94});
  Sprite* bar = UISprite(ui, "top bar", 1280, 10);
  auto* t = bar->gameObject()->AddComponent<Anchor>();
  t->side = AnchorSide::Top;
  t->SetVertical(0, -256);
  const float notch = 94 * 1280 / 780.0f;
  EXPECT_NEAR(bar->ScreenRect().y, notch, 0.1);  // (2770 is rounded)
  v->use_safe_area = true;
  v->Apply();
  EXPECT_NEAR(veil->ScreenRect().h, 2770 - notch - 68 * 1280 / 780.0f, 0.1);
}

TEST_F(WidgetTest, ScrollViewResetsClampsAndClips) {
  // a 400 x 300 area at the screen centre with a list 1000 high inside
  GameObject* view = ui->AddChild("view");
  auto* sv = view->AddComponent<ScrollView>();
  sv->size = {400, 300};
  Sprite* list = UISprite(view, "list", 400, 1000);
  list->pivot = {0.5f, 1};
  list->gameObject()->localPosition = {0, -500, 0};
  sv->ResetPosition();
  EXPECT_FLOAT_EQ(list->gameObject()->localPosition.y, 150);  // top of the list at the top of the area
  sv->Scroll({0, 300});
  EXPECT_FLOAT_EQ(list->gameObject()->localPosition.y, 450);
  sv->Scroll({0, 5000});  // no further than its bottom
  EXPECT_FLOAT_EQ(list->gameObject()->localPosition.y, 850);
  sv->Scroll({0, -5000});
  EXPECT_FLOAT_EQ(list->gameObject()->localPosition.y, 150);
  sv->Scroll({0, 200});
  sv->ResetPosition();
  EXPECT_FLOAT_EQ(list->gameObject()->localPosition.y, 150);
  // dragging 50 screen pixels up moves the content up by 50
  sv->OnDrag({640, 900}, {0, -50});
  EXPECT_FLOAT_EQ(list->gameObject()->localPosition.y, 200);

  // what lies outside the area is not shown (and cannot be tapped)
  EXPECT_TRUE(ScrollView::Shows(list->gameObject(), {640, 960}));
  EXPECT_FALSE(ScrollView::Shows(list->gameObject(), {640, 960 + 200}));
  EXPECT_TRUE(ScrollView::Shows(view, {640, 960 + 200}));  // the view itself is not clipped

  // content shorter than the area stays at the start
  list->height = 100;
  sv->Scroll({0, 120});
  EXPECT_FLOAT_EQ(list->gameObject()->localPosition.y, 150);
}

TEST_F(WidgetTest, AScrollViewsSignShowsWhileThereIsMoreBelow) {
  GameObject* view = ui->AddChild("view");
  auto* sv = view->AddComponent<ScrollView>();
  sv->size = {400, 300};
  sv->more_sign = ui->AddChild("more");
  Sprite* list = UISprite(view, "list", 400, 1000);
  list->pivot = {0.5f, 1};
  sv->ResetPosition();
  sv->Update();
  EXPECT_TRUE(sv->more_sign->activeSelf());
  sv->Scroll({0, 5000});  // at the end
  sv->Update();
  EXPECT_FALSE(sv->more_sign->activeSelf());
  sv->Scroll({0, -5000});
  sv->Update();
  EXPECT_TRUE(sv->more_sign->activeSelf());
  view->SetActive(false);  // a hidden view takes its sign along
  EXPECT_FALSE(sv->more_sign->activeSelf());
  view->SetActive(true);
  list->height = 100;  // all of it in view
  sv->ResetPosition();
  sv->Update();
  EXPECT_FALSE(sv->more_sign->activeSelf());
}
