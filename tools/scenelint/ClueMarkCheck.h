#pragma once
// Finds clue marks the notebook cannot use: a ClueMark belongs on a close-up's layer (a child of the
// upscreen manager's object or of its "Common" child) or on a picture in a location (a sprite on the
// location's layer or under it); anywhere else it would never make a page. Also a location's mark with
// no sprite to be seen by, a crop that is no rectangle inside the view, a page name the store cannot
// keep, a shared page that no clue has as its own, and two clues that would make one page unasked.
#include <string>
#include <vector>

class ClueMark;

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
  static int CheckObject(const mw::GameObject& object, const std::string& file,
                         std::vector<const ClueMark*>& marks);
  static int CheckPages(const std::vector<const ClueMark*>& marks, const std::string& file);
};
