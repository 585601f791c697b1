#pragma once
// Sizes an orthographic camera so that a design-resolution area stays visible on any screen shape: the
// whole design (Both), its width (Width) or its height (Height). Runs when it wakes, when its settings
// change, and every frame when _isAlwaysUpdate is set.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"
#include "platform/input/Camera.h"

class CameraSizeUpdater : public mw::Component {
 public:
  enum class BaseType { Both = 0, Width = 1, Height = 2 };

  mw::Camera* _camera = nullptr;  // the own object's camera when unset
  BaseType _baseType = BaseType::Both;
  float _baseWidth = 1280;
  float _baseHeight = 1920;
  float _pixelPerUnit = 100;
  bool _isAlwaysUpdate = false;
  float _currentAspect = 0;  // screen height / width last applied

  // Sizes the camera for the screen now.
  void Awake() override;
  // Re-checks the screen when _isAlwaysUpdate is set.
  void Update() override;
  // Settings were changed from outside: forgets the last screen shape and sizes the camera again.
  void OnValidate();
  // Sets the camera's orthographic size for the screen's shape, unless that shape was applied already.
  void UpdateOrthographicSize();

  static void Register();
};

template <>
struct mw::FieldCodec<CameraSizeUpdater::BaseType> {
  static void Read(const YAML::Node& n, CameraSizeUpdater::BaseType& out, LoadContext& ctx) {
    std::string s = n.IsScalar() ? n.as<std::string>() : "";
    if (s == "Both" || s == "0")
      out = CameraSizeUpdater::BaseType::Both;
    else if (s == "Width" || s == "1")
      out = CameraSizeUpdater::BaseType::Width;
    else if (s == "Height" || s == "2")
      out = CameraSizeUpdater::BaseType::Height;
    else
      ctx.Fail(n, "expected a base type: Both, Width or Height");
  }
};
