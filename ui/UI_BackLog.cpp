#include "ui/UI_BackLog.h"

#include "platform/GameObject.h"
#include "platform/Label.h"
#include "platform/ScrollView.h"
#include "platform/TypeRegistry.h"

void UI_BackLog::BackLogActive(bool enable) {}
void UI_BackLog::Update() {}
void UI_BackLog::ResizeHeight() {}

void UI_BackLog::Register() {
  mw::TypeRegistry::Register<UI_BackLog>("UI_BackLog")
      .Field("obj", &UI_BackLog::obj)
      .Field("label_log", &UI_BackLog::label_log)
      .Field("view", &UI_BackLog::view)
      .Field("close", &UI_BackLog::close)
      .Method("BackLogActive", &UI_BackLog::BackLogActive);
}
