/*
 * Reads text events from YAML, chooses the language in which an entry is shown, and writes an
 * event out as plain text. The codecs nest: an event reads its entries and an entry its tags, all
 * with the same load context. ShownText and ShownTags share one lookup of the translation, so the
 * text and its markup come from the same language. The export takes the English fields, whatever
 * the current language is.
 */
#include "engine/TextEvent.h"

#include <filesystem>
#include <fstream>

#include "engine/DataFile.h"
#include "engine/Language.h"
#include "platform/core/SceneLoader.h"

// Drops the result; a caller that must know whether the file was written uses the overload with a
// folder.
void TextEvent::TextExport() const {
  TextExport(mw::SceneLoader::DataDir());
}

bool TextEvent::TextExport(const std::string& folder) const {
  std::string out;
  for (const TextParameter& p : parameters) {
    if (p.character == SelectCharacter::End)
      out += "\n\n\n\n";
    else
      out += ToString(p.character) + ":\n" + p.text + "\n\n";
  }
  // Binary mode keeps each "\n" a single byte on Windows too. The folder is not created here, so a
  // missing one ends in false.
  std::ofstream file(std::filesystem::path(folder) / (event_name + ".txt"), std::ios::binary);
  if (!file) return false;
  file << out;
  // Buffered data may fail only when it is written out, so the flush comes before the stream state
  // is tested.
  file.flush();
  return static_cast<bool>(file);
}

namespace {
// Null means the English fields apply, either because English is current or because the entry
// lacks this language. The pointer leads into the entry's own map, so it must not outlive that map
// element.
const TextTranslation* CurrentTranslation(const TextParameter& p) {
  if (Language::Current() == Language::Kind::English) return nullptr;
  auto it = p.translations.find(Language::Code(Language::Current()));
  return it == p.translations.end() ? nullptr : &it->second;
}
}  // namespace

const std::string& TextParameter::ShownText() const {
  const TextTranslation* t = CurrentTranslation(*this);
  return t ? t->text : text;
}

std::vector<TextTag> TextParameter::ShownTags() const {
  const TextTranslation* t = CurrentTranslation(*this);
  if (!t) return tags;
  // English markup is left out because its targets are words of the English text. With English
  // tags "[w0.2]" and "open" and a translated tag "[ff0000]", the result is "[ff0000]", then
  // "open".
  std::vector<TextTag> out = t->tags;
  for (const TextTag& tag : tags)
    if (tag.tag_code.find('[') == std::string::npos) out.push_back(tag);
  return out;
}

namespace mw {

void FieldCodec<TextTag>::Read(const YAML::Node& n, TextTag& out, LoadContext& ctx) {
  DataFile::ReadRecord(
      n, ctx, "text tag",
      {{"target", [&](const YAML::Node& v) { FieldCodec<std::string>::Read(v, out.target, ctx); }},
       {"tag_code", [&](const YAML::Node& v) { FieldCodec<std::string>::Read(v, out.tag_code, ctx); }}});
}

// Translations are not a key of the entry; the loader attaches them after the English has been
// read.
void FieldCodec<TextParameter>::Read(const YAML::Node& n, TextParameter& out, LoadContext& ctx) {
  DataFile::ReadRecord(
      n, ctx, "text entry",
      {{"character", [&](const YAML::Node& v) { FieldCodec<SelectCharacter>::Read(v, out.character, ctx); }},
       {"situation", [&](const YAML::Node& v) { FieldCodec<SelectSituation>::Read(v, out.situation, ctx); }},
       {"text_position", [&](const YAML::Node& v) { FieldCodec<int32_t>::Read(v, out.text_position, ctx); }},
       {"text_color", [&](const YAML::Node& v) { FieldCodec<Color>::Read(v, out.text_color, ctx); }},
       {"text", [&](const YAML::Node& v) { FieldCodec<std::string>::Read(v, out.text, ctx); }},
       {"tags", [&](const YAML::Node& v) { FieldCodec<std::vector<TextTag>>::Read(v, out.tags, ctx); }}});
}

void FieldCodec<TextEvent>::Read(const YAML::Node& n, TextEvent& out, LoadContext& ctx) {
  DataFile::ReadRecord(
      n, ctx, "text event",
      {{"event_name", [&](const YAML::Node& v) { FieldCodec<std::string>::Read(v, out.event_name, ctx); }},
       {"text_log", [&](const YAML::Node& v) { FieldCodec<bool>::Read(v, out.text_log, ctx); }},
       {"parameters",
        [&](const YAML::Node& v) { FieldCodec<std::vector<TextParameter>>::Read(v, out.parameters, ctx); }}});
  // The emptiness test must come first, since back() needs an element. An entry without a
  // character key keeps the default End, so it also counts as an end here.
  if (out.parameters.empty() || out.parameters.back().character != SelectCharacter::End)
    ctx.Fail(n, "text event '" + out.event_name + "' does not end with an End entry");
}

}  // namespace mw
