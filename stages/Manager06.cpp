#include "stages/Manager06.h"

#include "platform/core/TypeRegistry.h"

void Manager06::Register() {
  mw::TypeRegistry::Register<Manager06>("Manager06").Base<GameManager>();
}
