#pragma once
// Registers every component type of the game (all folders) with the type registry.
void RegisterGameTypes();
// Adds a registration that RegisterGameTypes runs after the game's own: types that only the test builds
// link in (the fixture scene's script). Call it before RegisterGameTypes runs (a static initialiser).
void AddExtraTypes(void (*register_types)());
