#pragma once
// A fast reader for the YAML our data files are written in: block maps and lists, flow maps and lists,
// plain, single- and double-quoted scalars on one line, comments. It builds the same yaml-cpp nodes,
// with the same lines, columns and tags, that YAML::Load gives for that text, at a small fraction of its
// cost (yaml-cpp reads a character at a time through regular expressions). Anything else (anchors and
// aliases, tags, block scalars, scalars over several lines, several documents, and every syntax error)
// is left to yaml-cpp: Read returns none, and the caller parses the text with YAML::Load, which gives
// its own result or its own message.
#include <yaml-cpp/yaml.h>

#include <optional>
#include <string>
#include <string_view>

namespace mw {

class YamlReader {
 public:
  // The document of `text`; none when the text uses something this reader leaves to yaml-cpp.
  static std::optional<YAML::Node> Read(std::string_view text);
  // As YAML::Load(text): the same node, or yaml-cpp's own exception; our plain YAML read fast.
  static YAML::Node Load(const std::string& text);
  // As YAML::LoadFile(path): YAML::BadFile when the file cannot be opened, else as Load of its text.
  static YAML::Node LoadFile(const std::string& path);
};

}  // namespace mw
