// Contacts over frames: enter once, stay while overlapping, exit when apart, switched off or destroyed;
// only colliders that ask for contacts, and only within one layer.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/input/BoxCollider.h"
#include "platform/input/BoxCollider2D.h"
#include "platform/input/ContactSystem.h"

using namespace mw;

namespace {
using Log = std::vector<std::string>;

// Writes each contact callback into a log shared by the objects of a test, as in "Slot:enter
// Piece". The order of calls between objects can then be compared as well. The log is borrowed and
// must outlive the component.
struct Toucher : Component {
  explicit Toucher(Log* l) : log(l) {}
  Log* log;
  void Put(const char* what, Collider* other) {
    log->push_back(gameObject()->name + ":" + what + " " + (other ? other->gameObject()->name : "?"));
  }
  void OnContactEnter(Collider* o) override { Put("enter", o); }
  void OnContactStay(Collider* o) override { Put("stay", o); }
  void OnContactExit(Collider* o) override { Put("exit", o); }
};

class ContactSystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Shutdown();
    SceneManager::SetBuilder([](const std::string& name) { return std::make_unique<Scene>(name); });
    SceneManager::LoadSceneNow("S");
    ContactSystem::Install();
  }
  void TearDown() override { Engine::Shutdown(); }
  // The box keeps its default size, which behaves as one unit: centres 0.5 apart overlap, centres
  // 1 apart just touch. The Toucher is added even without contacts, so an unwanted callback would
  // show up in the log.
  GameObject* Box(const std::string& name, Vec3 pos, bool contacts = true) {
    GameObject* o = SceneManager::CreateObject(name);
    o->localPosition = pos;
    o->AddComponent<BoxCollider>()->contacts = contacts;
    o->AddComponent<Toucher>(&log_);
    return o;
  }
  Log Frame() {
    // Cleared first, so the result holds the calls of this frame alone. It is returned as a copy
    // that later frames do not change.
    log_.clear();
    Engine::Tick(1.0f / 60);
    return log_;
  }
  // The Touchers point here. TearDown shuts the engine down before the fixture and this member are
  // destroyed.
  Log log_;
};
}  // namespace

TEST_F(ContactSystemTest, EnterStayExitOverFrames) {
  Box("Slot", {0, 0, 0});
  GameObject* piece = Box("Piece", {5, 0, 0});
  Box("Plain", {0.2f, 0, 0}, false);  // overlaps the slot but takes no part
  GameObject* ui = Box("Ui", {0, 0, 0});
  ui->SetLayer(Layer::UI);  // same numbers, other layer

  EXPECT_EQ(Frame(), Log{});
  piece->localPosition = {0.5f, 0, 0};
  EXPECT_EQ(Frame(), (Log{"Slot:enter Piece", "Piece:enter Slot"}));
  EXPECT_EQ(Frame(), (Log{"Slot:stay Piece", "Piece:stay Slot"}));
  piece->localPosition = {1.0f, 0, 0};  // edges touching is not a contact
  EXPECT_EQ(Frame(), (Log{"Slot:exit Piece", "Piece:exit Slot"}));
  EXPECT_EQ(Frame(), Log{});

  piece->localPosition = {0, 0, 0};
  // Brings the pair into contact again; the enter lines are not checked here.
  Frame();
  // Just the collider is switched off. The Toucher beside it stays active, so both sides hear the
  // exit.
  piece->GetComponent<Collider>()->SetEnabled(false);
  EXPECT_EQ(Frame(), (Log{"Slot:exit Piece", "Piece:exit Slot"}));
  piece->GetComponent<Collider>()->SetEnabled(true);
  EXPECT_EQ(Frame(), (Log{"Slot:enter Piece", "Piece:enter Slot"}));
}

TEST_F(ContactSystemTest, DestroyedSideEndsTheContactForTheOther) {
  GameObject* slot = Box("Slot", {0, 0, 0});
  GameObject* piece = Box("Piece", {0.5f, 0, 0});
  EXPECT_EQ(Frame(), (Log{"Slot:enter Piece", "Piece:enter Slot"}));
  GameObject::Destroy(piece);
  EXPECT_EQ(Frame(), (Log{"Slot:exit Piece"}));  // the piece itself is on its way out
  EXPECT_EQ(Frame(), Log{});
  EXPECT_EQ(slot->GetComponent<Collider>()->IsLive(), true);

  // a collider removed on its own: its object still hears the exit
  GameObject* other = Box("Other", {0, 0.5f, 0});
  EXPECT_EQ(Frame(), (Log{"Slot:enter Other", "Other:enter Slot"}));
  GameObject::Destroy(other->GetComponent<Collider>());
  EXPECT_EQ(Frame(), (Log{"Slot:exit Other", "Other:exit Slot"}));
}

TEST_F(ContactSystemTest, ExitsComeBeforeEntersOfTheSameFrame) {
  Box("Slot", {0, 0, 0});
  GameObject* a = Box("A", {0.5f, 0, 0});
  GameObject* b = Box("B", {5, 0, 0});
  // Takes A's enter out of the way, so that the next frame holds one exit and one enter.
  Frame();
  a->localPosition = {5, 0, 0};
  b->localPosition = {0.5f, 0, 0};
  EXPECT_EQ(Frame(), (Log{"Slot:exit A", "A:exit Slot", "Slot:enter B", "B:enter Slot"}));
}

TEST_F(ContactSystemTest, PairsFollowTheHierarchyNotTheOrderOfCreation) {
  GameObject* first = SceneManager::CreateObject("First");
  GameObject* second = Box("Second", {0, 0, 0});
  GameObject* inner = first->AddChild("Inner");  // made last, but under the first root
  inner->AddComponent<BoxCollider>()->contacts = true;
  inner->AddComponent<Toucher>(&log_);
  EXPECT_EQ(Frame(), (Log{"Inner:enter Second", "Second:enter Inner"}));
  second->SetActive(false);
  // Here the whole object is inactive, its Toucher included, so Second hears nothing. With a
  // collider switched off alone, both sides are told.
  EXPECT_EQ(Frame(), (Log{"Inner:exit Second"}));
  EXPECT_EQ(Frame(), Log{});
}
