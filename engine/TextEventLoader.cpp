/*
 * Turns YAML story files into text events and lays Japanese translations over them. English is
 * read strictly: a malformed list or an oversized entry raises a load error that reaches the
 * caller. Japanese is matched afterwards by event name and entry number, so the English events
 * must already be in place. It is worked into a copy that replaces the events only on success, and
 * a load error there becomes a log warning. Scene fields go through the same readers, whether they
 * hold an inline list, one file name or several.
 */
#include "engine/TextEventLoader.h"

#include <filesystem>
#include <functional>

#include "engine/DataFile.h"
#include "platform/core/LoadError.h"
#include "platform/core/Log.h"

namespace {

// Refuses an entry text past kMaxTextEntryBytes, naming the event and the entry.
void CheckEntrySize(const std::string& text, const std::string& event, size_t entry, const YAML::Node& where,
                    mw::LoadContext& ctx) {
  // The limit is inclusive and counts bytes, not characters: 4096 bytes pass, 4097 fail. Japanese
  // in UTF-8 mostly takes three bytes a character, so it reaches the limit with fewer characters
  // than English.
  if (text.size() <= kMaxTextEntryBytes) return;
  ctx.Fail(where, "text event '" + event + "' entry " + std::to_string(entry) + " holds " +
                      std::to_string(text.size()) + " bytes; an entry may hold at most " +
                      std::to_string(kMaxTextEntryBytes));
}

void ReadEvents(const YAML::Node& n, std::vector<TextEvent>& out, mw::LoadContext& ctx) {
  if (!n.IsSequence()) ctx.Fail(n, "expected a list of text events");
  out.clear();
  out.resize(n.size());
  for (size_t i = 0; i < n.size(); ++i) {
    mw::FieldCodec<TextEvent>::Read(n[i], out[i], ctx);
    // The nodes are kept only so that an oversized entry is reported at its own place; where there
    // is no matching node, the event's node stands in.
    const YAML::Node entries = n[i]["parameters"];
    for (size_t j = 0; j < out[i].parameters.size(); ++j)
      CheckEntrySize(out[i].parameters[j].text, out[i].event_name, j,
                     entries.IsSequence() && j < entries.size() ? entries[j] : n[i], ctx);
  }
}

// Reads the Japanese map into the events; returns the spoken entries it left without Japanese.
std::vector<std::string> ReadJapanese(const YAML::Node& n, std::vector<TextEvent>& events,
                                      mw::LoadContext& ctx) {
  if (!n.IsMap()) ctx.Fail(n, "expected a map of event names to their entries");
  for (const auto& ev : n) {
    const std::string name = ev.first.Scalar();
    // The search runs on to the end, so among events sharing a name the last one receives the
    // translation.
    TextEvent* event = nullptr;
    for (TextEvent& e : events)
      if (e.event_name == name) event = &e;
    if (!event) ctx.Fail(ev.first, "no text event '" + name + "' in the English file");
    if (!ev.second.IsMap()) ctx.Fail(ev.second, "expected a map of entry numbers to texts");
    for (const auto& entry : ev.second) {
      // Starts out of range, so an index the codec leaves unset is refused below. The range test
      // must come before the End test, which indexes the entries.
      int index = -1;
      mw::FieldCodec<int>::Read(entry.first, index, ctx);
      if (index < 0 || index >= static_cast<int>(event->parameters.size()) ||
          event->parameters[static_cast<size_t>(index)].character == SelectCharacter::End)
        ctx.Fail(entry.first, name + " has no spoken entry " + std::to_string(index));
      TextTranslation t;
      if (entry.second.IsScalar()) {
        t.text = entry.second.Scalar();
      } else {
        DataFile::ReadRecord(
            entry.second, ctx, "Japanese entry",
            {{"text", [&](const YAML::Node& v) { mw::FieldCodec<std::string>::Read(v, t.text, ctx); }},
             {"tags",
              [&](const YAML::Node& v) { mw::FieldCodec<std::vector<TextTag>>::Read(v, t.tags, ctx); }}});
      }
      CheckEntrySize(t.text, name, static_cast<size_t>(index), entry.second, ctx);
      // The entry also stays without a "ja" translation, so it is counted among the missing ones
      // below.
      if (t.text.empty()) continue;  // an empty text would show nothing: English stays
      event->parameters[static_cast<size_t>(index)].translations["ja"] = std::move(t);
    }
  }
  // Collected over all events, including those the Japanese map never mentions. End entries are
  // left out because they are never shown.
  std::vector<std::string> missing;
  for (const TextEvent& e : events)
    for (size_t i = 0; i < e.parameters.size(); ++i)
      if (e.parameters[i].character != SelectCharacter::End && !e.parameters[i].translations.count("ja"))
        missing.push_back(e.event_name + " " + std::to_string(i));
  return missing;
}

// Reads the Japanese with `read`, then says in one line what stays English.
void AttachWith(std::vector<TextEvent>& events, const std::string& file,
                const std::function<std::vector<std::string>(std::vector<TextEvent>&)>& read) {
  // Parsed into a copy, so a file that fails half-way leaves no half of it attached.
  std::vector<TextEvent> copy = events;
  try {
    std::vector<std::string> missing = read(copy);
    events = std::move(copy);
    if (missing.empty()) return;
    std::string list;
    // Names at most eight entries to keep the log to one line: with 10 missing, the first 8 are
    // listed, followed by ", ...".
    for (size_t i = 0; i < missing.size() && i < 8; ++i) list += (i ? ", " : "") + missing[i];
    if (missing.size() > 8) list += ", ...";
    mw::Log::Info("text: " + file + " lacks " + std::to_string(missing.size()) + " entries (" + list +
                  "); they show in English");
  } catch (const mw::LoadError& e) {
    // The copy is dropped here and `events` was never touched, so even entries read correctly
    // before the error show in English.
    mw::Log::Warning(std::string("text: ") + e.what() + "; the texts show in English");
  }
}

}  // namespace

