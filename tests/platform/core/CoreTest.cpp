// The object model, routines and scene changes behave as the game's scripts rely on.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"

using namespace mw;

namespace {
// The float lies slightly above 1/60, so thirty steps add up to just over the 0.5 s that Stepper
// waits.
constexpr float kDt = 1.0f / 60.0f;

struct Recorder : Component {
  Recorder(std::vector<std::string>* l, std::string t) : log(l), tag(std::move(t)) {}
  // Borrowed, not owned: the vector must outlive the component, whose OnDestroy still writes to
  // it.
  std::vector<std::string>* log;
  std::string tag;
  void Awake() override { log->push_back(tag + ":awake"); }
  void Start() override { log->push_back(tag + ":start"); }
  void Update() override { log->push_back(tag + ":update"); }
  void OnDestroy() override { log->push_back(tag + ":destroy"); }
};

struct Stepper : Component {
  std::vector<std::string> steps;
  // On a fresh Stepper the size of steps tells where the coroutine stands: 1 in the timed wait, 2
  // in the one-frame wait, 3 when it has finished.
  Routine Run() {
    steps.push_back("a");
    co_await WaitSeconds{0.5};
    steps.push_back("b");
    co_await WaitFrame{};
    steps.push_back("c");
  }
};

class CoreTest : public ::testing::Test {
 protected:
  // The builder has to be in place before LoadSceneNow, which calls it. Shutdown comes first so
  // that a test does not start with objects of an earlier one.
  void SetUp() override {
    Engine::Shutdown();
    SceneManager::SetBuilder([](const std::string& name) {
      auto s = std::make_unique<Scene>(name);
      s->CreateRoot("Root_" + name);
      return s;
    });
    SceneManager::LoadSceneNow("A");
  }
  // Runs after the test body has returned, when the body's locals are already gone; a component
  // that points at one must be destroyed before that.
  void TearDown() override { Engine::Shutdown(); }
  GameObject* NewObject(const std::string& n) { return SceneManager::CreateObject(n); }
};
}  // namespace

TEST_F(CoreTest, RoutineRunsSynchronouslyToFirstWaitThenOnGameTime) {
  auto* s = NewObject("s")->AddComponent<Stepper>();
  RoutineHandle h = s->StartRoutine("run", s->Run());
  ASSERT_EQ(s->steps, std::vector<std::string>{"a"});  // before any frame
  int frames = 0;
  while (s->steps.size() < 2 && frames < 100) {
    Engine::Tick(kDt);
    ++frames;
  }
  EXPECT_EQ(frames, 30);  // 0.5 s at 60 frames per second
  EXPECT_TRUE(h.IsRunning());
  // One tick ends the one-frame wait, and the coroutine runs off its end in the same tick, so the
  // handle stops at once.
  Engine::Tick(kDt);
  EXPECT_EQ(s->steps.back(), "c");
  EXPECT_FALSE(h.IsRunning());
}

TEST_F(CoreTest, RoutinesDieWithTheirObjectAndByName) {
  GameObject* parent = NewObject("p");
  auto* s = parent->AddChild("child")->AddComponent<Stepper>();
  RoutineHandle h = s->StartRoutine("run", s->Run());
  parent->SetActive(false);  // deactivating an ancestor kills it
  EXPECT_FALSE(h.IsRunning());
  // Forty ticks are about 0.67 s, past the 0.5 s wait, so a routine that had survived would have
  // added "b" by now.
  for (int i = 0; i < 40; ++i) Engine::Tick(kDt);
  EXPECT_EQ(s->steps.size(), 1u);

  // The parent must be active again before the next start, or that start would be refused and the
  // stop by name would prove nothing.
  parent->SetActive(true);
  RoutineHandle h2 = s->StartRoutine("named", s->Run());
  s->StopRoutine("named");
  EXPECT_FALSE(h2.IsRunning());
  // starting on an inactive object is refused
  parent->SetActive(false);
  EXPECT_FALSE(s->StartRoutine("x", s->Run()).IsRunning());
  EXPECT_EQ(RoutineScheduler::Count(), 0u);
}

TEST_F(CoreTest, NestedRoutineStartsAtOnceAndParentWaitsForIt) {
  struct Nest : Component {
    std::vector<int> seen;
    Routine Child() {
      seen.push_back(1);
      co_await WaitFrame{};
      seen.push_back(2);
    }
    Routine Parent() {
      seen.push_back(0);
      // Child runs at once up to its own wait, which is why 1 is recorded before StartRoutine
      // returns; 3 can only follow when Child has finished with 2.
      co_await Child();
      seen.push_back(3);
    }
  };
  auto* n = NewObject("n")->AddComponent<Nest>();
  n->StartRoutine("parent", n->Parent());
  EXPECT_EQ(n->seen, (std::vector<int>{0, 1}));
  for (int i = 0; i < 3; ++i) Engine::Tick(kDt);
  EXPECT_EQ(n->seen, (std::vector<int>{0, 1, 2, 3}));
}

TEST_F(CoreTest, DestroyIsDeferredToTheEndOfTheFrame) {
  std::vector<std::string> log;
  GameObject* o = NewObject("o");
  o->AddComponent<Recorder>(&log, "r");
  EXPECT_EQ(log, std::vector<std::string>{"r:awake"});
  // The object's only update happens here: the tick after Destroy ends its life without updating
  // it, so the count stays at 1.
  Engine::Tick(kDt);
  GameObject::Destroy(o);
  EXPECT_EQ(SceneManager::FindObject("o"), nullptr);  // pending objects are not found
  EXPECT_EQ(log.back(), "r:update");                  // still alive until the frame ends
  Engine::Tick(kDt);
  EXPECT_EQ(log.back(), "r:destroy");
  EXPECT_EQ(std::count(log.begin(), log.end(), "r:update"), 1);
}

