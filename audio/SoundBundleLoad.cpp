/*
 * Reads a bundle manifest in full during Open, but holds back the outcome until the frame counter
 * has moved on. Read leaves either a complete clip list or an error text, and isDone gates both
 * clips and failed. Callers therefore see the same timing for good and bad bundles.
 */
#include "audio/SoundBundleLoad.h"

#include <yaml-cpp/yaml.h>

#include "platform/core/LoadError.h"
#include "platform/core/Time.h"

namespace {
const std::vector<std::string> kNoClips;

// Bundle and clip names are file names inside their folders, never paths.
bool IsPlainName(const std::string& s) {
  if (s.empty() || s == "." || s == "..") return false;
  // The explicit length 3 keeps the NUL character in the search set; without it the string would
  // end before it.
  return s.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}

int LineOf(const YAML::Node& n) {
  return n.Mark().is_null() ? 0 : n.Mark().line + 1;
}
}  // namespace

std::shared_ptr<SoundBundleLoad> SoundBundleLoad::Open(const std::string& folder, const std::string& name) {
  auto load = std::make_shared<SoundBundleLoad>();
  load->name_ = name;
  load->requested_frame_ = mw::Time::frameCount();
  load->Read(folder);
  return load;
}

bool SoundBundleLoad::isDone() const {
  // A request made in frame 10 is still pending throughout frame 10 and done from frame 11.
  return mw::Time::frameCount() > requested_frame_;
}

const std::vector<std::string>& SoundBundleLoad::clips() const {
  return isDone() ? clips_ : kNoClips;
}

void SoundBundleLoad::Read(const std::string& folder) {
  if (!IsPlainName(name_)) {
    error_ = "sound bundle name \"" + name_ + "\" is not a plain file name";
    return;
  }
  const std::string path = folder + "/" + name_ + ".yaml";
  try {
    YAML::Node root;
    try {
      root = YAML::LoadFile(path);
    } catch (const YAML::BadFile&) {
      throw mw::LoadError(path, 0, "sound bundle cannot be read");
    } catch (const YAML::ParserException& e) {
      throw mw::LoadError(path, e.mark.line + 1, e.msg);
    }
    // IsMap comes first because looking up a key in a scalar root would throw.
    if (!root.IsMap() || !root["clips"] || !root["clips"].IsSequence())
      throw mw::LoadError(path, LineOf(root), "expected 'clips:' with a list of clip names");
    for (const YAML::Node& clip : root["clips"]) {
      if (!clip.IsScalar() || !IsPlainName(clip.as<std::string>()))
        throw mw::LoadError(path, LineOf(clip), "a clip must be a plain clip name");
      clips_.push_back(clip.as<std::string>());
    }
  } catch (const mw::LoadError& e) {
    // Clips read before the bad entry are dropped, so a failed bundle never offers a partial list.
    clips_.clear();
    error_ = e.what();
  } catch (const YAML::Exception& e) {
    clips_.clear();
    error_ = mw::LoadError(path, e.mark.is_null() ? 0 : e.mark.line + 1, e.msg).what();
  }
}
