#include "platform/services/WalSyncer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/core/Log.h"
#include "platform/services/WalCheckpoint.h"

namespace mw {

WalSyncer::~WalSyncer() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
  SyncNow();
}

void WalSyncer::Written(const std::string& path) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    waiting_.insert(path);
    if (!thread_.joinable()) thread_ = std::thread([this] { Loop(); });
  }
  wake_.notify_all();
}

void WalSyncer::SyncNow() {
  std::set<std::string> paths;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    paths.swap(waiting_);
  }
  for (const std::string& path : paths) Sync(path);
  std::lock_guard<std::mutex> lock(mutex_);
  syncs_ += static_cast<long long>(paths.size());
}

long long WalSyncer::syncs() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return syncs_;
}

void WalSyncer::Loop() {
  std::unique_lock<std::mutex> lock(mutex_);
  while (!stop_) {
    wake_.wait(lock, [this] { return stop_ || !waiting_.empty(); });
    if (stop_) break;
    // let the writes of the next moment share this sync
    wake_.wait_for(lock, kDelay, [this] { return stop_; });
    lock.unlock();
    SyncNow();
    lock.lock();
  }
}

void WalSyncer::Sync(const std::string& path) {
  const std::string wal = path + "-wal";
  // fdatasync works on the file, whichever descriptor asks: the store's own connection keeps writing
  // meanwhile and is never held up.
  int fd = ::open(wal.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return;  // no log: the store closed and folded it in (with its own sync)
  if (::fdatasync(fd) != 0) Log::Warning("prefs: cannot sync " + wal + ": " + std::strerror(errno));
  struct stat st {};
  const bool long_log = ::fstat(fd, &st) == 0 && st.st_size > kFoldBytes;
  ::close(fd);
  if (!long_log) return;
  // A checkpoint of our own connection copies the log's pages into the store file and syncs it.
  WalCheckpoint::Run(path);
}

}  // namespace mw
