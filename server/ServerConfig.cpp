/*
 * Reads a YAML configuration into a ServerConfig. LoadFile reads the whole file and passes it to
 * LoadText, which parses it and lets a Reader walk the node tree. The Reader starts from
 * Defaults() and overwrites only what the document names. Syntax errors from yaml-cpp and content
 * errors found by the Reader both end as ConfigError with the same "origin:line: problem" form.
 */
#include "server/ServerConfig.h"

#include <yaml-cpp/yaml.h>

#include <fstream>
#include <sstream>

namespace mw::server {
namespace {

// Checks the node tree and copies it into the configuration. It holds only the origin used in
// messages; the result is passed through the calls. The section readers keep one order: first the
// shape of the node, then its keys, then its values.
class Reader {
 public:
  explicit Reader(std::string origin) : origin_(std::move(origin)) {}

  [[noreturn]] void Fail(const YAML::Node& at, const std::string& problem) const {
    const YAML::Mark mark = at.Mark();
    std::string where = origin_;
    if (mark.line >= 0) where += ":" + std::to_string(mark.line + 1);
    throw ConfigError(where + ": " + problem);
  }

  void ExpectMap(const YAML::Node& node, const std::string& what) const {
    if (!node.IsMap()) Fail(node, what + " must be a mapping of names to values");
  }

  // Returns the text as written, so 010 stays "010" and is not read as a number. A key with
  // nothing after it is a null node, not a scalar, and fails here; an empty value must be written
  // as "".
  std::string Scalar(const YAML::Node& node, const std::string& what) const {
    if (!node.IsScalar()) Fail(node, what + " must be a single text value");
    return node.Scalar();
  }

  // Element names must be plain XML names so the settings document stays well formed.
  std::string ElementName(const YAML::Node& node) const {
    const std::string name = Scalar(node, "a setting name");
    auto start = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; };
    auto rest = [&](char c) { return start(c) || (c >= '0' && c <= '9') || c == '-' || c == '.'; };
    // The empty check comes first because name[0] is read next. The ranges are ASCII only:
    // "tool-2" passes, while "2nd" fails on its first character and an accented letter fails on
    // its bytes.
    bool ok = !name.empty() && start(name[0]);
    for (char c : name) ok = ok && rest(c);
    if (!ok) Fail(node, "setting name \"" + name + "\" is not a plain XML element name");
    return name;
  }

  // Builds a fresh list in document order, so the caller's assignment drops all earlier entries of
  // that list. The path in `what` grows with the key, giving messages such as
  // "settings.game.tool_top must be a single text value".
  ServerConfig::Members Members(const YAML::Node& node, const std::string& what, bool xml_names) const {
    ExpectMap(node, what);
    ServerConfig::Members members;
    for (const auto& item : node) {
      const std::string key = xml_names ? ElementName(item.first) : Scalar(item.first, "a name in " + what);
      members.emplace_back(key, Scalar(item.second, what + "." + key));
    }
    return members;
  }

  // All keys are optional, so without this check a misspelt one would be skipped and the default
  // would stay in force unnoticed. The error points at the key itself, not at the start of the
  // section.
  void RejectUnknown(const YAML::Node& node, std::initializer_list<const char*> known,
                     const std::string& what) const {
    for (const auto& item : node) {
      const std::string key = Scalar(item.first, "a key of " + what);
      bool found = false;
      for (const char* k : known) found = found || key == k;
      if (!found) Fail(item.first, "unknown key \"" + key + "\" in " + what);
    }
  }

  void ReadSettings(const YAML::Node& node, ServerConfig& config) const {
    ExpectMap(node, "settings");
    RejectUnknown(node, {"application", "game"}, "settings");
    // A key that is present without a value still counts as present, so it reaches Members and
    // fails there as not being a mapping. To clear a list, write {}.
    if (node["application"]) {
      config.application_settings = Members(node["application"], "settings.application", true);
      for (const auto& item : node["application"]) {
        // SettingsDocument adds its own game element next to the application settings, so this
        // name would give the document two of them. Members has already proved that each key is a
        // scalar.
        if (item.first.Scalar() == "game") {
          Fail(item.first, "\"game\" holds the game settings and cannot be an application setting");
        }
      }
    }
    if (node["game"]) config.game_settings = Members(node["game"], "settings.game", true);
  }

