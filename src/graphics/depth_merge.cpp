/*
 * Gives the template depth merge an entry point over the abstract source.
 */
#include "graphics/depth_merge.h"

namespace qv {

void MergeByDepth(DepthMergeSource& s) { MergeSourceByDepth(s); }

}  // namespace qv
