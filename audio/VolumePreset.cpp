/*
 * Asks for the SoundManager singleton and discards the result; only its existence matters.
 */
#include "audio/VolumePreset.h"

#include "audio/SoundManager.h"

void VolumePreset::init() {
  Singleton<SoundManager>::Instance();
}
