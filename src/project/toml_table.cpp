/*
 * Wraps a parsed TOML document so the project reader gets typed values and errors that carry the
 * file and line. ParseFile parses once and owns the root through a type-erased shared pointer.
 * Every TomlTable handed out by Table and Tables shares that root and the file-name string, so a
 * child table stays valid after its parent view is gone. table_ is an untyped pointer that T turns
 * back into a toml::table, which keeps the parser's types out of the header. Getters give the
 * fallback or an empty result when a key is absent and throw through Fail when the type is wrong;
 * CheckKeys collects errors instead of throwing.
 */
#include "project/toml_table.h"

#include <algorithm>
#include <cmath>
#include <toml++/toml.h>

#include "project/near_names.h"
#include "project/pack_error.h"
#include "project/windows_1252.h"

namespace qv {

namespace {

// The cast holds only because every constructor call in this file passes a toml::table pointer as
// table_.
const toml::table& T(const void* p) { return *static_cast<const toml::table*>(p); }

// These words complete the "found ..." part of type errors; the default branch covers the date,
// time and date-time node types.
std::string TypeName(const toml::node& n) {
  switch (n.type()) {
    case toml::node_type::string: return "a string";
    case toml::node_type::integer: return "an integer";
    case toml::node_type::floating_point: return "a number";
    case toml::node_type::boolean: return "a boolean";
    case toml::node_type::table: return "a table";
    case toml::node_type::array: return "an array";
    default: return "a date or time";
  }
}

// Text that is not UTF-8 in the game is written { windows_1252 = "..." }: these are its bytes.
std::optional<std::string> ByteText(const toml::node& n) {
  // Exactly one key is required, so a table holding windows_1252 beside other keys is not byte
  // text.
  const toml::table* t = n.as_table();
  if (!t || t->size() != 1) return std::nullopt;
  const toml::node* text = t->get("windows_1252");
  if (!text || !text->is_string()) return std::nullopt;
  // A character outside the code page makes Utf8ToWindows1252 give nullopt, and that passes
  // straight through to the caller.
  return Utf8ToWindows1252(text->as_string()->get());
}

}  // namespace

// The file name is stored once and shared by every table derived from this one, for use in error
// messages.
TomlTable TomlTable::ParseFile(const std::string& path) {
  auto file = std::make_shared<const std::string>(path);
  try {
    // The shared_ptr is converted to shared_ptr<const void> so the header need not name
    // toml::table; the converted pointer still destroys the table as a toml::table.
    auto root = std::make_shared<toml::table>(toml::parse_file(path));
    const void* table = root.get();
    return TomlTable(std::static_pointer_cast<const void>(std::shared_ptr<const toml::table>(root)), table, file);
  } catch (const toml::parse_error& e) {
    // Parse errors are rethrown as PackError with the line where the error begins, so callers
    // handle one exception type.
    throw PackError(path, int(e.source().begin.line), std::string(e.description()));
  }
}

bool TomlTable::Has(const std::string& key) const { return T(table_).contains(key); }

bool TomlTable::IsString(const std::string& key) const {
  const toml::node* n = T(table_).get(key);
  return n && n->is_string();
}

// A missing key falls back to the line of the table itself, so Fail on an absent key still points
// into the file.
int TomlTable::Line(const std::string& key) const {
  const toml::node* n = T(table_).get(key);
  return n ? int(n->source().begin.line) : Line();
}

int TomlTable::Line() const { return int(T(table_).source().begin.line); }

// The getters rely on this throwing ([[noreturn]]): after a type mismatch, they would otherwise go
// on to the as_... call.
void TomlTable::Fail(const std::string& key, const std::string& message) const {
  throw PackError(*file_, Line(key), key.empty() ? message : "'" + key + "': " + message);
}

// The fallback is used only when the key is absent; a present value of the wrong type throws
// rather than falling back.
std::string TomlTable::String(const std::string& key, const std::string& fallback) const {
  const toml::node* n = T(table_).get(key);
  if (!n) return fallback;
  // Only a table that holds windows_1252 takes the byte-text path. Any other table reaches the
  // type error below. ByteText gives nullopt both for a wrong shape and for characters outside the
  // code page, and both get this message.
  if (n->is_table() && n->as_table()->contains("windows_1252")) {
    if (std::optional<std::string> bytes = ByteText(*n)) return *bytes;
    Fail(key, "windows_1252 holds only characters of that code page");
  }
  if (!n->is_string()) Fail(key, "expected a string, found " + TypeName(*n));
  return std::string(n->as_string()->get());
}

int64_t TomlTable::Int(const std::string& key, int64_t fallback) const {
  const toml::node* n = T(table_).get(key);
  if (!n) return fallback;
  if (!n->is_integer()) Fail(key, "expected an integer, found " + TypeName(*n));
  return n->as_integer()->get();
}

int32_t TomlTable::Int32(const std::string& key, int32_t fallback) const {
  // The 32-bit fallback is widened for Int, so an absent key returns it unchanged; a present
  // 3000000000 fails the range check.
  int64_t v = Int(key, fallback);
  if (v < INT32_MIN || v > INT32_MAX) Fail(key, "value out of the 32-bit range");
  return int32_t(v);
}

double TomlTable::Real(const std::string& key, double fallback) const {
  const toml::node* n = T(table_).get(key);
  if (!n) return fallback;
  // An integer is accepted where a number is expected, so `speed = 2` reads as 2.0.
  if (n->is_integer()) return double(n->as_integer()->get());
  if (!n->is_floating_point()) Fail(key, "expected a number, found " + TypeName(*n));
  return n->as_floating_point()->get();
}

bool TomlTable::Bool(const std::string& key, bool fallback) const {
  const toml::node* n = T(table_).get(key);
  if (!n) return fallback;
  if (!n->is_boolean()) Fail(key, "expected true or false, found " + TypeName(*n));
  return n->as_boolean()->get();
}

// The result keeps red in the low byte. For example, "#FF8000" gives rgb 0xFF8000, which swaps to
// 0xFF | 0x8000 | 0x00 << 16 = 0x0080FF.
int32_t TomlTable::Colour(const std::string& key, int32_t fallback) const {
  const toml::node* n = T(table_).get(key);
  if (!n) return fallback;
  // An integer is taken as already in stored order, with no byte swap.
  if (n->is_integer()) {
    int64_t v = n->as_integer()->get();
    if (v < 0 || v > 0xFFFFFF) Fail(key, "a colour lies between 0 and 0xFFFFFF");
    return int32_t(v);
  }
  // String supplies the type error for values that are neither integers nor strings.
  std::string s = String(key);
  if (s.size() != 7 || s[0] != '#' || s.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos)
    Fail(key, "a colour is an integer or \"#RRGGBB\"");
  // The check above guarantees exactly six hex digits, so stoul always succeeds here.
  uint32_t rgb = uint32_t(std::stoul(s.substr(1), nullptr, 16));
  return int32_t((rgb >> 16 & 0xFF) | (rgb & 0xFF00) | (rgb & 0xFF) << 16);
}

// An absent key and an empty array both give an empty vector; Has tells them apart.
std::vector<std::string> TomlTable::Strings(const std::string& key) const {
  std::vector<std::string> out;
  const toml::node* n = T(table_).get(key);
  if (!n) return out;
  const toml::array* a = n->as_array();
  if (!a) Fail(key, "expected an array of strings");
  for (const toml::node& item : *a) {
    // Elements may mix plain strings and the { windows_1252 = ... } byte form freely.
    if (std::optional<std::string> bytes = ByteText(item)) {
      out.push_back(std::move(*bytes));
      continue;
    }
    if (!item.is_string()) Fail(key, "expected an array of strings, found " + TypeName(item) + " in it");
    out.emplace_back(item.as_string()->get());
  }
  return out;
}

std::vector<int64_t> TomlTable::Ints(const std::string& key) const {
  std::vector<int64_t> out;
  const toml::node* n = T(table_).get(key);
  if (!n) return out;
  const toml::array* a = n->as_array();
  if (!a) Fail(key, "expected an array of integers");
  for (const toml::node& item : *a) {
    if (!item.is_integer()) Fail(key, "expected an array of integers, found " + TypeName(item) + " in it");
    out.push_back(item.as_integer()->get());
  }
  return out;
}

// Rows may differ in length and may be empty. Integers are widened to double.
std::vector<std::vector<double>> TomlTable::RealRows(const std::string& key) const {
  std::vector<std::vector<double>> out;
  const toml::node* n = T(table_).get(key);
  if (!n) return out;
  const toml::array* a = n->as_array();
  if (!a) Fail(key, "expected an array of arrays of numbers");
  for (const toml::node& row : *a) {
    const toml::array* r = row.as_array();
    if (!r) Fail(key, "expected an array of arrays of numbers");
    std::vector<double> values;
    for (const toml::node& item : *r) {
      if (item.is_integer()) values.push_back(double(item.as_integer()->get()));
      else if (item.is_floating_point()) values.push_back(item.as_floating_point()->get());
      else Fail(key, "expected numbers, found " + TypeName(item));
    }
    out.push_back(std::move(values));
  }
  return out;
}

// The child shares root_ and file_, so it keeps the whole document alive by itself.
std::optional<TomlTable> TomlTable::Table(const std::string& key) const {
  const toml::node* n = T(table_).get(key);
  if (!n) return std::nullopt;
  if (!n->is_table()) Fail(key, "expected a table, found " + TypeName(*n));
  return TomlTable(root_, n->as_table(), file_);
}

std::vector<TomlTable> TomlTable::Tables(const std::string& key) const {
  std::vector<TomlTable> out;
  const toml::node* n = T(table_).get(key);
  if (!n) return out;
  const toml::array* a = n->as_array();
  if (!a) Fail(key, "expected an array of tables ([[" + key + "]])");
  for (const toml::node& item : *a) {
    if (!item.is_table()) Fail(key, "expected an array of tables, found " + TypeName(item) + " in it");
    out.push_back(TomlTable(root_, item.as_table(), file_));
  }
  return out;
}

// Keys are sorted by where each key starts in the file, compared by line and then column, which
// gives file order whatever order the table iterates in. stable_sort keeps equal positions in
// iteration order.
std::vector<std::string> TomlTable::Keys() const {
  std::vector<std::pair<toml::source_position, std::string>> keyed;
  for (auto&& [k, v] : T(table_)) keyed.emplace_back(k.source().begin, std::string(k.str()));
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<std::string> out;
  for (auto& [pos, k] : keyed) out.push_back(std::move(k));
  return out;
}

// Each unknown key adds its own error at its line, and the loop does not stop at the first, so one
// pass reports them all.
void TomlTable::CheckKeys(std::initializer_list<const char*> known, std::vector<std::string>& errors) const {
  std::vector<std::string> names(known.begin(), known.end());
  for (auto&& [k, v] : T(table_)) {
    std::string key(k.str());
    if (std::find(names.begin(), names.end(), key) != names.end()) continue;
    errors.push_back(Located(*file_, int(k.source().begin.line), 0, "unknown key '" + key + "'" + DidYouMean(key, names)));
  }
}

SourceSpot TomlTable::Spot(const std::string& key) const {
  const toml::node* n = T(table_).get(key);
  const toml::source_position at = n ? n->source().begin : T(table_).source().begin;
  return {*file_, int(at.line), int(at.column), true};
}

// If the key does not hold an array, or the index is past its end, the spot of the key itself (or
// of the table) is used.
SourceSpot TomlTable::ElementSpot(const std::string& key, size_t index) const {
  const toml::node* n = T(table_).get(key);
  const toml::array* a = n ? n->as_array() : nullptr;
  if (!a || index >= a->size()) return Spot(key);
  const toml::source_position at = (*a)[index].source().begin;
  return {*file_, int(at.line), int(at.column), true};
}

}  // namespace qv