std::string JapaneseTextPath(const std::string& english_path) {
  const std::string ext = ".yaml";
  // Only a name longer than the extension itself has it replaced; any other name gets ".ja"
  // appended, so "notes.txt" gives "notes.txt.ja".
  if (english_path.size() > ext.size() && english_path.ends_with(ext))
    return english_path.substr(0, english_path.size() - ext.size()) + ".ja.yaml";
  return english_path + ".ja";
}

void AttachJapanese(std::vector<TextEvent>& events, const std::string& path) {
  // With an error code the file check does not throw: a path that cannot be examined counts as
  // having no Japanese file.
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    mw::Log::Info("text: no Japanese file " + path + "; its texts show in English");
    return;
  }
  AttachWith(events, path, [&](std::vector<TextEvent>& ev) {
    std::vector<std::string> missing;
    DataFile::ReadFile(
        path, [&](const YAML::Node& n, mw::LoadContext& ctx) { missing = ReadJapanese(n, ev, ctx); });
    return missing;
  });
}

void AttachJapaneseText(std::vector<TextEvent>& events, const std::string& text, const std::string& file) {
  AttachWith(events, file, [&](std::vector<TextEvent>& ev) {
    mw::LoadContext ctx;
    ctx.file = file;
    return ReadJapanese(DataFile::Parse(text, file), ev, ctx);
  });
}

std::vector<TextEvent> LoadTextEvents(const std::string& path) {
  std::vector<TextEvent> events;
  DataFile::ReadFile(path, [&](const YAML::Node& n, mw::LoadContext& ctx) { ReadEvents(n, events, ctx); });
  AttachJapanese(events, JapaneseTextPath(path));
  return events;
}

// Reads the English only; a caller that wants Japanese attaches it separately with
// AttachJapaneseText.
std::vector<TextEvent> ParseTextEvents(const std::string& text, const std::string& file) {
  std::vector<TextEvent> events;
  mw::LoadContext ctx;
  ctx.file = file;
  ReadEvents(DataFile::Parse(text, file), events, ctx);
  return events;
}

namespace mw {

void FieldCodec<std::vector<TextEvent>>::Read(const YAML::Node& n, std::vector<TextEvent>& out,
                                              LoadContext& ctx) {
  // a list of file names joins their events in order: the shared texts, then the stage's own
  bool file_list = n.IsSequence() && n.size() > 0;
  // A sequence counts as a file list only if every element is a scalar; a single map among them
  // makes the whole an inline list. An empty sequence is not a file list either.
  for (size_t i = 0; file_list && i < n.size(); ++i) file_list = n[i].IsScalar();
  if (!file_list) {
    DataFile::ReadInlineOrFile(n, ctx, [&](const YAML::Node& v, LoadContext& c) { ReadEvents(v, out, c); });
    // Only a file name leads to a Japanese file beside it; events written inline stay English.
    if (n.IsScalar()) AttachJapanese(out, JapaneseTextPath(DataFile::Resolve(n.Scalar())));
    return;
  }
  out.clear();
  for (size_t i = 0; i < n.size(); ++i) {
    std::vector<TextEvent> part;
    DataFile::ReadInlineOrFile(n[i], ctx,
                               [&](const YAML::Node& v, LoadContext& c) { ReadEvents(v, part, c); });
    // Attached before joining, because a Japanese file may name only events of its own English
    // file: matched against another file's events, an unknown name would reject the whole
    // translation.
    AttachJapanese(part, JapaneseTextPath(DataFile::Resolve(n[i].Scalar())));
    for (TextEvent& e : part) out.push_back(std::move(e));
  }
}

}  // namespace mw
