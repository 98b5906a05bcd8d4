// Results of a wall-details position: the blocks of every kind, the result
// lists of the module's own kind, the item codes of the results page and the
// tables the items carry.
#include <WadeData.h>

#include <qrdom.h>

#include "qortest.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Each test gets a fresh document holding a root with one "result" child and a fresh CWadeData, so
// no lists or elements carry over between tests; the helpers below build result sections and
// groups under that child.
class WadeResults : public QorTestFolder {
 protected:
  // The base fixture is set up before the document is created, and TearDown undoes the steps in
  // the reverse order.
  void SetUp() override {
    QorTestFolder::SetUp();
    m_doc = QRDOM_CreateDoc("pos.qrx");
    m_root = QRDOM_GetRootElement(m_doc);
    m_result = QRDOM_AddChildElement(m_root, "result");
    data = std::make_unique<CWadeData>();
  }
  // The data object is released before its source document is closed, the reverse of the order in
  // SetUp.
  void TearDown() override {
    data.reset();
    QRDOM_CloseDoc(m_doc);
    QorTestFolder::TearDown();
  }
  // A zero handle from the search means the section is absent, so several groups of one kind end
  // up in one shared section element.
  int Section(const char* name) {
    int s = QRDOM_FindFirstChild(m_result, name);
    return s ? s : QRDOM_AddChildElement(m_result, name);
  }
  // Returns the group handle so a test can add blocks such as "system" or "schub" beneath it.
  int Gruppe(const char* section, int nr, const char* bez) {
    int g = QRDOM_AddChildElement(Section(section), "gruppe");
    QRDOM_SetInt(g, "nr", nr);
    QRDOM_SetString(g, "bez", bez);
    return g;
  }
  // Reads from the root, not from the "result" element, so ReadResultLists must find "result"
  // itself; the test that deletes "result" depends on this.
  void Read(const char* module) { data->ReadResultLists(m_root, module); }
  // The reference points into data, so it is only valid while data lives.
  const std::vector<CommonResultItem>& Items() { return data->resultLists.items; }

  std::unique_ptr<CWadeData> data;
  int m_doc = 0;
  int m_root = 0;
  int m_result = 0;
};

// Joins each row's cells with "=" and the rows with "; ", so rows {{"a","1"},{"b","2"}} give "a=1;
// b=2"; a row with no cells adds nothing but its separator.
std::string RowsText(const CommonResultItem& item) {
  std::string text;
  for (const auto& row : item.rows) {
    if (!text.empty()) text += "; ";
    for (size_t i = 0; i < row.size(); ++i) text += (i ? "=" : "") + std::string(row[i].GetString());
  }
  return text;
}

}  // namespace

// ---------------------------------------------------------------- lists and codes

TEST_F(WadeResults, OnlyTheModulesOwnKindIsRead) {
  // The document holds one "woel" group and two "stur" groups, and reading M5 must pick up only
  // the two "stur" groups.
  Gruppe("woel", 1, "W1");
  QRDOM_SetDouble(QRDOM_AddChildElement(Gruppe("stur", 4, "S4"), "system"), "syslen", 2.5);
  Gruppe("stur", 5, "S5");
  // The lowercase name must give the same result as "M5".
  for (const char* module : {"M5", "m5"}) {
    Read(module);
    EXPECT_TRUE(data->resultLists.woel.empty()) << module;
    ASSERT_EQ(data->resultLists.stur.size(), 2u) << module;
    EXPECT_EQ(data->resultLists.stur[0].nr, 4);
    EXPECT_EQ(data->resultLists.stur[1].bez, "S5");
    ASSERT_FALSE(Items().empty());
    // The section node's code carries the kind in its top byte; for "stur" that is 2 << 24, with
    // no entry or block bits.
    EXPECT_EQ(Items()[0].id, 2 << 24);
    EXPECT_EQ(Items()[0].path, "Sturz");
    // Tests below use icon 519 for nodes and 520 for tables.
    EXPECT_EQ(Items()[0].icon, 519);
    EXPECT_FALSE(Items()[0].visible);
    EXPECT_TRUE(Items()[0].rows.empty());
  }
  // A module without its section, and a document without "result", empty the lists.
  Read("M6");
  EXPECT_TRUE(Items().empty());
  EXPECT_TRUE(data->resultLists.stur.empty());
  // The lists are refilled first, so the empty result after deleting "result" cannot be left over
  // from the M6 read.
  Read("M5");
  QRDOM_DeleteElement(m_result);
  Read("M5");
  EXPECT_TRUE(Items().empty());
  EXPECT_TRUE(data->resultLists.stur.empty());
}

