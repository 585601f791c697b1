// The upscreen stack: which layers are collected, Show / Change / Back / Close with the layers' parked
// and front positions, names without a layer, and the trace lines.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/UpscreenManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/play/Trace.h"
#include "tests/platform/EmptyScene.h"

namespace {

using Names = std::vector<std::string>;

class UpscreenManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    mw::testing::StartEmptyScene();
    mw::Trace::Clear();
    root_ = mw::SceneManager::CreateObject("Upscreen");
    // Not the origin, so a mix-up of local and world positions shows: A at local (40, 0, 1) is
    // parked at world (41, 2, 1).
    root_->localPosition = {1, 2, 0};  // the front: where the camera looks
    float x = 30;
    // x is raised before it is used, so A, B and C sit at 40, 50 and 60 and no two share a parked
    // place.
    for (const char* name : {"A", "B", "C"}) Layer(root_, name, x += 10);
    root_->AddChild("Blocker");
    root_->AddChild("Limiter");
    mw::GameObject* common = root_->AddChild("Common");
    // The group's offset adds to the root's, so TextUp at local (20, 0, 4) is parked at world (21,
    // 42, 4).
    common->localPosition = {0, 40, 0};
    Layer(common, "TextUp", 20);
    // Added once the tree is complete, because InitUpscreen collects the layers and their
    // positions from it.
    up_ = root_->AddComponent<UpscreenManager>();
    up_->InitUpscreen();
  }
  void TearDown() override { mw::Engine::Shutdown(); }

  void Layer(mw::GameObject* parent, const std::string& name, float x) {
    mw::GameObject* layer = parent->AddChild(name);
    // This layer is not in parked_ yet, so the depths run 1, 2, 3, 4 in order of creation. Front
    // uses them to check that a move keeps each layer's own depth.
    layer->localPosition = {x, 0, static_cast<float>(parked_.size() + 1)};
    parked_[name] = layer->position();
  }
  mw::GameObject* Find(const std::string& name) const {
    return name == "TextUp" ? root_->Find("Common/TextUp") : root_->Find(name);
  }
  // The layers now at the front, each with its own depth kept; every other layer must be parked.
  Names Front() const {
    Names front;
    // parked_ is a sorted map, so the names come out in alphabetical order, not in the order they
    // were opened. Positions are compared exactly, which works because the coordinates are small
    // whole numbers.
    for (const auto& [name, parked] : parked_) {
      mw::Vec3 at = Find(name)->position();
      if (at == mw::Vec3{1, 2, parked.z})
        front.push_back(name);
      else
        EXPECT_EQ(at, parked) << name << " is neither in front nor parked";
    }
    return front;
  }

  mw::GameObject* root_ = nullptr;
  UpscreenManager* up_ = nullptr;
  std::map<std::string, mw::Vec3> parked_;
};

TEST_F(UpscreenManagerTest, CollectsTheLayersAndCommonsChildrenButNotTheBlockers) {
  Names names;
  for (auto* o : up_->objects) names.push_back(o->name);
  EXPECT_EQ(names, (Names{"A", "B", "C", "TextUp"}));
  ASSERT_EQ(up_->positions.size(), 4u);
  EXPECT_EQ(up_->positions[3], parked_["TextUp"]);  // world position, through the "Common" group
  EXPECT_EQ(up_->now_up, "");
  EXPECT_TRUE(up_->up_data.empty());
  EXPECT_TRUE(Front().empty());

  up_->InitUpscreen();  // again: nothing listed twice
  EXPECT_EQ(up_->objects.size(), 4u);
}

TEST_F(UpscreenManagerTest, StackOperations) {
  using Op = std::function<void(UpscreenManager&)>;
  auto show = [](std::string n) -> Op { return [n](UpscreenManager& u) { u.Show(n); }; };
  // Change swaps the top entry instead of adding one: with A and B open, a change to C leaves A
  // and C, so a later Back lands on A.
  auto change = [](std::string n) -> Op { return [n](UpscreenManager& u) { u.Change(n); }; };
  Op back = [](UpscreenManager& u) { u.Back(); };
  Op close = [](UpscreenManager& u) { u.Close(); };
  struct Case {
    const char* what;
    std::vector<Op> ops;
    // prev is the entry directly below now in the stack, and empty when fewer than two are open.
    std::string now, prev;
    Names stack, front;
  } cases[] = {
      {"show A", {show("A")}, "A", "", {"A"}, {"A"}},
      {"show A, B", {show("A"), show("B")}, "B", "A", {"A", "B"}, {"B"}},
      {"show A, B, back", {show("A"), show("B"), back}, "A", "", {"A"}, {"A"}},
      {"show A, B, C, back", {show("A"), show("B"), show("C"), back}, "B", "A", {"A", "B"}, {"B"}},
      {"show A, B, C, back, back", {show("A"), show("B"), show("C"), back, back}, "A", "", {"A"}, {"A"}},
      {"show A, change B", {show("A"), change("B")}, "B", "", {"B"}, {"B"}},
      {"show A, B, change C, back", {show("A"), show("B"), change("C"), back}, "A", "", {"A"}, {"A"}},
      {"show A, B, C, close", {show("A"), show("B"), show("C"), close}, "", "", {}, {}},
      {"show A, back", {show("A"), back}, "", "", {}, {}},
      {"show TextUp", {show("TextUp")}, "TextUp", "", {"TextUp"}, {"TextUp"}},
      // A name without a layer is recorded as open but moves nothing; the one below is still parked.
      {"show A, Nothing", {show("A"), show("Nothing")}, "Nothing", "A", {"A", "Nothing"}, {}},
      {"show A, Nothing, back", {show("A"), show("Nothing"), back}, "A", "", {"A"}, {"A"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases share one manager, so each first closes what the last one left open. On the first
    // pass the stack is already empty.
    up_->Close();
    for (const Op& op : c.ops) op(*up_);
    EXPECT_EQ(up_->now_up, c.now);
    EXPECT_EQ(up_->prev_up, c.prev);
    EXPECT_EQ(up_->up_data, c.stack);
    EXPECT_EQ(Front(), c.front);
  }
}

TEST_F(UpscreenManagerTest, TracesEveryUpscreenThatComesToTheFront) {
  up_->Show("A");
  up_->Change("B");
  up_->Show("C");
  up_->Back();
  // Close brings nothing to the front, so it adds no line. The second "upscreen B" comes from
  // Back, which uncovers B again.
  up_->Close();
  Names events;
  // Drops everything up to the first space and keeps the event text. A line without a space would
  // stay whole, as npos + 1 wraps to 0.
  for (const auto& line : mw::Trace::Lines()) events.push_back(line.substr(line.find(' ') + 1));
  EXPECT_EQ(events, (Names{"upscreen A", "upscreen B", "upscreen C", "upscreen B"}));
}

}  // namespace
