/*
 * Sends a vibration request for a wrong code or a refused item, but only while the stored switch
 * is on.
 */
#include "engine/Buzz.h"

#include "engine/StoredSwitch.h"
#include "platform/services/Haptics.h"

bool Buzz::On() {
  return StoredSwitch::On(kKey);
}

void Buzz::Set(bool on) {
  StoredSwitch::Set(kKey, on);
}

void Buzz::WrongCode() {
  if (On()) mw::Haptics::Request(kWrongCodeStrength, kWrongCodeMs);
}

void Buzz::RefusedItem() {
  if (On()) mw::Haptics::Request(kRefusedItemStrength, kRefusedItemMs);
}
