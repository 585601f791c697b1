/*
 * Derives a camera's orthographic size from the screen's shape and the design resolution. Waking,
 * updating and changed settings all lead to UpdateOrthographicSize, which remembers the last
 * aspect and does nothing while it stays the same.
 */
#include "gimmicks/CameraSizeUpdater.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"

void CameraSizeUpdater::Awake() {
  UpdateOrthographicSize();
}

void CameraSizeUpdater::Update() {
  if (_isAlwaysUpdate) UpdateOrthographicSize();
}

void CameraSizeUpdater::OnValidate() {
  // A real aspect is above zero and never matches this, so the next call computes the size even on
  // an unchanged screen.
  _currentAspect = 0;
  UpdateOrthographicSize();
}

void CameraSizeUpdater::UpdateOrthographicSize() {
  const int width = mw::Screen::Width();
  const int height = mw::Screen::Height();
  if (width <= 0 || height <= 0) return;  // no screen yet
  const float aspect = static_cast<float>(height) / static_cast<float>(width);
  if (std::fabs(aspect - _currentAspect) <= 1e-6f * std::max(std::fabs(aspect), std::fabs(_currentAspect)))
    return;
  // Stored before the camera is looked up, so a missing camera is warned about once per screen
  // shape, not every frame.
  _currentAspect = aspect;
  if (!_camera) _camera = gameObject()->GetComponent<mw::Camera>();
  if (!_camera) {
    mw::Log::Warning("CameraSizeUpdater " + gameObject()->Path() + " has no camera to size");
    return;
  }
  // The size is half the visible height in world units: 1920 / 100 / 2 = 9.6 by default. On a
  // 1080x2160 screen the aspect is 2 and the width fit is 9.6 * 2 * 1280 / 1920 = 12.8. Both then
  // keeps 12.8, since the design's 1.5 is not above 2; on a wide screen it takes 9.6.
  const float base = _baseHeight / _pixelPerUnit / 2;
  const float width_fit = base * aspect * _baseWidth / _baseHeight;
  float size = width_fit;
  if (_baseType == BaseType::Height || (_baseType == BaseType::Both && _baseHeight / _baseWidth > aspect))
    size = base;
  _camera->orthographic_size = size;
}

void CameraSizeUpdater::Register() {
  mw::TypeRegistry::Register<CameraSizeUpdater>("CameraSizeUpdater")
      .Field("_camera", &CameraSizeUpdater::_camera)
      .Field("_baseType", &CameraSizeUpdater::_baseType)
      .Field("_baseWidth", &CameraSizeUpdater::_baseWidth)
      .Field("_baseHeight", &CameraSizeUpdater::_baseHeight)
      .Field("_pixelPerUnit", &CameraSizeUpdater::_pixelPerUnit)
      .Field("_isAlwaysUpdate", &CameraSizeUpdater::_isAlwaysUpdate)
      .Method("OnValidate", &CameraSizeUpdater::OnValidate);
}
