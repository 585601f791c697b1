#pragma once
// Finds veils and backdrops that stop at the design band: a UI picture of the whole 1280 x 1920 band with
// a collider (a panel's veil, a fade, a full-screen backdrop) must also reach the edges of a taller
// screen, through an Anchor that fills the screen or through both of its extension colours; else a tall
// phone shows (and takes taps on) what lies under it above and below.
#include <string>

namespace mw {
class GameObject;
class Scene;
}  // namespace mw

class VeilCheck {
 public:
  // Checks every such picture of the loaded scene; prints one "FILE: problem" line per fault and returns
  // how many there were.
  static int Check(const mw::Scene& scene, const std::string& file);

 private:
  static int CheckObject(const mw::GameObject& object, const std::string& file);
};
