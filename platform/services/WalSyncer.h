#pragma once
// Puts a preference store's committed writes on the disk off the thread that made them. The store
// commits into its write-ahead log without waiting for the disk (the kernel holds the bytes, so a
// killed process loses nothing); this syncs that log in the background shortly after, so a power loss
// costs at most the writes of the last moment, and folds the log back into the store file now and then
// so that it does not grow without end.
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <set>
#include <string>
#include <thread>

namespace mw {

class WalSyncer {
 public:
  // How long after a write its log is synced at the latest (writes in between share one sync).
  static constexpr std::chrono::milliseconds kDelay{250};
  // A log longer than this is folded back into the store file by the background thread.
  static constexpr long long kFoldBytes = 4 << 20;

  WalSyncer() = default;
  // Syncs whatever is still waiting, then stops the thread.
  ~WalSyncer();
  WalSyncer(const WalSyncer&) = delete;
  WalSyncer& operator=(const WalSyncer&) = delete;

  // The store at `path` committed a write: its log is synced within kDelay. Starts the thread on first
  // use. Never waits on the disk.
  void Written(const std::string& path);
  // Syncs every log still waiting, on the calling thread, before returning.
  void SyncNow();
  // Logs synced so far (each a sync of one store's log), for tests.
  long long syncs() const;

 private:
  void Loop();
  static void Sync(const std::string& path);

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::set<std::string> waiting_;
  std::thread thread_;
  bool stop_ = false;
  long long syncs_ = 0;
};

}  // namespace mw
