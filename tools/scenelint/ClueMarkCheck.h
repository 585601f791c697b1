#pragma once
// Finds clue marks placed where the notebook cannot see them: a ClueMark belongs on a close-up's layer
// (a child of the upscreen manager's object or of its "Common" child); on any other object it would
// never make a page.
#include <string>

namespace mw {
class GameObject;
class Scene;
}  // namespace mw

class ClueMarkCheck {
 public:
  // Checks every ClueMark of the loaded scene; prints one "FILE: problem" line per fault and returns
  // how many there were.
  static int Check(const mw::Scene& scene, const std::string& file);

 private:
  static int CheckObject(const mw::GameObject& object, const std::string& file);
};
