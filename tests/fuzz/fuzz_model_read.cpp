// Reads arbitrary bytes as a model file. Nothing may crash; what reads must write a text
// that reads back to the same commands and writes the same text again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "graphics/d3d_models.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace qv;
  Model3D model;
  DecodeModelText(std::string_view(reinterpret_cast<const char*>(data), size), model);
  const std::string written = EncodeModelText(model);
  Model3D again;
  if (!DecodeModelText(written, again) || EncodeModelText(again) != written) std::abort();
  return 0;
}
