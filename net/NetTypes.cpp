#include "net/NetTypes.h"

#include "net/HintTextDL.h"

void RegisterNetTypes() {
  static bool done = false;
  if (done) return;
  done = true;
  EscapeSystem::HintTextDL::Register();
}
