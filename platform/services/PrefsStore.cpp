#include "platform/services/PrefsStore.h"

#include <SDL.h>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <climits>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/core/Log.h"

namespace mw {

namespace {

constexpr const char* kMemory = ":memory:";

std::mutex& ListenerMutex() {
  static std::mutex* m = new std::mutex();
  return *m;
}
PrefsStore::WriteListener& Listener() {
  static auto* l = new PrefsStore::WriteListener();
  return *l;
}

// A statement that finalizes itself.
class Statement {
 public:
  Statement(sqlite3* db, const char* sql) { rc_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
  ~Statement() { sqlite3_finalize(stmt_); }
  bool ok() const { return rc_ == SQLITE_OK && stmt_; }
  int rc() const { return rc_; }
  sqlite3_stmt* get() const { return stmt_; }
  void Bind(int index, const std::string& text) {
    sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
  }

 private:
  sqlite3_stmt* stmt_ = nullptr;
  int rc_ = SQLITE_ERROR;
};

std::string FloatText(float value) {
  char buffer[64];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

bool IsCorruption(int rc) {
  int primary = rc & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// Whether a file holds SQLite's header, or nothing yet: only such a file can be a store of ours.
bool LooksLikeStore(const std::string& path) {
  static const char kHeader[16] = {'S', 'Q', 'L', 'i', 't', 'e', ' ', 'f',
                                   'o', 'r', 'm', 'a', 't', ' ', '3', 0};
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return true;
  char head[16] = {};
  ssize_t got = ::read(fd, head, sizeof head);
  ::close(fd);
  if (got <= 0) return true;
  return std::memcmp(head, kHeader, static_cast<size_t>(got)) == 0;
}

PrefsStore::Trouble TroubleOfSqlite(int rc) {
  switch (rc & 0xff) {
    case SQLITE_FULL:
      return PrefsStore::Trouble::kDiskFull;
    case SQLITE_READONLY:
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_AUTH:
      return PrefsStore::Trouble::kReadOnly;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return PrefsStore::Trouble::kLocked;
    default:
      return PrefsStore::Trouble::kOther;
  }
}

PrefsStore::Trouble TroubleOfErrno(int error) {
  switch (error) {
    case ENOSPC:
    case EDQUOT:
      return PrefsStore::Trouble::kDiskFull;
    case EROFS:
    case EACCES:
    case EPERM:
      return PrefsStore::Trouble::kReadOnly;
    default:
      return PrefsStore::Trouble::kOther;
  }
}

std::function<void(sqlite3*)>& ConnectionHook() {
  static auto* hook = new std::function<void(sqlite3*)>();
  return *hook;
}

std::string Quote(const std::string& key) {
  return "\"" + key + "\"";
}

}  // namespace

PrefsStore::~PrefsStore() {
  CloseDb();
}

PrefsStore& PrefsStore::Instance() {
  static PrefsStore* store = new PrefsStore();  // never destroyed: saves may run during exit
  return *store;
}

std::string PrefsStore::DefaultPath() {
  char* dir = SDL_GetPrefPath("", "morwick");
  if (!dir) {
    Log::Warning(std::string("prefs: no pref path from SDL (") + SDL_GetError() +
                 "); using prefs.sqlite3 in the working directory");
    return "prefs.sqlite3";
  }
  std::string path = std::string(dir) + "prefs.sqlite3";
  SDL_free(dir);
  return path;
}

void PrefsStore::SetWriteListener(WriteListener listener) {
  std::lock_guard<std::mutex> lock(ListenerMutex());
  Listener() = std::move(listener);
}

void PrefsStore::SetConnectionHookForTests(std::function<void(sqlite3*)> hook) {
  ConnectionHook() = std::move(hook);
}

bool PrefsStore::Open(const std::string& path) {
  std::lock_guard<std::mutex> lock(mutex_);
  return OpenLocked(path);
}

size_t PrefsStore::PendingCount() {
  std::lock_guard<std::mutex> lock(mutex_);
  return pending_.size() + (cleared_ ? 1 : 0);
}

bool PrefsStore::OpenLocked(const std::string& path) {
  CloseDb();
  path_ = path;
  pending_.clear();
  cleared_ = false;
  said_pending_ = false;
  SetTrouble(Trouble::kNone);
  std::string reason;
  std::error_code ec;
  const bool existed = path != kMemory && std::filesystem::exists(path, ec);
  OpenResult result = OpenFile(path, false, &reason);
  // Garbage where our own store belongs is damage; anywhere else it is somebody's file.
  if (result == OpenResult::Foreign && path == DefaultPath()) result = OpenResult::Damaged;
  switch (result) {
    case OpenResult::Ok:
      return true;
    case OpenResult::Damaged:
      MoveAside(reason);
      if (OpenFile(path, false, &reason) == OpenResult::Ok) return true;
      break;
    case OpenResult::Foreign:
      Log::Error("prefs: " + path + " is not a preference store (" + reason +
                 "); it is left as it is and preferences are kept in memory for this run");
      OpenFile(kMemory, false, &reason);
      SetTrouble(Trouble::kOther);
      return false;
    case OpenResult::Unavailable:
      // A store that could not be created is treated as one that cannot take writes now: the next
      // write tries again, and the file is made once there is room for it.
      if (!existed) Log::Warning("prefs: cannot create the store " + path + " now (" + reason + ")");
      Unavailable(reason);
      return false;
  }
  Log::Error("prefs: cannot use the store " + path + " (" + reason +
             "); preferences are kept in memory for this run");
  OpenFile(kMemory, false, &reason);
  SetTrouble(Trouble::kOther);
  return false;
}

void PrefsStore::Unavailable(const std::string& reason) {
  if (!said_pending_)
    Log::Warning("prefs: the store " + path_ + " cannot take writes now (" + reason +
                 "); it is left as it is, and changes are kept in memory until it can");
  said_pending_ = true;
  SetTrouble(open_trouble_);
  // What the file holds still counts: read it if it can be read at all.
  OpenToRead();
}

void PrefsStore::OpenToRead() {
  // A file made empty on a full disk holds no tables yet, and nothing to read.
  std::string ignored;
  if (OpenFile(path_, true, &ignored) != OpenResult::Ok ||
      !Statement(db_, "SELECT 1 FROM prefs LIMIT 0").ok())
    CloseDb();
}

void PrefsStore::Close() {
  std::lock_guard<std::mutex> lock(mutex_);
  CloseDb();
  path_.clear();
  pending_.clear();
  cleared_ = false;
  SetTrouble(Trouble::kNone);
}

void PrefsStore::SetTrouble(Trouble trouble) {
  trouble_.store(trouble, std::memory_order_relaxed);
}

void PrefsStore::CloseDb() {
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
  writable_ = false;
}

bool PrefsStore::EnsureOpen() {
  if (db_ || !path_.empty()) return true;
  OpenLocked(DefaultPath());
  return true;
}

PrefsStore::OpenResult PrefsStore::OpenFile(const std::string& path, bool read_only, std::string* reason) {
  CloseDb();
  const bool memory = path == kMemory;
  // Phase 1: a new file is created so that only its owner may read it (SQLite's own default would be
  // 0644); an existing one keeps its mode, as it may not be ours.
  if (!memory && !read_only) {
    std::error_code ec;
    std::filesystem::path parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) {
      ::fchmod(fd, 0600);
      ::close(fd);
    } else if (errno != EEXIST) {
      *reason = std::string("cannot open: ") + std::strerror(errno);
      open_trouble_ = TroubleOfErrno(errno);
      return OpenResult::Unavailable;
    }
    if (::access(path.c_str(), R_OK | W_OK) != 0) {
      *reason = std::string("not readable and writable: ") + std::strerror(errno);
      open_trouble_ = TroubleOfErrno(errno);
      return OpenResult::Unavailable;
    }
    if (!LooksLikeStore(path)) {
      *reason = "not an SQLite file";
      return OpenResult::Foreign;
    }
  }

  // Phase 2: open it and make sure SQLite can read all of it.
  const int flags = read_only ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
  int rc = sqlite3_open_v2(path.c_str(), &db_, flags, nullptr);
  auto fail = [&](int code, std::string why) {
    *reason = std::move(why);
    open_trouble_ = TroubleOfSqlite(code);
    CloseDb();
    return IsCorruption(code) ? OpenResult::Damaged : OpenResult::Unavailable;
  };
  if (rc != SQLITE_OK) return fail(rc, db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc));
  if (!memory && !read_only && sqlite3_db_readonly(db_, "main") == 1)
    return fail(SQLITE_READONLY, "opened read-only");
  // A store another copy of the game holds is waited for a moment (not at all when only reading it, or
  // when trying again); after that it counts as busy.
  sqlite3_busy_timeout(db_, read_only ? 0 : busy_ms_);
  sqlite3_extended_result_codes(db_, 1);
  if (!memory && !read_only) {
    Statement journal(db_, "PRAGMA journal_mode=WAL");
    rc = journal.ok() ? sqlite3_step(journal.get()) : journal.rc();
    if (rc != SQLITE_ROW) return fail(rc, sqlite3_errmsg(db_));
    const char* mode = reinterpret_cast<const char*>(sqlite3_column_text(journal.get(), 0));
    if (!mode || std::string(mode) != "wal")
      Log::Warning("prefs: " + path + " could not switch to WAL journaling (mode " + (mode ? mode : "?") +
                   ")");
  }
  // A commit goes into the log without waiting for the disk; syncer_ syncs the log in the background
  // and folds it into the file now and then (the frame thread never checkpoints: that waits on the disk).
  rc = sqlite3_exec(db_, "PRAGMA synchronous=NORMAL; PRAGMA wal_autocheckpoint=0", nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return fail(rc, sqlite3_errmsg(db_));
  {
    Statement check(db_, "PRAGMA quick_check");
    int step = check.ok() ? sqlite3_step(check.get()) : check.rc();
    if (step != SQLITE_ROW) return fail(step, sqlite3_errmsg(db_));
    const char* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
    if (!verdict || std::string(verdict) != "ok")
      return fail(SQLITE_CORRUPT, std::string("integrity check: ") + (verdict ? verdict : "?"));
  }

  // Phase 3: our tables (a read-only connection only reads what is there).
  if (!read_only && !Prepare(reason)) {
    const int code = sqlite3_errcode(db_);
    open_trouble_ = TroubleOfSqlite(code);
    CloseDb();
    if (IsCorruption(code)) return OpenResult::Damaged;
    return reason->rfind("unexpected table layout", 0) == 0 ? OpenResult::Foreign : OpenResult::Unavailable;
  }
  if (ConnectionHook() && !memory) ConnectionHook()(db_);
  writable_ = !read_only;
  return OpenResult::Ok;
}

bool PrefsStore::Prepare(std::string* reason) {
  const char* create =
      "BEGIN IMMEDIATE;"
      "CREATE TABLE IF NOT EXISTS meta (name TEXT PRIMARY KEY NOT NULL, value);"
      "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value);"
      "INSERT OR IGNORE INTO meta (name, value) VALUES ('schema_version', 1);"
      "COMMIT;";
  char* message = nullptr;
  if (sqlite3_exec(db_, create, nullptr, nullptr, &message) != SQLITE_OK) {
    *reason = message ? message : "cannot create the tables";
    sqlite3_free(message);
    const int code = sqlite3_errcode(db_);
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    // The rollback must not hide why it failed from the caller.
    if (IsCorruption(code)) *reason += " (damaged)";
    return false;
  }
  // A store written by some other program with tables of our names but not our columns is not ours.
  Statement shape(db_, "SELECT key, kind, value FROM prefs LIMIT 0");
  if (!shape.ok()) {
    *reason = std::string("unexpected table layout: ") + sqlite3_errmsg(db_);
    return false;
  }
  Statement version(db_, "SELECT value FROM meta WHERE name = 'schema_version'");
  if (!version.ok() || sqlite3_step(version.get()) != SQLITE_ROW) {
    *reason = "unexpected table layout: no schema_version";
    return false;
  }
  // Later layouts migrate here, from the stored version up to kSchemaVersion, inside one transaction.
  const int stored = sqlite3_column_int(version.get(), 0);
  if (stored > kSchemaVersion)
    Log::Warning("prefs: store schema_version " + std::to_string(stored) + " is newer than " +
                 std::to_string(kSchemaVersion) + "; using it as it is");
  return true;
}

void PrefsStore::MoveAside(const std::string& reason) {
  CloseDb();
  std::error_code ec;
  std::string target;
  for (int n = 1; n < 10000; ++n) {
    target = path_ + ".corrupt-" + std::to_string(n);
    if (!std::filesystem::exists(target, ec)) break;
  }
  std::filesystem::rename(path_, target, ec);
  if (ec) {
    Log::Error("prefs: store " + path_ + " is damaged (" + reason +
               ") and could not be moved aside: " + ec.message());
    return;
  }
  // The old file's log and shared-memory index go with it: the log would be replayed into the new file,
  // and another process that still has the old one open keeps its index (it is renamed, never deleted).
  std::error_code ignored;
  for (const char* suffix : {"-wal", "-shm"})
    if (std::filesystem::exists(path_ + suffix, ignored))
      std::filesystem::rename(path_ + suffix, target + suffix, ignored);
  Log::Warning("prefs: store " + path_ + " is damaged (" + reason + "); moved aside to " + target +
               " and starting a fresh store");
}

bool PrefsStore::Recover(int sqlite_code, const std::string& key) {
  if (!IsCorruption(sqlite_code) || path_ == kMemory) return false;
  MoveAside(std::string("corruption found while accessing ") + Quote(key) + ": " +
            sqlite3_errstr(sqlite_code));
  std::string reason;
  if (OpenFile(path_, false, &reason) == OpenResult::Ok) return true;
  Log::Error("prefs: cannot reopen " + path_ + " (" + reason +
             "); preferences are kept in memory for this run");
  return OpenFile(kMemory, false, &reason) == OpenResult::Ok;
}

// One change applied to the file: `key` null clears every key; a pending entry without a value deletes.
bool PrefsStore::WriteRow(const std::string& key, Kind kind, const Value& value, int* rc) {
  Statement insert(db_,
                   "INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, ?3) "
                   "ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value");
  *rc = insert.rc();
  if (!insert.ok()) return false;
  insert.Bind(1, key);
  sqlite3_bind_int(insert.get(), 2, static_cast<int>(kind));
  switch (kind) {
    case Kind::String:
      insert.Bind(3, value.text);
      break;
    case Kind::Int:
      sqlite3_bind_int64(insert.get(), 3, value.integer);
      break;
    case Kind::Float:
      sqlite3_bind_double(insert.get(), 3, value.real);
      break;
  }
  *rc = sqlite3_step(insert.get());
  return *rc == SQLITE_DONE;
}

// Writes the changes kept in memory, in one transaction; true when nothing is left waiting. A file that
// could not be written is tried again (without waiting on a lock) each time this runs.
bool PrefsStore::Flush() {
  if (pending_.empty() && !cleared_ && writable_) return true;
  if (path_ == kMemory || path_.empty()) return writable_ && pending_.empty() && !cleared_;
  std::string reason;
  if (!writable_) {
    busy_ms_ = 0;  // a frame must not wait on another process each time a value changes
    OpenResult result = OpenFile(path_, false, &reason);
    busy_ms_ = 2000;
    if (result == OpenResult::Damaged) {
      MoveAside(reason);
      result = OpenFile(path_, false, &reason);
    }
    if (result != OpenResult::Ok) {
      const Trouble why = open_trouble_;
      OpenToRead();
      SetTrouble(why);
      return false;
    }
  }
  if (pending_.empty() && !cleared_) return true;
  int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  bool ok = rc == SQLITE_OK;
  if (ok && cleared_) ok = sqlite3_exec(db_, "DELETE FROM prefs", nullptr, nullptr, nullptr) == SQLITE_OK;
  for (auto it = pending_.begin(); ok && it != pending_.end(); ++it) {
    if (it->second.value) {
      ok = WriteRow(it->first, it->second.kind, *it->second.value, &rc);
    } else {
      Statement erase(db_, "DELETE FROM prefs WHERE key = ?1");
      ok = erase.ok();
      if (ok) {
        erase.Bind(1, it->first);
        ok = sqlite3_step(erase.get()) == SQLITE_DONE;
      }
    }
  }
  if (ok) ok = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
  if (!ok) {
    SetTrouble(TroubleOfSqlite(sqlite3_errcode(db_)));
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
  }
  syncer_.Written(path_);
  const size_t written = pending_.size() + (cleared_ ? 1 : 0);
  pending_.clear();
  cleared_ = false;
  if (said_pending_)
    Log::Info("prefs: the store " + path_ + " takes writes again; " + std::to_string(written) +
              " kept changes written");
  said_pending_ = false;
  SetTrouble(Trouble::kNone);
  return true;
}

bool PrefsStore::Write(const std::string& key, Kind kind, const Value& value, const std::string& text) {
  bool durable = false;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    EnsureOpen();
    int rc = SQLITE_OK;
    if (Flush()) {
      durable = WriteRow(key, kind, value, &rc);
      if (!durable && Recover(rc, key)) durable = WriteRow(key, kind, value, &rc);
    }
    if (durable && path_ != kMemory) syncer_.Written(path_);
    if (!durable) {
      // The game plays on with the value; it reaches the file with the next write the file takes.
      pending_[key] = Pending{kind, value};
      if (db_ && rc != SQLITE_OK) SetTrouble(TroubleOfSqlite(rc));
      if (!said_pending_)
        Log::Warning("prefs: cannot write " + Quote(key) + " to " + path_ + " (" +
                     (db_ && rc != SQLITE_OK ? sqlite3_errmsg(db_) : "the store cannot take writes now") +
                     "); changes are kept in memory until it can");
      said_pending_ = true;
    }
  }
  WriteListener listener;
  {
    std::lock_guard<std::mutex> lock(ListenerMutex());
    listener = Listener();
  }
  if (listener) listener(key, text);
  return durable;
}

bool PrefsStore::Read(const std::string& key, Kind kind, Value* value) {
  std::lock_guard<std::mutex> lock(mutex_);
  EnsureOpen();
  if (auto it = pending_.find(key); it != pending_.end()) {
    if (!it->second.value || it->second.kind != kind) return false;
    *value = *it->second.value;
    return true;
  }
  if (cleared_ || !db_) return false;
  for (int attempt = 0;; ++attempt) {
    Statement select(db_, "SELECT kind, value FROM prefs WHERE key = ?1");
    int rc = select.rc();
    if (select.ok()) {
      select.Bind(1, key);
      rc = sqlite3_step(select.get());
      if (rc == SQLITE_DONE) return false;
      if (rc == SQLITE_ROW) {
        if (sqlite3_column_int(select.get(), 0) != static_cast<int>(kind)) return false;
        switch (kind) {
          case Kind::String: {
            const auto* bytes = static_cast<const char*>(sqlite3_column_blob(select.get(), 1));
            value->text.assign(bytes ? bytes : "",
                               static_cast<size_t>(sqlite3_column_bytes(select.get(), 1)));
            break;
          }
          case Kind::Int:
            value->integer = sqlite3_column_int64(select.get(), 1);
            break;
          case Kind::Float:
            value->real = sqlite3_column_double(select.get(), 1);
            break;
        }
        return true;
      }
    }
    if (attempt == 0 && Recover(rc, key)) continue;
    // A store that cannot be used now has said so once already.
    if (!said_pending_)
      Log::Error("prefs: cannot read " + Quote(key) + ": " +
                 (db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc)));
    return false;
  }
}

bool PrefsStore::Execute(const char* sql, const std::string& key, const char* what) {
  std::lock_guard<std::mutex> lock(mutex_);
  EnsureOpen();
  const bool erase = sql[0] == 'D';
  if (!erase) {
    if (auto it = pending_.find(key); it != pending_.end()) return it->second.value.has_value();
    if (cleared_ || !db_) return false;
  }
  int rc = SQLITE_OK;
  if (!erase || Flush()) {
    for (int attempt = 0;; ++attempt) {
      Statement statement(db_, sql);
      rc = statement.rc();
      if (statement.ok()) {
        if (sqlite3_bind_parameter_count(statement.get()) > 0) statement.Bind(1, key);
        rc = sqlite3_step(statement.get());
        if (rc == SQLITE_DONE) {
          if (erase && path_ != kMemory) syncer_.Written(path_);
          return true;
        }
        if (rc == SQLITE_ROW) return sqlite3_column_int(statement.get(), 0) != 0;
      }
      if (attempt == 0 && Recover(rc, key)) continue;
      break;
    }
    if (!erase || !said_pending_)
      Log::Error(std::string("prefs: cannot ") + what + " " + Quote(key) + ": " +
                 (db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc)));
    if (!erase) return false;
  }
  // A deletion the file cannot take now waits in memory like any other change.
  if (rc != SQLITE_OK && rc != SQLITE_ROW && rc != SQLITE_DONE) SetTrouble(TroubleOfSqlite(rc));
  if (std::strstr(sql, "?1") == nullptr) {
    pending_.clear();
    cleared_ = true;
  } else {
    pending_[key] = Pending{Kind::String, std::nullopt};
  }
  said_pending_ = true;
  return false;
}

