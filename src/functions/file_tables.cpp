#include "functions/file_tables.h"

#include "platform/child_process.h"
#include "runtime/game.h"

namespace qv {

void FileTablesDeleter::operator()(FileTables* tables) const {
  // Programs still running go on; those that ended are collected.
  CollectEndedProcesses(tables->programs);
  delete tables;
}

FileTables& Files(Game& game) {
  if (!game.files) game.files.reset(new FileTables);
  return *game.files;
}

}  // namespace qv
