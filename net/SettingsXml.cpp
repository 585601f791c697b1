/*
 * Turns a downloaded settings document into values for the settings table. Parse checks size, then
 * well-formedness, then depth, and leaves the document empty when it throws. Apply finds one
 * element per eligible entry by its path, gathers the text with TextContent, removes blanks with
 * Strip and stores what is left.
 */
#include "net/SettingsXml.h"

#include <stdexcept>

namespace {

// Next node in document order below `root`, or null after the last; iterative, so depth costs no stack.
pugi::xml_node NextBelow(const pugi::xml_node& node, const pugi::xml_node& root) {
  if (node.first_child()) return node.first_child();
  // Climbs until a node has a next sibling but stops at `root`, so the siblings of `root` are
  // never visited.
  for (pugi::xml_node at = node; at && at != root; at = at.parent()) {
    if (at.next_sibling()) return at.next_sibling();
  }
  return pugi::xml_node();
}

// Top-level nodes are level 1 and text nodes count too: a text inside a key inside game inside
// settings gives 4.
int Depth(const pugi::xml_document& doc) {
  int deepest = 0;
  int depth = 0;
  pugi::xml_node node = doc.first_child();
  if (!node) return 0;
  depth = 1;
  while (node) {
    if (depth > deepest) deepest = depth;
    if (node.first_child()) {
      node = node.first_child();
      ++depth;
      continue;
    }
    // Each step up takes one off the depth, so the sibling reached next is counted at its own
    // level.
    while (node && node != doc && !node.next_sibling()) {
      node = node.parent();
      --depth;
    }
    if (!node || node == doc) break;
    node = node.next_sibling();
  }
  return deepest;
}

}  // namespace

void SettingsXml::Parse(std::string_view data, pugi::xml_document& doc) {
  doc.reset();
  // Tested before load_buffer, so an oversized reply is never parsed; exactly 262144 bytes still
  // pass.
  if (data.size() > kMaxBytes) {
    throw std::runtime_error("settings document of " + std::to_string(data.size()) +
                             " bytes is larger than the limit of " + std::to_string(kMaxBytes) + " bytes");
  }
  const pugi::xml_parse_result result = doc.load_buffer(data.data(), data.size(), pugi::parse_default);
  if (!result) {
    doc.reset();
    throw std::runtime_error(std::string("settings document is not well-formed XML: ") +
                             result.description() + " at offset " + std::to_string(result.offset));
  }
  // The depth is known only once the tree is built, so a document that is too deep is parsed first
  // and then discarded; 16 levels pass, 17 do not.
  if (const int depth = Depth(doc); depth > kMaxDepth) {
    doc.reset();
    throw std::runtime_error("settings document nests " + std::to_string(depth) +
                             " levels deep, more than the limit of " + std::to_string(kMaxDepth));
  }
}

std::string SettingsXml::ElementPath(const Ryn::Data& entry) {
  return entry.DataType() == Ryn::Extensions::DATA_TYPE::GAME ? "settings/game/" + entry.Key()
                                                              : "settings/" + entry.Key();
}

std::string SettingsXml::TextContent(const pugi::xml_node& element) {
  std::string text;
  for (pugi::xml_node node = element.first_child(); node; node = NextBelow(node, element)) {
    if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata) text += node.value();
  }
  return text;
}

std::string SettingsXml::Strip(std::string_view text) {
  static constexpr std::string_view kIdeographicSpace = "\xE3\x80\x80";
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\n' || c == ' ' || c == '\t') continue;
    // U+3000 takes three bytes in UTF-8: i moves on by two here and the loop adds the third, so
    // "1", U+3000, "2" becomes "12". Near the end substr returns fewer bytes and cannot match.
    if (text.substr(i, kIdeographicSpace.size()) == kIdeographicSpace) {
      i += kIdeographicSpace.size() - 1;
      continue;
    }
    out += c;
  }
  return out;
}

void SettingsXml::Apply(const pugi::xml_document& doc, Ryn::RynDataAsset& table) {
  using Ryn::Extensions::DEVICE_TYPE;
  using Ryn::Extensions::LOAD_TYPE;
  for (Ryn::Data& entry : table.GetDatas()) {
    if (entry.LoadType() == LOAD_TYPE::OFF || entry.Key() == "None" ||
        entry.DeviceType() == DEVICE_TYPE::IOS) {
      continue;
    }
    const std::string path = ElementPath(entry);
    const pugi::xml_node element = doc.first_element_by_path(path.c_str(), '/');
    if (!element) throw std::runtime_error("the settings document has no element " + path);
    const std::string value = Strip(TextContent(element));
    // A blank element leaves the entry's current value, whereas a missing one has already thrown
    // above.
    if (!value.empty()) entry.SetValue(value);
  }
}
