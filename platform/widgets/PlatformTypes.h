#pragma once
// Registers every component type of the engine layer with the type registry (scene files name them).
namespace mw {
void RegisterPlatformTypes();
}
