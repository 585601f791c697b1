/*
 * Opens close-up layers by moving them in front of the camera and closes them by moving them back
 * to recorded positions; it does not switch them on or off. InitUpscreen has to run before the
 * first Show, because the enable and disable steps search the collected list and do nothing for an
 * unknown name. up_data is the stack of open names, and now_up and prev_up mirror its top two
 * entries, so a change to the stack must update them too.
 */
#include "engine/UpscreenManager.h"

#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/play/Trace.h"

void UpscreenManager::InitUpscreen() {
  now_up = "";
  prev_up = "";
  up_data.clear();
  UpscreenSet();
}

void UpscreenManager::UpscreenSet() {
  // Collected afresh so a second initialisation does not list every layer twice.
  objects.clear();
  positions.clear();
  auto collect = [this](mw::GameObject* layer) {
    objects.push_back(layer);
    // Shares its index with objects, which UpscreenDisable relies on. Collect while the layers are
    // parked: one standing in front would have that place recorded as its parked position.
    positions.push_back(layer->position());
  };
  for (const auto& child : gameObject()->children()) {
    if (child->name == "Common") {
      for (const auto& shared : child->children()) collect(shared.get());
    } else if (child->name != "Blocker" && child->name != "Limiter") {
      collect(child.get());
    }
  }
}

void UpscreenManager::Show(const std::string& upscreen_name) {
  if (now_up.empty()) {
    UpscreenEnable(upscreen_name);
    up_data.push_back(upscreen_name);
  } else {
    // Parking comes first so that showing the name already in front leaves it in front; the
    // reverse order would end with it parked.
    UpscreenDisable(now_up);
    UpscreenEnable(upscreen_name);
    up_data.push_back(upscreen_name);
    prev_up = now_up;
  }
  now_up = upscreen_name;
  mw::Trace::Emit("upscreen " + now_up);
}

void UpscreenManager::Change(const std::string& upscreen_name) {
  UpscreenDisable(now_up);
  UpscreenEnable(upscreen_name);
  if (up_data.empty()) {
    up_data.push_back(upscreen_name);
  } else {
    up_data.back() = upscreen_name;
  }
  now_up = upscreen_name;
  mw::Trace::Emit("upscreen " + now_up);
}

void UpscreenManager::Back() {
  UpscreenDisable(now_up);
  UpscreenEnable(prev_up);
  if (!up_data.empty()) up_data.pop_back();
  now_up = prev_up;
  // With A, B and C open, the pop leaves A and B, now_up becomes B, and prev_up becomes element 0,
  // A. With one name left it is empty.
  prev_up = up_data.size() >= 2 ? up_data[up_data.size() - 2] : "";
  if (!now_up.empty()) mw::Trace::Emit("upscreen " + now_up);
}

void UpscreenManager::Close() {
  // Layers below the top were parked when they were covered; only the top one is in front.
  UpscreenDisable(now_up);
  up_data.clear();
  now_up = "";
  prev_up = "";
}

void UpscreenManager::UpscreenEnable(const std::string& screen_name) {
  for (mw::GameObject* layer : objects) {
    if (layer->name != screen_name) continue;
    // In front of the camera, keeping its own depth.
    const mw::Vec3& front = gameObject()->localPosition;
    layer->SetPosition(mw::Vec3{front.x, front.y, layer->position().z});
    return;
  }
}

void UpscreenManager::UpscreenDisable(const std::string& screen_name) {
  for (size_t i = 0; i < objects.size(); ++i) {
    // Both searches stop at the first match in the same list, so among layers sharing a name the
    // one brought forward is the one parked.
    if (objects[i]->name != screen_name) continue;
    objects[i]->SetPosition(positions[i]);
    return;
  }
}

void UpscreenManager::Register() {
  mw::TypeRegistry::Register<UpscreenManager>("UpscreenManager")
      .State("up_data", &UpscreenManager::up_data)
      .State("now_up", &UpscreenManager::now_up)
      .State("prev_up", &UpscreenManager::prev_up)
      .Field("blocker", &UpscreenManager::blocker)
      .Field("limiter", &UpscreenManager::limiter)
      .Field("sc00_shoebox_open", &UpscreenManager::sc00_shoebox_open)
      .Field("sc01_shelf_01_open", &UpscreenManager::sc01_shelf_01_open)
      .Field("sc01_shelf_02_open", &UpscreenManager::sc01_shelf_02_open)
      .Field("sc03_garbage_open", &UpscreenManager::sc03_garbage_open)
      .Field("sc04_showcase_open", &UpscreenManager::sc04_showcase_open)
      .Field("sc05_toolbox_open", &UpscreenManager::sc05_toolbox_open)
      .Field("sc07_coffin_open", &UpscreenManager::sc07_coffin_open);
}
