#pragma once
// The one implementation behind SpriteController and TextureController: a sprite shows one picture of a
// list, chosen by index or by name. The two differ only in what the scenes call their fields, so each
// is a thin variant that hands its own two fields to this base.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/widgets/Sprite.h"

class PictureSwitcher : public mw::Component {
 public:
  std::vector<std::string> name;  // the pictures' names in list order, taken when the object wakes

  // Takes the names of the pictures.
  void Awake() override;
  // Shows the first picture named `picture`; none: logs "Error: NAME is not." and changes nothing.
  void Change(const std::string& picture);
  // Shows picture `num` of the list; an index outside the list is logged and changes nothing.
  void ChangeNum(int num);

 protected:
  // `shown` and `pictures` are the variant's own fields; `kind` names it in log lines.
  PictureSwitcher(mw::Sprite*& shown, std::vector<std::string>& pictures, const char* kind)
      : shown_(shown), pictures_(pictures), kind_(kind) {}
  // The name of the picture shown now.
  std::string NowPicture() const;
  // The first index whose name is the one shown now, or -1.
  int NowPictureNum() const;

 private:
  std::string Owner() const;

  mw::Sprite*& shown_;
  std::vector<std::string>& pictures_;
  const char* kind_;
};
