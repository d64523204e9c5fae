/*
 * Turns a highscore entry into a string of letters A to P and back. The entry becomes sixteen
 * score bytes (the score's four low-first bytes, then zeros) followed by the name. Each byte is
 * offset by a shift drawn from its position and the game id, and written as two letters. Decoding
 * undoes the shift and refuses text of the wrong length, text with a letter outside A to P, and
 * text whose unused score bytes are not zero.
 */
#include "runtime/highscore_codec.h"

namespace qv {

namespace {

constexpr size_t kScoreBytes = 16;
constexpr size_t kUsedScoreBytes = 4;

uint8_t Shift(int32_t game_id, size_t position) {
  const uint32_t id = static_cast<uint32_t>(game_id);
  // Positions count from 1. For game id 0 and position 1 the shift is 37, so a zero byte becomes
  // 37 and is written as "CF".
  return static_cast<uint8_t>(position * 37 + id * 13 + (id >> 8) * 7 + (id >> 16) * 3 + (id >> 24));
}

int Nibble(char letter) { return letter >= 'A' && letter <= 'P' ? letter - 'A' : -1; }

}  // namespace

std::string EncodeHighscore(int32_t game_id, const HighscoreEntry& entry) {
  std::string values(kScoreBytes, '\0');
  const uint32_t score = static_cast<uint32_t>(entry.score);
  for (size_t i = 0; i < kUsedScoreBytes; ++i) values[i] = static_cast<char>((score >> (8 * i)) & 0xFF);
  values += entry.name.substr(0, kHighscoreNameLimit);
  std::string out;
  out.reserve(values.size() * 2);
  for (size_t i = 0; i < values.size(); ++i) {
    // The addition wraps modulo 256, and the high nibble is written before the low one.
    const uint8_t v = static_cast<uint8_t>(static_cast<uint8_t>(values[i]) + Shift(game_id, i + 1));
    out += static_cast<char>('A' + (v >> 4));
    out += static_cast<char>('A' + (v & 15));
  }
  return out;
}

std::optional<HighscoreEntry> DecodeHighscore(int32_t game_id, std::string_view stored) {
  if (stored.size() % 2 != 0 || stored.size() < 2 * kScoreBytes ||
      stored.size() > 2 * (kScoreBytes + kHighscoreNameLimit))
    return std::nullopt;
  HighscoreEntry entry;
  uint32_t score = 0;
  for (size_t i = 0; i < stored.size() / 2; ++i) {
    const int high = Nibble(stored[2 * i]), low = Nibble(stored[2 * i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    // The subtraction wraps modulo 256 and so undoes the encoder's wrapping addition.
    const uint8_t v = static_cast<uint8_t>((high << 4 | low) - Shift(game_id, i + 1));
    if (i < kUsedScoreBytes) score |= uint32_t(v) << (8 * i);
    else if (i < kScoreBytes && v != 0) return std::nullopt;
    else if (i >= kScoreBytes) entry.name += static_cast<char>(v);
  }
  entry.score = static_cast<int32_t>(score);
  return entry;
}

}  // namespace qv
