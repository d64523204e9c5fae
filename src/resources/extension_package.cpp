/*
 * Reads and writes extension packages: the package header, then each file's record with its
 * functions and constants. One block follows holding a seed and the compressed content of every
 * stored file, in file order, enciphered from kCipheredFrom on. Read assigns contents only after
 * all records are read and splits script files into their functions' code. Write builds the block
 * in the same order. Read and Write must agree on skipping not-stored files, or contents shift
 * onto the wrong files.
 */
#include "resources/extension_package.h"

#include "base/cstream.h"
#include "base/encipher.h"
#include "resources/extension_script_file.h"
#include "resources/read_checks.h"
#include "resources/safe_names.h"

namespace qv {

namespace {

// Smallest record sizes, passed to ReadCount to bound each count. A constant has a version and two
// string lengths, which is 3 integers.
constexpr size_t kMinConstantBytes = 3 * 4;
// Version, two string lengths, convention, id, argument count, 17 argument types and result type:
// 24 integers.
constexpr size_t kMinFunctionBytes = 24 * 4;
// Version, name length, kind, two function-name lengths, function count and constant count: 7
// integers.
constexpr size_t kMinFileBytes = 7 * 4;
// The content block is enciphered from this offset on; the seed sits in front.
constexpr int64_t kCipheredFrom = 5;

}  // namespace

bool CExtensionConstant::Read(CStream& s) {
  if (s.ReadInteger() != kExtensionVersion) return false;
  name = s.ReadString();
  value = s.ReadString();
  return true;
}

void CExtensionConstant::Write(CStream& s) const {
  s.WriteInteger(kExtensionVersion);
  s.WriteString(name);
  s.WriteString(value);
}

bool CExtensionFunction::Read(CStream& s) {
  *this = CExtensionFunction();
  if (s.ReadInteger() != kExtensionVersion) return false;
  // Names are trimmed so that script calls and "#define" section names match without surrounding
  // blanks.
  name = TrimBlanks(s.ReadString());
  external_name = TrimBlanks(s.ReadString());
  if (external_name.empty()) external_name = name;
  calling_convention = s.ReadInteger();
  id = s.ReadInteger();
  argument_count = s.ReadInteger();
  for (int32_t& type : argument_types) type = s.ReadInteger();
  result_type = s.ReadInteger();
  // Any result type other than 1 or 2 becomes 2.
  if (result_type < 1 || result_type > 2) result_type = 2;
  // Above 4 arguments, all 17 types are forced to 2 whatever was stored. The id must then lie in
  // 0..kMaxExtensionFunctionId.
  if (argument_count > 4) argument_types.fill(2);
  // Ids size the tables of DLL handles and compiled code.
  return id >= 0 && id <= kMaxExtensionFunctionId;
}

void CExtensionFunction::Write(CStream& s) const {
  s.WriteInteger(kExtensionVersion);
  s.WriteString(name);
  s.WriteString(external_name);
  s.WriteInteger(calling_convention);
  s.WriteInteger(id);
  s.WriteInteger(argument_count);
  for (int32_t type : argument_types) s.WriteInteger(type);
  s.WriteInteger(result_type);
}

bool CExtensionFile::Read(CStream& s) {
  *this = CExtensionFile();
  if (s.ReadInteger() != kExtensionVersion) return false;
  file_name = s.ReadString();
  kind = s.ReadInteger();
  initialization_function = s.ReadString();
  finalization_function = s.ReadString();
  // The count is bounded by ReadCount before resizing, so a damaged count cannot size a huge
  // vector.
  functions.resize(size_t(ReadCount(s, kMinFunctionBytes)));
  for (CExtensionFunction& f : functions)
    if (!f.Read(s)) return false;
  constants.resize(size_t(ReadCount(s, kMinConstantBytes)));
  for (CExtensionConstant& c : constants)
    if (!c.Read(s)) return false;
  // The file is written below the package folder and loaded from there.
  return IsSafeRelativeName(file_name, false);
}

void CExtensionFile::Write(CStream& s) const {
  s.WriteInteger(kExtensionVersion);
  s.WriteString(file_name);
  s.WriteInteger(kind);
  s.WriteString(initialization_function);
  s.WriteString(finalization_function);
  s.WriteInteger(int32_t(functions.size()));
  for (const CExtensionFunction& f : functions) f.Write(s);
  s.WriteInteger(int32_t(constants.size()));
  for (const CExtensionConstant& c : constants) c.Write(s);
}

bool CExtensionPackage::Read(CStream& s) {
  *this = CExtensionPackage();
  if (s.ReadInteger() != kExtensionVersion) return false;
  name = s.ReadString();
  folder_name = s.ReadString();
  // The folder is checked before any file record is read.
  if (!IsSafeRelativeName(folder_name, true)) return false;
  files.resize(size_t(ReadCount(s, kMinFileBytes)));
  for (CExtensionFile& file : files)
    if (!file.Read(s)) return false;

  CStream block = s.ReadBlock();
  // The seed is read before deciphering, which starts at kCipheredFrom, so the seed itself stays
  // in the clear.
  seed = block.ReadInteger();
  DecipherRange(block, seed, kCipheredFrom, 0);
  for (CExtensionFile& file : files) {
    // Not-stored files have no entry in the block and keep empty content.
    if (file.kind == kExtensionNotStored) continue;
    file.content = block.ReadCompressed().TakeBytes();
    // Splitting overwrites the code of this file's functions from its content.
    if (file.kind == kExtensionScript) SplitScriptFile(file.content, file.functions);
  }
  return true;
}

void CExtensionPackage::Write(CStream& s) const {
  s.WriteInteger(kExtensionVersion);
  s.WriteString(name);
  s.WriteString(folder_name);
  s.WriteInteger(int32_t(files.size()));
  for (const CExtensionFile& file : files) file.Write(s);

  CStream block;
  // The seed read earlier is written back, so the block is enciphered the same way.
  block.WriteInteger(seed);
  for (const CExtensionFile& file : files)
    if (file.kind != kExtensionNotStored) block.WriteCompressed(CStream(file.content));
  EncipherRange(block, seed, kCipheredFrom, 0);
  s.WriteBlock(block);
}

// The first match wins, so a name found in two packages resolves to the earlier package's id.
int32_t FindExtensionFunctionId(const std::vector<CExtensionPackage>& packages, const std::string& name) {
  for (const CExtensionPackage& package : packages)
    for (const CExtensionFile& file : package.files)
      for (const CExtensionFunction& f : file.functions)
        if (f.name == name) return f.id;
  return -1;
}

}  // namespace qv
