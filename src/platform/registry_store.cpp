/*
 * Keeps values in one SQLite table keyed by root, key and name, where key and name compare without
 * regard to case. Reads open the file read-only and never create it; writes reopen it read-write,
 * creating the folder, file and table as needed. Each write runs in its own immediate transaction,
 * retried while SQLite reports the store busy. Keys lose leading and trailing backslashes first,
 * so "\A\B\" and "A\B" name the same entry.
 */
#include "platform/registry_store.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <filesystem>

#include "platform/environment.h"

namespace qv {

namespace {

// SQLite waits up to ten seconds on another connection's lock before a statement fails as busy.
constexpr int kBusyMillis = 10000;
constexpr int kBusyRetries = 5;

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS registry_values ("
    " root INTEGER NOT NULL,"
    " key TEXT NOT NULL COLLATE NOCASE,"
    " name TEXT NOT NULL COLLATE NOCASE,"
    " kind TEXT NOT NULL,"  // 'string' or 'real'
    " value,"
    " PRIMARY KEY (root, key, name))";

// One prepared statement, finalised on every path out.
class Statement {
 public:
  // If preparing fails the handle stays null; operator bool reports that, and finalising a null
  // handle does nothing.
  Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  explicit operator bool() const { return stmt_ != nullptr; }
  sqlite3_stmt* get() const { return stmt_; }
  void BindText(int i, std::string_view text) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so the view need not outlive the bind.
    sqlite3_bind_text(stmt_, i, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
  }

 private:
  sqlite3_stmt* stmt_ = nullptr;
};

bool Run(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

// Texts of 2^30 bytes or more are refused, so their size always fits the int cast in BindText.
bool FitsStatement(std::string_view text) { return text.size() < size_t(1) << 30; }

}  // namespace

// An empty file name falls back to DefaultRegistryFile(). If that is empty too, Open always fails.
RegistryStore::RegistryStore(const std::string& file) : file_(file.empty() ? DefaultRegistryFile() : file) {}

RegistryStore::~RegistryStore() {
  if (db_) sqlite3_close(db_);
}

std::string_view RegistryStore::TrimKey(std::string_view key) {
  while (!key.empty() && key.front() == '\\') key.remove_prefix(1);
  while (!key.empty() && key.back() == '\\') key.remove_suffix(1);
  return key;
}

bool RegistryStore::Open(bool create) {
  // An open handle is reused when it is writable or only reading is asked. A read-only handle
  // asked to write is closed and reopened read-write.
  if (db_ && (writable_ || !create)) return true;
  if (file_.empty()) return false;
  if (db_) {
    sqlite3_close(db_);
    db_ = nullptr;
  }
  struct stat info {};
  bool exists = ::stat(file_.c_str(), &info) == 0;
  // A read of a missing file returns false without calling SQLite at all.
  if (!exists && !create) return false;
  if (create) {
    std::error_code ec;
    std::filesystem::path folder = std::filesystem::path(file_).parent_path();
    // Errors making the folder are ignored here; the open below then fails.
    if (!folder.empty()) std::filesystem::create_directories(folder, ec);
  }
  int flags = create ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE : SQLITE_OPEN_READONLY;
  if (sqlite3_open_v2(file_.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
    // SQLite can hand back a handle even when opening fails, so it is closed before being cleared.
    sqlite3_close(db_);
    db_ = nullptr;
    return false;
  }
  sqlite3_busy_timeout(db_, kBusyMillis);
  writable_ = create;
  if (create && !Run(db_, kCreateTable)) {
    sqlite3_close(db_);
    db_ = nullptr;
    return false;
  }
  return true;
}

std::optional<RegistryValue> RegistryStore::Read(int32_t root, std::string_view key, std::string_view name) {
  key = TrimKey(key);
  if (!FitsStatement(key) || !FitsStatement(name) || !Open(false)) return std::nullopt;
  Statement select(db_, "SELECT kind, value FROM registry_values WHERE root = ?1 AND key = ?2 AND name = ?3");
  if (!select) return std::nullopt;  // no table yet: nothing was ever written
  sqlite3_bind_int(select.get(), 1, root);
  select.BindText(2, key);
  select.BindText(3, name);
  if (sqlite3_step(select.get()) != SQLITE_ROW) return std::nullopt;
  RegistryValue value;
  const unsigned char* kind = sqlite3_column_text(select.get(), 0);
  // A missing or unknown kind reads as a string.
  value.is_real = kind && std::string_view(reinterpret_cast<const char*>(kind)) == "real";
  if (value.is_real) {
    value.real = sqlite3_column_double(select.get(), 1);
  } else {
    const unsigned char* text = sqlite3_column_text(select.get(), 1);
    int size = sqlite3_column_bytes(select.get(), 1);
    // A NULL or empty value gives an empty text.
    if (text && size > 0) value.text.assign(reinterpret_cast<const char*>(text), size_t(size));
  }
  return value;
}

bool RegistryStore::Write(int32_t root, std::string_view key, std::string_view name, const RegistryValue& value) {
  key = TrimKey(key);
  if (!FitsStatement(key) || !FitsStatement(name) || !FitsStatement(value.text) || !Open(true)) return false;
  // The busy timeout waits for another run's transaction; a run that still finds the
  // store busy (a deadlock broken by SQLite) starts its own again.
  for (int attempt = 0; attempt < kBusyRetries; ++attempt) {
    // BEGIN IMMEDIATE takes the write lock up front, so contention shows here, before any row
    // changes. A busy result tries again, up to kBusyRetries times in all.
    if (!Run(db_, "BEGIN IMMEDIATE")) {
      if (sqlite3_errcode(db_) == SQLITE_BUSY) continue;
      return false;
    }
    Statement insert(db_,
                     "INSERT OR REPLACE INTO registry_values (root, key, name, kind, value) VALUES (?1, ?2, ?3, ?4, ?5)");
    bool ok = static_cast<bool>(insert);
    if (ok) {
      sqlite3_bind_int(insert.get(), 1, root);
      insert.BindText(2, key);
      insert.BindText(3, name);
      insert.BindText(4, value.is_real ? "real" : "string");
      if (value.is_real) {
        sqlite3_bind_double(insert.get(), 5, value.real);
      } else {
        insert.BindText(5, value.text);
      }
      ok = sqlite3_step(insert.get()) == SQLITE_DONE;
    }
    if (ok && Run(db_, "COMMIT")) return true;
    // The error code is read before ROLLBACK, which would replace it.
    bool busy = sqlite3_errcode(db_) == SQLITE_BUSY;
    Run(db_, "ROLLBACK");
    if (!busy) return false;
  }
  // Reached only when every attempt found the store busy.
  return false;
}

}  // namespace qv
