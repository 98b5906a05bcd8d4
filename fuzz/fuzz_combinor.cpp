// Fuzz target of the load-combination generator, without limits on the
// number of actions and load cases: the input is a script of one command a
// line, run on one session of the shipped norm data (combinor.dat of the
// program folder):
//   norm NAME                      group NAME            clear
//   lf LOADCASE ACTION             lfs ACTION FIRST COUNT (COUNT load cases)
//   einw ACTION GROUP CAT FLAG     einws FIRST COUNT GROUP CAT FLAG
//   sit INDEX | nosit INDEX        nogp 0|1              var NAME VALUE
//   calc
// Every "calc" (and the end of the script) generates; the generator must end
// within its budget with at most kCombinorMaxCombinations combinations, each
// once per design situation, or fail with none.
#include <combinor.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "qorfuzz.h"

namespace fuzz_combinor {

// Bulk commands add at most this many rows each (a bound of the script
// format, not of the generator).
constexpr int kMaxBulk = 4096;

int Count(const char* text, const char* what) {
  int n = 0;
  for (const char* p = strstr(text, what); p; p = strstr(p + 1, what)) ++n;
  return n;
}

void Check(int s, bool noGammaPsi) {
  const BOOL ok = COMBINOR_Calc(s);
  const int n = COMBINOR_GetNumOfKombi(s);
  if (!ok) {
    if (n != 0) QOR_FUZZ_FAIL();
    return;
  }
  if (n < 0 || n > kCombinorMaxCombinations) QOR_FUZZ_FAIL();
  const size_t m = static_cast<size_t>(COMBINOR_GetNumOfFaktoren(s));
  // All factors in one table (a row per combination) and the kinds.
  std::vector<double> table((static_cast<size_t>(n) + 1) * m + 1);
  std::vector<std::string> kinds(n);
  for (int j = 0; j < n; ++j) {
    double* row = table.data() + static_cast<size_t>(j) * m;
    if (!COMBINOR_GetKombi(s, j, row)) QOR_FUZZ_FAIL();
    int nonzero = 0;
    for (size_t k = 0; k < m; ++k) {
      if (!std::isfinite(row[k]) || (noGammaPsi && row[k] != 0.0 && row[k] != 1.0)) QOR_FUZZ_FAIL();
      nonzero += row[k] != 0.0;
    }
    // The rule names every load case with a factor once.
    if (Count(COMBINOR_GetKombiStr(s, j), "*(") != nonzero) QOR_FUZZ_FAIL();
    kinds[j] = COMBINOR_GetKombiTypStr(s, j);
  }
  (void)COMBINOR_GetKombi(s, n, table.data() + static_cast<size_t>(n) * m);
  // Each combination once per situation.
  std::vector<int> order(n);
  for (int j = 0; j < n; ++j) order[j] = j;
  auto row = [&](int j) { return table.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(j) * m); };
  auto less = [&](int a, int b) {
    if (kinds[a] != kinds[b]) return kinds[a] < kinds[b];
    return std::lexicographical_compare(row(a), row(a) + static_cast<std::ptrdiff_t>(m), row(b),
                                        row(b) + static_cast<std::ptrdiff_t>(m));
  };
  std::sort(order.begin(), order.end(), less);
  for (int j = 1; j < n; ++j)
    if (!less(order[j - 1], order[j])) QOR_FUZZ_FAIL();
}

void Run(int s, const std::string& script) {
  std::istringstream lines(script);
  std::string line;
  bool noGammaPsi = false, pending = false;
  while (std::getline(lines, line)) {
    std::istringstream in(line);
    std::string cmd, name;
    in >> cmd;
    int a = 0, b = 0, c = 0, d = 0, e = 0;
    if (cmd == "norm" || cmd == "group") {
      std::getline(in >> std::ws, name);
      if (cmd == "norm") COMBINOR_SetNorm(s, name.c_str());
      else COMBINOR_SetLastGruppe(s, name.c_str());
    } else if (cmd == "lf" && in >> a >> b) {
      COMBINOR_SetLastfall(s, a, b);
    } else if (cmd == "lfs" && in >> a >> b >> c) {
      for (int i = 0; i < c && i < kMaxBulk; ++i) COMBINOR_SetLastfall(s, b + i, a);
    } else if (cmd == "einw" && in >> a >> b >> c >> d) {
      COMBINOR_DefEinw(s, a, b, c, d);
    } else if (cmd == "einws" && in >> a >> b >> c >> d >> e) {
      for (int i = 0; i < b && i < kMaxBulk; ++i) COMBINOR_DefEinw(s, a + i, c, d, e);
    } else if ((cmd == "sit" || cmd == "nosit") && in >> a) {
      COMBINOR_EnableNachweis(s, a, cmd == "sit");
    } else if (cmd == "nogp" && in >> a) {
      noGammaPsi = a != 0;
      COMBINOR_SetNoGammaPsi(s, a);
    } else if (cmd == "var" && in >> name) {
      double v = 0;
      if (in >> v) COMBINOR_SetVariable(s, name.c_str(), v);
    } else if (cmd == "clear") {
      COMBINOR_ClearLFEW(s);
    } else if (cmd == "calc") {
      Check(s, noGammaPsi);
      pending = false;
      continue;
    } else {
      continue;
    }
    pending = true;
  }
  if (pending) Check(s, noGammaPsi);
  // The norm's tables answer for any index.
  for (int g = -1; g <= COMBINOR_GetNumOfLastGruppen(s); ++g) {
    (void)COMBINOR_GetLastGruppe(s, g);
    double p[3];
    for (int k = -1; k <= 12; ++k) (void)COMBINOR_GetPsi(s, g, k, p, p + 1, p + 2);
  }
}

}  // namespace fuzz_combinor

QOR_FUZZ_TARGET(combinor) {
  const int s = COMBINOR_StartSession();
  if (!s) abort();  // the norm data is missing next to the program
  Run(s, std::string(reinterpret_cast<const char*>(data), size));
  COMBINOR_CloseSession(s);
  return 0;
}
