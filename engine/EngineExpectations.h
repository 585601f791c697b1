#pragma once
// Play-script expectations about the adventure scene: `upscreen NAME` (the open upscreen, "none" when
// closed), `item NAME` (in the item box), `selected NAME` (the item state names it) and
// `text EVENT ENTRY` (the entry shown now), and `stopped NAME` (no instance of the audio item is
// sounding, e.g. a loop after its scene was left). The first four read the live GameEngine of the loaded
// scenes, the last the audio item player.

// Registers the five expectation kinds with the play-script runner; call once at start-up (again after
// PlayScriptRunner::ResetHooks).
void InstallEngineExpectations();
