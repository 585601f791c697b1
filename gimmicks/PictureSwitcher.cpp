/*
 * Passes picture changes and queries to PictureList with the variant's own sprite and list;
 * lookups by name depend on the names Awake copied.
 */
#include "gimmicks/PictureSwitcher.h"

#include "gimmicks/PictureList.h"
#include "platform/core/GameObject.h"

void PictureSwitcher::Awake() {
  // Copied once, so later edits to the list reach ChangeNum but not the names searched.
  name.insert(name.end(), pictures_.begin(), pictures_.end());
}

void PictureSwitcher::Change(const std::string& picture) {
  PictureList::ShowByName(shown_, pictures_, name, picture, Owner());
}

void PictureSwitcher::ChangeNum(int num) {
  PictureList::ShowByIndex(shown_, pictures_, num, Owner());
}

std::string PictureSwitcher::NowPicture() const {
  return PictureList::Current(shown_);
}

int PictureSwitcher::NowPictureNum() const {
  return PictureList::CurrentIndex(shown_, name);
}

std::string PictureSwitcher::Owner() const {
  return std::string(kind_) + " " + gameObject()->Path();
}
