#pragma once
// The MP3 decoder's functions, from its library loaded the first time an MP3 sound is decoded.
#include <mpg123.h>

#include "platform/lazy_library.h"

namespace qv {

// mpg123_param2 by its own name: the header maps the older name onto it.
#define QV_MPG123_FUNCTIONS(X)                                                                                    \
  X(mpg123_new) X(mpg123_delete) X(mpg123_param2) X(mpg123_format_none) X(mpg123_format) X(mpg123_open_feed) \
  X(mpg123_feed) X(mpg123_read) X(mpg123_getformat)

struct Mpg123Functions {
  QV_MPG123_FUNCTIONS(QV_LIBRARY_FIELD)
};

// Null when the library or one of its functions is missing (said once on standard error).
const Mpg123Functions* LoadMpg123();

}  // namespace qv
