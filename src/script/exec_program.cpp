/*
 * Stamps each node whose own name and near-unqualified subscripts' variables no globalvar
 * declared, so its sites keep reading self's variables in place.
 */
#include "script/exec_program.h"

#include "script/global_variables.h"

namespace qv {

void ExecProgram::ClearSitesFor(const GlobalVariables& globals) const {
  auto declared = [&](const ExecNode* subscript) {
    return subscript && subscript->near_slot == kNearUnqualified &&
           globals.IsDeclared(NearUnqualifiedVariable(*subscript).id);
  };
  for (const ExecNode& n : nodes_) {
    if (!globals.IsDeclared(n.id) && !declared(n.b) && !declared(n.c)) n.clear_generation = globals.Generation();
  }
  // Recording the generation lets ClearSitesIfBehind skip this pass until the globals' generation
  // changes again.
  sites_generation_ = globals.Generation();
}

}  // namespace qv
