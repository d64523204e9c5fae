#pragma once
// Script files of extension packages: functions in the script language, each after a
// "#define NAME" line.
#include <cstdint>
#include <string>
#include <vector>

namespace qv {

struct CExtensionFunction;

// Gives each function the code of the section named by its external name (empty when
// there is none). A carriage return ends a line and line feeds are dropped, so text
// after the last carriage return is not part of any section.
void SplitScriptFile(const std::vector<uint8_t>& content, std::vector<CExtensionFunction>& functions);

// The inverse for a builder: one "#define" section per function, lines ended by
// carriage return and line feed. Lone carriage returns and line feeds in the code
// become such line ends; a code line that itself begins with "#define" cannot be kept.
std::vector<uint8_t> ComposeScriptFile(const std::vector<CExtensionFunction>& functions);

}  // namespace qv
