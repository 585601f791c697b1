#pragma once
// The game server's settings document: <settings> holds one element per application setting and a
// <game> element holding one per game setting; each element's text (blanks stripped) is a value for
// the settings table. Reading and applying are kept apart from the download so they can be fuzzed.
#include <cstddef>
#include <pugixml.hpp>
#include <string>
#include <string_view>

#include "settings/RynDataAsset.h"

class SettingsXml {
 public:
  // Larger replies and deeper nesting than any real settings document are refused unread.
  static constexpr size_t kMaxBytes = 256 * 1024;
  static constexpr int kMaxDepth = 16;

  // Replaces the content of `doc` by `data`; std::runtime_error naming the problem (malformed XML,
  // over kMaxBytes, nested deeper than kMaxDepth), leaving `doc` empty.
  static void Parse(std::string_view data, pugi::xml_document& doc);

  // For each entry of `table` in list order that the server may refresh (loadtype ON, key not "None",
  // not for iOS only): a non-empty stripped text at its element path becomes its value. Throws
  // std::runtime_error at the first such entry without an element; the entries before it keep their new
  // values, it and the later ones their old.
  static void Apply(const pugi::xml_document& doc, Ryn::RynDataAsset& table);

  // "settings/game/" + key for a game setting, else "settings/" + key.
  static std::string ElementPath(const Ryn::Data& entry);
  // Every text below `element`, in document order.
  static std::string TextContent(const pugi::xml_node& element);
  // `text` without line feeds, blanks, ideographic spaces (U+3000) and tabs; carriage returns stay.
  static std::string Strip(std::string_view text);
};