TEST_F(WadeResults, EveryBlockReadsItsValuesAndMissingOnesStayNotSet) {
  int g = Gruppe("stur", 1, "S1");
  int system = QRDOM_AddChildElement(g, "system");
  const char* systemKeys[] = {"syslen", "xm", "max_m", "a", "b", "agk", "aqk", "bgk", "bqk", "z"};
  // The values 1.0 to 10.0 differ from key to key, so a key read into the wrong field makes the
  // matching check fail.
  for (size_t i = 0; i < std::size(systemKeys); ++i) QRDOM_SetDouble(system, systemKeys[i], 1.0 + i);
  Read("M5");
  ASSERT_EQ(data->resultLists.stur.size(), 1u);
  const WadeBeamResult& beam = data->resultLists.stur[0];
  EXPECT_TRUE(beam.system.present);
  const double systemValues[] = {beam.system.syslen, beam.system.xm, beam.system.max_m, beam.system.a,
                                 beam.system.b, beam.system.agk, beam.system.aqk, beam.system.bgk,
                                 beam.system.bqk, beam.system.z};
  for (size_t i = 0; i < std::size(systemValues); ++i) EXPECT_EQ(systemValues[i], 1.0 + i) << systemKeys[i];
  EXPECT_FALSE(beam.design.present);
  // A block that is absent keeps every field at kWadeNotSet and its present flag false.
  EXPECT_EQ(beam.design.erf_as, kWadeNotSet);
  EXPECT_EQ(beam.design.ausnutz, kWadeNotSet);

  int b = Gruppe("bema", 1, "B1");
  QRDOM_SetDouble(QRDOM_AddChildElement(b, "biegung"), "nutzhoehe", 0.2);
  int schub = QRDOM_AddChildElement(b, "schub");
  QRDOM_SetDouble(schub, "zul_tau", 0.3);
  // Reading M7 fills only the "bema" list, although the "stur" group from above is still in the
  // document.
  Read("M7");
  ASSERT_EQ(data->resultLists.bema.size(), 1u);
  EXPECT_TRUE(data->resultLists.bema[0].bending.present);
  EXPECT_EQ(data->resultLists.bema[0].bending.nutzhoehe, 0.2);
  EXPECT_EQ(data->resultLists.bema[0].bending.moment, kWadeNotSet);
  EXPECT_EQ(data->resultLists.bema[0].shear.zul_tau, 0.3);

  int p = Gruppe("pres", 1, "P1");
  // In the "kissen" block the key "erf_breite" ends up in l_erf, as the check on kissen.l_erf
  // shows, while in "halbe" the explicit "l_erf" of 0.6 is what the check reads.
  QRDOM_SetDouble(QRDOM_AddChildElement(p, "kissen"), "erf_breite", 0.4);
  int halbe = QRDOM_AddChildElement(p, "halbe");
  QRDOM_SetDouble(halbe, "erf_breite", 0.4);
  QRDOM_SetDouble(halbe, "l_erf", 0.6);
  QRDOM_SetDouble(halbe, "h_gew", 0.1);
  Read("M8");
  ASSERT_EQ(data->resultLists.pres.size(), 1u);
  const WadePresResult& pres = data->resultLists.pres[0];
  EXPECT_FALSE(pres.unter.present);
  EXPECT_FALSE(pres.hoeher.present);
  EXPECT_EQ(pres.kissen.l_erf, 0.4);
  EXPECT_EQ(pres.halbe.l_erf, 0.6);
  EXPECT_EQ(pres.halbe.h_gew, 0.1);

  int t = Gruppe("tfpr", 3, "T3");
  QRDOM_SetDouble(t, "sigma_d", 1.25);
  Read("M9");
  ASSERT_EQ(data->resultLists.tfpr.size(), 1u);
  EXPECT_EQ(data->resultLists.tfpr[0].sigma_d, 1.25);
  // Unlike block fields, "tfpr" values are read straight from the group element, so a missing one
  // reads as 0 and not as kWadeNotSet.
  EXPECT_EQ(data->resultLists.tfpr[0].a, 0);   // plain read of a missing value

  QRDOM_SetDouble(QRDOM_AddChildElement(Gruppe("woel", 2, "W2"), "system"), "z", 7);
  Read("M3");
  ASSERT_EQ(data->resultLists.woel.size(), 1u);
  EXPECT_EQ(data->resultLists.woel[0].system.z, 7);
}

