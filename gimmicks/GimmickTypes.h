#pragma once
// Registers every gimmick component with the type registry, so scene files can place them.

// Safe to call more than once.
void RegisterGimmickTypes();
