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

// A unit kind is known by its unit norm's designation however it is typed:
// letter case aside, with or without a blank or a hyphen before what
// follows it, a suffix of up to two letters included; a word that merely
// begins like a designation is none. Before, "PP2" and "Vbn 4" fell back to
// the union of every kind's range (500·fk to 2700·fk), which let an aerated
// concrete wall take a calcium silicate wall's modulus.
TEST(InputRanges, AUnitKindIsKnownByItsDesignationInEverySpelling) {
  const struct {
    const char* name;
    const char* kind;  // nullptr: no kind known
  } cases[] = {
      {"HLz A/B", "Ziegel"},       {"hlz a/b", "Ziegel"},         {"HLzA/B", "Ziegel"},
      {"HLz-W", "Ziegel"},         {"Mz 12", "Ziegel"},           {"VMz", "Ziegel"},
      {"VHLz", "Ziegel"},          {"KS", "Kalksandstein"},       {"KS L", "Kalksandstein"},
      {"KSL", "Kalksandstein"},    {"ks-l", "Kalksandstein"},     {"KS XL", "Kalksandstein"},
      {"PP2", "Porenbeton"},       {"PP 2", "Porenbeton"},        {"pp-4", "Porenbeton"},
      {"PB", "Porenbeton"},        {"Hbl 2", "Leichtbeton"},      {"Vbl", "Leichtbeton"},
      {"V 2", "Leichtbeton"},      {"Vbn 4", "Beton"},            {"vbn", "Beton"},
      {"Hbn", "Beton"},            {"Vn", "Beton"},               {"Vm", "Beton"},
      {"Vollziegel", nullptr},     {"Benutzerdefiniert", nullptr}, {"eigener Stein", nullptr},
      {"", nullptr},
  };
  for (const auto& c : cases) {
    const QorModulusKind* kind = QorModulusKindOf(c.name);
    EXPECT_EQ(kind ? std::string(kind->name) : std::string("-"), c.kind ? std::string(c.kind) : std::string("-"))
        << c.name;
  }
  // An aerated concrete wall of fk 5 takes at most 650·fk = 3250 MN/m².
  EXPECT_EQ(QorModulusBreach(4000.0, 5.0, "PP2"), "größer als 650·fk = 3250 MN/m² (Porenbeton, KE 500 bis 650)");
}

// The final creep coefficient by the same reading of the kind, per norm
// family: each kind's lowest φ∞ of its norm's table passes, one step below
// is named with the kind and the table; a unit of no known kind takes the
// lowest of all kinds; 0 is not entered. The German annex (norm code 36,
// DIN 1053-1 Table 2's values) and the EN without it (35, its Table 3.8)
// differ for aerated concrete (0.2 against 0.5) and lightweight concrete
// (1.5 against 1.0); before, both took 1.0 and 1.5.
TEST(InputRanges, TheCreepCoefficientIsBoundedByTheUnitKindsTable) {
  const char* const din = " nach DIN 1053-1 Tabelle 2, DIN EN 1996-1-1/NA)";
  const char* const en = " nach EN 1996-1-1 Tabelle 3.8)";
  const struct {
    int norm;
    const char* group;
    double floor;
    std::string below;
  } cases[] = {
      {36, "HLz A/B", 0.5, std::string("kleiner als 0.5 (Ziegel, φ∞ ab 0.5") + din},
      {36, "KS L", 1.0, std::string("kleiner als 1 (Kalksandstein, φ∞ ab 1") + din},
      {36, "PP2", 0.2, std::string("kleiner als 0.2 (Porenbeton, φ∞ ab 0.2") + din},
      {36, "Hbl 2", 1.5, std::string("kleiner als 1.5 (Leichtbeton, φ∞ ab 1.5") + din},
      {36, "Vbn 4", 1.0, std::string("kleiner als 1 (Beton, φ∞ ab 1") + din},
      {36, "", 0.2, std::string("kleiner als 0.2 (φ∞ ab 0.2") + din},
      {35, "HLz A/B", 0.5, std::string("kleiner als 0.5 (Ziegel, φ∞ ab 0.5") + en},
      {35, "KS L", 1.0, std::string("kleiner als 1 (Kalksandstein, φ∞ ab 1") + en},
      {35, "PP2", 0.5, std::string("kleiner als 0.5 (Porenbeton, φ∞ ab 0.5") + en},
      {35, "Hbl 2", 1.0, std::string("kleiner als 1 (Leichtbeton, φ∞ ab 1") + en},
      {35, "Vbn 4", 1.0, std::string("kleiner als 1 (Beton, φ∞ ab 1") + en},
      {35, "", 0.5, std::string("kleiner als 0.5 (φ∞ ab 0.5") + en},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.group) + " norm " + std::to_string(c.norm));
    EXPECT_EQ(QorCreepBreach(c.floor, c.group, c.norm), "");
    EXPECT_EQ(QorCreepBreach(c.floor - 0.01, c.group, c.norm), c.below);
    EXPECT_EQ(QorCreepBreach(0.0, c.group, c.norm), "");
  }
  // Below the lowest floor of every table too the kind and its table are
  // named (before, the input table's row said only "kleiner als 0.2"): the
  // row itself bounds φ∞ above 0 and by its ceiling, its floor is the
  // kind's.
  const struct {
    int norm;
    const char* group;
    double phi;
    std::string said;
  } below[] = {
      {36, "PP2", 0.19, std::string("kleiner als 0.2 (Porenbeton, φ∞ ab 0.2") + din},
      {36, "KS L", 0.1, std::string("kleiner als 1 (Kalksandstein, φ∞ ab 1") + din},
      {36, "", 0.01, std::string("kleiner als 0.2 (φ∞ ab 0.2") + din},
      {35, "PP2", 0.1, std::string("kleiner als 0.5 (Porenbeton, φ∞ ab 0.5") + en},
  };
  for (const auto& c : below) {
    SCOPED_TRACE(std::string(c.group) + " " + std::to_string(c.phi));
    EXPECT_EQ(QorRangeMessage("nago", "mateEC/phi", c.norm, c.phi), "");
    EXPECT_EQ(QorCreepBreach(c.phi, c.group, c.norm), c.said);
  }
  EXPECT_EQ(QorRangeMessage("nago", "mateEC/phi", 36, 5.01), "Material (Eurocode): Endkriechzahl φ∞ = 5.01 größer als 5");
}

}  // namespace
