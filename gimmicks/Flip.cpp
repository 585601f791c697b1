/*
 * Runs the inherited tilt check once per frame and registers the inherited fields.
 */
#include "gimmicks/Flip.h"

#include "platform/core/TypeRegistry.h"

void Flip::Update() {
  Check();
}

void Flip::Register() {
  auto type = mw::TypeRegistry::Register<Flip>("Flip");
  RegisterFields(type);
}
