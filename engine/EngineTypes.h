#pragma once
// Registers every component type of the adventure engine and its panels (engine/ and ui/) with the
// type registry, after the platform and server-communication types they refer to. Safe to call twice.
void RegisterEngineTypes();
