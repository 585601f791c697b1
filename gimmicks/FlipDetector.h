#pragma once
// What the two flip detectors share: one look at the device's tilt, raising flip_event once when the
// device is upside down. The tilt value is the acceleration's y in g (about -1 upright, +1 upside down);
// it must exceed `sensitivity`. Nothing re-arms a detector once it has raised its event.
#include "platform/core/Component.h"
#include "platform/core/SceneEvent.h"

class FlipDetector : public mw::Component {
 public:
  float sensitivity = 0;
  mw::SceneEvent flip_event;

  // Adds the shared fields to the registration of a detector class.
  template <class Builder>
  static void RegisterFields(Builder& type) {
    type.Field("sensitivity", &FlipDetector::sensitivity)
        .Field("flip_event", &FlipDetector::flip_event)
        .State("flip_clear", &FlipDetector::flip_clear);
  }

 protected:
  FlipDetector() = default;

  // One check: reads the tilt unless already raised, and raises flip_event when it exceeds sensitivity.
  void Check();

  float katamuki_y = 0;  // the tilt value read last
  bool flip_clear = false;
};
