#include "stages/Ending.h"

#include "platform/TypeRegistry.h"

void Ending::Register() {
  mw::TypeRegistry::Register<Ending>("Ending").Base<GameManager>();
}
