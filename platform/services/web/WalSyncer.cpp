// The web: no thread and no disk. The store lives in the browser's memory file system; what it commits
// reaches IndexedDB when the page copies its persistent folder there (Module.mwPersist of the page shell,
// an FS.syncfs that runs after each acknowledged write, coalescing writes that come while one runs). A
// long log is folded back into the store on the frame thread, right after the write that grew it.
#include "platform/services/WalSyncer.h"

#include <emscripten.h>
#include <sys/stat.h>

#include "platform/core/Log.h"
#include "platform/services/WalCheckpoint.h"

namespace mw {
namespace {

// The folder the page keeps in IndexedDB (SDL's preference path on the web).
constexpr const char* kPersistentFolder = "/libsdl/";

bool Persistent(const std::string& path) {
  return path.rfind(kPersistentFolder, 0) == 0;
}

void Fold(const std::string& path) {
  struct stat st {};
  if (::stat((path + "-wal").c_str(), &st) != 0 || st.st_size <= WalSyncer::kFoldBytes) return;
  WalCheckpoint::Run(path);
}

}  // namespace

WalSyncer::~WalSyncer() {
  SyncNow();
}

void WalSyncer::Written(const std::string& path) {
  waiting_.insert(path);
  SyncNow();
}

void WalSyncer::SyncNow() {
  std::set<std::string> paths;
  paths.swap(waiting_);
  for (const std::string& path : paths) {
    Fold(path);
    if (!Persistent(path)) continue;
    // 0: copied (or queued behind a copy in progress); 1: the browser keeps nothing for this page
    const int refused = EM_ASM_INT({ return Module.mwPersist ? Module.mwPersist() : 1; });
    static bool told = false;
    if (refused && !told) {
      told = true;
      Log::Warning(
          "prefs: the browser keeps no storage for this page (private browsing or no quota); "
          "progress is kept in memory until the page closes");
    }
    ++syncs_;
  }
}

long long WalSyncer::syncs() const {
  return syncs_;
}

}  // namespace mw
