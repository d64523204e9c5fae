#pragma once
// A tiny uncompressed video (YUV4MPEG2) for tests: grey pictures getting brighter, ten
// per second.
#include <string>

namespace qv::test {

inline std::string SmallVideo(int pictures, int width = 8, int height = 6) {
  std::string video = "YUV4MPEG2 W" + std::to_string(width) + " H" + std::to_string(height) +
                      " F10:1 Ip A1:1 C420jpeg\n";
  const size_t luma = size_t(width) * size_t(height), chroma = size_t((width + 1) / 2) * size_t((height + 1) / 2);
  for (int i = 0; i < pictures; ++i) {
    video += "FRAME\n";
    video += std::string(luma, char(16 + i * 100 / (pictures > 1 ? pictures - 1 : 1) * 219 / 100));
    video += std::string(2 * chroma, char(128));
  }
  return video;
}

}  // namespace qv::test
