#pragma once
// The enumerations of a settings table entry. Their numbers are part of the table file format (an
// entry may give the number instead of the name): never renumber.
#include <cstdint>

namespace Ryn::Extensions {

// Which platform an entry applies to; this build reads ALL and ANDROID entries.
enum class DEVICE_TYPE : int32_t { ALL = 0, ANDROID = 1, IOS = 2 };
// Whether the settings refresh may overwrite the packaged value.
enum class LOAD_TYPE : int32_t { ON = 0, OFF = 1 };
// Where the refresh looks for the key in the server's document: application or game settings.
enum class DATA_TYPE : int32_t { APPLI = 0, GAME = 1 };

}  // namespace Ryn::Extensions
