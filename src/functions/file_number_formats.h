#pragma once
// How numbers are written to and read from text files and ini files.
#include <string>
#include <string_view>

namespace qv {

// Reads a number from a text file one character at a time: blanks and minus signs
// before the first non-zero digit, digits with "." or "," before the fraction. Take
// returns false at the first other character, which ends the number.
class TextFileRealReader {
 public:
  bool Take(char c);
  double Value() const { return sign_ * value_; }

 private:
  double value_ = 0;
  double sign_ = 1;
  double divisor_ = 1;
};

// A space, the integer part and, when the first six decimals are not all zero, "." and
// exactly six decimals; a negative number keeps its sign even above -1 (" -0.500000").
std::string TextFileRealText(double x);

// The ini files' number reading: digits, one "." or "," before a fraction, one "e"
// before an exponent, "-" flipping the sign of the part it is in; any other character
// ends the number. A result beyond the double range reads as 0.
double IniTextToReal(std::string_view text);
// Up to 15 significant digits, trailing zeros dropped, never an exponent.
std::string IniRealText(double x);

}  // namespace qv
