#pragma once
// Makes gimmick events visible in fixtures and play scripts: scene events bind Log(message) to write a
// fixed line, and Describe(object) to write what a gimmick did to an object (position, turn, picture,
// draw depth, alpha, pinch value, texture offset, pose). Objects in `watch` are described whenever that
// changes. Every line starts with "gimmick ".
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

class GimmickEventLog : public mw::Component {
 public:
  std::vector<mw::GameObject*> watch;

  // Writes "gimmick MESSAGE" to the log (info).
  void Log(const std::string& message);
  // Writes "gimmick " + Description(object) to the log (info).
  void Describe(mw::GameObject* object);
  // Describes each watched object whose description changed since the last frame.
  void Update() override;

  // "Name at (x, y) turned z" with whatever of sprite, depth, alpha, offset, zoom, pose and camera size
  // the object carries;
  // numbers with two decimals.
  static std::string Description(const mw::GameObject& object);

  static void Register();

 private:
  std::vector<std::string> last_;
};
