#pragma once
// Lets scene-bound events show or hide an object: put it on the object and bind Show/Hide/Toggle
// (a notice's OK button hiding the notice, a panel's close button).
#include "platform/core/Component.h"

namespace mw {

class ActiveSwitch : public Component {
 public:
  // Activates this component's object.
  void Show();
  // Deactivates this component's object (this component's routines stop with it).
  void Hide();
  // Flips the object's own active flag.
  void Toggle();
  // Sets the object's own active flag.
  void SetActiveSelf(bool active);
  static void Register();
};

}  // namespace mw