// The output switches "kb"/"ks" choose the printed text only: every entry
// gets the tables of the blocks its result holds, whatever its switches.
TEST_F(WadeResults, EntryCodesOfTheReinforcedMasonryBlocks) {
  // Groups 1 and 3 get both blocks and group 2 gets only "biegung", so group 2's entry must have
  // no 0x400 code.
  for (int i = 1; i <= 3; ++i) {
    int g = Gruppe("bema", i, "B");
    QRDOM_SetDouble(QRDOM_AddChildElement(g, "biegung"), "moment", 1);
    if (i != 2) QRDOM_SetDouble(QRDOM_AddChildElement(g, "schub"), "quer", 1);
  }
  // The module name is set both in the document and on the data object before ReadResults runs.
  QRDOM_SetString(m_root, "modulename", "M7");
  data->m_strModuleName = "M7";
  // Entry 0 has kb=1, ks=0, entry 1 has both switches at 0, and entry 2 keeps its defaults, so the
  // three entries differ only in their switches.
  data->bema.entries.resize(3);
  data->bema.entries[0].kb = 1;
  data->bema.entries[0].ks = 0;
  data->bema.entries[1].kb = 0;
  data->bema.entries[1].ks = 0;
  data->ReadResults(m_doc);
  std::vector<int> codes;
  for (const CommonResultItem& item : Items()) codes.push_back(item.id);
  // An entry's code is kind << 24 | position << 16, so e1 = 0x05010000; the offset +1 is the entry
  // node, +0x300 the bending table and +0x400 the shear table.
  const int e1 = (5 << 24) | (1 << 16), e2 = (5 << 24) | (2 << 16), e3 = (5 << 24) | (3 << 16);
  EXPECT_EQ(codes, (std::vector<int>{5 << 24, e1 + 1, e1 + 0x300, e1 + 0x400, e2 + 1, e2 + 0x300, e3 + 1,
                                     e3 + 0x300, e3 + 0x400}));
}

// The entry position takes one byte of the code, and the test shows only positions 1 to 255 get
// codes, so groups 256 and 257 are read into the list but get no items.
TEST_F(WadeResults, EntriesBeyondTheCodesRoomAreReadWithoutItems) {
  for (int i = 1; i <= 257; ++i) QRDOM_SetDouble(QRDOM_AddChildElement(Gruppe("woel", i, "W"), "system"), "a", i);
  Read("M3");
  ASSERT_EQ(data->resultLists.woel.size(), 257u);
  EXPECT_EQ(data->resultLists.woel[256].system.a, 257);
  // The count is one section node plus, for each of the 255 coded entries, a node and its system
  // table.
  EXPECT_EQ(Items().size(), 1u + 2u * 255u);
  for (const CommonResultItem& item : Items()) EXPECT_EQ(item.id >> 24, 1) << std::hex << item.id;
  EXPECT_EQ((Items().back().id >> 16) & 0xff, 255);
}

