/*
 * Stores a switch as the word "on" or "off" in the shared preference store and reads it back by
 * key.
 */
#include "engine/StoredSwitch.h"

#include "platform/services/PrefsStore.h"

bool StoredSwitch::On(const char* key) {
  return mw::PrefsStore::Instance().GetString(key, "on") != "off";
}

void StoredSwitch::Set(const char* key, bool on) {
  mw::PrefsStore::Instance().SetString(key, on ? "on" : "off");
}
