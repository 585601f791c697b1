#pragma once
// The start of every gimmick test: an empty live scene with pointer dispatch and contacts, a finger that
// acts frame by frame, and event counters. World points map to the screen through the built-in main
// camera: 100 pixels per unit, world (0, 0) at screen (640, 960), y up.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/SceneEvent.h"
#include "platform/core/SceneManager.h"
#include "platform/input/BoxCollider.h"
#include "platform/input/ContactSystem.h"
#include "tests/platform/EmptyScene.h"

namespace gimmick_test {

class GimmickTest : public ::testing::Test {
 protected:
  void SetUp() override {
    mw::testing::StartEmptyScene();
    mw::ContactSystem::Install();
    mw::Log::Clear();
  }
  void TearDown() override { mw::Engine::Shutdown(); }

  static void Frames(int n) {
    for (int i = 0; i < n; ++i) mw::Engine::Tick(1.0f / 60);
  }
  static mw::Vec2 Screen(float x, float y) { return {640 + 100 * x, 960 - 100 * y}; }
  // Finger steps, one frame each, in world units.
  static void Down(float x, float y) {
    mw::Input::QueuePointerDown(Screen(x, y));
    Frames(1);
  }
  static void Move(float x, float y) {
    mw::Input::QueuePointerMove(Screen(x, y));
    Frames(1);
  }
  static void Up(float x, float y) {
    mw::Input::QueuePointerUp(Screen(x, y));
    Frames(1);
  }
  // Press at `from`, move to `to` in `steps` frames, release there.
  static void Drag(mw::Vec2 from, mw::Vec2 to, int steps = 5) {
    Down(from.x, from.y);
    for (int i = 1; i <= steps; ++i) {
      float t = static_cast<float>(i) / steps;
      Move(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t);
    }
    Up(to.x, to.y);
  }
  // A world-layer object with a box collider.
  static mw::GameObject* Box(const std::string& name, mw::Vec3 position, mw::Vec3 size = {1, 1, 1},
                             mw::GameObject* parent = nullptr) {
    mw::GameObject* o = parent ? parent->AddChild(name) : mw::SceneManager::CreateObject(name);
    o->localPosition = position;
    o->AddComponent<mw::BoxCollider>()->size = size;
    return o;
  }
  // Appends `label` to `events` whenever `event` is raised.
  void Record(mw::SceneEvent& event, const std::string& label) {
    event.AddListener(label, [this, label] { events.push_back(label); });
  }
  std::vector<std::string> events;
};

}  // namespace gimmick_test
