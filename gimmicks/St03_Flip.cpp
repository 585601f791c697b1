/*
 * Makes the inherited check callable by name and registers flip_clear beside the base class's
 * fields.
 */
#include "gimmicks/St03_Flip.h"

#include "platform/core/TypeRegistry.h"

void St03_Flip::FlipCheck() {
  Check();
}

void St03_Flip::Register() {
  auto type = mw::TypeRegistry::Register<St03_Flip>("St03_Flip");
  RegisterFields(type);
  type.Field("flip_clear", &St03_Flip::flip_clear).Method("FlipCheck", &St03_Flip::FlipCheck);
}
