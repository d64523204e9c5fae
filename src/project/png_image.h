#pragma once
#include <string>

#include "base/bitmap32.h"

namespace qv {

// Reads any PNG into 32-bit pixels; throws PackError naming the file on failure.
qv::TBitmap32 LoadPng(const std::string& path);

}  // namespace qv