TEST_F(CoreTest, SingleLoadReplacesScenesButKeepsSurvivors) {
  std::vector<std::string> log;
  GameObject* keep = NewObject("keep");
  GameObject::DontDestroyOnLoad(keep);
  keep->AddComponent<Recorder>(&log, "keep");
  NewObject("gone")->AddComponent<Recorder>(&log, "gone");
  auto op = SceneManager::LoadScene("B");
  EXPECT_FALSE(op->isDone());
  EXPECT_NE(SceneManager::FindObject("Root_A"), nullptr);  // the change waits for the frame's end
  Engine::Tick(kDt);
  EXPECT_TRUE(op->isDone());
  EXPECT_EQ(SceneManager::FindObject("Root_A"), nullptr);
  EXPECT_NE(SceneManager::FindObject("Root_B"), nullptr);
  EXPECT_NE(SceneManager::FindObject("keep"), nullptr);
  EXPECT_NE(std::find(log.begin(), log.end(), "gone:destroy"), log.end());
  EXPECT_EQ(std::find(log.begin(), log.end(), "keep:destroy"), log.end());
  Engine::Shutdown();  // the survivor writes to `log` when it goes
  EXPECT_NE(std::find(log.begin(), log.end(), "keep:destroy"), log.end());
}

TEST_F(CoreTest, FailedLoadLeavesCurrentSceneInPlace) {
  SceneManager::SetBuilder(
      [](const std::string& name) -> std::unique_ptr<Scene> { throw std::runtime_error("broken " + name); });
  auto op = SceneManager::LoadScene("Broken");
  // The builder's exception does not come out of Tick. It becomes the state of op, which is then
  // both done and failed, so isDone alone does not mean success.
  Engine::Tick(kDt);
  EXPECT_TRUE(op->isDone());
  EXPECT_TRUE(op->failed());
  EXPECT_NE(SceneManager::FindObject("Root_A"), nullptr);
}

TEST_F(CoreTest, WorldPositionThroughParents) {
  GameObject* p = NewObject("p");
  p->localPosition = {10, 0, 0};
  p->localEulerAngles = {0, 0, 90};
  p->localScale = {2, 2, 1};
  GameObject* c = p->AddChild("c");
  c->localPosition = {1, 0, 0};
  // The child's (1, 0, 0) is scaled to (2, 0, 0), turned by 90 degrees to (0, 2, 0) and moved to
  // (10, 2, 0).
  Vec3 w = c->position();
  EXPECT_NEAR(w.x, 10, 1e-4);
  EXPECT_NEAR(w.y, 2, 1e-4);
  // SetPosition takes a world point, so the parent's transform has to be undone: (-10, 0, 0) from
  // the parent, turned back to (0, 10, 0), halved to a local (0, 5, 0).
  c->SetPosition({0, 0, 0});
  EXPECT_NEAR(c->position().x, 0, 1e-4);
  EXPECT_NEAR(c->position().y, 0, 1e-4);
}

TEST_F(CoreTest, AParentWaitingOnARoutineGoesOnInTheFrameItEnds) {
  struct Chain : Component {
    std::vector<long> frames;
    Routine Child() {
      co_await WaitFrame{};
      frames.push_back(Time::frameCount());  // ends in frame 1
    }
    Routine Middle() {
      co_await Child();
      frames.push_back(Time::frameCount());
    }
    Routine Top() {
      co_await Middle();
      frames.push_back(Time::frameCount());
    }
  };
  auto* c = NewObject("c")->AddComponent<Chain>();
  c->StartRoutine("top", c->Top());
  Engine::Tick(kDt);
  // A level that went on only in the next frame would make this 1, 2, 3.
  EXPECT_EQ(c->frames, (std::vector<long>{1, 1, 1}));
}

namespace {
// A component whose Component part is not at its start, and one that shares a mixin with it: lookups
// by class and by mixin must give the pointers dynamic_cast gives, on the first lookup and later ones.
struct Tagged {
  virtual ~Tagged() = default;
  int tag = 7;
};
struct Padded {
  virtual ~Padded() = default;
  double pad[3] = {1, 2, 3};
};
// With Component last, pointers to the whole object, to its Tagged part and to its Component part
// hold different addresses, so a lookup has to adjust them.
struct Shifted : Padded, Tagged, Component {};
struct Plain : Component, Tagged {};
}  // namespace

TEST_F(CoreTest, ComponentLookupsFindTheRightPartOfEveryClass) {
  GameObject* root = NewObject("root");
  auto* shifted = root->AddComponent<Shifted>();
  GameObject* child = NewObject("child");
  child->SetParent(root);
  auto* plain = child->AddComponent<Plain>();
  auto* stepper = child->AddComponent<Stepper>();
  for (int pass = 0; pass < 2; ++pass) {
    EXPECT_EQ(root->GetComponent<Shifted>(), shifted);
    EXPECT_EQ(root->GetComponent<Tagged>(), static_cast<Tagged*>(shifted));
    EXPECT_EQ(root->GetComponent<Tagged>()->tag, 7);
    EXPECT_EQ(root->GetComponent<Plain>(), nullptr);
    std::vector<Tagged*> tagged;
    root->GetComponentsInChildren<Tagged>(tagged);
    // The compiler converts shifted and plain to Tagged* here, which gives the right addresses to
    // compare with. The parent's part comes before the child's.
    EXPECT_EQ(tagged, (std::vector<Tagged*>{shifted, plain}));
    std::vector<Component*> all;
    root->GetComponentsInChildren<Component>(all);
    EXPECT_EQ(all, (std::vector<Component*>{shifted, plain, stepper}));
  }
}
