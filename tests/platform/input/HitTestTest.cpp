// What a finger on the screen touches: UI before world, top-most UI by depth and order, nearest world box,
// and nothing that is off camera, switched off, inactive or squashed to zero.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/input/BoxCollider.h"
#include "platform/input/BoxCollider2D.h"
#include "platform/input/Camera.h"
#include "platform/input/HitTest.h"
#include "platform/widgets/Widget.h"

using namespace mw;

namespace {
class HitTestTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Shutdown();
    SceneManager::SetBuilder([](const std::string& name) { return std::make_unique<Scene>(name); });
    SceneManager::LoadSceneNow("S");
    ui_root_ = SceneManager::CreateObject("UIRoot");
    ui_root_->SetLayer(Layer::UI);
  }
  void TearDown() override { Engine::Shutdown(); }

  GameObject* World(const std::string& name, Vec3 pos, Vec3 size) {
    GameObject* o = SceneManager::CreateObject(name);
    o->localPosition = pos;
    o->AddComponent<BoxCollider>()->size = size;
    return o;
  }
  // A UI object at a UI-space position; with depth >= 0 it carries a widget of the box's size and the
  // collider takes its size from it.
  GameObject* Ui(const std::string& name, Vec2 pos, Vec2 size, int depth, GameObject* parent = nullptr) {
    GameObject* o = (parent ? parent : ui_root_)->AddChild(name);
    o->localPosition = {pos.x, pos.y, 0};
    auto* col = o->AddComponent<BoxCollider2D>();
    if (depth >= 0) {
      auto* w = o->AddComponent<Widget>();
      w->width = size.x;
      w->height = size.y;
      w->depth = depth;
    } else {
      col->size = size;
    }
    return o;
  }
  static std::string Name(Collider* c) { return c ? c->gameObject()->name : ""; }

  GameObject* ui_root_ = nullptr;
};
}  // namespace

TEST_F(HitTestTest, TableOfHits) {
  // world: the main camera is the built-in one at the origin, 100 px per unit
  World("Far", {0, 0, 5}, {2, 2, 1});
  World("Near", {0, 0, 1}, {1, 1, 1});
  World("Behind", {3, 0, -5}, {1, 1, 1});
  World("Parked", {20, 0, 0}, {2, 2, 1});
  World("Wide", {-3, 0, 0}, {1, 1, 1})->localScale = {2, 1, 1};  // spans x -4..-2
  World("UnderCap", {0, 6, 0}, {1, 1, 1});
  World("UnderOff", {0, -3, 0}, {1, 1, 1});

  // UI: a deeper widget beats a later one; equal depth goes to the later one
  Ui("High", {-400, 600}, {200, 200}, 5);
  Ui("Low", {-400, 600}, {200, 200}, 1);
  Ui("A", {400, 600}, {100, 100}, 2);
  Ui("B", {400, 600}, {100, 100}, 2);
  GameObject* holder = Ui("Holder", {400, -600}, {10, 10}, 9);
  Ui("Inner", {0, 0}, {50, 50}, -1, holder);  // no widget: the ancestor's depth 9 counts
  Ui("Cover", {400, -600}, {100, 100}, 3);
  Ui("Cap", {0, 600}, {100, 100}, 0);
  Ui("Off", {0, -300}, {100, 100}, 0)->GetComponent<Collider>()->SetEnabled(false);
  Ui("Hidden", {-500, 300}, {100, 100}, 0)->SetActive(false);
  Ui("Squashed", {500, 0}, {100, 100}, 0)->localScale = {0, 0, 1};
  GameObject* corner = Ui("Corner", {-400, -600}, {100, 100}, 0);  // pivot at its lower-left corner
  corner->GetComponent<Widget>()->pivot = {0, 0};
  Ui("Turned", {-500, -300}, {200, 20}, -1)->localEulerAngles = {0, 0, 90};

  struct Case {
    const char* what;
    Vec2 screen;
    const char* hit;
  } cases[] = {
      {"nearest world box wins", {640, 960}, "Near"},
      {"farther box where the near one ends", {720, 960}, "Far"},
      {"box behind the camera", {940, 960}, ""},
      {"parked object off screen", {2640, 960}, ""},
      {"scaled box inside", {250, 960}, "Wide"},
      {"scaled box outside", {220, 960}, ""},
      {"UI beats world", {640, 360}, "Cap"},
      {"switched-off UI lets the world through", {640, 1260}, "UnderOff"},
      {"higher depth beats later order", {240, 360}, "High"},
      {"equal depth: later on top", {1040, 360}, "B"},
      {"depth from the nearest ancestor widget", {1040, 1560}, "Inner"},
      {"outside the child, the cover is hit", {1080, 1560}, "Cover"},
      {"inactive object", {140, 660}, ""},
      {"zero scale", {1140, 960}, ""},
      {"size 0 takes the widget rect with its pivot", {290, 1510}, "Corner"},
      {"left of the pivoted widget", {230, 1510}, ""},
      {"rotation: along the turned long side", {140, 1340}, "Turned"},
      {"rotation: where the unturned box would be", {220, 1260}, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(Name(HitTest::TopAt(c.screen)), c.hit) << c.what;

  EXPECT_EQ(Name(HitTest::WorldRay({640, 360})), "UnderCap");  // the world still has it under the UI
  EXPECT_EQ(HitTest::UIAt({640, 960}), nullptr);
}

TEST_F(HitTestTest, MovingTheCameraBringsAParkedObjectIntoReach) {
  World("Parked", {20, 0, 0}, {2, 2, 1});
  EXPECT_EQ(HitTest::TopAt({640, 960}), nullptr);
  GameObject* cam = SceneManager::CreateObject("Main Camera");
  cam->localPosition = {20, 0, -10};
  cam->AddComponent<Camera>();
  EXPECT_EQ(Name(HitTest::TopAt({640, 960})), "Parked");
  GameObject::Destroy(SceneManager::FindObject("Parked"));  // marked for destruction: no longer hit
  EXPECT_EQ(HitTest::TopAt({640, 960}), nullptr);
}