TEST_F(WadeResults, ReadResultsFillsTheListsAfterTheGenericPart) {
  QRDOM_SetString(m_root, "modulename", "M6");
  QRDOM_SetDouble(QRDOM_AddChildElement(Gruppe("riba", 1, "R1"), "bemessung"), "erf_as", 1.5);
  data->m_strModuleName = "M6";
  data->ReadResults(m_doc);
  ASSERT_EQ(data->resultLists.riba.size(), 1u);
  EXPECT_EQ(data->resultLists.riba[0].design.erf_as, 1.5);
  ASSERT_EQ(Items().size(), 3u);
  // The path joins the section title, "nr:bez" of the group and the block title with backslashes;
  // the items are the section node, the entry node and this table.
  EXPECT_EQ(Items()[2].path, "Ringbalken\\1:R1\\Bemessung");
}

// ---------------------------------------------------------------- texts

TEST_F(WadeResults, TablesShowTheSetValuesWithTheirDecimalsAndUnits) {
  // Each case fills one block with one key and checks the last item, which is that block's table.
  struct Case {
    const char* module;
    const char* section;
    const char* block;
    const char* key;
    double value;
    std::string path;   // of the last item
    int offset;         // of the last item's code from the entry code
    std::string rows;
  } cases[] = {
      {"M5", "stur", "system", "syslen", 2.5, "Sturz\\7:S\\System", 0x100, "Systemlänge=2.50 m"},
      {"M4", "flas", "bemessung", "vorh_tau", 0.1234, "Flachsturz\\7:S\\Bemessung", 0x200, "vorh_tau=0.123 MN/m²"},
      {"M6", "riba", "bemessung", "ausnutz_a", 0.876, "Ringbalken\\7:S\\Bemessung", 0x200,
       "Ausnutzungsgrad Auflager A=0.88"},
      {"M3", "woel", "system", "bqk", 3, "Gewölbewirkung\\7:S\\System", 0x100, "veränd. Auflagerkraft rechts=3.00 kN"},
      {"M7", "bema", "biegung", "e_mauer", 1.5, "Bewehrtes Mauerwerk\\7:S\\Biegung", 0x300,
       "Dehnung: Epsilon Mauer=1.50 %o"},
      {"M7", "bema", "schub", "ausnutz", 0.5, "Bewehrtes Mauerwerk\\7:S\\Schub", 0x400, "Ausnutzungsgrad=0.50"},
      // A utilisation just above 1 reads above 1 (before, "1.00").
      {"M7", "bema", "schub", "ausnutz", 1.0001953125, "Bewehrtes Mauerwerk\\7:S\\Schub", 0x400,
       "Ausnutzungsgrad=1.0002"},
      {"M8", "pres", "unter", "ausnutz", 1.000002, "Auflagerpressung\\7:S\\unter Auflager", 1,
       "Ausnutzungsgrad=1.000002"},
      {"M8", "pres", "kissen", "b_gew", 0.3, "Auflagerpressung\\7:S\\Betonschwelle", 4, "gew. Breite=0.30 m"},
      {"M8", "pres", "unter", "nedc", 12, "Auflagerpressung\\7:S\\unter Auflager", 1, "Ned=12.00 kN"},
      // Each member of a block by its name: the wall below the underpinning,
      // whose resistance the block's Nrd may be, and the pad's concrete.
      {"M8", "pres", "hoeher", "nrdc_wand", 343.231, "Auflagerpressung\\7:S\\höhere Festigkeit", 2,
       "Nrd Wand darunter=343.23 kN"},
      {"M8", "pres", "kissen", "ausnutz_beton", 0.1716, "Auflagerpressung\\7:S\\Betonschwelle", 4,
       "Ausnutzungsgrad Beton=0.17"},
  };
  for (const Case& c : cases) {
    // Clearing the section first leaves exactly one group per case, so the group with number 7
    // always sits at position 1.
    QRDOM_DeleteAllElements(m_result, c.section);
    int g = Gruppe(c.section, 7, "S");
    int block = QRDOM_AddChildElement(g, c.block);
    QRDOM_SetDouble(block, c.key, c.value);
    // The unknown key "zzz" must add no row, because each expected text holds only the case's own
    // row.
    QRDOM_SetDouble(block, "zzz", 1);
    Read(c.module);
    ASSERT_FALSE(Items().empty()) << c.key;
    const CommonResultItem& last = Items().back();
    EXPECT_EQ(last.path, c.path.c_str()) << c.key;
    // The block offsets checked are 0x100 for system, 0x200 for bemessung, 0x300 for biegung,
    // 0x400 for schub, and 1, 2 and 4 for the pressure blocks.
    EXPECT_EQ(last.id & 0xffff, c.offset) << c.key;
    EXPECT_EQ(last.icon, 520) << c.key;
    EXPECT_EQ(RowsText(last), c.rows) << c.key;
  }
}

