#include "stages/Manager05.h"

#include "platform/core/TypeRegistry.h"

void Manager05::Register() {
  mw::TypeRegistry::Register<Manager05>("Manager05").Base<GameManager>();
}
