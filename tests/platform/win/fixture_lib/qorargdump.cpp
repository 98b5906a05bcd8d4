// A program for the process tests.
//   qorargdump <file> [args...]  writes its current folder, the value of
//                                QORTEST_VALUE ("<unset>" when missing) and
//                                each argument, one per line, into <file>
//   qorargdump --exit <n>        ends with exit code n
//   qorargdump --sleep <ms>      sleeps, then ends with 0
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
  if (argc >= 3 && strcmp(argv[1], "--exit") == 0) return atoi(argv[2]);
  if (argc >= 3 && strcmp(argv[1], "--sleep") == 0) {
    usleep(static_cast<useconds_t>(atoi(argv[2])) * 1000u);
    return 0;
  }
  if (argc < 2) return 100;
  FILE* out = fopen(argv[1], "w");
  if (!out) return 101;
  char cwd[4096];
  const char* value = getenv("QORTEST_VALUE");
  fprintf(out, "%s\n%s\n", getcwd(cwd, sizeof cwd) ? cwd : "?", value ? value : "<unset>");
  for (int i = 2; i < argc; ++i) fprintf(out, "%s\n", argv[i]);
  fclose(out);
  return 0;
}
