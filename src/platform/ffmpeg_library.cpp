/*
 * Opens the five FFmpeg libraries in a fixed order and binds their listed functions once per
 * process. The function-local statics make the first call do the work, and every later call reuses
 * its result.
 */
#include "platform/ffmpeg_library.h"

namespace qv {

const FfmpegFunctions* LoadFfmpeg() {
  static LazyLibrary avutil(QV_SONAME_AVUTIL), swscale(QV_SONAME_SWSCALE), swresample(QV_SONAME_SWRESAMPLE),
      avcodec(QV_SONAME_AVCODEC), avformat(QV_SONAME_AVFORMAT);
  static FfmpegFunctions functions;
  static const bool loaded = [] {
    LazyLibrary* library = &avutil;
#define QV_BIND(name) &&library->Bind(#name, functions.name)
    // Because && short-circuits, a failed open or bind skips everything after it and leaves ok
    // false.
    bool ok = library->Open() QV_AVUTIL_FUNCTIONS(QV_BIND);
    library = &swscale;
    ok = ok && library->Open() QV_SWSCALE_FUNCTIONS(QV_BIND);
    library = &swresample;
    ok = ok && library->Open() QV_SWRESAMPLE_FUNCTIONS(QV_BIND);
    library = &avcodec;
    ok = ok && library->Open() QV_AVCODEC_FUNCTIONS(QV_BIND);
    library = &avformat;
    ok = ok && library->Open() QV_AVFORMAT_FUNCTIONS(QV_BIND);
#undef QV_BIND
    return ok;
  }();
  return loaded ? &functions : nullptr;
}

}  // namespace qv
