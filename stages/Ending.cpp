#include "stages/Ending.h"

#include "platform/core/TypeRegistry.h"

void Ending::Register() {
  mw::TypeRegistry::Register<Ending>("Ending").Base<GameManager>();
}
