// The web: the page sees no interfaces (Emscripten reports none), only whether the browser is online.
#include "platform/services/NetworkInterfaces.h"

#include <emscripten.h>

namespace mw {

bool NetworkInterfaces::AnyUp() {
  // clang-format off
  return EM_ASM_INT({ return (typeof navigator == 'undefined' || navigator.onLine != false) ? 1 : 0; }) != 0;
  // clang-format on
}

}  // namespace mw
