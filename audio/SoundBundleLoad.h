#pragma once
// Opening one sound bundle: a packaged manifest "<folder>/<name>.yaml" that lists the bundle's clips by
// name (the clips themselves live in the audio backend's clip folder). On a device bundles open
// asynchronously, so the result is only handed out from the frame after the request; routines await it.
#include <memory>
#include <string>
#include <vector>

class SoundBundleLoad {
 public:
  // Starts opening bundle `name` in `folder`; never throws, a bad bundle ends up failed().
  static std::shared_ptr<SoundBundleLoad> Open(const std::string& folder, const std::string& name);

  // True from the frame after Open on.
  bool isDone() const;
  // True once done when the bundle could not be opened or read.
  bool failed() const { return isDone() && !error_.empty(); }
  // What went wrong ("FILE:LINE: problem"), "" when the bundle opened.
  const std::string& error() const { return error_; }
  // The bundle's clip names in bundle order; empty until done or when failed.
  const std::vector<std::string>& clips() const;
  const std::string& name() const { return name_; }

 private:
  void Read(const std::string& folder);

  std::string name_;
  long requested_frame_ = 0;
  std::vector<std::string> clips_;
  std::string error_;
};