std::string PrefsStore::GetString(const std::string& key, const std::string& default_value) {
  Value value;
  return Read(key, Kind::String, &value) ? value.text : default_value;
}

int PrefsStore::GetInt(const std::string& key, int default_value) {
  Value value;
  if (!Read(key, Kind::Int, &value)) return default_value;
  if (value.integer < INT_MIN || value.integer > INT_MAX) return default_value;
  return static_cast<int>(value.integer);
}

float PrefsStore::GetFloat(const std::string& key, float default_value) {
  Value value;
  return Read(key, Kind::Float, &value) ? static_cast<float>(value.real) : default_value;
}

bool PrefsStore::SetString(const std::string& key, const std::string& value) {
  Value v;
  v.text = value;
  return Write(key, Kind::String, v, value);
}

bool PrefsStore::SetInt(const std::string& key, int value) {
  Value v;
  v.integer = value;
  return Write(key, Kind::Int, v, std::to_string(value));
}

bool PrefsStore::SetFloat(const std::string& key, float value) {
  Value v;
  v.real = value;
  return Write(key, Kind::Float, v, FloatText(value));
}

bool PrefsStore::HasKey(const std::string& key) {
  return Execute("SELECT EXISTS (SELECT 1 FROM prefs WHERE key = ?1)", key, "look up");
}

bool PrefsStore::DeleteKey(const std::string& key) {
  return Execute("DELETE FROM prefs WHERE key = ?1", key, "delete");
}

bool PrefsStore::DeleteAll() {
  return Execute("DELETE FROM prefs", "(all keys)", "delete");
}

}  // namespace mw
