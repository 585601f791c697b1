#include "stages/Manager03.h"

#include "platform/core/TypeRegistry.h"

void Manager03::Register() {
  mw::TypeRegistry::Register<Manager03>("Manager03").Base<GameManager>();
}