TEST_F(WadeResults, LintelWithOnlyItsSystemLengthGetsNodeAndOneTable) {
  int g = Gruppe("stur", 2, "Tür");
  int system = QRDOM_AddChildElement(g, "system");
  QRDOM_SetDouble(system, "syslen", 2.5);
  // A stored kWadeNotSet counts as unset, so "xm" gets no row.
  QRDOM_SetDouble(system, "xm", kWadeNotSet);   // stored, yet not set
  // An empty "bemessung" block yields no table, which is why only three items appear.
  QRDOM_AddChildElement(g, "bemessung");
  Read("M5");
  ASSERT_EQ(Items().size(), 3u);
  const int e = (2 << 24) | (1 << 16);   // the first entry of the section, whatever its number
  EXPECT_EQ(Items()[1].id, e + 1);
  EXPECT_EQ(Items()[1].path, "Sturz\\2:Tür");
  EXPECT_EQ(Items()[1].icon, 519);
  EXPECT_TRUE(Items()[1].rows.empty());
  EXPECT_EQ(Items()[2].id, e + 0x100);
  EXPECT_EQ(RowsText(Items()[2]), "Systemlänge=2.50 m");
}

TEST_F(WadeResults, ReinforcedMasonryWithoutBlocksGetsItsNodeOnly) {
  Gruppe("bema", 1, "B");
  Read("M7");
  ASSERT_EQ(Items().size(), 2u);
  EXPECT_EQ(Items()[1].path, "Bewehrtes Mauerwerk\\1:B");
}

// The "tfpr" table lists every row, and values that are missing show as 0.00.
TEST_F(WadeResults, PartialAreaTableAlwaysShowsAllRows) {
  int g = Gruppe("tfpr", 4, "T4");
  QRDOM_SetDouble(g, "ausnutzung", 0.876);
  Read("M9");
  ASSERT_EQ(Items().size(), 3u);
  const int e = (7 << 24) | (1 << 16);
  // For "tfpr" the entry node takes the entry code itself, and its table takes the entry code plus
  // 1.
  EXPECT_EQ(Items()[1].id, e);
  EXPECT_EQ(Items()[2].id, e + 1);
  EXPECT_EQ(Items()[2].path, "Teilflächenpressung\\4:T4");
  EXPECT_TRUE(Items()[2].visible);
  EXPECT_EQ(RowsText(Items()[2]),
            "Nummer=4; Bezeichnung=T4; Auflast=0.00 kN; Fläche der Auflast=0.00 m²; vorh. Sigma=0.00 MN/m²; "
            "zul. Sigma=0.00 MN/m²; Ausnutzungsgrad=0.88");
}

// An item added with empty text takes the text of the item before it, while the first item keeps
// its empty text.
TEST_F(WadeResults, ItemTextFollowsTheLastItem) {
  CommonResultLists lists;
  lists.AddResultItem(1, "a", {}, 519, false, "");
  EXPECT_TRUE(lists.items[0].text.IsEmpty());
  lists.AddResultItem(2, "b", {}, 519, false, "Hinweis");
  lists.AddResultItem(3, "c", {{"x", "1"}}, 520, true, "");
  EXPECT_EQ(lists.items[2].text, "Hinweis");
  EXPECT_EQ(lists.items[2].rows.size(), 1u);
  lists.ClearItems();
  EXPECT_TRUE(lists.items.empty());
}
