#pragma once
// Extension packages: bundles of DLL and script functions with their files. The files'
// contents travel in one enciphered block behind the records.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace qv {

class CStream;

inline constexpr int32_t kExtensionVersion = 700;
inline constexpr int32_t kMaxExtensionFunctionId = 1000000;

enum ExtensionFileKind : int32_t {
  kExtensionDll = 1,
  kExtensionScript = 2,
  kExtensionNotStored = 3,
  kExtensionOther = 4,
};

struct CExtensionConstant {
  std::string name;
  std::string value;  // an expression

  bool Read(CStream& s);
  void Write(CStream& s) const;

  bool operator==(const CExtensionConstant&) const = default;
};

struct CExtensionFunction {
  static constexpr int kArgumentTypeCount = 17;

  std::string name;           // what scripts call
  std::string external_name;  // name in the DLL, or the #define name in a script file
  int32_t calling_convention = 0;
  int32_t id = 0;  // unique over all packages
  int32_t argument_count = 0;
  std::array<int32_t, kArgumentTypeCount> argument_types{};  // 1 string, else real
  int32_t result_type = 2;
  std::string code;  // script files only, taken from the file's content

  // Trims the names, defaults the external name and forces real arguments above 4.
  bool Read(CStream& s);
  void Write(CStream& s) const;

  bool operator==(const CExtensionFunction&) const = default;
};

struct CExtensionFile {
  std::string file_name;
  int32_t kind = kExtensionOther;
  std::string initialization_function;
  std::string finalization_function;
  std::vector<CExtensionFunction> functions;
  std::vector<CExtensionConstant> constants;
  std::vector<uint8_t> content;  // empty for files that are not stored

  // The records only; the content comes from the package's block.
  bool Read(CStream& s);
  void Write(CStream& s) const;

  bool operator==(const CExtensionFile&) const = default;
};

struct CExtensionPackage {
  std::string name;
  std::string folder_name;
  std::vector<CExtensionFile> files;
  int32_t seed = 1;  // enciphers the content block; what was read is written back

  // False on a wrong version, an unsafe folder or file name, or a function id out
  // of range; StreamError on a damaged record or block. Writes nothing to disk.
  bool Read(CStream& s);
  void Write(CStream& s) const;

  bool operator==(const CExtensionPackage&) const = default;
};

// Id of the first function with this exact name, packages and files in stored
// order; -1 when none.
int32_t FindExtensionFunctionId(const std::vector<CExtensionPackage>& packages, const std::string& name);

}  // namespace qv
