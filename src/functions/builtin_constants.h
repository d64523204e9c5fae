#pragma once
// The named constants every game has, after the language's own (self to pi).

namespace qv {

class ConstantTable;

void RegisterBuiltinConstants(ConstantTable& table);

}  // namespace qv
