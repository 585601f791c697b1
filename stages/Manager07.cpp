#include "stages/Manager07.h"

#include "platform/core/TypeRegistry.h"

void Manager07::Register() {
  mw::TypeRegistry::Register<Manager07>("Manager07").Base<GameManager>();
}
