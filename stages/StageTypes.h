#pragma once
// Registers every component type of the stage scripts with the type registry, after the engine types
// they derive from. Safe to call twice.
void RegisterStageTypes();
