#pragma once
// The three portrait places above the text window (left, right, centre) and the portrait table that
// maps each character to its picture and display name. The speaker is highlighted by dimming the rest.
// The gold frame belongs to the left place: it shows only with a portrait there. The name plate names
// the speaker in the player's language, wherever their portrait stands or when they have none, and is
// gone for a speaker without a name (the narrator). Over a close-up the portraits step aside.
#include <string>
#include <vector>

#include "engine/SelectCharacter.h"
#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"

namespace mw {
class Label;
class Sprite;
}  // namespace mw

class UI_Character : public mw::Component {
 public:
  // One entry of the portrait table; for a character with several entries the first counts.
  struct Character {
    std::string name;    // display name (the backlog prefix)
    std::string sprite;  // the portrait's sprite name
    SelectCharacter tag = SelectCharacter::End;
  };

  mw::Sprite* chara_left = nullptr;  // a place is shown exactly when its sprite is enabled
  mw::Sprite* chara_right = nullptr;
  mw::Sprite* chara_center = nullptr;
  mw::Label* name_labels = nullptr;  // the name plate's label: the speaker's name
  mw::Sprite* frame = nullptr;       // the gold frame around the left place
  // Set by the text run while a close-up lies under the text: the portraits and their frame step
  // aside, and the name plate names the speaker.
  bool over_close_up = false;
  // The portrait table; stage scripts may swap an entry's sprite during their events.
  std::vector<Character> setting;

  // Shows the character's portrait at "Left", "Right" or "Center" (only if that place is hidden) and
  // highlights it; "None" dims all; "TextOnly" shows no portrait; a character without an entry does
  // nothing.
  void CharacterShow(SelectCharacter tag_name, const std::string& situation);
  // Hides "all", or only "left", "right" or "center"; anything else hides nothing.
  void CharacterHide(const std::string& tag_name);
  // Dims all three places, then highlights "Left", "Right" or "Center" (any other value: all dimmed).
  void CharacterSpot(const std::string& situation);
  // The words under the plate are nobody's (an item's description): the plate goes.
  void ClearSpeaker();
  // The character's display name, "" when the table has no entry for it.
  std::string CharacterName(SelectCharacter tag_name);

  static void Register();

 private:
  // The first table entry of a character, or null.
  const Character* Entry(SelectCharacter tag) const;
  // The place "Left", "Right" or "Center" stands for; null for anything else.
  mw::Sprite* Place(const std::string& situation) const;
  // The frame follows the left place, the name plate the speaker.
  void SyncFrame();

  std::string speaker_name_;             // display name of the character speaking now; "" for none
  mw::Sprite* speaker_place_ = nullptr;  // the place the speaker stands in (the plate goes under it)
  float plate_y_ = 0;                    // the plate's height under the portraits, as the scene set it
  bool plate_y_known_ = false;
};

namespace mw {

template <>
struct FieldCodec<UI_Character::Character> {
  static void Read(const YAML::Node& n, UI_Character::Character& out, LoadContext& ctx);
};
// The portrait table: a list inline, or a file name relative to the data folder.
template <>
struct FieldCodec<std::vector<UI_Character::Character>> {
  static void Read(const YAML::Node& n, std::vector<UI_Character::Character>& out, LoadContext& ctx);
};

}  // namespace mw
