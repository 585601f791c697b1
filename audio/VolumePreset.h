#pragma once
// Entry point that makes sure the sound manager exists; it holds no presets of its own.

class VolumePreset {
 public:
  // Creates the sound manager when none is alive yet.
  static void init();
};
