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

struct PrefsStore::Value {
  std::string text;
  long long integer = 0;
  double real = 0.0;
};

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

bool PrefsStore::Open(const std::string& path) {
  std::lock_guard<std::mutex> lock(mutex_);
  return OpenLocked(path);
}

bool PrefsStore::OpenLocked(const std::string& path) {
  CloseDb();
  path_ = path;
  std::string reason;
  if (OpenFile(path, &reason)) return true;
  std::error_code ec;
  if (path != kMemory && std::filesystem::exists(path, ec)) {
    MoveAside(reason);
    if (OpenFile(path, &reason)) return true;
  }
  Log::Error("prefs: cannot use the store " + path + " (" + reason +
             "); preferences are kept in memory for this run");
  OpenFile(kMemory, &reason);
  return false;
}

void PrefsStore::Close() {
  std::lock_guard<std::mutex> lock(mutex_);
  CloseDb();
  path_.clear();
}

void PrefsStore::CloseDb() {
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
}

bool PrefsStore::EnsureOpen() {
  if (db_) return true;
  OpenLocked(path_.empty() ? DefaultPath() : path_);
  return db_ != nullptr;
}

bool PrefsStore::OpenFile(const std::string& path, std::string* reason) {
  CloseDb();
  const bool memory = path == kMemory;
  // Phase 1: the file exists and only its owner may read it; SQLite's own default would be 0644.
  if (!memory) {
    std::error_code ec;
    std::filesystem::path parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
      *reason = std::string("cannot open: ") + std::strerror(errno);
      return false;
    }
    ::fchmod(fd, 0600);
    ::close(fd);
    if (::access(path.c_str(), R_OK | W_OK) != 0) {
      *reason = std::string("not readable and writable: ") + std::strerror(errno);
      return false;
    }
  }

  // Phase 2: open it and make sure SQLite can read all of it.
  int rc = sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) {
    *reason = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    CloseDb();
    return false;
  }
  if (!memory && sqlite3_db_readonly(db_, "main") == 1) {
    *reason = "opened read-only";
    CloseDb();
    return false;
  }
  sqlite3_busy_timeout(db_, 2000);
  sqlite3_extended_result_codes(db_, 1);
  if (!memory) {
    Statement journal(db_, "PRAGMA journal_mode=WAL");
    if (!journal.ok() || sqlite3_step(journal.get()) != SQLITE_ROW) {
      *reason = sqlite3_errmsg(db_);
      CloseDb();
      return false;
    }
    const char* mode = reinterpret_cast<const char*>(sqlite3_column_text(journal.get(), 0));
    if (!mode || std::string(mode) != "wal")
      Log::Warning("prefs: " + path + " could not switch to WAL journaling (mode " + (mode ? mode : "?") +
                   ")");
  }
  if (sqlite3_exec(db_, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr) != SQLITE_OK) {
    *reason = sqlite3_errmsg(db_);
    CloseDb();
    return false;
  }
  {
    Statement check(db_, "PRAGMA quick_check");
    int step = check.ok() ? sqlite3_step(check.get()) : SQLITE_ERROR;
    const char* verdict =
        step == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0)) : nullptr;
    if (!verdict || std::string(verdict) != "ok") {
      *reason = verdict ? std::string("integrity check: ") + verdict : std::string(sqlite3_errmsg(db_));
      CloseDb();
      return false;
    }
  }

  // Phase 3: our tables.
  if (!Prepare(reason)) {
    CloseDb();
    return false;
  }
  return true;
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
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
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
    *reason = "no schema_version";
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
    Log::Error("prefs: store " + path_ + " is unusable (" + reason +
               ") and could not be moved aside: " + ec.message());
    return;
  }
  // A log left by the old file would be replayed into the new one.
  std::error_code ignored;
  if (std::filesystem::exists(path_ + "-wal", ignored))
    std::filesystem::rename(path_ + "-wal", target + "-wal", ignored);
  std::filesystem::remove(path_ + "-shm", ignored);
  Log::Warning("prefs: store " + path_ + " is unusable (" + reason + "); moved aside to " + target +
               " and starting a fresh store");
}

bool PrefsStore::Recover(int sqlite_code, const std::string& key) {
  if (!IsCorruption(sqlite_code) || path_ == kMemory) return false;
  MoveAside(std::string("corruption found while accessing ") + Quote(key) + ": " +
            sqlite3_errstr(sqlite_code));
  std::string reason;
  if (OpenFile(path_, &reason)) return true;
  Log::Error("prefs: cannot reopen " + path_ + " (" + reason +
             "); preferences are kept in memory for this run");
  return OpenFile(kMemory, &reason);
}

bool PrefsStore::Write(const std::string& key, Kind kind, const Value& value, const std::string& text) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!EnsureOpen()) {
      Log::Error("prefs: cannot write " + Quote(key) + ": no store is open");
      return false;
    }
    for (int attempt = 0;; ++attempt) {
      Statement insert(db_,
                       "INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, ?3) "
                       "ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value");
      int rc = insert.rc();
      if (insert.ok()) {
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
        rc = sqlite3_step(insert.get());
        if (rc == SQLITE_DONE) break;
      }
      if (attempt == 0 && Recover(rc, key)) continue;
      Log::Error("prefs: cannot write " + Quote(key) + ": " +
                 (db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc)));
      return false;
    }
  }
  WriteListener listener;
  {
    std::lock_guard<std::mutex> lock(ListenerMutex());
    listener = Listener();
  }
  if (listener) listener(key, text);
  return true;
}

bool PrefsStore::Read(const std::string& key, Kind kind, Value* value) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (!EnsureOpen()) return false;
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
    Log::Error("prefs: cannot read " + Quote(key) + ": " + (db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc)));
    return false;
  }
}

bool PrefsStore::Execute(const char* sql, const std::string& key, const char* what) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (!EnsureOpen()) return false;
  for (int attempt = 0;; ++attempt) {
    Statement statement(db_, sql);
    int rc = statement.rc();
    if (statement.ok()) {
      if (sqlite3_bind_parameter_count(statement.get()) > 0) statement.Bind(1, key);
      rc = sqlite3_step(statement.get());
      if (rc == SQLITE_DONE) return true;
      if (rc == SQLITE_ROW) return sqlite3_column_int(statement.get(), 0) != 0;
    }
    if (attempt == 0 && Recover(rc, key)) continue;
    Log::Error(std::string("prefs: cannot ") + what + " " + Quote(key) + ": " +
               (db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc)));
    return false;
  }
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
