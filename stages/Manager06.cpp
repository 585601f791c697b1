#include "stages/Manager06.h"

#include "platform/TypeRegistry.h"

void Manager06::Register() {
  mw::TypeRegistry::Register<Manager06>("Manager06").Base<GameManager>();
}
