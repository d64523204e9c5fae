#pragma once
// The registry games write their settings to: one SQLite database per user, one table
// of (root, key, name, kind, value). Key and name text is data only, never a path;
// both compare ignoring ASCII case, as Windows compares them. Two runs may write at
// once: each write is a transaction that waits for the other's to end.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct sqlite3;

namespace qv {

// The Windows root keys, by the numbers registry_set_root takes.
enum RegistryRoot : int32_t {
  kRootCurrentUser = 0,
  kRootLocalMachine = 1,
  kRootClassesRoot = 2,
  kRootUsers = 3,
};

struct RegistryValue {
  bool is_real = false;
  double real = 0;
  std::string text;
};

class RegistryStore {
 public:
  // `file` empty: this user's store (platform/environment.h). Nothing is opened or
  // created before the first read or write.
  explicit RegistryStore(const std::string& file = {});
  ~RegistryStore();
  RegistryStore(const RegistryStore&) = delete;
  RegistryStore& operator=(const RegistryStore&) = delete;

  const std::string& File() const { return file_; }
  // nullopt when the value, its key or the whole store is missing or unreadable.
  std::optional<RegistryValue> Read(int32_t root, std::string_view key, std::string_view name);
  // Creates the store and its folder when missing; false when it cannot be written.
  bool Write(int32_t root, std::string_view key, std::string_view name, const RegistryValue& value);

  // "\Software\X\" and "software\x" name the same key.
  static std::string_view TrimKey(std::string_view key);

 private:
  bool Open(bool create);

  std::string file_;
  sqlite3* db_ = nullptr;
  bool writable_ = false;
};

}  // namespace qv
