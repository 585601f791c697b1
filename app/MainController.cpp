/*
 * Fills the static configuration from a YAML map, reads the resource bundle into memory and ties
 * button sounds to effect names. LoadConfig writes just the fields whose keys are present, so the
 * others keep their defaults from the header. The configuration and the bundle are static and need
 * no instance to be read; the scene component adds the duplicate check in Awake and triggers the
 * bundle load in Start.
 */
#include "app/MainController.h"

#include <yaml-cpp/yaml.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "audio/SoundManager.h"
#include "platform/core/LoadError.h"
#include "platform/core/Log.h"
#include "platform/core/YamlReader.h"

namespace {
// yaml-cpp counts lines from 0, so a node on the third line has mark 2 and gives 3. A node without
// a position gives 0, the same value used for a file that cannot be read.
int LineOf(const YAML::Node& n) {
  return n.Mark().is_null() ? 0 : n.Mark().line + 1;
}
}  // namespace

void MainController::LoadConfig(const std::string& path) {
  YAML::Node root;
  // Library exceptions are turned into LoadError here, so a caller gets the path and line in one
  // form.
  try {
    root = mw::YamlReader::LoadFile(path);
  } catch (const YAML::BadFile&) {
    throw mw::LoadError(path, 0, "configuration file cannot be read");
  } catch (const YAML::ParserException& e) {
    throw mw::LoadError(path, e.mark.line + 1, e.msg);
  }
  if (!root.IsMap()) throw mw::LoadError(path, LineOf(root), "expected a map of configuration keys");
  // Maps each text key to the field it fills; a new text setting needs its line here or it is
  // refused as unknown. Numbers and switches have their own branches below because they need
  // conversion.
  std::map<std::string, std::string*> strings = {
      {"DBVERSION", &DBVERSION},
      {"APPNAME", &APPNAME},
      {"APPNAMEEN", &APPNAMEEN},
      {"BUNDLE", &BUNDLE},
      {"DOMAIN", &DOMAIN},
      {"MAIL_ADDRESS", &MAIL_ADDRESS},
      {"iOS_STORE_URL", &iOS_STORE_URL},
      {"ANDROID_STORE_URL", &ANDROID_STORE_URL},
      {"QIX_IOS_REWARD", &QIX_IOS_REWARD},
      {"QIX_ANDROID_REWARD", &QIX_ANDROID_REWARD},
      {"QIX_IOS_INTERSTITIAL", &QIX_IOS_INTERSTITIAL},
      {"QIX_ANDROID_INTERSTITIAL", &QIX_ANDROID_INTERSTITIAL},
      {"QIX_IOS_BANNER", &QIX_IOS_BANNER},
      {"QIX_ANDROID_BANNER", &QIX_ANDROID_BANNER},
      {"QIX_IOS_MREC", &QIX_IOS_MREC},
      {"QIX_ANDROID_MREC", &QIX_ANDROID_MREC},
      {"DEVELOPPER_iOS_URL", &DEVELOPPER_iOS_URL},
      {"DEVELOPPER_ANDROID_URL", &DEVELOPPER_ANDROID_URL},
      {"LINE_URL", &LINE_URL},
      {"TWITTER_URL", &TWITTER_URL},
      {"PRIVASY_URL", &PRIVASY_URL},
      {"SNSMESSAGE", &SNSMESSAGE},
  };
  // Values are stored as their keys are met, so when a later key throws, the earlier ones have
  // already been applied.
  for (auto kv : root) {
    std::string key = kv.first.as<std::string>();
    YAML::Node v = kv.second;
    try {
      if (auto it = strings.find(key); it != strings.end()) {
        // A key with nothing after it is null, not a scalar, and is refused too; an empty text has
        // to be written as "".
        if (!v.IsScalar()) throw mw::LoadError(path, LineOf(v), key + ": expected a text");
        *it->second = v.as<std::string>();
      } else if (key == "PAUSELIMITSECOUND") {
        PAUSELIMITSECOUND = v.as<float>();
      } else if (key == "MENULIMITSECOUND") {
        MENULIMITSECOUND = v.as<float>();
      } else if (key == "MENULIMITCOUNT") {
        MENULIMITCOUNT = v.as<int>();
      } else if (key == "DEBUGMODE") {
        DEBUGMODE = v.as<bool>();
      } else if (key == "VERSION") {
        // Without this branch VERSION would be reported as an unknown key, which would not tell
        // the reader why it is refused.
        throw mw::LoadError(
            path, LineOf(kv.first),
            "VERSION is the build's own (" + VERSION + "), not a configuration key; remove it");
      } else {
        throw mw::LoadError(path, LineOf(kv.first), "unknown configuration key '" + key + "'");
      }
    } catch (const YAML::Exception&) {
      // Reached when a conversion fails, as with MENULIMITCOUNT: three; the key and line are added
      // to the message here.
      throw mw::LoadError(path, LineOf(v), key + ": value of the wrong type");
    }
  }
}

// The flag is set only after a successful read, so a missing file is tried again on the next call,
// while a loaded bundle is not read again when another scene starts.
void MainController::loadResource() {
  if (myresources_loaded) return;
  std::filesystem::path file = std::filesystem::path(streaming_assets_) / "myresources";
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    mw::Log::Warning("asset bundle not found: " + file.string());
    return;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  myresources = ss.str();
  myresources_loaded = true;
  mw::Log::Info("アセットバンドル読み込んだ");
  assetBundleComplete = true;
}

namespace {
void PlayShortcut(const char* effect) {
  Singleton<SoundManager>::Instance()->playSE(effect, 0);
}
}  // namespace

void MainController::PlaySE_mokuzai_btn() {
  PlayShortcut("hako_open2");
}
void MainController::PlaySE_mokuzai_open() {
  PlayShortcut("hako_open");
}
void MainController::PlaySE_panel_btn() {
  PlayShortcut("pura_btn");
}
// Shares its effect with the panel button, so a change to "pura_btn" is heard on both.
void MainController::PlaySE_tetu_btn() {
  PlayShortcut("pura_btn");
}
void MainController::PlaySE_UI_btn() {
  PlayShortcut("serif_tap");
}
void MainController::PlaySE_UI_keybord() {
  PlayShortcut("keyboard1");
}
void MainController::PlaySE_UI_faild() {
  PlayShortcut("stage10_err");
}

void MainController::Awake() {
  KeepOnlyFirst(true);
}

void MainController::Register() {
  mw::TypeRegistry::Register<MainController>("MainController");
}
