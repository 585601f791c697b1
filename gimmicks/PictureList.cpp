/*
 * Switches a sprite between the pictures of a list and tells which one it shows. A name is first
 * turned into an index, so both ways of choosing share the same range and sprite checks.
 */
#include "gimmicks/PictureList.h"

#include "platform/core/Log.h"

void PictureList::ShowByName(mw::Sprite* shown, const std::vector<std::string>& pictures,
                             const std::vector<std::string>& names, const std::string& name,
                             const std::string& owner) {
  // The position in names selects from pictures, so the two lists must run in parallel. Of
  // duplicate names the first wins.
  for (size_t i = 0; i < names.size(); ++i)
    if (names[i] == name) return ShowByIndex(shown, pictures, static_cast<int>(i), owner);
  mw::Log::Info("Error: " + name + " is not.");
}

void PictureList::ShowByIndex(mw::Sprite* shown, const std::vector<std::string>& pictures, int num,
                              const std::string& owner) {
  // The size is cast to int so that the comparison stays signed. This check comes before the one
  // for the sprite, so a bad index is what gets logged when both are wrong.
  if (num < 0 || num >= static_cast<int>(pictures.size())) {
    mw::Log::Warning(owner + ": picture " + std::to_string(num) + " is outside its " +
                     std::to_string(pictures.size()) + " pictures");
    return;
  }
  if (!shown) {
    mw::Log::Warning(owner + " has no sprite to switch");
    return;
  }
  shown->SetSpriteName(pictures[num]);
}

std::string PictureList::Current(const mw::Sprite* shown) {
  return shown ? shown->sprite_name : std::string();
}

int PictureList::CurrentIndex(const mw::Sprite* shown, const std::vector<std::string>& names) {
  const std::string now = Current(shown);
  // Compares the art name with names, not with pictures, so a match needs names that are art
  // names.
  for (size_t i = 0; i < names.size(); ++i)
    if (names[i] == now) return static_cast<int>(i);
  return -1;
}
