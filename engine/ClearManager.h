#pragma once
// Records a cleared stage: on the device ("ClearStage<n>" = "Clear", "LastStage" = n), which the stage
// select unlocks by, and on the game server (one log upload; nothing depends on its answer).
#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/core/SceneEvent.h"

class ClearManager : public mw::Component {
 public:
  mw::SceneEvent on_save;  // raised by StageSave once the record is written (a stage binds its trophy here)

  // Writes the clear record of the current stage_num to the preference store.
  void StageSave();
  // Routine: uploads the form field "clearstage" = stage_num, waits for the upload to end, then a frame.
  mw::Routine ServerSend();

  static void Register();
};
