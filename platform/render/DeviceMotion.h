#pragma once
// The device's own accelerometer, where the window can read one: none on the desktop (the window maps
// keys to tilt and shake instead); on the web the browser's DeviceMotion events, once the browser grants
// them (iOS asks the player on a tap).
#include <optional>

#include "platform/core/Math.h"

namespace mw {

class DeviceMotion {
 public:
  // The latest acceleration including gravity in g, in the game's axes (upright portrait is (0, -1, 0));
  // nullopt while no sensor has answered.
  static std::optional<Vec3> Reading();
};

}  // namespace mw
