// Looking an input's row up by its index finds the row a walk over the
// table in its order finds: the section's own row that holds under the
// norm, else for a wall-details entry section the row for every entry
// section ("*").
#include <InputRanges.h>

#include "qortest.h"

#include <set>
#include <string>
#include <vector>

namespace {

const QorInput* Walk(const std::vector<const QorInput*>& rows, const std::string& section, const std::string& key,
                     int norm) {
  const unsigned family = QorNormFamily(norm);
  auto first = [&](const char* s) -> const QorInput* {
    for (const QorInput* row : rows)
      if (s == std::string(row->section) && key == row->key && (row->norms == 0 || (row->norms & family))) return row;
    return nullptr;
  };
  if (const QorInput* row = first(section.c_str())) return row;
  for (const char* entry : {"woel", "stur", "flas", "riba", "bema", "pres", "tfpr"})
    if (section == entry) return first("*");
  return nullptr;
}

TEST(InputRanges, TheIndexFindsTheRowAWalkFinds) {
  const std::vector<const QorInput*> rows = QorInputRows();
  std::set<std::string> sections{"woel", "stur", "flas", "riba", "bema", "pres", "tfpr", "geso", "gesu", "nago",
                                 "hobe", "steu", "mate", "mateEC", "*", "none"};
  std::set<std::string> keys{"none", ""};
  for (const QorInput* row : rows) {
    sections.insert(row->section);
    keys.insert(row->key);
  }
  size_t found = 0;
  for (int norm : {9, 10, 36})  // one of each family
    for (const std::string& section : sections)
      for (const std::string& key : keys) {
        const QorInput* walked = Walk(rows, section, key, norm);
        ASSERT_EQ(QorFindInput(section, key, norm), walked) << section << "/" << key << " under norm " << norm;
        found += walked != nullptr;
      }
  EXPECT_GT(found, rows.size());
}

}  // namespace
