#pragma once
// Writes what the mixer made into a 16-bit PCM WAV file. The file appears under its name
// only when closed, complete.
#include <cstdint>
#include <fstream>
#include <string>

namespace qv {

class WavWriter {
 public:
  ~WavWriter();
  // False (with `error` set) when the file cannot be made.
  bool Open(const std::string& file, int32_t rate, int32_t channels, std::string* error);
  void Append(const float* frames, int32_t count);
  // Writes the sizes and moves the file into place; false when that failed.
  bool Close();
  int64_t Frames() const { return frames_; }

 private:
  void WriteHeader();

  std::ofstream out_;
  std::string file_, partial_;
  int32_t rate_ = 0, channels_ = 0;
  int64_t frames_ = 0;
};

}  // namespace qv
