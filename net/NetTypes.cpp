/*
 * Registers the component types of the server code with the type registry, once; the static flag
 * makes later calls return at once.
 */
#include "net/NetTypes.h"

#include "net/AppliDataTransmission.h"
#include "net/DataTransmission.h"
#include "net/HintTextDL.h"
#include "net/ServerCheck.h"
#include "net/ServerExamination.h"

void RegisterNetTypes() {
  static bool done = false;
  if (done) return;
  done = true;
  EscapeSystem::HintTextDL::Register();
  RynTransmission::DataTransmission::Register();
  ServerExamination::Register();
  ServerCheck::Register();
  AppliDataTransmission::Register();
}
