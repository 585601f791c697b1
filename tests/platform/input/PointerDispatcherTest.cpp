// Pointer callbacks frame by frame: press, drag and release stay with the pressed object, a click needs the
// release over it, enter/exit/over follow the pointer, and a pressed object that goes away hears no more.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/core/SceneManager.h"
#include "platform/input/BoxCollider2D.h"
#include "platform/input/PointerDispatcher.h"
#include "tests/platform/EmptyScene.h"

using namespace mw;

namespace {
constexpr float kDt = 1.0f / 60;

struct Probe : Component {
  explicit Probe(std::vector<std::string>* l) : log(l) {}
  std::vector<std::string>* log;
  void Put(const std::string& what) { log->push_back(gameObject()->name + ":" + what); }
  static std::string P(Vec2 v) { return std::to_string(int(v.x)) + "," + std::to_string(int(v.y)); }
  void OnPointerDown(Vec2 s) override { Put("down " + P(s)); }
  void OnDrag(Vec2 s, Vec2 d) override { Put("drag " + P(s) + " d" + P(d)); }
  void OnPointerUp(Vec2 s) override { Put("up " + P(s)); }
  void OnClick() override { Put("click"); }
  void OnPointerEnter() override { Put("enter"); }
  void OnPointerExit() override { Put("exit"); }
  void OnPointerOver() override { Put("over"); }
};

using Log = std::vector<std::string>;

class PointerDispatcherTest : public ::testing::Test {
 protected:
  void SetUp() override {
    mw::testing::StartEmptyScene();
    PointerDispatcher::SetMouseHover(false);
    a_ = Make("A", {0, 0});    // screen 540..740 x 860..1060
    b_ = Make("B", {0, 400});  // screen 540..740 x 460..660
  }
  void TearDown() override {
    PointerDispatcher::SetMouseHover(false);
    Engine::Shutdown();
  }
  GameObject* Make(const std::string& name, Vec2 ui) {
    GameObject* o = SceneManager::CreateObject(name);
    o->SetLayer(Layer::UI);
    o->localPosition = {ui.x, ui.y, 0};
    o->AddComponent<BoxCollider2D>()->size = {200, 200};
    o->AddComponent<Probe>(&log_);
    return o;
  }
  // One frame; returns what it produced.
  Log Frame() {
    log_.clear();
    Engine::Tick(kDt);
    return log_;
  }
  Log log_;
  GameObject* a_ = nullptr;
  GameObject* b_ = nullptr;
};
}  // namespace

TEST_F(PointerDispatcherTest, PressDragAndReleaseStayWithThePressedObject) {
  Input::QueuePointerDown({640, 960});
  EXPECT_EQ(Frame(), (Log{"A:down 640,960", "A:enter", "A:over"}));
  Input::QueuePointerMove({650, 960});
  EXPECT_EQ(Frame(), (Log{"A:drag 650,960 d10,0", "A:over"}));
  EXPECT_EQ(Frame(), (Log{"A:over"}));  // held still: no drag
  Input::QueuePointerMove({640, 560});  // onto B
  EXPECT_EQ(Frame(), (Log{"A:drag 640,560 d-10,-400", "A:exit", "B:enter", "B:over"}));
  Input::QueuePointerMove({640, 1500});  // off everything, still held
  EXPECT_EQ(Frame(), (Log{"A:drag 640,1500 d0,940", "B:exit"}));
  Input::QueuePointerUp({640, 560});  // released over B: A hears the release but no click, B nothing
  EXPECT_EQ(Frame(), (Log{"A:drag 640,560 d0,-940", "A:up 640,560"}));
  EXPECT_EQ(Frame(), Log{});
}

TEST_F(PointerDispatcherTest, ClickOnlyWhenReleasedOverTheSameCollider) {
  Input::QueuePointerDown({600, 900});
  Input::QueuePointerUp({610, 910});
  Frame();
  EXPECT_EQ(Frame(), (Log{"A:drag 610,910 d10,10", "A:up 610,910", "A:click", "A:exit"}));

  // out and back in before the release still clicks
  Input::QueuePointerDown({640, 960});
  Frame();
  Input::QueuePointerMove({640, 1500});
  Frame();
  Input::QueuePointerMove({640, 960});
  EXPECT_EQ(Frame(), (Log{"A:drag 640,960 d0,-540", "A:enter", "A:over"}));
  Input::QueuePointerUp({640, 960});
  EXPECT_EQ(Frame(), (Log{"A:up 640,960", "A:click", "A:exit"}));

  // a press on nothing belongs to no one, even when released over A
  Input::QueuePointerDown({100, 100});
  EXPECT_EQ(Frame(), Log{});
  Input::QueuePointerUp({640, 960});
  EXPECT_EQ(Frame(), Log{});
}

TEST_F(PointerDispatcherTest, PressedObjectThatGoesAwayHearsNothingMore) {
  Input::QueuePointerDown({640, 960});
  Frame();
  GameObject::Destroy(a_);
  Input::QueuePointerMove({650, 960});
  EXPECT_EQ(Frame(), Log{});  // marked for destruction: no drag, no exit
  Input::QueuePointerUp({650, 960});
  EXPECT_EQ(Frame(), Log{});
  EXPECT_EQ(PointerDispatcher::Pressed(), nullptr);

  // deactivated and back before the release: the press is over all the same
  Input::QueuePointerDown({640, 560});
  Frame();
  b_->SetActive(false);
  EXPECT_EQ(Frame(), Log{});
  b_->SetActive(true);
  Input::QueuePointerUp({640, 560});
  EXPECT_EQ(Frame(), Log{});
}

TEST_F(PointerDispatcherTest, HoverWithoutPressOnlyWithAMouse) {
  Input::QueuePointerMove({640, 960});
  EXPECT_EQ(Frame(), Log{});  // a finger that is not down touches nothing

  PointerDispatcher::SetMouseHover(true);
  EXPECT_EQ(Frame(), (Log{"A:enter", "A:over"}));
  EXPECT_EQ(Frame(), (Log{"A:over"}));
  Input::QueuePointerMove({640, 560});
  EXPECT_EQ(Frame(), (Log{"A:exit", "B:enter", "B:over"}));
  b_->GetComponent<Collider>()->SetEnabled(false);  // switched off under the pointer
  EXPECT_EQ(Frame(), (Log{"B:exit"}));
}
