#pragma once
// Registration of the advertising classes, and the play script's steering of the simulated ad service.

// Registers every component class of this folder with the type registry (once).
void RegisterAdTypes();
// Routes the play script's `ads fill|nofill|failshow|closeearly` to the ad service in use; a service that
// cannot be steered answers with an error. Call once at start-up, after the play-script probes.
void InstallAdScriptHook();
