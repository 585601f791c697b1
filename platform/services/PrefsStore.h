#pragma once
// The persistent preference store: typed string, int and float values by key in one SQLite file. Every
// write is its own committed transaction (WAL, synchronous=FULL), so a value is on disk when the call
// returns. A store file that cannot be used is moved aside and replaced by a fresh one; nothing here throws.
#include <functional>
#include <mutex>
#include <string>

struct sqlite3;

namespace mw {

class PrefsStore {
 public:
  using WriteListener = std::function<void(const std::string& key, const std::string& value)>;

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
  // A missing file is created with mode 0600; an unusable one is moved to "<path>.corrupt-<n>" and a fresh
  // one created. Returns false only when no file could be used; the store then runs in memory.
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
  // value is durable; false (with a log line naming the key) when it could not be stored.
  bool SetString(const std::string& key, const std::string& value);
  bool SetInt(const std::string& key, int value);
  bool SetFloat(const std::string& key, float value);

  // True when the key holds a value of any type.
  bool HasKey(const std::string& key);
  // Removes one key; removing an absent key is not an error.
  bool DeleteKey(const std::string& key);
  // Removes every key (the schema version stays).
  bool DeleteAll();
  // Every write is already durable; kept for callers written against a store that buffers.
  void Save() {}

  // Called after each successful Set* with the key and the value as text (floats in shortest form); the
  // headless trace prints these. Empty to remove. Runs on the writing thread, outside the store's lock.
  static void SetWriteListener(WriteListener listener);

  // The version the tables are written in; stored in the meta table as "schema_version".
  static constexpr int kSchemaVersion = 1;

 private:
  enum class Kind { String = 0, Int = 1, Float = 2 };  // stored in the file: never renumber
  struct Value;

  // The helpers below run with mutex_ held.
  bool EnsureOpen();
  bool OpenLocked(const std::string& path);
  bool OpenFile(const std::string& path, std::string* reason);
  bool Prepare(std::string* reason);
  void CloseDb();
  void MoveAside(const std::string& reason);
  bool Recover(int sqlite_code, const std::string& key);
  bool Write(const std::string& key, Kind kind, const Value& value, const std::string& text);
  bool Read(const std::string& key, Kind kind, Value* value);
  bool Execute(const char* sql, const std::string& key, const char* what);

  std::mutex mutex_;
  sqlite3* db_ = nullptr;
  std::string path_;
};

}  // namespace mw
