// A library for the LoadLibrary tests: one entry of its own; it also uses
// strlen, which GetProcAddress must not find through it.
#include <cstring>

extern "C" __attribute__((visibility("default"))) int QorTestEntry(const char* text) {
  return static_cast<int>(strlen(text)) * 10 + 1;
}
