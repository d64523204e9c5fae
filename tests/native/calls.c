// Functions of every signature a game can define for a library: up to four arguments,
// each a real (double) or a string, returning a real or a string. The name tells the
// signature: the result type, "_", then one letter per argument ("s_rs" returns a
// string and takes a real and a string). String results list the arguments ("1|[ab]");
// real results weigh them (argument i counts 100^i times its value, a string its length),
// so a test sees that every argument arrived in its place.
#include <stdio.h>
#include <string.h>

// Shared result buffer for every s_ function: each call overwrites what the previous one returned,
// so a caller must copy a string result before the next string call.
static char text[4096];

// Appends a real in %g form, which keeps at most six significant digits: 2.5 stays "2.5", 1000000
// becomes "1e+06".
static void put_real(double v) {
  size_t n = strlen(text);
  // A bar goes before every item but the first, found by the buffer being empty; snprintf is given
  // only the room left after the current text, so an overlong result is cut short and stays
  // terminated.
  snprintf(text + n, sizeof text - n, "%s%g", n ? "|" : "", v);
}

// Appends a string wrapped in square brackets, with the same bar rule and the same cut at the
// buffer's end, so "ab" after a real 1 gives "1|[ab]".
static void put_string(const char* s) {
  size_t n = strlen(text);
  snprintf(text + n, sizeof text - n, "%s[%s]", n ? "|" : "", s);
}

// Returns 100 raised to i by repeated multiplication: weight(0) is 1, weight(3) is 1000000; these
// powers are exact in a double.
static double weight(int i) {
  double w = 1;
  while (i-- > 0) w *= 100;
  return w;
}

