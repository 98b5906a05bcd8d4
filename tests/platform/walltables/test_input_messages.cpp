// The plug-ins' messages name an input as its page does: its caption with
// the symbol the page shows beside it, never by the document's key (which
// may be another symbol of the same page); a choice nobody has made is
// missing.
#include <InputRanges.h>

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(InputMessages, NameAnInputByItsPagesCaptionAndSymbol) {
  const struct {
    const char* section;
    const char* key;
    int norm;
    const char* name;
  } cases[] = {
      // The masonry wall's verified storey, its storeys and its DIN material.
      {"nago", "hoehe", 10, "Nachzuweisendes Geschoss: Stockwerkshöhe h"},
      {"nago", "dicke", 9, "Nachzuweisendes Geschoss: Dicke der Wand t"},
      {"nago", "nseitig", 36, "Nachzuweisendes Geschoss: n-seitig gehalten n"},
      {"nago", "eta", 10, "Nachzuweisendes Geschoss: Langzeitfaktor η"},
      {"geso", "decke_r_spannw", 10, "Geschoss oberhalb: Spannweite rechts lr"},
      {"gesu", "wand_dicke", 10, "Geschoss unterhalb: Dicke t"},
      {"gesu", "wand_breite", 36, "Geschoss unterhalb: wirksame Breite b"},
      {"gesu", "decke_l_breite", 9, "Geschoss unterhalb: wirksame Breite links bl"},
      {"nago", "mate/mauergewicht", 10, "Material: Mauerwerksgewicht Mgw"},
      {"nago", "mateEC/fk", 36, "Material (Eurocode): char. Druckfestigkeit fk"},
      // A lintel's depth is h on the pages of the partial-safety norms, where
      // d is the effective depth; qh on the others'.
      {"stur", "d", 10, "Querschnitt Höhe h"},
      {"stur", "h", 10, "Querschnitt stat. Nutzhöhe d"},
      {"stur", "d", 9, "Querschnitt Höhe qh"},
      {"bema", "d", 9, "Höhe d"},
      {"bema", "d", 36, "Höhe h"},
      {"woel", "lw", 10, "lichte Weite lcl"},
      {"pres", "dw", 10, "Wand: Dicke d"},
      {"tfpr", "bl", 36, "Breite der Last b1"},
      // One the table does not name: as the file's attribute.
      {"nago", "unbekannt", 10, "Attribut \"unbekannt\" der Datei"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.section) + "/" + c.key);
    EXPECT_EQ(QorMessageName(c.section, c.key, c.norm), c.name);
  }
}

TEST(InputMessages, AChoiceNotMadeYetIsMissingAndOneOutsideItsListIsNamedWithIt) {
  EXPECT_EQ(QorRangeMessage("nago", "nseitig", 10, 0), "Nachzuweisendes Geschoss: n-seitig gehalten n nicht definiert");
  EXPECT_EQ(QorRangeMessage("nago", "nseitig", 10, 5),
            "Nachzuweisendes Geschoss: n-seitig gehalten n = 5 steht nicht zur Wahl (1 bis 4)");
  EXPECT_EQ(QorRangeMessage("nago", "nseitig", 10, 3), "");
  // A choice whose list holds 0 is chosen at 0.
  EXPECT_EQ(QorRangeMessage("hobe", "erd_vorhanden", 10, 0), "");
  EXPECT_EQ(QorRangeMessage("stur", "d", 10, 1e10), "Querschnitt Höhe h = 1e+10 m größer als 100 m");
}

}  // namespace
