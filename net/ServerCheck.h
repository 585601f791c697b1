#pragma once
// The boot scene's server check: with a network it records that the boot check ran, refreshes the
// remote settings and loads the title scene on top of the boot scene; without one it shows the
// no-network notice and the game goes no further.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"

class ServerCheck : public mw::Component {
 public:
  static constexpr const char* kTypeName = "ServerCheck";

  // The scene loaded (added on top) once the check is over; empty loads none.
  std::string movescene = "Title";
  // The no-network notice, shown one frame after start when the device has no network.
  mw::GameObject* popup = nullptr;

  // Starts the boot check.
  void Start() override;

  static void Register();

 private:
  mw::Routine BootCheck();
  // The settings refresh under the one-minute rule, then one more frame.
  mw::Routine ICheck();
};
