#include "stages/Manager02.h"

#include "platform/core/TypeRegistry.h"

void Manager02::Register() {
  mw::TypeRegistry::Register<Manager02>("Manager02").Base<GameManager>();
}
