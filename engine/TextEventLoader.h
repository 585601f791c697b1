#pragma once
// Story-text files: a YAML list of text events under the data folder, named from a scene field
// (`stage_text: text/stage01.yaml`). Every problem throws a LoadError naming the file and line, an
// event whose last entry is not End included.
#include <cstddef>
#include <string>
#include <vector>

#include "engine/TextEvent.h"
#include "platform/core/TypeRegistry.h"

// The most bytes one story entry may hold (English or Japanese): the longest the game ships is under
// 300, and the text window lays an entry out whole, so an entry past this is refused when its file loads.
inline constexpr size_t kMaxTextEntryBytes = 4096;

// Reads the text events of the file at `path` (as given: resolve relative names first).
std::vector<TextEvent> LoadTextEvents(const std::string& path);
// Reads text events from YAML text that `file` names in messages (tests, tools).
std::vector<TextEvent> ParseTextEvents(const std::string& text, const std::string& file);
// The Japanese file beside an English story file: "text/stage01.yaml" gives "text/stage01.ja.yaml".
std::string JapaneseTextPath(const std::string& english_path);
// Attaches the Japanese of `events` from the file at `path`: a map of event names to maps of entry
// numbers to a text, or to {text, tags}. A missing or unreadable file, and entries it leaves out, leave
// one log line each and show in English; the game never stops on them.
void AttachJapanese(std::vector<TextEvent>& events, const std::string& path);
// The same from YAML text that `file` names in messages (tests).
void AttachJapaneseText(std::vector<TextEvent>& events, const std::string& text, const std::string& file);

namespace mw {

// A scene field of text events: a file name relative to the data folder, or the list written inline.
template <>
struct FieldCodec<std::vector<TextEvent>> {
  static void Read(const YAML::Node& n, std::vector<TextEvent>& out, LoadContext& ctx);
};

}  // namespace mw
