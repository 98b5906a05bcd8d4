// The host's calculation order on a chain of positions: N positions, each
// taking loads from the one before it (an active load-transfer row), against
// the same N positions taking loads from none, in one run. Both folders go
// through RunHost("calc <folder>"); their program is not in the catalogue,
// so each position ends after it was identified and nothing is calculated:
// what differs between the two is the ordering of the chain. Prints the
// median times, their ratio and what the chain adds per position.
//
//   bench_order [positions] [repetitions]     (defaults: 8000, 3)
//
// Files and settings live in a temporary folder removed at the end.
#include "../support/qorbench.h"
#include <Host.h>

#include <qwinbase.h>
#include <qwinpath.h>
#include <qwinproc.h>
#include <qwinwnd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Position i of a folder; `chain`: it takes loads from position i - 1.
void WritePosition(const fs::path& folder, int i, bool chain) {
  char name[32];
  snprintf(name, sizeof name, "P%05d", i);
  std::ofstream out(folder / (std::string(name) + ".qrx"), std::ios::binary);
  out << "<?xml version=\"1.0\"?>\n<root progname=\"ZZZZ\" modulename=\"Q1\" version=\"1.0\">\n"
         "\t<info norm=\"10\" bModularisieren=\"1\"/>\n\t<input>\n";
  if (chain && i > 0) {
    char source[32];
    snprintf(source, sizeof source, "P%05d", i - 1);
    out << "\t\t<lastUebernahme>\n\t\t\t<lu position=\"" << source
        << "\" auflager=\"A\" aktiv=\"1\"/>\n\t\t</lastUebernahme>\n";
  }
  out << "\t</input>\n</root>\n";
}

double RunCalc(const fs::path& folder, int positions) {
  std::ostringstream out, err;
  auto start = std::chrono::steady_clock::now();
  RunHost({"calc", folder.string()}, out, err);
  double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  // Every position is reported (as of an unknown program).
  if (err.str().find("[" + std::to_string(positions) + "/" + std::to_string(positions) + "]") == std::string::npos) {
    fprintf(stderr, "not every position was reported\n%s", err.str().substr(0, 2000).c_str());
    exit(1);
  }
  return ms;
}

}  // namespace

int main(int argc, char** argv) {
  int count = argc > 1 ? atoi(argv[1]) : 8000;
  int repetitions = argc > 2 ? atoi(argv[2]) : 3;
  if (count < 2 || repetitions < 1) {
    fprintf(stderr, "usage: bench_order [positions] [repetitions]\n");
    return 2;
  }
  char temp[] = "/tmp/bench_order-XXXXXX";
  if (!mkdtemp(temp)) return 1;
  fs::path root = temp;
  setenv("QOR_REGISTRY_DIR", (root / "registry").c_str(), 1);
  QorSetModuleFileNameForTests(QorFromOsPath(QOR_STAGE_BIN "/borvik2005").c_str());
  QorCheckUIThread();

  for (const char* folder : {"chain", "none"}) {
    fs::create_directories(root / folder);
    for (int i = 0; i < count; ++i) WritePosition(root / folder, i, std::string(folder) == "chain");
  }
  RunCalc(root / "none", count);   // the catalogue and the plug-ins load once
  std::vector<double> chain, none;
  for (int r = 0; r < repetitions; ++r) {
    if (r % 2) chain.push_back(RunCalc(root / "chain", count));
    none.push_back(RunCalc(root / "none", count));
    if (r % 2 == 0) chain.push_back(RunCalc(root / "chain", count));
  }
  double c = Median(chain), n = Median(none);
  printf("positions:               %d\n", count);
  printf("calc, no sources:        %9.1f ms\n", n);
  printf("calc, a chain:           %9.1f ms\n", c);
  printf("ratio chain/no sources:  %9.2f\n", c / n);
  printf("the chain adds:          %9.2f us per position\n", 1000 * (c - n) / count);
  std::error_code ignored;
  fs::remove_all(root, ignored);
  return 0;
}
