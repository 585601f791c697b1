#pragma once
// Play-script expectations about the adventure scene: `upscreen NAME` (the open upscreen, "none" when
// closed), `item NAME` (in the item box), `selected NAME` (the item state names it) and
// `text EVENT ENTRY` (the entry shown now). They read the live GameEngine of the loaded scenes.

// Registers the four expectation kinds with the play-script runner; call once at start-up (again after
// PlayScriptRunner::ResetHooks).
void InstallEngineExpectations();
