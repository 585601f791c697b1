#pragma once
// Volume and mute of one group of the sound manager (effects or music).

struct SoundVolume {
  float vol = 1.0f;  // volume factor 0..1
  bool mute = false;

  // Back to full volume, not muted.
  void Reset() {
    vol = 1.0f;
    mute = false;
  }
};
