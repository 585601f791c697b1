#pragma once
// Registers every component type of the game (all folders) with the type registry.
void RegisterGameTypes();