  // Merges field by field: a page that names only its title keeps the default text and link,
  // unlike the name lists, which are replaced whole.
  void ReadAdPage(const YAML::Node& node, ServerConfig& config) const {
    ExpectMap(node, "ad_page");
    RejectUnknown(node, {"title", "text", "link_url", "link_text"}, "ad_page");
    if (node["title"]) config.ad_page.title = Scalar(node["title"], "ad_page.title");
    if (node["text"]) config.ad_page.text = Scalar(node["text"], "ad_page.text");
    if (node["link_url"]) config.ad_page.link_url = Scalar(node["link_url"], "ad_page.link_url");
    if (node["link_text"]) config.ad_page.link_text = Scalar(node["link_text"], "ad_page.link_text");
  }

  void ReadShare(const YAML::Node& node, ServerConfig& config) const {
    ExpectMap(node, "share");
    RejectUnknown(node, {"default", "texts"}, "share");
    if (node["default"]) config.share.default_text = Scalar(node["default"], "share.default");
    if (node["texts"]) {
      // Removes the default texts first; otherwise number "9" would keep its default text when the
      // file lists only "1". The default text is separate and stays unless share.default is given.
      config.share.texts.clear();
      for (const auto& [number, text] : Members(node["texts"], "share.texts", false)) {
        config.share.texts[number] = text;
      }
    }
  }

  ServerConfig Read(const YAML::Node& root) const {
    ServerConfig config = ServerConfig::Defaults();
    // An empty document, or one with only comments, parses to null and means the plain defaults.
    // This must come before ExpectMap, which would reject it.
    if (root.IsNull()) return config;
    ExpectMap(root, "the configuration");
    RejectUnknown(root, {"app_name", "boot_reply", "boot_reply_raw", "settings", "ad_page", "share"},
                  "the configuration");
    if (root["app_name"]) {
      // The element name rule also keeps slashes, blanks and percent signs out of the name, which
      // forms part of the endpoint paths.
      config.app_name = ElementName(root["app_name"]);
    }
    if (root["boot_reply"]) config.boot_reply = Members(root["boot_reply"], "boot_reply", false);
    // Both reply keys may be given; BootReply then sends the raw text and ignores the members.
    if (root["boot_reply_raw"]) config.boot_reply_raw = Scalar(root["boot_reply_raw"], "boot_reply_raw");
    if (root["settings"]) ReadSettings(root["settings"], config);
    if (root["ad_page"]) ReadAdPage(root["ad_page"], config);
    if (root["share"]) ReadShare(root["share"], config);
    return config;
  }

 private:
  std::string origin_;
};

}  // namespace

ServerConfig ServerConfig::Defaults() {
  ServerConfig config;
  config.boot_reply = {{"apply", "0"},
                       {"vintra", "1"},
                       {"jisha_webview", "1"},
                       {"pause_limit_secound", "10"},
                       {"menu_limit_secound", "10"},
                       {"menu_limit_count", "3"},
                       {"ads_kidou", "1"}};
  // Some values carry surrounding blanks, line feeds, tabs and ideographic spaces on purpose: the
  // game strips them, and the default document should exercise that.
  config.application_settings = {{"adenable", "adon"}, {"rynadrate", "0"}, {"worldisad", " on "}};
  // U+3000 lies outside ASCII, so a trim that knows only ASCII blanks would leave it in place.
  const std::string ideographic_space = "\u3000";
  config.game_settings = {{"tool_top", "\n    0\n  "},
                          {"tool_bottom", "\t0\t"},
                          {"tool_bottom_ipad", ideographic_space + "0" + ideographic_space}};
  config.ad_page = {"More rooms to escape",
                    "Liked the old house? The studio's next escape opens soon: new rooms, new puzzles.",
                    "https://example.com/morwick/more", "See what is next"};
  config.share.default_text = "I am trying to escape in Morwick. Can you get out?";
  config.share.texts = {{"1", "I escaped the first room in Morwick! Can you?"},
                        {"9", "I escaped every room in Morwick and saw the ending!"}};
  return config;
}

ServerConfig ServerConfig::LoadFile(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw ConfigError(path + ": cannot open the configuration file");
  std::stringstream text;
  // An empty file inserts no characters and sets the fail bit of `text`, but str() still returns
  // an empty string, which Read turns into the defaults.
  text << in.rdbuf();
  return LoadText(text.str(), path);
}

ServerConfig ServerConfig::LoadText(const std::string& text, const std::string& origin) {
  YAML::Node root;
  try {
    root = YAML::Load(text);
  } catch (const YAML::Exception& e) {
    const std::string line = e.mark.line >= 0 ? ":" + std::to_string(e.mark.line + 1) : "";
    throw ConfigError(origin + line + ": " + e.msg);
  }
  return Reader(origin).Read(root);
}

}  // namespace mw::server
