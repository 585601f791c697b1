#pragma once
// Registers every component type of the server-communication folder with the type registry.
void RegisterNetTypes();
