#pragma once
// The story texts of a scene: a TextEvent is one named text ("Intro", "Clear", "Common_01"), made of
// entries (TextParameter) that the text run shows one tap at a time, each with markup and trigger tags
// (TextTag). The last entry of every event is an End entry, which is never shown: the run looks one
// entry ahead and an End there closes the text. Inside an event, End entries also separate the short
// texts that scripts start at fixed entry numbers.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/SelectCharacter.h"
#include "platform/core/Math.h"
#include "platform/core/TypeRegistry.h"

// One tag of an entry. `target` is a word of the text, or word + "/" + a longer phrase of the text that
// contains it (only the word's occurrences inside that phrase are tagged). `tag_code` is a wait code
// "[w0.2]", a label code such as a colour "[ff0000]", or, without "[", a trigger word for the script.
struct TextTag {
  std::string target;
  std::string tag_code;
};

// One entry in another language than English: its text and its markup tags (the trigger words are the
// English entry's, whatever the language).
struct TextTranslation {
  std::string text;
  std::vector<TextTag> tags;
};

// One entry: what one tap shows.
struct TextParameter {
  SelectCharacter character = SelectCharacter::End;
  SelectSituation situation = SelectSituation::None;
  int32_t text_position = 0;  // 0, 1 or 2 centre the label's pivot; other values leave it
  mw::Color text_color{1, 1, 1, 1};
  std::string text;  // "\n" separates lines
  std::vector<TextTag> tags;
  std::map<std::string, TextTranslation> translations;  // by language code ("ja"), from the file beside

  // The entry's text in the current language; English where it has no translation.
  const std::string& ShownText() const;
  // The entry's tags in the current language: the translation's markup tags with the English trigger
  // words, or the English tags where it has no translation.
  std::vector<TextTag> ShownTags() const;
};

struct TextEvent {
  std::string event_name;
  bool text_log = false;  // entries are meant for the backlog
  std::vector<TextParameter> parameters;

  // Authoring aid: writes the event as plain text to <data folder>/<event_name>.txt — per spoken entry
  // the character's name, ":\n", its text and "\n\n"; per End entry "\n\n\n\n".
  void TextExport() const;
  // The same into `folder` instead of the data folder; false when the file cannot be written.
  bool TextExport(const std::string& folder) const;
};

namespace mw {

// Story files write an entry as a map of its field names; a missing key keeps the field's default.
template <>
struct FieldCodec<TextTag> {
  static void Read(const YAML::Node& n, TextTag& out, LoadContext& ctx);
};
template <>
struct FieldCodec<TextParameter> {
  static void Read(const YAML::Node& n, TextParameter& out, LoadContext& ctx);
};
// Fails at the event's line when its last entry is not End (an empty event included).
template <>
struct FieldCodec<TextEvent> {
  static void Read(const YAML::Node& n, TextEvent& out, LoadContext& ctx);
};

}  // namespace mw
