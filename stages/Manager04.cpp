#include "stages/Manager04.h"

#include "platform/core/TypeRegistry.h"

void Manager04::Register() {
  mw::TypeRegistry::Register<Manager04>("Manager04").Base<GameManager>();
}