// The no-argument real result is 0, so a test can tell that a call happened and returned.
double r_(void) { return 0; }
const char* s_(void) {
  // Every string function starts by emptying the buffer, because put_real and put_string append
  // after whatever strlen finds; without this reset results would pile up across calls. With no
  // arguments the result stays the empty string.
  text[0] = 0;
  return text;
}
// With one argument the weight is 1, so the result is the argument itself.
double r_r(double a0) { return weight(0) * a0; }
const char* s_r(double a0) {
  text[0] = 0; put_real(a0);
  return text;
}
// A string argument counts by its length, and strlen expects a terminated, non-null string:
// r_s("abc") returns 3.
double r_s(const char* a0) { return weight(0) * (double)strlen(a0); }
const char* s_s(const char* a0) {
  text[0] = 0; put_string(a0);
  return text;
}
// Two reals land in separate base-100 digit pairs as long as each is a whole number from 0 to 99:
// r_rr(7, 3) is 7 + 300 = 307.
double r_rr(double a0, double a1) { return weight(0) * a0 + weight(1) * a1; }
const char* s_rr(double a0, double a1) {
  text[0] = 0; put_real(a0); put_real(a1);
  return text;
}
// Mixing kinds keeps the positions: r_rs(2, "abc") is 2 + 100 * 3 = 302, so swapped arguments
// would give another number.
double r_rs(double a0, const char* a1) { return weight(0) * a0 + weight(1) * (double)strlen(a1); }
// The order of the put calls matches the order of the parameters, so the listed result shows each
// argument in its place.
const char* s_rs(double a0, const char* a1) {
  text[0] = 0; put_real(a0); put_string(a1);
  return text;
}
double r_sr(const char* a0, double a1) { return weight(0) * (double)strlen(a0) + weight(1) * a1; }
const char* s_sr(const char* a0, double a1) {
  text[0] = 0; put_string(a0); put_real(a1);
  return text;
}
double r_ss(const char* a0, const char* a1) { return weight(0) * (double)strlen(a0) + weight(1) * (double)strlen(a1); }
const char* s_ss(const char* a0, const char* a1) {
  text[0] = 0; put_string(a0); put_string(a1);
  return text;
}
// Three arguments reach the 10000 weight: r_rrr(1, 2, 3) is 1 + 200 + 30000 = 30201, which reads
// back as digit pairs 3, 02, 01 from the last argument to the first.
double r_rrr(double a0, double a1, double a2) { return weight(0) * a0 + weight(1) * a1 + weight(2) * a2; }
const char* s_rrr(double a0, double a1, double a2) {
  text[0] = 0; put_real(a0); put_real(a1); put_real(a2);
  return text;
}
double r_rrs(double a0, double a1, const char* a2) { return weight(0) * a0 + weight(1) * a1 + weight(2) * (double)strlen(a2); }
// s_rrs(1.5, 2, "x") gives "1.5|2|[x]".
const char* s_rrs(double a0, double a1, const char* a2) {
  text[0] = 0; put_real(a0); put_real(a1); put_string(a2);
  return text;
}
double r_rsr(double a0, const char* a1, double a2) { return weight(0) * a0 + weight(1) * (double)strlen(a1) + weight(2) * a2; }
const char* s_rsr(double a0, const char* a1, double a2) {
  text[0] = 0; put_real(a0); put_string(a1); put_real(a2);
  return text;
}
double r_rss(double a0, const char* a1, const char* a2) { return weight(0) * a0 + weight(1) * (double)strlen(a1) + weight(2) * (double)strlen(a2); }
const char* s_rss(double a0, const char* a1, const char* a2) {
  text[0] = 0; put_real(a0); put_string(a1); put_string(a2);
  return text;
}
double r_srr(const char* a0, double a1, double a2) { return weight(0) * (double)strlen(a0) + weight(1) * a1 + weight(2) * a2; }
const char* s_srr(const char* a0, double a1, double a2) {
  text[0] = 0; put_string(a0); put_real(a1); put_real(a2);
  return text;
}
double r_srs(const char* a0, double a1, const char* a2) { return weight(0) * (double)strlen(a0) + weight(1) * a1 + weight(2) * (double)strlen(a2); }
const char* s_srs(const char* a0, double a1, const char* a2) {
  text[0] = 0; put_string(a0); put_real(a1); put_string(a2);
  return text;
}
double r_ssr(const char* a0, const char* a1, double a2) { return weight(0) * (double)strlen(a0) + weight(1) * (double)strlen(a1) + weight(2) * a2; }
const char* s_ssr(const char* a0, const char* a1, double a2) {
  text[0] = 0; put_string(a0); put_string(a1); put_real(a2);
  return text;
}
double r_sss(const char* a0, const char* a1, const char* a2) { return weight(0) * (double)strlen(a0) + weight(1) * (double)strlen(a1) + weight(2) * (double)strlen(a2); }
const char* s_sss(const char* a0, const char* a1, const char* a2) {
  text[0] = 0; put_string(a0); put_string(a1); put_string(a2);
  return text;
}
// Four arguments reach the 1000000 weight: r_rrrr(1, 2, 3, 4) is 1 + 200 + 30000 + 4000000 =
// 4030201.
double r_rrrr(double a0, double a1, double a2, double a3) { return weight(0) * a0 + weight(1) * a1 + weight(2) * a2 + weight(3) * a3; }
const char* s_rrrr(double a0, double a1, double a2, double a3) {
  text[0] = 0; put_real(a0); put_real(a1); put_real(a2); put_real(a3);
  return text;
}
// A string's length stands where its real would: r_rrrs(1, 2, 3, "abcd") also gives 4030201.
double r_rrrs(double a0, double a1, double a2, const char* a3) { return weight(0) * a0 + weight(1) * a1 + weight(2) * a2 + weight(3) * (double)strlen(a3); }
const char* s_rrrs(double a0, double a1, double a2, const char* a3) {
  text[0] = 0; put_real(a0); put_real(a1); put_real(a2); put_string(a3);
  return text;
}
double r_rrsr(double a0, double a1, const char* a2, double a3) { return weight(0) * a0 + weight(1) * a1 + weight(2) * (double)strlen(a2) + weight(3) * a3; }
const char* s_rrsr(double a0, double a1, const char* a2, double a3) {
  text[0] = 0; put_real(a0); put_real(a1); put_string(a2); put_real(a3);
  return text;
}
double r_rrss(double a0, double a1, const char* a2, const char* a3) { return weight(0) * a0 + weight(1) * a1 + weight(2) * (double)strlen(a2) + weight(3) * (double)strlen(a3); }
const char* s_rrss(double a0, double a1, const char* a2, const char* a3) {
  text[0] = 0; put_real(a0); put_real(a1); put_string(a2); put_string(a3);
  return text;
}
double r_rsrr(double a0, const char* a1, double a2, double a3) { return weight(0) * a0 + weight(1) * (double)strlen(a1) + weight(2) * a2 + weight(3) * a3; }
const char* s_rsrr(double a0, const char* a1, double a2, double a3) {
  text[0] = 0; put_real(a0); put_string(a1); put_real(a2); put_real(a3);
  return text;
}
double r_rsrs(double a0, const char* a1, double a2, const char* a3) { return weight(0) * a0 + weight(1) * (double)strlen(a1) + weight(2) * a2 + weight(3) * (double)strlen(a3); }
const char* s_rsrs(double a0, const char* a1, double a2, const char* a3) {
  text[0] = 0; put_real(a0); put_string(a1); put_real(a2); put_string(a3);
  return text;
}
double r_rssr(double a0, const char* a1, const char* a2, double a3) { return weight(0) * a0 + weight(1) * (double)strlen(a1) + weight(2) * (double)strlen(a2) + weight(3) * a3; }
const char* s_rssr(double a0, const char* a1, const char* a2, double a3) {
  text[0] = 0; put_real(a0); put_string(a1); put_string(a2); put_real(a3);
  return text;
}
double r_rsss(double a0, const char* a1, const char* a2, const char* a3) { return weight(0) * a0 + weight(1) * (double)strlen(a1) + weight(2) * (double)strlen(a2) + weight(3) * (double)strlen(a3); }
const char* s_rsss(double a0, const char* a1, const char* a2, const char* a3) {
  text[0] = 0; put_real(a0); put_string(a1); put_string(a2); put_string(a3);
  return text;
}
double r_srrr(const char* a0, double a1, double a2, double a3) { return weight(0) * (double)strlen(a0) + weight(1) * a1 + weight(2) * a2 + weight(3) * a3; }
const char* s_srrr(const char* a0, double a1, double a2, double a3) {
  text[0] = 0; put_string(a0); put_real(a1); put_real(a2); put_real(a3);
  return text;
}
double r_srrs(const char* a0, double a1, double a2, const char* a3) { return weight(0) * (double)strlen(a0) + weight(1) * a1 + weight(2) * a2 + weight(3) * (double)strlen(a3); }
const char* s_srrs(const char* a0, double a1, double a2, const char* a3) {
  text[0] = 0; put_string(a0); put_real(a1); put_real(a2); put_string(a3);
  return text;
}
double r_srsr(const char* a0, double a1, const char* a2, double a3) { return weight(0) * (double)strlen(a0) + weight(1) * a1 + weight(2) * (double)strlen(a2) + weight(3) * a3; }
const char* s_srsr(const char* a0, double a1, const char* a2, double a3) {
  text[0] = 0; put_string(a0); put_real(a1); put_string(a2); put_real(a3);
  return text;
}
double r_srss(const char* a0, double a1, const char* a2, const char* a3) { return weight(0) * (double)strlen(a0) + weight(1) * a1 + weight(2) * (double)strlen(a2) + weight(3) * (double)strlen(a3); }
const char* s_srss(const char* a0, double a1, const char* a2, const char* a3) {
  text[0] = 0; put_string(a0); put_real(a1); put_string(a2); put_string(a3);
  return text;
}
double r_ssrr(const char* a0, const char* a1, double a2, double a3) { return weight(0) * (double)strlen(a0) + weight(1) * (double)strlen(a1) + weight(2) * a2 + weight(3) * a3; }
const char* s_ssrr(const char* a0, const char* a1, double a2, double a3) {
  text[0] = 0; put_string(a0); put_string(a1); put_real(a2); put_real(a3);
  return text;
}
double r_ssrs(const char* a0, const char* a1, double a2, const char* a3) { return weight(0) * (double)strlen(a0) + weight(1) * (double)strlen(a1) + weight(2) * a2 + weight(3) * (double)strlen(a3); }
const char* s_ssrs(const char* a0, const char* a1, double a2, const char* a3) {
  text[0] = 0; put_string(a0); put_string(a1); put_real(a2); put_string(a3);
  return text;
}
double r_sssr(const char* a0, const char* a1, const char* a2, double a3) { return weight(0) * (double)strlen(a0) + weight(1) * (double)strlen(a1) + weight(2) * (double)strlen(a2) + weight(3) * a3; }
const char* s_sssr(const char* a0, const char* a1, const char* a2, double a3) {
  text[0] = 0; put_string(a0); put_string(a1); put_string(a2); put_real(a3);
  return text;
}
// With only strings each length fills one digit pair: r_ssss("a", "bb", "ccc", "dddd") is 4030201;
// a string of 100 or more characters would spill into the next argument's pair.
double r_ssss(const char* a0, const char* a1, const char* a2, const char* a3) { return weight(0) * (double)strlen(a0) + weight(1) * (double)strlen(a1) + weight(2) * (double)strlen(a2) + weight(3) * (double)strlen(a3); }
const char* s_ssss(const char* a0, const char* a1, const char* a2, const char* a3) {
  text[0] = 0; put_string(a0); put_string(a1); put_string(a2); put_string(a3);
  return text;
}

