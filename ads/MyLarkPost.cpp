/*
 * Writes one log line on each pause or resume, and exposes Init to the type registry by name.
 */
#include "ads/MyLarkPost.h"

#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"

void MyLarkPost::OnApplicationPause(bool paused) {
  mw::Log::Info(paused ? "applicationWillResignActive or onPause" : "applicationDidBecomeActive or onResume");
}

void MyLarkPost::Register() {
  mw::TypeRegistry::Register<MyLarkPost>(kTypeName).Method("Init", &MyLarkPost::Init);
}
