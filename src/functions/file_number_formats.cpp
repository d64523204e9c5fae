/*
 * Converts numbers between doubles and the text forms used by text files and ini files. The text
 * file reader is fed one character at a time and keeps a value, a sign and the divisor for the
 * next fractional digit. Both writers build their output by hand with snprintf. IniTextToReal
 * scans its text once, moving from the integer part to the fraction and then to the exponent.
 */
#include "functions/file_number_formats.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace qv {

bool TextFileRealReader::Take(char c) {
  // Blanks and '-' are taken only while the value is still 0, and each '-' flips the sign, so
  // "--4" reads 4.
  if ((c == ' ' || c == '\t') && value_ == 0) return true;
  if (c == '-' && value_ == 0) {
    sign_ = -sign_;
    return true;
  }
  if (c >= '0' && c <= '9') {
    int digit = c - '0';
    // A divisor of 1 means no point has been seen yet.
    if (divisor_ == 1) {
      value_ = value_ * 10 + digit;
    } else {
      // After a point the divisor is 10, 100 and so on. For "1.25": value 1, then 2/10 gives 1.2,
      // then 5/100 gives 1.25.
      value_ += digit / divisor_;
      divisor_ *= 10;
    }
    return true;
  }
  if (c == '.' || c == ',') {
    // A later point multiplies the divisor again, so "1.2.3" reads 1.203.
    divisor_ *= 10;
    return true;
  }
  return false;
}

std::string TextFileRealText(double x) {
  if (!std::isfinite(x)) return std::isnan(x) ? " NAN" : x > 0 ? " INF" : " -INF";
  double whole = std::trunc(x);
  double fraction = std::fabs(x - whole);
  char text[400];
  std::snprintf(text, sizeof text, "%s%.0f", x < 0 ? "-" : "", std::fabs(whole));
  std::string out = std::string(" ") + text;
  // The fraction is truncated, not rounded: 0.1234567 gives 123456 millionths.
  auto millionths = static_cast<long>(std::trunc(fraction * 1000000));
  if (millionths != 0) {
    std::snprintf(text, sizeof text, ".%06ld", millionths);
    out += text;
  }
  // For example, -0.0000001 gives whole -0 written as " -0" and zero millionths, which then
  // becomes " 0".
  if (out == " -0") out = " 0";  // a negative value whose digits are all zero
  return out;
}

double IniTextToReal(std::string_view text) {
  double sum = 0, sign = 1, scale = 1;
  int exponent = 0, exponent_sign = 1;
  bool in_fraction = false, in_exponent = false, seen_dot = false;
  for (char c : text) {
    if (c == '.' || c == ',') {
      if (in_exponent || seen_dot) break;
      seen_dot = in_fraction = true;
    } else if (c == 'e' || c == 'E') {
      if (in_exponent) break;
      in_exponent = true;
    } else if (c == '-') {
      if (in_exponent) {
        exponent_sign = -exponent_sign;
      } else {
        sign = -sign;
      }
    } else if (c >= '0' && c <= '9') {
      int digit = c - '0';
      if (in_exponent) {
        // The exponent stops growing at 100000 so the int cannot overflow; past that, pow gives
        // infinity or 0 anyway.
        if (exponent < 100000) exponent = exponent * 10 + digit;
      } else if (in_fraction) {
        scale /= 10;
        sum += digit * scale;
      } else {
        sum = sum * 10 + digit;
      }
    } else {
      break;
    }
  }
  double result = sign * sum * std::pow(10.0, exponent_sign * exponent);
  // For example, "1e400" overflows to infinity and reads as 0.
  return std::isfinite(result) ? result : 0;
}

std::string IniRealText(double x) {
  if (!std::isfinite(x)) return std::isnan(x) ? "NAN" : x > 0 ? "INF" : "-INF";
  if (x == 0) return "0";
  // 15 significant digits as d.dddddddddddddde±x, then placed around the point.
  char text[64];
  // %.14e gives one digit before the point and 14 after it: 15 significant digits.
  std::snprintf(text, sizeof text, "%.14e", std::fabs(x));
  std::string digits;
  const char* p = text;
  for (; *p && *p != 'e'; ++p)
    if (*p != '.') digits += *p;
  int exponent = std::atoi(p + 1);
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  std::string out = x < 0 ? "-" : "";
  // For 1234.5 the digits are "12345" with exponent 3, so the point goes after 4 digits. For 0.05
  // the exponent is -2, so the point value is -1 and the result is "0.0" followed by "5".
  int point = exponent + 1;  // digits before the point
  if (point <= 0) {
    out += "0." + std::string(size_t(-point), '0') + digits;
  } else if (size_t(point) >= digits.size()) {
    out += digits + std::string(size_t(point) - digits.size(), '0');
  } else {
    out += digits.substr(0, size_t(point)) + "." + digits.substr(size_t(point));
  }
  return out;
}

}  // namespace qv
