#pragma once
// The pictures of a video file, one after another, for the video splash. Any file the
// decoder cannot open or that declares an unusable size is refused; damaged data ends
// the pictures early instead of failing.
#include <cstdint>
#include <memory>
#include <string>

#include "base/bitmap32.h"

namespace qv {

class VideoReader {
 public:
  virtual ~VideoReader() = default;
  // The size the video is shown at: its pictures stretched by their pixel proportions.
  virtual int32_t Width() const = 0;
  virtual int32_t Height() const = 0;
  // The next picture and the time it shows, in microseconds from the start; false at the
  // end or where the data is damaged.
  virtual bool Next(TBitmap32& picture, int64_t& micros) = 0;
  // Back to the first picture; false when that fails.
  virtual bool Rewind() = 0;
};

// `path` is a host path; null when the file cannot be opened as a video.
std::unique_ptr<VideoReader> OpenVideo(const std::string& path);

}  // namespace qv
