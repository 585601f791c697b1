/*
 * Makes a Panel's alpha settable by name through the type registry.
 */
#include "platform/widgets/Panel.h"

#include "platform/core/TypeRegistry.h"

namespace mw {

void Panel::Register() {
  TypeRegistry::Register<Panel>("Panel").Field("alpha", &Panel::alpha);
}

}  // namespace mw
