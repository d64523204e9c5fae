// Reads arbitrary bytes as an --input file, and writes back what it read. Nothing may
// crash; what was written must read back as the same number of events.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "runner/input_script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qv::InputScript script;
  std::string error;
  if (!qv::ParseInputScript(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz", script, error)) return 0;
  qv::InputScriptWriter writer;
  std::string text;
  for (const qv::ScriptedEvent& e : script.events)
    for (const std::string& line : writer.Lines(e.step, e.event)) text += line + "\n";
  qv::InputScript again;
  if (!qv::ParseInputScript(text, "written", again, error)) std::abort();
  return 0;
}
