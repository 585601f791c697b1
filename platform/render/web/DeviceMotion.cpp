// The web: the page shell keeps the browser's latest devicemotion reading, already in g and in the
// game's axes (Module.mwMotion = [x, y, z]), or none while no sensor has answered.
#include "platform/render/DeviceMotion.h"

#include <emscripten.h>

namespace mw {

std::optional<Vec3> DeviceMotion::Reading() {
  // clang-format off
  if (!EM_ASM_INT({ return Module.mwMotion ? 1 : 0; })) return std::nullopt;
  return Vec3{static_cast<float>(EM_ASM_DOUBLE({ return Module.mwMotion[0]; })),
              static_cast<float>(EM_ASM_DOUBLE({ return Module.mwMotion[1]; })),
              static_cast<float>(EM_ASM_DOUBLE({ return Module.mwMotion[2]; }))};
  // clang-format on
}

}  // namespace mw
