#include "ads/MyLarkPost.h"

#include "platform/Log.h"
#include "platform/TypeRegistry.h"

void MyLarkPost::OnApplicationPause(bool paused) {
  mw::Log::Info(paused ? "applicationWillResignActive or onPause" : "applicationDidBecomeActive or onResume");
}

void MyLarkPost::Register() {
  mw::TypeRegistry::Register<MyLarkPost>(kTypeName).Method("Init", &MyLarkPost::Init);
}
