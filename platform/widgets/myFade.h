#pragma once
// A per-frame alpha ramp on the widget of its object (a UI image): add it, set speed and isFadeOut or
// isFadeIn (and isFinishDestroy, the callbacks) before its first frame. The ramp counts frames, not
// seconds: speed 0.03 takes a full fade-out 34 frames. Each frame applies the colour first and then moves
// the alpha, so the alpha that reaches the end test is never shown. myFadeSprite is the same on a sprite.
#include <functional>

#include "platform/core/Component.h"

namespace mw {
class Widget;
}

class myFade : public mw::Component {
 public:
  static constexpr const char* kTypeName = "myFade";

  bool isFadeOut = false;                        // towards alpha 0
  bool isFadeIn = false;                         // towards alpha 1 (when isFadeOut is off)
  bool isFinishDestroy = false;                  // destroy the object when a fade-out ends
  float red = 1, green = 1, blue = 1, alfa = 1;  // the colour applied; the target's colour when it starts
  bool ismyFadeEnd = false;
  float addTime = 0;                        // seconds since start, for the time-out line
  int timeout = 3;                          // seconds before the time-out line
  bool istimeoutFlg = false;                // the time-out line has been written
  std::function<void()> onCompleteFadeIn;   // called once when a fade-in ends
  std::function<void()> onCompleteFadeOut;  // called once when a fade-out ends
  bool fadechain = false;                   // keep the end alpha instead of resetting it
  float speed = 0.01f;                      // alpha change per frame

  // Captures the target's colour and clears the end mark.
  void Start() override;
  // One step of the ramp (see the header comment).
  void Update() override;
  // Makes the target transparent (colour kept) and clears the direction, end and chain flags.
  void InitFade();

  static void Register();

 protected:
  // The widget the ramp colours; null leaves the ramp running without a target.
  virtual mw::Widget* Target() const;
};
