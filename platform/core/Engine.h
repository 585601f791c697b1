#pragma once
// The frame loop shared by the window and headless runs. One Tick is one frame, in this order:
// begin-frame hooks (main-thread work, web polling), input, input hooks (pointer dispatch),
// Start/Update, routines, LateUpdate, after-update hooks (contacts), deferred destroy, queued scene loads.
#include <functional>
#include <string>
#include <vector>

namespace mw {

enum class EnginePhase { BeginFrame, Input, AfterUpdate, EndFrame };

class Engine {
 public:
  // Runs one frame that starts `dt` seconds after the previous one.
  static void Tick(float dt);
  // Adds work to a phase of every frame (run in the order added); returns an id for RemoveHook.
  static int AddHook(EnginePhase phase, std::string name, std::function<void()> fn);
  static void RemoveHook(int id);
  // Sends OnApplicationPause(paused) to every live component (background/foreground).
  static void BroadcastPause(bool paused);
  // Tears everything down: scenes, routines, hooks, time, input and any exit request (tests, exit).
  static void Shutdown();

  // Ends the run with an error the game cannot play on from (a scene it needs did not load): the window
  // and headless loops stop after this frame and the process exits with `code` and `reason`.
  static void RequestExit(int code, std::string reason);
  // The code asked for by RequestExit; 0 while none was.
  static int ExitCode();
  static const std::string& ExitReason();
};

}  // namespace mw
