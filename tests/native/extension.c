// The library of the test extension package: its start and end functions, and
// functions the game calls by the package's names for them.
#include <stdio.h>
#include <string.h>

static double started;
static char greeting[256];

double ext_start(void) {
  started = 1;
  return 0;
}

double ext_end(void) {
  printf("extension library finalised\n");
  fflush(stdout);
  return 0;
}

double ext_started(void) { return started; }

double ext_add(double a, double b) { return a + b; }

const char* ext_greet(const char* name) {
  snprintf(greeting, sizeof greeting, "hello %s", name);
  return greeting;
}
