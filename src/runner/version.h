#pragma once

namespace qv {

const char* VersionString();

}  // namespace qv
