#include "engine/Buzz.h"

#include "platform/services/Haptics.h"
#include "platform/services/PrefsStore.h"

bool Buzz::On() {
  return mw::PrefsStore::Instance().GetString(kKey, "on") != "off";
}

void Buzz::Set(bool on) {
  mw::PrefsStore::Instance().SetString(kKey, on ? "on" : "off");
}

void Buzz::WrongCode() {
  if (On()) mw::Haptics::Request(kWrongCodeStrength, kWrongCodeMs);
}

void Buzz::RefusedItem() {
  if (On()) mw::Haptics::Request(kRefusedItemStrength, kRefusedItemMs);
}
