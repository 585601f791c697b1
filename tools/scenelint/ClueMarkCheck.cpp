/*
 * Walks every object tree of a scene, judges each clue mark by itself, then compares the pages of
 * the marks with one another. CheckObject collects the usable marks of all roots in one list, and
 * CheckPages runs only when that list is complete, because the mark that owns a shared page may
 * sit later in the scene or under another root. Each fault is printed as it is found, and the
 * counts are added up into the result.
 */
#include "tools/scenelint/ClueMarkCheck.h"

#include <iostream>

#include "engine/ClueMark.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

int ClueMarkCheck::CheckObject(const mw::GameObject& object, const std::string& file,
                               std::vector<const ClueMark*>& marks) {
  int faults = 0;
  if (const auto* mark = object.GetComponent<ClueMark>()) {
    const std::string where = file + ": the ClueMark on " + object.Path();
    const bool close_up = ClueMark::OnCloseUp(object);
    // Decides whether the mark joins the page comparison. A misplaced mark or one with a bad page
    // name stays out, so it can't serve as the owner of a shared page.
    bool usable = false;
    if (!close_up && ClueMark::InLocation(object) < 0) {
      std::cout << where
                << " is neither on a close-up nor in a location: put it on a layer under the object with the "
                   "UpscreenManager, or on a picture in a location of the ScreenManager\n";
      ++faults;
    } else if (!close_up && !mark->Picture()) {
      std::cout << where << " has no sprite: a clue in a location is seen by its picture\n";
      ++faults;
    } else {
      usable = true;
    }
    // Checked whatever the placement gave, so one mark can report several faults. A bad crop alone
    // leaves the mark usable, since its page can still be compared.
    if (const std::string why = mark->CropFault(); !why.empty()) {
      std::cout << where << ": its crop " << why << "\n";
      ++faults;
    }
    // An empty page name passes, as there is no character to find.
    if (mark->page.find_first_of(" \t\n@") != std::string::npos) {
      std::cout << where << " names the page \"" << mark->page << "\": a page name has no space and no '@'\n";
      ++faults;
      usable = false;
    }
    if (usable) marks.push_back(mark);
  }
  for (const auto& child : object.children()) faults += CheckObject(*child, file, marks);
  return faults;
}

int ClueMarkCheck::CheckPages(const std::vector<const ClueMark*>& marks, const std::string& file) {
  int faults = 0;
  // a page of its own: named after its object, with no page named or its own name
  auto owns = [](const ClueMark* m) { return m->Page() == m->gameObject()->name; };
  for (size_t i = 0; i < marks.size(); ++i) {
    const ClueMark* mark = marks[i];
    // A mark on "Lamp" that names the page "Desk" needs a usable mark on an object called "Desk"
    // that owns its page. Another mark that merely borrows "Desk" doesn't count.
    if (!owns(mark)) {
      bool found = false;
      for (const ClueMark* other : marks) found = found || (owns(other) && other->Page() == mark->page);
      if (!found) {
        std::cout << file << ": the ClueMark on " << mark->gameObject()->Path() << " shares the page \""
                  << mark->page << "\", which no clue of the scene has as its own\n";
        ++faults;
      }
      continue;
    }
    // Looking only at earlier marks reports each clashing pair once; three owners of one page give
    // 0 + 1 + 2 = 3 faults.
    for (size_t j = 0; j < i; ++j)
      if (owns(marks[j]) && marks[j]->Page() == mark->Page()) {
        std::cout << file << ": the ClueMarks on " << marks[j]->gameObject()->Path() << " and "
                  << mark->gameObject()->Path() << " both make the page \"" << mark->Page()
                  << "\": name one's page after the other to share it, or rename one\n";
        ++faults;
      }
  }
  return faults;
}

int ClueMarkCheck::Check(const mw::Scene& scene, const std::string& file) {
  int faults = 0;
  std::vector<const ClueMark*> marks;
  for (const auto& root : scene.roots()) faults += CheckObject(*root, file, marks);
  return faults + CheckPages(marks, file);
}