// Sixteen reals: each counts with its position as weight.
double r_sum16(double a0, double a1, double a2, double a3, double a4, double a5, double a6, double a7, double a8,
               double a9, double a10, double a11, double a12, double a13, double a14, double a15) {
  // With every argument 1 the result is 1 + 2 + ... + 16 = 136; with only a5 set to 1 it is 6,
  // naming the sixth place.
  return a0 + 2 * a1 + 3 * a2 + 4 * a3 + 5 * a4 + 6 * a5 + 7 * a6 + 8 * a7 + 9 * a8 + 10 * a9 + 11 * a10 +
         12 * a11 + 13 * a12 + 14 * a13 + 15 * a14 + 16 * a15;
}

// Same rule with five reals: all ones give 15, and r_sum5(0, 0, 0, 0, 1) gives 5.
double r_sum5(double a0, double a1, double a2, double a3, double a4) { return a0 + 2 * a1 + 3 * a2 + 4 * a3 + 5 * a4; }
// Eleven reals, each times its place from 1 to 11; all ones give 66.
double r_sum11(double a0, double a1, double a2, double a3, double a4, double a5, double a6, double a7, double a8,
               double a9, double a10) {
  return a0 + 2 * a1 + 3 * a2 + 4 * a3 + 5 * a4 + 6 * a5 + 7 * a6 + 8 * a7 + 9 * a8 + 10 * a9 + 11 * a10;
}
// Eight reals weighted 1 to 8; all ones give 36.
double r_sum8(double a0, double a1, double a2, double a3, double a4, double a5, double a6, double a7) {
  return a0 + 2 * a1 + 3 * a2 + 4 * a3 + 5 * a4 + 6 * a5 + 7 * a6 + 8 * a7;
}

// A null string result.
const char* s_null(void) { return 0; }

// Counts its calls; starts again from 1 once the library was unloaded and loaded again.
static double calls;
// The count is a file-level static double that starts at zero, and the increment happens before
// the return, so the first call gives 1 and each later call one more.
double r_counter(void) { return ++calls; }

