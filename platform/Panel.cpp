/*
 * Makes Panel and its alpha field known to the type registry.
 */
#include "platform/Panel.h"

#include "platform/TypeRegistry.h"

namespace mw {

void Panel::Register() {
  TypeRegistry::Register<Panel>("Panel").Field("alpha", &Panel::alpha);
}

}  // namespace mw
