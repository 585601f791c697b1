#pragma once
// The persistent preference store: typed string, int and float values by key in one SQLite file. Every
// write is its own committed transaction in the write-ahead log when the call returns, so it survives
// the process being killed at once; the call does not wait for the disk: a background WalSyncer syncs
// the log within a quarter of a second, so a power loss costs at most the writes of that moment, and
// the store after it holds the writes in order up to some point, never half of one. Only a damaged store is
// moved aside and replaced by a fresh one; a store that is fine but cannot be used right now (locked,
// read-only, disk full) is left as it is and the game plays on with the changes held in memory, written out
// as soon as the file takes writes again. Nothing here throws.
#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "platform/services/WalSyncer.h"

struct sqlite3;

namespace mw {

class PrefsStore {
 public:
  using WriteListener = std::function<void(const std::string& key, const std::string& value)>;

  // Why changes are kept in memory instead of the file, as a player would be told.
  enum class Trouble {
    kNone,      // every change has reached the file
    kDiskFull,  // the disk (or the user's quota) has no room
    kReadOnly,  // the file or its folder cannot be written (permissions, read-only file system)
    kLocked,    // another program holds the file
    kOther,     // anything else that keeps the file from taking writes
  };

  // A closed store; the first operation opens the default file unless Open came first.
  PrefsStore() = default;
  ~PrefsStore();
  PrefsStore(const PrefsStore&) = delete;
  PrefsStore& operator=(const PrefsStore&) = delete;

  // The store the game uses (the --prefs option points it elsewhere through Open before first use).
  static PrefsStore& Instance();
  // SDL's pref path for "morwick" + "prefs.sqlite3" ($XDG_DATA_HOME/morwick/ on Linux); "prefs.sqlite3"
  // in the working directory when SDL has no pref path.
  static std::string DefaultPath();

  // Closes any open file and opens `path` (":memory:" for a store that lives only as long as this object).
  // A missing file is created with mode 0600; one that cannot be created now (a full disk, say) is
  // created, and given the changes kept meanwhile, by the first write after that becomes possible. A damaged
  // store (SQLite finds it corrupt or not a database, or its integrity check fails) is moved to
  // "<path>.corrupt-<n>" and a fresh one created; a file that is not a store at all is moved aside only at
  // the default path, elsewhere it is left alone. A store that is locked, read-only or on a full disk is left
  // untouched: what it holds is read if it can be, and changes are kept in memory. Returns false when the
  // file cannot take writes now.
  bool Open(const std::string& path);
  // Closes the file; a later operation reopens the default file.
  void Close();
  // The path passed to Open (or the default), empty while closed.
  const std::string& Path() const { return path_; }

  // Typed reads; the default comes back when the key is absent or holds a value of another type.
  std::string GetString(const std::string& key, const std::string& default_value = "");
  int GetInt(const std::string& key, int default_value = 0);
  float GetFloat(const std::string& key, float default_value = 0.0f);
  // Typed writes; a key holds one value, so writing another type replaces the old value. True once the
  // value is committed to the file (it outlives the process; the disk has it shortly after); false when the
  // file cannot take it now: the value is then kept in memory (reads see it), said once in the log, and
  // written with the next write that the file takes.
  bool SetString(const std::string& key, const std::string& value);
  bool SetInt(const std::string& key, int value);
  bool SetFloat(const std::string& key, float value);

  // True when the key holds a value of any type.
  bool HasKey(const std::string& key);
  // Removes one key; removing an absent key is not an error.
  bool DeleteKey(const std::string& key);
  // Removes every key (the schema version stays).
  bool DeleteAll();
  // Every write is already committed and its sync to the disk follows by itself; kept for callers
  // written against a store that buffers (it must not wait for the disk: callers run on the frame).
  void Save() {}

  // Called after each successful Set* with the key and the value as text (floats in shortest form); the
  // headless trace prints these. Empty to remove. Runs on the writing thread, outside the store's lock.
  static void SetWriteListener(WriteListener listener);

  // The version the tables are written in; stored in the meta table as "schema_version".
  static constexpr int kSchemaVersion = 1;

  // Test seam: runs on every connection the store opens to a file, after its own set-up (tests use it
  // to make SQLite report a full disk or a read-only database). Empty to remove.
  static void SetConnectionHookForTests(std::function<void(sqlite3*)> hook);
  // How many changes wait in memory for the file to take writes again.
  size_t PendingCount();
  // What keeps changes from the file right now; kNone again once the kept changes are written. Read
  // without the store's lock (any thread, every frame).
  Trouble CurrentTrouble() const { return trouble_.load(std::memory_order_relaxed); }

 private:
  enum class Kind { String = 0, Int = 1, Float = 2 };  // stored in the file: never renumber
  struct Value {
    std::string text;
    long long integer = 0;
    double real = 0.0;
  };

  // What opening a file came to: usable; damaged (moved aside and started afresh); not usable now
  // (busy, read-only, I/O), which leaves the file alone; or not a store at all.
  enum class OpenResult { Ok, Damaged, Unavailable, Foreign };
  struct Pending {
    Kind kind;
    std::optional<Value> value;  // none: deleted
  };

  // The helpers below run with mutex_ held.
  bool EnsureOpen();
  bool OpenLocked(const std::string& path);
  OpenResult OpenFile(const std::string& path, bool read_only, std::string* reason);
  bool Prepare(std::string* reason);
  void CloseDb();
  void MoveAside(const std::string& reason);
  bool Recover(int sqlite_code, const std::string& key);
  void Unavailable(const std::string& reason);
  // Opens the file read-only for what it holds; closed when it cannot be read or has no tables yet.
  void OpenToRead();
  bool Flush();
  bool WriteRow(const std::string& key, Kind kind, const Value& value, int* rc);
  bool Write(const std::string& key, Kind kind, const Value& value, const std::string& text);
  bool Read(const std::string& key, Kind kind, Value* value);
  bool Execute(const char* sql, const std::string& key, const char* what);
  // Notes that changes wait in memory because of `trouble`, or (kNone) that they have been written.
  void SetTrouble(Trouble trouble);

  std::mutex mutex_;
  sqlite3* db_ = nullptr;
  std::string path_;
  bool writable_ = false;                  // the open connection takes writes
  bool said_pending_ = false;              // the "kept in memory" warning has been given for this spell
  Trouble open_trouble_ = Trouble::kNone;  // why the last OpenFile found the file unusable now
  std::atomic<Trouble> trouble_{Trouble::kNone};
  int busy_ms_ = 2000;  // how long a new connection waits on another process's lock
  // Changes the file has not taken yet, in the order of their keys; `cleared_`: a DeleteAll is among
  // them, so keys not listed here read as absent.
  std::map<std::string, Pending> pending_;
  bool cleared_ = false;
  // Declared last, so it is gone (its last sync done) before the connection closes.
  WalSyncer syncer_;
};

}  // namespace mw
