#pragma once
// Tiny uncompressed videos for tests: grey pictures getting brighter, ten per second; one
// without sound (YUV4MPEG2) and one with it (AVI).
#include <cstdint>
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

namespace avi {

inline void Put32(std::string& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out += char(v >> (8 * i) & 0xFF);
}
inline void Put16(std::string& out, uint16_t v) {
  out += char(v & 0xFF);
  out += char(v >> 8);
}
// A chunk: its code, size and data, padded to an even size.
inline std::string Chunk(const char* code, const std::string& data) {
  std::string out(code, 4);
  Put32(out, uint32_t(data.size()));
  out += data;
  if (data.size() % 2) out += '\0';
  return out;
}
inline std::string List(const std::string& data) { return Chunk("LIST", data); }

}  // namespace avi

// `pictures` 8x6 pictures at ten per second and as long a stereo sound of 16-bit frames
// at `rate`: the left channel at `left`, the right at `right` all along.
inline std::string SmallVideoWithSound(int pictures, int32_t rate, int16_t left, int16_t right) {
  using namespace avi;
  constexpr int32_t kWidth = 8, kHeight = 6;
  const int32_t frames_per_picture = rate / 10;
  std::string main_header;
  for (uint32_t v : {100000u, 0u, 0u, 0u, uint32_t(pictures), 0u, 2u, 0u, uint32_t(kWidth), uint32_t(kHeight), 0u, 0u,
                     0u, 0u})
    Put32(main_header, v);
  auto stream_header = [](const char* kind, uint32_t scale, uint32_t per_second, uint32_t length, uint32_t sample_size) {
    std::string h(kind, 4);
    Put32(h, 0);  // handler
    Put32(h, 0);  // flags
    Put32(h, 0);  // priority and language
    Put32(h, 0);  // initial frames
    for (uint32_t v : {scale, per_second, 0u, length, 0u, 0xFFFFFFFFu, sample_size}) Put32(h, v);
    Put32(h, 0);
    Put32(h, 0);  // the frame rectangle
    return h;
  };
  std::string picture_format;
  for (uint32_t v : {40u, uint32_t(kWidth), uint32_t(kHeight)}) Put32(picture_format, v);
  Put16(picture_format, 1);
  Put16(picture_format, 24);
  for (uint32_t v : {0u, uint32_t(kWidth * kHeight * 3), 0u, 0u, 0u, 0u}) Put32(picture_format, v);
  std::string sound_format;
  Put16(sound_format, 1);  // PCM
  Put16(sound_format, 2);
  Put32(sound_format, uint32_t(rate));
  Put32(sound_format, uint32_t(rate) * 4);
  Put16(sound_format, 4);
  Put16(sound_format, 16);
  const std::string headers =
      "hdrl" + Chunk("avih", main_header) +
      List("strl" + Chunk("strh", stream_header("vids", 1, 10, uint32_t(pictures), 0)) +
                        Chunk("strf", picture_format)) +
      List("strl" +
                        Chunk("strh", stream_header("auds", 1, uint32_t(rate),
                                                    uint32_t(frames_per_picture * pictures), 4)) +
                        Chunk("strf", sound_format));
  std::string movie = "movi";
  for (int i = 0; i < pictures; ++i) {
    movie += Chunk("00db", std::string(size_t(kWidth * kHeight * 3), char(i * 250 / (pictures > 1 ? pictures - 1 : 1))));
    std::string sound;
    for (int32_t f = 0; f < frames_per_picture; ++f) {
      Put16(sound, uint16_t(left));
      Put16(sound, uint16_t(right));
    }
    movie += Chunk("01wb", sound);
  }
  return Chunk("RIFF", "AVI " + List(headers) + List(movie));
}

}  // namespace qv::test
