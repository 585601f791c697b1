#pragma once
// Counts shakes of the device on every frame while enabled: one shake is a swing past +sensitivity to
// the right followed by one past -sensitivity to the left (acceleration x in g). After shake_max shakes
// it raises shake_event, once.
#include "platform/core/Component.h"
#include "platform/core/SceneEvent.h"

class Shake : public mw::Component {
 public:
  float sensitivity = 0;
  int shake_max = 0;
  mw::SceneEvent shake_event;

  // One look at the acceleration per frame until the event has been raised.
  void Update() override;
  // Shakes completed so far.
  int ShakeCount() const { return shake_cnt; }

  static void Register();

 private:
  float katamuki_x = 0;
  float katamuki_y = 0;
  int shake_cnt = 0;
  bool shake_check = false;  // swung right; a swing back is awaited
  bool shake_clear = false;
};
