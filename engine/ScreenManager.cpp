/*
 * Shows one location of a stage at a time by trading local positions between layers, with no
 * change to whether they are active. InitScreen has to run before the first ScreenMove, because it
 * records the centre that ScreenMove gives to the incoming layer. now_screen tells ScreenMove
 * which layer to send away.
 */
#include "engine/ScreenManager.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"

void ScreenManager::InitScreen() {
  if (!screen_set.empty() && screen_set[0]) {
    center_pos = screen_set[0]->localPosition;
  } else {
    mw::Log::Error("ScreenManager: screen_set has no location 0 on " +
                   (gameObject() ? gameObject()->Path() : std::string("?")));
  }
  // Set even when no centre could be recorded. No layer is moved here: location 0 counts as shown
  // because its own position became the centre.
  now_screen = 0;
}

void ScreenManager::ScreenMove(int screen_num) {
  auto layer = [this](int n) -> mw::GameObject* {
    return n >= 0 && n < static_cast<int>(screen_set.size()) ? screen_set[static_cast<size_t>(n)] : nullptr;
  };
  mw::GameObject* next = layer(screen_num);
  if (!next) {
    mw::Log::Error("ScreenManager: no location " + std::to_string(screen_num) + " in screen_set");
    return;
  }
  // Reached only once the target exists, so a failed move leaves both numbers as they were.
  prev_screen = now_screen;
  now_screen = screen_num;
  // The old layer takes the new one's parked place, so every hidden layer stays off screen.
  if (mw::GameObject* old = layer(prev_screen)) old->localPosition = next->localPosition;
  // Must follow the swap above, which still needs the parked place. With layer 0 at x 0 and layer
  // 2 parked at x 20, a move from 0 to 2 leaves layer 0 at 20 and layer 2 at 0.
  next->localPosition = center_pos;
}

void ScreenManager::Register() {
  mw::TypeRegistry::Register<ScreenManager>("ScreenManager")
      .State("now_screen", &ScreenManager::now_screen)
      .State("prev_screen", &ScreenManager::prev_screen)
      .State("bathroom_lock", &ScreenManager::bathroom_lock)
      .State("church_lock", &ScreenManager::church_lock)
      .Field("screen_set", &ScreenManager::screen_set)
      .Field("screen_name", &ScreenManager::screen_name)
      .Field("now_screen", &ScreenManager::now_screen)
      .Field("prev_screen", &ScreenManager::prev_screen)
      .Field("blocker", &ScreenManager::blocker)
      .Field("limiter", &ScreenManager::limiter)
      .Field("bathroom_lock", &ScreenManager::bathroom_lock)
      .Field("church_lock", &ScreenManager::church_lock)
      .Field("move_town", &ScreenManager::move_town)
      .Field("move_church", &ScreenManager::move_church)
      .Field("bath_lock_mark", &ScreenManager::bath_lock_mark)
      .Field("church_lock_mark", &ScreenManager::church_lock_mark)
      .Method("ScreenMove", &ScreenManager::ScreenMove);
}
