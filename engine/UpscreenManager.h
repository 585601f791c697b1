#pragma once
// The upscreen layers (close-up views) of a stage, parked off to the side until shown. Keeps the stack
// of open upscreens for the back button; only the top one is ever in front. Its object is the parent of
// the layers; the children of a child named "Common" are layers too, "Blocker" and "Limiter" are not.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace mw {
class GameObject;
}

class UpscreenManager : public mw::Component {
 public:
  std::vector<mw::GameObject*> objects;  // the collected layers
  std::vector<mw::Vec3> positions;       // each layer's parked world position
  std::vector<std::string> up_data;      // names of the open upscreens, oldest first
  std::string now_up;                    // in front; "" when none is open
  std::string prev_up;                   // just below it; "" when none
  mw::GameObject* blocker = nullptr;     // tap catcher over the upscreens
  mw::GameObject* limiter = nullptr;     // not used by the code
  // Open/closed state objects of the house's furniture: element 0 open, 1 closed (the shoe box: 0/1
  // drawer 1, 2/3 drawer 2).
  std::vector<mw::GameObject*> sc00_shoebox_open;
  std::vector<mw::GameObject*> sc01_shelf_01_open;
  std::vector<mw::GameObject*> sc01_shelf_02_open;
  std::vector<mw::GameObject*> sc03_garbage_open;
  std::vector<mw::GameObject*> sc04_showcase_open;
  std::vector<mw::GameObject*> sc05_toolbox_open;
  std::vector<mw::GameObject*> sc07_coffin_open;

  // Empties the stack and collects the layers (UpscreenSet).
  void InitUpscreen();
  // Collects the layers under this object with their current world positions.
  void UpscreenSet();
  // Opens `upscreen_name` on top (the one below is parked). A name without a layer is still recorded.
  void Show(const std::string& upscreen_name);
  // Replaces the top upscreen; prev_up stays.
  void Change(const std::string& upscreen_name);
  // Closes the top upscreen and brings back the one below. Never called with an empty stack.
  void Back();
  // Closes every upscreen.
  void Close();

  static void Register();

 protected:
  // Brings the first layer named `screen_name` in front of the camera (x, y of this object's local
  // position, its own z).
  void UpscreenEnable(const std::string& screen_name);
  // Returns the first layer named `screen_name` to its parked position.
  void UpscreenDisable(const std::string& screen_name);
};
