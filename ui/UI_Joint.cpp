/*
 * Registers the panel's two fields by name; Init has no work to do.
 */
#include "ui/UI_Joint.h"

#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/widgets/Sprite.h"

void UI_Joint::Init() {}

void UI_Joint::Register() {
  mw::TypeRegistry::Register<UI_Joint>("UI_Joint")
      .Field("obj", &UI_Joint::obj)
      .Field("st_num_01", &UI_Joint::st_num_01);
}
