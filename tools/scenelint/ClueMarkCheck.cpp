#include "tools/scenelint/ClueMarkCheck.h"

#include <iostream>

#include "engine/ClueMark.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

int ClueMarkCheck::CheckObject(const mw::GameObject& object, const std::string& file) {
  int faults = 0;
  if (object.GetComponent<ClueMark>() && !ClueMark::OnCloseUp(object)) {
    std::cout << file << ": the ClueMark on " << object.Path()
              << " is not on a close-up: put it on a layer under the object with the UpscreenManager\n";
    ++faults;
  }
  for (const auto& child : object.children()) faults += CheckObject(*child, file);
  return faults;
}

int ClueMarkCheck::Check(const mw::Scene& scene, const std::string& file) {
  int faults = 0;
  for (const auto& root : scene.roots()) faults += CheckObject(*root, file);
  return faults;
}
