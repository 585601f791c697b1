/*
 * Turns a ServerConfig into the response bodies, each returned as a finished string. The functions
 * share no state: what one returns depends only on its arguments. JSON and XML text is escaped by
 * the libraries that write it, while the HTML page is put together by hand and sends each
 * configured value through EscapeHtml. Malformed works on a body that is already built, whatever
 * its format.
 */
#include "server/ReplyBuilder.h"

#include <nlohmann/json.hpp>
#include <pugixml.hpp>
#include <sstream>

namespace mw::server {

// Raw text wins over boot_reply whenever it is set, even if it is empty. Otherwise ordered_json
// keeps the configured order, where the plain json type would sort the names; a repeated name
// keeps its first place and takes the last value. The replace handler swaps invalid UTF-8 for
// U+FFFD, where the default handler would throw.
std::string ReplyBuilder::BootReply(const ServerConfig& config) {
  if (config.boot_reply_raw) return *config.boot_reply_raw;
  nlohmann::ordered_json reply = nlohmann::ordered_json::object();
  for (const auto& [name, value] : config.boot_reply) reply[name] = value;
  return reply.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string ReplyBuilder::SettingsDocument(const ServerConfig& config) {
  pugi::xml_document doc;
  auto declaration = doc.append_child(pugi::node_declaration);
  declaration.append_attribute("version") = "1.0";
  declaration.append_attribute("encoding") = "UTF-8";
  auto settings = doc.append_child("settings");
  for (const auto& [name, value] : config.application_settings) {
    settings.append_child(name.c_str()).text().set(value.c_str());
  }
  // Appended after the application settings and without a condition, so the game element is there
  // even when game_settings is empty.
  auto game = settings.append_child("game");
  for (const auto& [name, value] : config.game_settings) {
    game.append_child(name.c_str()).text().set(value.c_str());
  }
  std::ostringstream out;
  doc.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
  return out.str();
}

std::string ReplyBuilder::AdPage(const ServerConfig& config) {
  const auto& page = config.ad_page;
  std::ostringstream html;
  html << "<!DOCTYPE html>\n"
       << "<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
       << "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
       << "<title>" << EscapeHtml(page.title) << "</title>\n</head>\n<body>\n"
       << "<h1>" << EscapeHtml(page.title) << "</h1>\n"
       << "<p>" << EscapeHtml(page.text) << "</p>\n"
       << "<p><a href=\"" << EscapeHtml(page.link_url) << "\">" << EscapeHtml(page.link_text) << "</a></p>\n"
       << "</body>\n</html>\n";
  return html.str();
}

std::string ReplyBuilder::ShareText(const ServerConfig& config, const std::string& number) {
  // The number is compared as text, so "01" does not find the entry "1" and gets the default text.
  const auto it = config.share.texts.find(number);
  return it != config.share.texts.end() ? it->second : config.share.default_text;
}

std::string ReplyBuilder::Malformed(const std::string& body) {
  // Integer division rounds down: 5 bytes become 2, and a body of 0 or 1 bytes becomes empty.
  return body.substr(0, body.size() / 2);
}

// Makes one pass over the input and never rereads its output, so the ampersand of an entity just
// written is not escaped again: a<b becomes a&lt;b, not a&amp;lt;b. Quotes are covered because
// AdPage also puts the result inside a quoted attribute.
std::string ReplyBuilder::EscapeHtml(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&#39;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

}  // namespace mw::server
