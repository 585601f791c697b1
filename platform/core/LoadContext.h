#pragma once
// What a field reader needs while a scene is built: the file for messages, and the references that
// are resolved once every object of the scene exists.
#include <yaml-cpp/yaml.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/LoadError.h"

namespace mw {

class GameObject;

class LoadContext {
 public:
  std::string file;  // file being read, for messages
  // Resolves an object reference written in the file; throws LoadError when it dangles.
  std::function<GameObject*(const std::string& path, const YAML::Node& where)> resolve;

  // Queues work for when every object exists (references).
  void Defer(std::function<void()> fn) { deferred_.push_back(std::move(fn)); }
  // Runs the queued work (the loader calls it once after building).
  void RunDeferred() {
    for (size_t i = 0; i < deferred_.size(); ++i) deferred_[i]();
    deferred_.clear();
  }
  // Throws a LoadError at the node's line.
  [[noreturn]] void Fail(const YAML::Node& where, const std::string& problem) const {
    throw LoadError(file, where.Mark().is_null() ? 0 : where.Mark().line + 1, problem);
  }

 private:
  std::vector<std::function<void()>> deferred_;
};

}  // namespace mw
