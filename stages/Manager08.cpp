#include "stages/Manager08.h"

#include "platform/core/TypeRegistry.h"

void Manager08::Register() {
  mw::TypeRegistry::Register<Manager08>("Manager08").Base<GameManager>();
}
