// The masonry-wall results: the numbers kept for the diagrams and the
// results page's items (codes, paths, icons and tables) built from what the
// engine left in "result".
#include <WandData.h>

#include <lapisdat.h>
#include <qrdom.h>

#include "qortest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class WandResults : public QorTestFolder {
 protected:
  void SetUp() override {
    QorTestFolder::SetUp();
    QRTONEMate_ResetForTests();
    m_doc = QRDOM_CreateDoc("");
    m_root = QRDOM_GetRootElement(m_doc);
    m_result = QRDOM_AddChildElement(m_root, "result");
  }
  void TearDown() override {
    QRDOM_CloseDoc(m_doc);
    QorTestFolder::TearDown();
  }
  int Add(int parent, const char* name) { return QRDOM_AddChildElement(parent, name); }
  int Child(int parent, const char* name) {
    int c = QRDOM_FindFirstChild(parent, name);
    return c ? c : Add(parent, name);
  }

  int m_doc = 0, m_root = 0, m_result = 0;
};

std::vector<std::string> Items(const WandResultRecord& r) {
  std::vector<std::string> out;
  char code[16];
  for (const CommonResultItem& item : r.items) {
    std::snprintf(code, sizeof code, "%x", item.id);
    out.push_back(std::string(code) + " " + item.path.GetString() + " " + std::to_string(item.icon) + " " +
                  std::to_string(item.rows.size()));
  }
  return out;
}

std::string Cell(const WandResultRecord& r, size_t item, size_t row, size_t column) {
  if (item >= r.items.size() || row >= r.items[item].rows.size()) return "<none>";
  return r.items[item].rows[row][column].GetString();
}

}  // namespace

TEST_F(WandResults, ItemsFollowTheDocumentInTheirOrder) {
  int spannung = Add(m_result, "spannung");
  Add(spannung, "kopf");   // no case: an item without rows
  int fuss = Add(spannung, "fuss");
  QRDOM_SetDouble(Add(fuss, "m_minn"), "normalkraft", 12.0);
  QRDOM_SetDouble(Add(fuss, "zent"), "ausnutzung", 0.875);
  int mitte = Add(spannung, "mitte");
  QRDOM_SetDouble(Add(mitte, "m_maxn"), "normalkraft", 1.0);
  QRDOM_SetDouble(Add(mitte, "maxm_minn"), "normalkraft", 2.0);
  int schub = Add(m_result, "schub");
  int schubKopf = Add(schub, "kopf");
  QRDOM_SetDouble(schubKopf, "vedo", 5.0);
  QRDOM_SetDouble(schubKopf, "ausnutzung", 1000.0);
  Add(schubKopf, "q_min");
  Add(Add(schub, "mitte"), "maxq");
  QRDOM_SetInt(Add(m_result, "auflast"), "erlaubt", 1);
  QRDOM_SetDouble(Add(m_result, "stein"), "festigkeit", 12);
  QRDOM_SetDouble(Add(m_result, "mauerwerk"), "festigkeit", 5.5);
  int druck = Add(m_result, "druck");
  QRDOM_SetDouble(Add(druck, "kopf"), "nedo", 100);
  Add(druck, "fuss");   // without "nedu": absent
  QRDOM_SetDouble(Add(druck, "zusatz"), "nedmz", 7);
  int ausmitten = Add(m_result, "ausmitten");
  int am = Add(ausmitten, "mitte");
  QRDOM_SetDouble(am, "mgmk", 3.26);
  QRDOM_SetDouble(am, "exgm", 0.0125);
  Add(m_result, "normalkraft");

  WandResultRecord r;
  r.ReadData(m_root);
  std::vector<std::string> expected = {
      "110 Spannung\\Kopf 520 0",   "120 Spannung\\Fuß 520 11",    "140 Spannung\\Mitte 520 7",
      "120 Spannung 519 0",         "210 Schub 519 0",             "211 Schub\\Kopf 520 3",
      "210 Schub\\Kopf 520 4",      "240 Schub\\Mitte 520 4",      "210 Schub 519 0",
      "500 Auflast 519 4",          "900 Festigkeitsklasse 519 1", "900 Festigkeitsklasse 519 1",
      "310 Druck 519 0",            "311 Druck\\Kopf 520 3",       "340 Druck 519 0",
      "341 Druck\\Zusatz 520 3",    "640 Ausmitten 519 0",         "641 Ausmitten\\Mitte 520 6",
      "400 Normalkraft 520 6",
  };
  EXPECT_EQ(Items(r), expected);

  EXPECT_TRUE(r.stress[kWandFoot].any);
  EXPECT_FALSE(r.stress[kWandHead].any);
  EXPECT_EQ(r.stress[kWandMiddle].cases[kWandMaxN].normalkraft, 2.0);   // "maxm_minn" after "m_maxn"
  EXPECT_EQ(Cell(r, 1, 0, 0), "min. Normalkraft");
  EXPECT_EQ(Cell(r, 1, 0, 1), "12.000 kN");
  EXPECT_EQ(Cell(r, 1, 7, 0), "Normalkraft");   // the centric case
  EXPECT_EQ(Cell(r, 1, 10, 1), "87.5 %");
  EXPECT_EQ(Cell(r, 5, 2, 1), "unendlich");
  EXPECT_EQ(Cell(r, 9, 3, 1), "ja");
  EXPECT_EQ(r.strengthLabel, "Mauerwerksfestigkeitsklasse");
  EXPECT_EQ(r.strengthValue, 5.5);
  EXPECT_EQ(Cell(r, 10, 0, 1), "12.0");
  EXPECT_EQ(Cell(r, 17, 0, 1), "3.3 kNm");
  EXPECT_EQ(Cell(r, 17, 2, 1), "0.013 m");
  // Forces and moments carry the printout's units on every row.
  for (const CommonResultItem& item : r.items)
    for (const auto& row : item.rows)
      for (const CString& cell : row) EXPECT_EQ(cell.Find("KN"), -1) << item.path.GetString() << ": " << cell.GetString();
  EXPECT_TRUE(r.compression[3].present);
  EXPECT_FALSE(r.compression[1].present);
  EXPECT_TRUE(r.normalForce.present);
}

TEST_F(WandResults, ReadingStartsFromNothing) {
  QRDOM_SetDouble(Add(Add(Add(m_result, "spannung"), "kopf"), "m_minn"), "normalkraft", 1);
  WandResultRecord r;
  r.strResultText = "old";
  r.ReadData(m_root);
  EXPECT_EQ(Items(r), (std::vector<std::string>{"110 Spannung\\Kopf 520 7", "110 Spannung 519 0"}));
  EXPECT_EQ(r.strResultText, "");

  QRDOM_DeleteElement(m_result);
  r.ReadData(m_root);
  EXPECT_TRUE(r.items.empty());
  EXPECT_FALSE(r.stress[kWandHead].cases[kWandMinN].present);
  r.ReadData(0);
  EXPECT_TRUE(r.items.empty());
}

TEST_F(WandResults, TheDataObjectReadsThemAfterTheCommonResults) {
  QRDOM_SetDouble(Add(m_result, "mauerwerk"), "festigkeit", 4);
  CWandData data;
  data.ReadResults(m_doc);
  ASSERT_EQ(data.results.items.size(), 1u);
  CWandData copy;
  copy = data;
  EXPECT_EQ(copy.results.items.size(), 1u);
  data.SetDefaults();
  EXPECT_TRUE(data.results.items.empty());
  EXPECT_EQ(data.results.strengthValue, 0);
}
