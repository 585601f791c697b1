/*
 * Picks the camera for an object's layer and converts points between world and screen, carrying
 * the depth in z so ToWorld can undo ToScreen.
 */
#include "gimmicks/GimmickCamera.h"

#include "platform/core/Screen.h"

mw::Camera* GimmickCamera::For(const mw::GameObject& object) {
  return object.layer() == mw::Layer::UI ? mw::Camera::UI() : mw::Camera::Main();
}

mw::Vec3 GimmickCamera::ToScreen(const mw::Camera& camera, mw::Vec3 world) {
  mw::Vec2 s = camera.WorldToScreen(world);
  return {s.x, s.y, world.z - camera.Position().z};
}

mw::Vec3 GimmickCamera::ToWorld(const mw::Camera& camera, mw::Vec3 screen) {
  return camera.ScreenToWorld({screen.x, screen.y}, screen.z);
}

mw::Vec2 GimmickCamera::Upward(mw::Vec2 screen) {
  // With a design height of 1920, y 100 becomes 1820.
  return {screen.x, static_cast<float>(mw::Screen::DesignHeight()) - screen.y};
}
