// The input checks look up a row of the input table for every value of a
// position (QorRangeMessage, QorFindInput), the engines for every value they
// read. This looks up every row's section and key under one norm of each
// family, and a key the table does not hold, by the index the look-up
// builds once, against the previous build's look-up: a walk over the rows
// in their order comparing section and key as strings (kept here as
// WalkRows). Prints the median time of a pass of each and their ratio.
//
//   bench_inputranges [repetitions]
#include "../support/qorbench.h"
#include "../support/qorbench_instructions.h"

#include <InputRanges.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

const char* const kEntrySections[] = {"woel", "stur", "flas", "riba", "bema", "pres", "tfpr"};

// The previous build's look-up: the section's own row, else for an entry
// section the row for every entry section ("*"), each found by a walk.
__attribute__((noinline)) const QorInput* WalkRows(const std::vector<const QorInput*>& rows,
                                                   const std::string& section, const std::string& key, int norm) {
  const unsigned family = QorNormFamily(norm);
  auto first = [&](const std::string& s) -> const QorInput* {
    for (const QorInput* row : rows)
      if (s == row->section && key == row->key && (row->norms == 0 || (row->norms & family))) return row;
    return nullptr;
  };
  if (const QorInput* row = first(section)) return row;
  for (const char* entry : kEntrySections)
    if (section == entry) return first("*");
  return nullptr;
}

double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

}  // namespace

int main(int argc, char** argv) {
  const int reps = argc > 1 ? std::max(1, atoi(argv[1])) : 31;
  const std::vector<const QorInput*> rows = QorInputRows();
  struct Query {
    std::string section, key;
    int norm;
  };
  std::vector<Query> queries;
  for (int norm : {9, 10, 36})
    for (const QorInput* row : rows) {
      queries.push_back({row->section, row->key, norm});
      queries.push_back({row->section, std::string(row->key) + "_", norm});   // none
    }
  std::vector<double> tIndex, tWalk;
  size_t found = 0, walked = 0, differ = 0;
  QorInstructionCounter counter;
  long long iIndex = -1, iWalk = -1;
  for (int r = 0; r < reps; ++r) {
    auto t0 = std::chrono::steady_clock::now();
    iIndex = counter.Count([&] {
      for (const Query& q : queries) found += QorFindInput(q.section, q.key, q.norm) != nullptr;
    });
    tIndex.push_back(Seconds(t0));
    t0 = std::chrono::steady_clock::now();
    iWalk = counter.Count([&] {
      for (const Query& q : queries) walked += WalkRows(rows, q.section, q.key, q.norm) != nullptr;
    });
    tWalk.push_back(Seconds(t0));
  }
  for (const Query& q : queries) differ += QorFindInput(q.section, q.key, q.norm) != WalkRows(rows, q.section, q.key, q.norm);
  const double index = Median(tIndex), walk = Median(tWalk);
  printf("%zu rows, %zu look-ups a pass\n", rows.size(), queries.size());
  printf("index %8.3f ms (%.0f ns a look-up)   previous build (walk) %8.3f ms   this/previous %6.3f\n", index * 1e3,
         index * 1e9 / double(queries.size()), walk * 1e3, index / walk);
  if (iIndex >= 0 && iWalk >= 0)
    printf("instructions: index %lld, walk %lld, this/previous %6.3f\n", iIndex, iWalk, double(iIndex) / double(iWalk));
  if (differ || found != walked) {
    printf("the index and the walk disagree on %zu look-ups\n", differ);
    return 1;
  }
  return 0;
}
