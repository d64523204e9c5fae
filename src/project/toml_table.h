#pragma once
// A checked view of one TOML table. Every getter validates the type and reports
// errors with file and line; CheckKeys catches misspelt keys. Only toml_table.cpp
// includes the TOML parser, which keeps the other sources quick to build.
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "project/source_spot.h"

namespace qv {

class TomlTable {
 public:
  static TomlTable ParseFile(const std::string& path);

  bool Has(const std::string& key) const;
  bool IsString(const std::string& key) const;
  std::string String(const std::string& key, const std::string& fallback = "") const;
  int64_t Int(const std::string& key, int64_t fallback) const;
  int32_t Int32(const std::string& key, int32_t fallback) const;
  double Real(const std::string& key, double fallback) const;
  bool Bool(const std::string& key, bool fallback) const;
  // An integer (red in the low byte) or "#RRGGBB".
  int32_t Colour(const std::string& key, int32_t fallback) const;
  std::vector<std::string> Strings(const std::string& key) const;
  std::vector<int64_t> Ints(const std::string& key) const;
  std::vector<std::vector<double>> RealRows(const std::string& key) const;
  std::optional<TomlTable> Table(const std::string& key) const;
  std::vector<TomlTable> Tables(const std::string& key) const;  // array of tables
  std::vector<std::string> Keys() const;                          // in file order

  // Adds an error to `errors` for each key not in `known`, with the nearest known key.
  void CheckKeys(std::initializer_list<const char*> known, std::vector<std::string>& errors) const;
  // Where the value of `key` starts (the table itself when the key is absent), and
  // element `index` of the array at `key`.
  SourceSpot Spot(const std::string& key) const;
  SourceSpot ElementSpot(const std::string& key, size_t index) const;
  [[noreturn]] void Fail(const std::string& key, const std::string& message) const;
  int Line(const std::string& key) const;
  int Line() const;
  const std::string& File() const { return *file_; }

  struct Impl;

 private:
  TomlTable(std::shared_ptr<const void> root, const void* table, std::shared_ptr<const std::string> file)
      : root_(std::move(root)), table_(table), file_(std::move(file)) {}

  std::shared_ptr<const void> root_;  // keeps the parsed document alive
  const void* table_;
  std::shared_ptr<const std::string> file_;
};

}  // namespace qv
