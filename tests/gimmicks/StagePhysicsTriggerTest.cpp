// A contact trigger registers one named target at a time: a second target entering meanwhile raises
// nothing and stays unregistered until it leaves and enters again; switching the trigger's own collider
// off keeps what is registered.
#include "gimmicks/StagePhysicsTrigger.h"
#include "tests/gimmicks/GimmickTest.h"

using gimmick_test::GimmickTest;

TEST_F(GimmickTest, StagePhysicsTriggerRegistersOneTargetAtATime) {
  mw::GameObject* slot = Box("Slot", {0, 0, 0}, {2, 2, 1});
  mw::GameObject* a = Box("A", {5, 0, 0});
  mw::GameObject* b = Box("B", {-5, 0, 0});
  mw::GameObject* other = Box("Other", {0, 0, 0});  // overlaps from the start but is no target
  for (mw::GameObject* o : {slot, a, b, other}) o->GetComponent<mw::Collider>()->contacts = true;
  auto* trigger = slot->AddComponent<StagePhysicsTrigger>();
  trigger->target = {a, b};
  Record(trigger->Enter_Event, "enter");
  Record(trigger->Exit_Event, "exit");
  int stays = 0;
  trigger->Stay_Event.AddListener("stay", [&] { ++stays; });

  struct Step {
    const char* what;
    mw::GameObject* moved;
    float x;
    std::vector<std::string> events;
    std::string registered;
  };
  const Step steps[] = {
      {"A enters", a, 0.5f, {"enter"}, "A"},    {"B enters while A is inside", b, -0.5f, {}, "A"},
      {"A leaves", a, 5, {"exit"}, ""},         {"B moves but stays inside", b, -0.2f, {}, ""},
      {"B leaves unregistered", b, -5, {}, ""}, {"B enters again", b, -0.5f, {"enter"}, "B"},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    events.clear();
    s.moved->localPosition.x = s.x;
    Frames(1);
    stays = 0;
    Frames(1);
    EXPECT_EQ(events, s.events);
    EXPECT_EQ(trigger->object_name, s.registered);
    EXPECT_EQ(stays > 0, !s.registered.empty());  // stays only while one is registered
  }

  // locking the slot keeps B registered; unlocking does not announce it again
  events.clear();
  slot->GetComponent<mw::Collider>()->SetEnabled(false);
  Frames(2);
  slot->GetComponent<mw::Collider>()->SetEnabled(true);
  Frames(2);
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(trigger->object_name, "B");
}
