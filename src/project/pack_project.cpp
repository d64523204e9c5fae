#include "project/pack_project.h"

#include "base/cstream.h"
#include "project/project.h"
#include "resources/game_file_writer.h"

namespace qv {

std::vector<uint8_t> PackProject(const std::string& dir, const LoadOptions& load_options,
                                 std::vector<std::string>* warnings) {
  Project project = LoadProject(dir, load_options);
  if (warnings) *warnings = project.warnings;
  CStream data;
  GameWriteOptions options;
  options.debug_mode = project.debug_mode;
  // The game id picks the cipher, so a project packs to the same bytes every time.
  options.cipher_seed = uint32_t(project.data.game_id) * 2654435761u + 1u;
  WriteGameData(data, project.data, options);
  return data.TakeBytes();
}

}  // namespace qv
