/*
 * Has no sensor to read, so Reading always gives nullopt.
 */
#include "platform/render/DeviceMotion.h"

namespace mw {

std::optional<Vec3> DeviceMotion::Reading() {
  return std::nullopt;
}

}  // namespace mw
