#pragma once
// Folding a preference store's write-ahead log back into the store file, shared by the desktop and web
// syncers.
#include <string>

namespace mw {

class WalCheckpoint {
 public:
  // Copies the log's pages of the store at `path` into the store file from a connection of its own
  // (never waiting on the store's own connection); the store's next write then starts the log afresh.
  static void Run(const std::string& path);
};

}  // namespace mw
