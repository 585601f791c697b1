#pragma once
// The location layers of a stage: all present at once, the one shown at the stage position and the
// others parked aside. A move swaps the positions of two layers. Owns the location blocker, a
// full-screen tap catcher switched on while something covers the location.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace mw {
class GameObject;
}

class ScreenManager : public mw::Component {
 public:
  std::vector<mw::GameObject*> screen_set;  // index = location number
  std::vector<std::string> screen_name;     // display name per location

 protected:
  mw::Vec3 center_pos;  // local position where a location is seen: screen_set[0]'s at InitScreen

 public:
  int32_t now_screen = 0;
  int32_t prev_screen = 0;
  mw::GameObject* blocker = nullptr;  // active: taps on location objects are caught
  mw::GameObject* limiter = nullptr;  // not used by the code
  bool bathroom_lock = false;         // a script opened the way to the bathroom early
  bool church_lock = false;           // a script opened the church door early
  mw::GameObject* move_town = nullptr;
  mw::GameObject* move_church = nullptr;
  mw::GameObject* bath_lock_mark = nullptr;    // the chain drawn on the bathroom door while it is locked
  mw::GameObject* church_lock_mark = nullptr;  // the padlock drawn on the church door while it is locked

  // Records the stage position (screen_set[0]'s local position) and shows location 0.
  void InitScreen();
  // Moves to location `screen_num`: the old layer takes the new one's parked place, the new one comes
  // to the stage position. Moving to the shown location changes nothing.
  void ScreenMove(int screen_num);

  static void Register();
};
