// The hotspot reveal: which tap areas get a marker (reachable world areas on the screen; not those
// under a UI area or a nearer box, parked ones or a whole-screen catch-all), tapped ones dimmer, and
// when it is held (Tab, or a finger on the reveal button).
#include <gtest/gtest.h>

#include "engine/HotspotReveal.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/SceneManager.h"
#include "platform/input/BoxCollider.h"
#include "platform/input/BoxCollider2D.h"
#include "platform/services/PrefsStore.h"
#include "platform/widgets/Sprite.h"
#include "tests/platform/EmptyScene.h"

namespace {

class HotspotRevealTest : public ::testing::Test {
 protected:
  void SetUp() override {
    mw::testing::StartEmptyScene();
    HotspotReveal::Install();
  }
  void TearDown() override { mw::Engine::Shutdown(); }

  // A world tap area of `w` x `h` units centred on (x, y, z); the built-in camera shows 100 px a unit
  // with (0, 0) at the screen's centre.
  static mw::BoxCollider* Area(const std::string& name, float x, float y, float z = 0, float w = 1,
                               float h = 1) {
    mw::GameObject* o = mw::SceneManager::CreateObject(name);
    o->localPosition = {x, y, z};
    auto* box = o->AddComponent<mw::BoxCollider>();
    box->size = {w, h, 1};
    return box;
  }
  static void Frame() { mw::Engine::Tick(1.0f / 60); }
  static void Tap(mw::Vec2 p) {
    mw::Input::QueuePointerDown(p);
    Frame();
    mw::Input::QueuePointerUp(p);
    Frame();
  }
};

TEST_F(HotspotRevealTest, ReachableAreasAreMarkedAndTappedOnesDimmer) {
  mw::GameObject* button = mw::SceneManager::CreateObject(HotspotReveal::kButton);
  button->SetLayer(mw::Layer::UI);
  button->localPosition = {500, -800, 0};  // screen (1140, 1760)
  button->AddComponent<mw::BoxCollider2D>()->size = {100, 100};

  mw::BoxCollider* fresh = Area("Fresh", -3, 3);
  mw::BoxCollider* tapped = Area("Tapped", 3, 3);
  Area("UnderTheButton", 5, -8);
  mw::BoxCollider* front = Area("Front", -3, -3, 0);
  Area("Behind", -3, -3, 5);
  Area("Parked", 30, 0);
  Area("CatchAll", 0, 0, 10, 12.8f, 19.2f);
  Frame();
  Tap({940, 660});    // Tapped's centre
  Tap({1140, 1760});  // the reveal button: not a tap area

  const std::vector<mw::Highlight> marks = HotspotReveal::Marks(HotspotReveal::Used());
  ASSERT_EQ(marks.size(), 3u);
  EXPECT_FLOAT_EQ(marks[0].strength, HotspotReveal::kFresh);  // oldest first: Fresh, Tapped, Front
  EXPECT_FLOAT_EQ(marks[1].strength, HotspotReveal::kUsed);
  EXPECT_FLOAT_EQ(marks[2].strength, HotspotReveal::kFresh);
  EXPECT_FLOAT_EQ(marks[0].area.x, 290);  // Fresh: x -3.5 .. -2.5, y 3.5 .. 2.5
  EXPECT_FLOAT_EQ(marks[0].area.y, 610);
  EXPECT_FLOAT_EQ(marks[0].area.w, 100);
  EXPECT_FLOAT_EQ(marks[0].area.h, 100);
  EXPECT_EQ(HotspotReveal::Used().count(tapped->serial()), 1u);
  EXPECT_EQ(HotspotReveal::Used().count(fresh->serial()), 0u);
  EXPECT_EQ(HotspotReveal::Used().count(front->serial()), 0u);

  // an area switched off by the game drops out
  fresh->SetEnabled(false);
  EXPECT_EQ(HotspotReveal::Marks(HotspotReveal::Used()).size(), 2u);
}

TEST_F(HotspotRevealTest, HeldByTabOrAFingerOnTheButton) {
  mw::GameObject* button = mw::SceneManager::CreateObject(HotspotReveal::kButton);
  button->SetLayer(mw::Layer::UI);
  button->AddComponent<mw::BoxCollider2D>()->size = {100, 100};  // at the screen's centre
  Frame();
  EXPECT_FALSE(HotspotReveal::Held());
  mw::Input::SetKeyHeld(mw::Key::Tab, true);
  EXPECT_TRUE(HotspotReveal::Held());
  mw::Input::SetKeyHeld(mw::Key::Tab, false);
  EXPECT_FALSE(HotspotReveal::Held());

  mw::Input::QueuePointerDown({640, 960});
  Frame();
  Frame();
  EXPECT_TRUE(HotspotReveal::Held());  // for as long as the finger stays
  mw::Input::QueuePointerUp({640, 960});
  Frame();
  EXPECT_FALSE(HotspotReveal::Held());

  mw::Input::QueuePointerDown({100, 100});  // a finger elsewhere
  Frame();
  EXPECT_FALSE(HotspotReveal::Held());

  // the menu's switch off: Tab shows nothing
  mw::PrefsStore::Instance().Open(":memory:");
  HotspotReveal::Set(false);
  mw::Input::SetKeyHeld(mw::Key::Tab, true);
  EXPECT_FALSE(HotspotReveal::Held());
  HotspotReveal::Set(true);
  EXPECT_TRUE(HotspotReveal::Held());
  mw::PrefsStore::Instance().Close();
}

}  // namespace
