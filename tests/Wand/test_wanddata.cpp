// The masonry-wall data object: a new position, reading (sections, older
// documents, module codes, exchanged material names), writing (the verified
// storey's materials, the engine's class list, the position's own Eurocode
// material, the wall picture), assignment and the storey shift.
#include <WandData.h>

#include <MasonryTables.h>
#include <MasonryUnits.h>
#include <lapisdat.h>
#include <plotwerk2d.h>
#include <qrdom.h>

#include "qortest.h"
#include "wandtestposition.h"
#include "wandtestunits.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include <sys/stat.h>

namespace {

bool Exists(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0;
}

class WandData : public QorTestFolder {
 protected:
  void SetUp() override {
    QorTestFolder::SetUp();
    ASSERT_TRUE(LoadWandTestUnits());
    m_doc = QRDOM_CreateDoc("");
    m_root = QRDOM_GetRootElement(m_doc);
    data = std::make_unique<CWandData>();
    data->m_hDoc = m_doc;
  }
  void TearDown() override {
    data.reset();
    QRDOM_CloseDoc(m_doc);
    QRTONEMate_ResetForTests();
    QorTestFolder::TearDown();
  }
  int Child(int parent, const char* name) {
    int c = QRDOM_FindFirstChild(parent, name);
    return c ? c : QRDOM_AddChildElement(parent, name);
  }
  // A position document of the module with "info" (norm) and "input".
  int Position(const char* module, const char* version = "2020.01", int norm = 10) {
    QRDOM_SetString(m_root, "progname", "WAND");
    QRDOM_SetString(m_root, "modulename", module);
    QRDOM_SetString(m_root, "version", version);
    QRDOM_SetInt(Child(m_root, "info"), "norm", norm);
    return Child(m_root, "input");
  }
  // Writes the object and reads the document into a new one.
  void WriteAndReread() {
    data->WriteData(m_doc);
    data = std::make_unique<CWandData>();
    data->m_hDoc = m_doc;
    data->ReadData(m_doc);
  }

  std::unique_ptr<CWandData> data;
  int m_doc = 0;
  int m_root = 0;
};

int CountChildren(int elem) {
  int n = 0;
  for (int c = QRDOM_GetFirstChild(elem); c; c = QRDOM_GetNextChild(c)) ++n;
  return n;
}

}  // namespace

// ---------------------------------------------------------------- a new position

TEST_F(WandData, ANewPositionHoldsTheDefaultsAndTheLibrarysFirstMaterial) {
  CWandData& d = *data;
  EXPECT_EQ(d.hobe.wind_unterkante.m_dValue, 1.0);
  EXPECT_EQ(d.hobe.wind_druckbeiwert.m_dValue, 0.8);
  EXPECT_EQ(d.hobe.wind_sogbeiwert.m_dValue, -0.5);
  EXPECT_EQ(d.nPutz, 2);
  EXPECT_EQ(d.steu.teil_g.m_dValue, 0);
  EXPECT_EQ(d.steu.teil_ns.m_dValue, 0);
  EXPECT_EQ(d.steu.skizzeresult_ausm_kopf, 1);
  EXPECT_EQ(d.steu.bLastfall3, 0);
  EXPECT_EQ(d.geso.kind, kWandStoreyAbove);
  EXPECT_EQ(d.gesu.kind, kWandStoreyBelow);
  EXPECT_FALSE(d.bPartialSafety);
  EXPECT_EQ(d.mateGroupCount, 3);   // the user group included
  EXPECT_STREQ(d.mateEC.nameGrp, "HLz");
  EXPECT_STREQ(d.mateEC.nameKlasse, "4");
  EXPECT_STREQ(d.mateEC.nameMrt, "NM II");
  EXPECT_DOUBLE_EQ(d.mateEC.fk, 2);
  EXPECT_DOUBLE_EQ(d.mateEC.fvk0, 0.1);
}

// Indices the library did not report give empty names, and the values stay.
TEST_F(WandData, MaterialLookupStaysWithinWhatTheLibraryReported) {
  struct Case {
    int group, klasse, mortar;
    const char *grp, *cls, *mrt;
    double fk;
  } cases[] = {
      {1, 1, 1, "KS", "12", "NM III", 10},
      {1, 1, 5, "KS", "12", "", 99},
      {0, -1, 0, "HLz", "", "NM II", 99},
      {0, 3, 0, "HLz", "", "NM II", 99},
      {-1, 0, 0, "", "", "", 99},
      {7, 0, 0, "", "", "", 99},
  };
  for (const Case& c : cases) {
    WandMateEC r;
    r.fk = 99;
    r.EDecke = 5;
    GetMateECValues(c.group, c.klasse, c.mortar, r);
    SCOPED_TRACE(testing::Message() << c.group << "/" << c.klasse << "/" << c.mortar);
    EXPECT_EQ(r.indexGrp, c.group);
    EXPECT_EQ(r.indexKlasse, c.klasse);
    EXPECT_EQ(r.indexMrt, c.mortar);
    EXPECT_STREQ(r.nameGrp, c.grp);
    EXPECT_STREQ(r.nameKlasse, c.cls);
    EXPECT_STREQ(r.nameMrt, c.mrt);
    EXPECT_DOUBLE_EQ(r.fk, c.fk);
    EXPECT_EQ(r.EDecke, 5);
  }
}

// ---------------------------------------------------------------- reading

TEST_F(WandData, ADocumentWithoutInputGivesFalseAndTheDefaults) {
  Position("M1");
  QRDOM_DeleteElement(QRDOM_FindFirstChild(m_root, "input"));
  data->hobe.wind_druckbeiwert = 3.0;
  EXPECT_FALSE(data->ReadDocument(m_doc));
  EXPECT_EQ(data->hobe.wind_druckbeiwert.m_dValue, 0.8);
  EXPECT_EQ(data->m_nNorm, 10);   // the common part was read
  EXPECT_FALSE(data->ReadDocument(0));
}

TEST_F(WandData, TheModuleCodeAloneDecidesTheMethod) {
  struct Case {
    const char* module;
    int stored, expected;
  } cases[] = {{"M1", 0, 1}, {"M2", 1, 0}, {"m1", 1, 0}};
  for (const Case& c : cases) {
    int input = Position(c.module);
    QRDOM_SetInt(Child(input, "nago"), "vereinfacht", c.stored);
    EXPECT_TRUE(data->ReadDocument(m_doc)) << c.module;
    EXPECT_EQ(data->nago.vereinfacht, c.expected) << c.module;
  }
}

TEST_F(WandData, OlderDocumentsHoldTheCreepNumberTimesTen) {
  struct Case {
    const char* version;
    double stored;
    double value;
    int index;
  } cases[] = {{"10.23", 15, 1.5, 1}, {"10.23", 10, 1.0, 0}, {"10.23", 20, 2.0, 2},
               {"10.23", 12, 12, 7}, {"10.24", 15, 15, 7}};
  for (const Case& c : cases) {
    int input = Position("M2", c.version);
    for (const char* section : {"geso", "gesu", "nago"}) {
      int mate = Child(Child(input, section), "mate");
      QRDOM_SetDouble(mate, "endkriechzahl", c.stored);
      QRDOM_SetInt(mate, "endkriechzahl_idx", 7);
    }
    data->ReadDocument(m_doc);
    for (WandMateRecord* mate : {&data->geso.mate, &data->gesu.mate, &data->nago.mate}) {
      EXPECT_DOUBLE_EQ(mate->endkriechzahl.m_dValue, c.value) << c.version << " " << c.stored;
      EXPECT_EQ(mate->endkriechzahl_idx, c.index) << c.version << " " << c.stored;
    }
  }
}

// A written position carries at least today's layout version, also when
// no catalogue names the program: read back, a creep number of 15 (an
// entered value, not the old code) stays 15.
TEST_F(WandData, AWrittenPositionCarriesTheLayoutVersion) {
  struct Case {
    const char* stored;   // null: a new document without "version"
    double written;
  } cases[] = {{nullptr, kWandLayoutVersion}, {"10.23", kWandLayoutVersion}, {"2031.5", 2031.5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored ? c.stored : "none");
    int doc = QRDOM_CreateDoc("");
    int root = QRDOM_GetRootElement(doc);
    if (c.stored) QRDOM_SetString(root, "version", c.stored);
    CWandData wall;
    wall.m_hDoc = doc;
    wall.ReadData(doc);
    wall.nago.mate.endkriechzahl = 15.0;
    wall.nago.mate.endkriechzahl_idx = 1;
    wall.WriteData(doc);
    EXPECT_DOUBLE_EQ(QRDOM_GetDouble(root, "version"), c.written);
    CWandData back;
    back.m_hDoc = doc;
    back.ReadData(doc);
    EXPECT_DOUBLE_EQ(back.nago.mate.endkriechzahl.m_dValue, 15.0);
    EXPECT_EQ(back.nago.mate.endkriechzahl_idx, 1);
    QRDOM_CloseDoc(doc);
  }
}

TEST_F(WandData, OutputPresetsAndEurocodeSwitches) {
  int input = Position("M2");
  data->ReadDocument(m_doc);
  EXPECT_EQ(data->ausgVorgabe + data->ausgUserVorgabe, 0);
  EXPECT_EQ(data->system, 1);
  EXPECT_EQ(data->nPutz, 2);

  QRDOM_SetInt(Child(input, "ausg"), "vorgabe", 3);
  QRDOM_SetInt(Child(input, "fireEC"), "rating", 90);
  data->ReadDocument(m_doc);
  EXPECT_EQ(data->ausgVorgabe, 3);
  EXPECT_EQ(data->ausgUserVorgabe, 0);
  EXPECT_EQ(data->rating, 90);
  EXPECT_EQ(data->nPutz, 0);   // a present section reads absent values as 0

  QRDOM_SetInt(Child(Child(input, "ausg"), "user"), "vorgabe", 4);
  data->ReadDocument(m_doc);
  EXPECT_EQ(data->ausgUserVorgabe, 4);
}

TEST_F(WandData, AnExchangedPositionFindsItsMaterialsByName) {
  int input = Position("M2");
  QRDOM_SetInt(Child(m_root, "info"), "BIMCenter", 1);
  struct Case {
    const char* section;
    const char *group, *klasse;
    int indexGrp, indexKlasse;
  } cases[] = {
      {"nago", "ks", "12", 1, 1},
      {"geso", "Unbekannt", "28", 2, -1},   // the library's last group, a class it lacks
      {"gesu", "HLZ", "20", 0, 2},
  };
  for (const Case& c : cases) {
    int section = Child(input, c.section);
    int mateEC = !strcmp(c.section, "nago") ? Child(Child(section, "mateEC"), "mateEC") : Child(section, "mateEC");
    QRDOM_SetString(mateEC, "nameGrp", c.group);
    QRDOM_SetString(mateEC, "nameKlasse", c.klasse);
    QRDOM_SetInt(mateEC, "indexGrp", 0);
    QRDOM_SetInt(mateEC, "indexKlasse", 2);
    QRDOM_SetInt(mateEC, "indexMrt", 1);
  }
  data->ReadDocument(m_doc);
  WandMateEC* got[] = {&data->nago.mateEC, &data->geso.mateEC, &data->gesu.mateEC};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(got[i]->indexGrp, cases[i].indexGrp) << cases[i].section;
    EXPECT_EQ(got[i]->indexKlasse, cases[i].indexKlasse) << cases[i].section;
    EXPECT_EQ(got[i]->indexMrt, 1) << cases[i].section;
  }

  // Without the exchange flag the stored indices stand.
  QRDOM_SetInt(Child(m_root, "info"), "BIMCenter", 0);
  data->ReadDocument(m_doc);
  EXPECT_EQ(data->nago.mateEC.indexGrp, 0);
  EXPECT_EQ(data->nago.mateEC.indexKlasse, 2);
}

TEST_F(WandData, PartialSafetyFollowsTheNorm) {
  for (int norm : {9, 10, 15, 35, 36, 0}) {
    Position("M2", "2020.01", norm);
    bool expected = norm != 9;   // 0 works as DIN EN 1996/NAD
    EXPECT_EQ(data->ReadDocument(m_doc), expected) << norm;
    EXPECT_EQ(data->bPartialSafety, expected) << norm;
  }
}

// A stored code no norm stands for is calculated as DIN EN 1996/NAD: the
// data object works in that norm (the pages show it, the input check reads
// its values) and writes the stored code back until the norm is changed;
// a working copy carries it.
TEST_F(WandData, AStoredCodeOfNoNormWorksInTheNormItIsCalculatedBy) {
  for (int stored : {0, 12}) {
    SCOPED_TRACE(stored);
    Position("M2", "2020.01", stored);
    data->ReadDocument(m_doc);
    EXPECT_EQ(data->m_nNorm, 36);
    const int info = QRDOM_FindFirstChild(m_root, "info");
    data->WriteData(m_doc);
    EXPECT_EQ(QRDOM_GetInt(info, "norm"), stored);
    CWandData copy;
    copy = *data;
    copy.WriteData(m_doc);
    EXPECT_EQ(QRDOM_GetInt(info, "norm"), stored);
    for (int picked : {10, 35, 9}) {
      data->m_nNorm = picked;
      data->WriteData(m_doc);
      EXPECT_EQ(QRDOM_GetInt(info, "norm"), picked);
      data->m_nNorm = 36;
      data->WriteData(m_doc);
      EXPECT_EQ(QRDOM_GetInt(info, "norm"), stored);   // back where it was: as stored
      QRDOM_SetInt(info, "norm", stored);
    }
    // A norm a new position starts in is written as it is.
    data->StartInNorm(36);
    data->WriteData(m_doc);
    EXPECT_EQ(QRDOM_GetInt(info, "norm"), 36);
    QRDOM_SetInt(info, "norm", stored);
  }
  // A stored norm is written as it is.
  for (int stored : {9, 10, 15, 35, 36}) {
    Position("M2", "2020.01", stored);
    data->ReadDocument(m_doc);
    EXPECT_EQ(data->m_nNorm, stored);
    data->WriteData(m_doc);
    EXPECT_EQ(QRDOM_GetInt(QRDOM_FindFirstChild(m_root, "info"), "norm"), stored);
  }
}

// ---------------------------------------------------------------- writing

TEST_F(WandData, TheEngineGetsOneMaterialPerClassWhenItChoosesTheClass) {
  Position("M2");
  data->nago.mateEC.indexGrp = 0;
  data->nago.mateEC.indexMrt = 1;
  data->nago.mateEC.indexKlasse = 2;
  data->nago.mateEC.gWall = 14;
  data->nago.mateEC.gStucco = 0.3;
  data->nago.mateEC.EDecke = 31000;
  data->nago.mateEC.nameKlasse = "own";

  data->steu.berart = 0;
  data->WriteData(m_doc);
  int container = QRDOM_FindFirstChild(QRDOM_FindFirstChild(Child(m_root, "input"), "nago"), "mateEC");
  ASSERT_EQ(CountChildren(container), 3);
  int k = 0;
  for (int c = QRDOM_GetFirstChild(container); c; c = QRDOM_GetNextChild(c), ++k) {
    EXPECT_EQ(QRDOM_GetInt(c, "indexKlasse"), k);
    EXPECT_EQ(QRDOM_GetInt(c, "indexMrt"), 1);
    EXPECT_EQ(QRDOM_GetDouble(c, "gWall"), 14);
    EXPECT_EQ(QRDOM_GetDouble(c, "gStucco"), 0.3);
    EXPECT_EQ(QRDOM_GetDouble(c, "EDecke"), 31000);
    EXPECT_STREQ(QRDOM_GetString(c, "nameMrt"), "NM III");
  }
  EXPECT_EQ(QRDOM_GetDouble(QRDOM_GetFirstChild(container), "fk"), 3);

  data->steu.berart = 1;
  data->WriteData(m_doc);
  container = QRDOM_FindFirstChild(QRDOM_FindFirstChild(Child(m_root, "input"), "nago"), "mateEC");
  ASSERT_EQ(CountChildren(container), 1);
  EXPECT_STREQ(QRDOM_GetString(QRDOM_GetFirstChild(container), "nameKlasse"), "own");

  // The classes the library's table leaves open (no strength) are left out:
  // of KS only class 12 has values.
  data->steu.berart = 0;
  data->nago.mateEC.indexGrp = 1;
  data->WriteData(m_doc);
  container = QRDOM_FindFirstChild(QRDOM_FindFirstChild(Child(m_root, "input"), "nago"), "mateEC");
  ASSERT_EQ(CountChildren(container), 1);
  EXPECT_EQ(QRDOM_GetInt(QRDOM_GetFirstChild(container), "indexKlasse"), 1);
  EXPECT_EQ(QRDOM_GetDouble(QRDOM_GetFirstChild(container), "fk"), 10);

  // A group the library does not hold: an empty list.
  data->steu.berart = 0;
  data->nago.mateEC.indexGrp = -1;
  data->WriteData(m_doc);
  container = QRDOM_FindFirstChild(QRDOM_FindFirstChild(Child(m_root, "input"), "nago"), "mateEC");
  EXPECT_EQ(CountChildren(container), 0);
}

TEST_F(WandData, DesignByTablesCompletesOnlyTheVerifiedStorey) {
  Position("M2", "2020.01", 10);
  data->ReadDocument(m_doc);
  data->steu.berart = 0;
  data->steu.eignung = 1;
  for (WandMateRecord* m : {&data->nago.mate, &data->geso.mate}) {
    m->gesteinsart = 0;
    m->fbk = 25.0;
    m->moertelgruppe = 1;
    m->fk = CDouble("1+1");
    m->sigma0 = 0.5;
  }
  data->WriteData(m_doc);
  double sigma0 = GetMauerwerkSigma0(10, 1, 25.0, 0, 1, 0, 0, nullptr);
  double fk = GetMauerwerkDruckfestigkeit(10, 1, 25.0, 0, 1, 0, 0, nullptr);
  ASSERT_GT(sigma0, 0.0);
  EXPECT_DOUBLE_EQ(data->nago.mate.sigma0.GetValue(), sigma0);
  EXPECT_DOUBLE_EQ(data->nago.mate.fk.GetValue(), fk);
  EXPECT_TRUE(data->nago.mate.fk.m_bConst);
  EXPECT_STREQ(data->geso.mate.fk.m_strFormula, "1+1");
  EXPECT_EQ(data->geso.mate.sigma0.m_dValue, 0.5);
}

TEST_F(WandData, WritingTwiceLeavesOneOfEachSection) {
  Position("M2");
  data->WriteData(m_doc);
  data->WriteData(m_doc);
  int input = QRDOM_FindFirstChild(m_root, "input");
  ASSERT_NE(input, 0);
  EXPECT_EQ(QRDOM_FindFirstChild(m_root, "input"), input);
  std::string names;
  for (int c = QRDOM_GetFirstChild(input); c; c = QRDOM_GetNextChild(c)) {
    std::string name = QRDOM_GetElementName(c);
    if (name == "annotations") continue;
    names += name + " ";
  }
  EXPECT_EQ(names, "steu geso gesu nago hobe ausg ausgEC fireEC mateEC ");
}

// What a save used to lose: the position's own Eurocode material, and the
// formulas of the partial safety factors and of "sigma0".
TEST_F(WandData, ASaveKeepsWhatTheReaderReads) {
  int input = Position("M2");
  int own = Child(Child(input, "mateEC"), "mateEC");
  QRDOM_SetString(own, "nameMrt", "from the document");
  QRDOM_SetInt(own, "indexGrp", 1);
  data->ReadDocument(m_doc);
  ASSERT_STREQ(data->mateEC.nameMrt, "from the document");

  data->steu.berart = 1;
  data->steu.teil_g = CDouble("1.2+0.15");
  data->nago.mate.sigma0 = CDouble("fk/2");
  data->hobe.allg_horiz = 2.0;
  data->hobe.allg_horizg = 0.0;
  WriteAndReread();
  EXPECT_STREQ(data->mateEC.nameMrt, "from the document");
  EXPECT_EQ(data->mateEC.indexGrp, 1);
  EXPECT_STREQ(data->steu.teil_g.m_strFormula, "1.2+0.15");
  EXPECT_DOUBLE_EQ(data->steu.teil_g.GetValue(), 1.35);
  EXPECT_STREQ(data->nago.mate.sigma0.m_strFormula, "fk/2");
  EXPECT_EQ(data->nago.mate.sigma0.m_pParser, &data->m_Parser);
  EXPECT_EQ(data->hobe.allg_horizg.m_dValue, 0);
}

TEST_F(WandData, TheWallPictureLandsBesideTheDocumentOrNowhere) {
  Position("M2");
  data->WriteData(m_doc);   // no file name yet
  EXPECT_FALSE(Exists(m_dir.Os("wand.emf")));

  ASSERT_EQ(mkdir(m_dir.Os("sub").c_str(), 0755), 0);
  int named = QRDOM_CreateDoc(m_dir.Win("sub\\pos.qrx").c_str());
  data->WriteData(named);
  EXPECT_TRUE(Exists(m_dir.Os("sub/wand.emf")));
  EXPECT_FALSE(Exists(m_dir.Os("wand.emf")));
  QRDOM_CloseDoc(named);
}

// ---------------------------------------------------------------- copies

TEST_F(WandData, AssignmentCopiesTheInputAndKeepsTheStoreyKinds) {
  CWandData other;
  other.gesu.mateEC.nameMrt = "NM IIIa";
  other.gesu.mateEC.indexMrt = 3;
  other.nago.dicke = 0.24;
  other.steu.teil_q = 1.5;
  other.nPutz = 1;
  other.m_nNorm = 36;
  other.m_strModuleName = "M1";
  *data = other;
  EXPECT_STREQ(data->gesu.mateEC.nameMrt, "NM IIIa");
  EXPECT_EQ(data->gesu.mateEC.indexMrt, 3);
  EXPECT_EQ(data->gesu.kind, kWandStoreyBelow);
  EXPECT_EQ(data->nago.dicke.m_dValue, 0.24);
  EXPECT_EQ(data->steu.teil_q.m_dValue, 1.5);
  EXPECT_EQ(data->nPutz, 1);
  EXPECT_EQ(data->m_nNorm, 36);
  EXPECT_NE(data->m_strModuleName, "M1");   // identification stays
}

TEST_F(WandData, DefaultsKeepTheEurocodeMaterials) {
  data->nago.mateEC.nameKlasse = "20";
  data->mateEC.nameKlasse = "12";
  data->nago.dicke = 0.3;
  data->SetDefaults();
  EXPECT_STREQ(data->nago.mateEC.nameKlasse, "20");
  EXPECT_STREQ(data->mateEC.nameKlasse, "12");
  EXPECT_EQ(data->nago.dicke.m_dValue, 0);
}

TEST_F(WandData, ShiftingTheStoreyDown) {
  CWandData& d = *data;
  d.nago.hoehe = 2.75;
  d.nago.dicke = 0.24;
  d.nago.breite = 1.0;
  d.nago.mate.festigkeit = 125;
  d.nago.mate.sigma0 = 1.2;
  d.nago.mate.mauergewicht = 14;
  d.gesu.wand_hoehe = 3.0;
  d.gesu.wand_dicke = 0.365;
  d.gesu.wand_breite = 2.0;
  d.gesu.daemmung = 0.1;
  d.gesu.mate.festigkeit = 200;
  d.gesu.mate.fk = 6.0;
  EXPECT_TRUE(d.ShiftStoreyDown());
  EXPECT_EQ(d.geso.kind, kWandStoreyAbove);
  EXPECT_EQ(d.geso.wand_hoehe.m_dValue, 2.75);
  EXPECT_EQ(d.geso.wand_hoehe_SAVE.m_dValue, 2.75);
  EXPECT_EQ(d.geso.wand_dicke.m_dValue, 0.24);
  EXPECT_EQ(d.geso.daemmung.m_dValue, 0.1);   // the rest is the storey below's
  EXPECT_EQ(d.geso.mate.festigkeit, 125);
  EXPECT_EQ(d.geso.mate.sigma0.m_dValue, 1.2);
  EXPECT_EQ(d.geso.mate.mauergewicht.m_dValue, 0);
  EXPECT_EQ(d.nago.hoehe.m_dValue, 3.0);
  EXPECT_EQ(d.nago.dicke.m_dValue, 0.365);
  EXPECT_EQ(d.nago.mate.festigkeit, 200);
  EXPECT_EQ(d.nago.mate.fk.m_dValue, 6.0);
  EXPECT_EQ(d.nago.mate.mauergewicht.m_dValue, 14);
}

// ---------------------------------------------------------------- picks

TEST_F(WandData, PickTargets) {
  struct Case {
    int code;
    bool partialSafety;
    int tab;
    WandPickGrid grid;
    int row, column;
  } cases[] = {
      {1, false, 2, WandPickGrid::NagoGeometry, 1, 2},  {3, true, 2, WandPickGrid::NagoGeometry, 3, 2},
      {10, false, 4, WandPickGrid::GesuWall, 1, 2},     {14, false, 4, WandPickGrid::GesuSlab, 2, 3},
      {16, false, 4, WandPickGrid::GesuSlab, 3, 3},     {19, false, 3, WandPickGrid::GesoWall, 3, 2},
      {22, false, 3, WandPickGrid::GesoSlab, 3, 2},     {24, false, 2, WandPickGrid::HobeWind, 2, 1},
      {25, true, 2, WandPickGrid::HobeGeneral, 3, 1},   {25, false, 2, WandPickGrid::HobeGeneral, 2, 1},
      {27, false, 2, WandPickGrid::HobeEarth, 2, 1},    {29, true, 2, WandPickGrid::HobeEarth, 5, 1},
      {29, false, 2, WandPickGrid::HobeEarth, 4, 1},    {31, false, 3, WandPickGrid::LoadGrid1, 1, 3},
      {34, false, 3, WandPickGrid::LoadGrid3, 1, 1},    {37, false, 4, WandPickGrid::LoadGrid2, 1, 2},
      {5, false, -1, WandPickGrid::None, -1, -1},       {40, true, -1, WandPickGrid::None, -1, -1},
      {0, false, -1, WandPickGrid::None, -1, -1},
  };
  for (const Case& c : cases) {
    WandPickTarget t = LookupWandPickTarget(c.code, c.partialSafety);
    EXPECT_EQ(t.tab, c.tab) << c.code;
    EXPECT_EQ(t.grid, c.grid) << c.code;
    EXPECT_EQ(t.row, c.row) << c.code;
    EXPECT_EQ(t.column, c.column) << c.code;
  }
}

TEST_F(WandData, PickWithoutMainDialogOnlyMarks) {
  CWnd parent;
  ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), "p", WS_POPUP, 0, 0, 500, 300, NULL, NULL));
  CPlotwerk2D sketch;
  ASSERT_TRUE(sketch.Create("", WS_CHILD, CRect(0, 0, 400, 200), &parent, 1));
  struct Case {
    int code;
    bool filled;
  } cases[] = {{24, true}, {39, true}, {23, false}, {40, false}, {5, false}};
  for (const Case& c : cases) {
    data->OnDraftSelect(&sketch, c.code, nullptr);
    EXPECT_EQ(data->m_nMarkedElement, c.code);
    EXPECT_EQ(data->m_bMarkedFilled, c.filled) << c.code;
    EXPECT_EQ(data->m_markedColour, RGB(64, 64, 192));
  }
  data->OnDraftSelect(nullptr, 3, nullptr);
  sketch.DestroyWindow();
  parent.DestroyWindow();
}

// ---------------------------------------------------------------- numbers that are none

// A text that is no finite number ("nan", "inf", "1e400") in any number or
// choice of the input is refused wherever a text that is no number at all
// ("abc") is: the reading lists it (a calculation then refuses the position
// and writes nothing back), named as its page names it where the input
// table names it, with where it stands in the file. Before, such texts read
// as NaN, an infinity or (the unit strength) 0 without a word.
TEST_F(WandData, ATextThatIsNoFiniteNumberIsRefusedInEveryNumberAndChoice) {
  Position("M2");
  FillCompleteWandPosition(*data, 10);
  data->WriteData(m_doc);
  const int input = QRDOM_FindFirstChild(m_root, "input");
  auto messages = [&]() {
    CWandData read;
    read.m_hDoc = m_doc;
    read.ReadData(m_doc);
    std::vector<std::string> texts;
    for (INT_PTR i = 0; i < read.m_unreadableNumbers.GetSize(); ++i) texts.push_back(read.m_unreadableNumbers[i].GetString());
    return texts;
  };
  ASSERT_EQ(messages(), std::vector<std::string>{});
  int read = 0;
  // Every number of the records' elements and their material children.
  std::function<void(int, const std::string&)> sweep = [&](int elem, const std::string& path) {
    std::vector<std::string> names;
    for (int a = QRDOM_GetFirstAttrHandle(elem); a; a = QRDOM_GetNextAttrHandle(a)) names.push_back(QRDOM_GetAttrNameByHandle(a));
    for (const std::string& name : names) {
      double number = 0;
      if (!QorQrdomReadNumber(elem, name.c_str(), &number)) continue;
      const std::string before = QRDOM_GetString(elem, name.c_str());
      QRDOM_SetString(elem, name.c_str(), "abc");
      const bool isRead = messages().size() == 1;
      for (const char* text : {"nan", "inf", "-inf", "1e400"}) {
        if (!isRead) break;
        SCOPED_TRACE(path + " " + name + "=" + text);
        QRDOM_SetString(elem, name.c_str(), text);
        const std::vector<std::string> listed = messages();
        ASSERT_EQ(listed.size(), 1u);
        EXPECT_NE(listed[0].find(std::string("\"") + text + "\" ist keine "), std::string::npos) << listed[0];
        EXPECT_NE(listed[0].find("Attribut \"" + name + "\""), std::string::npos) << listed[0];
      }
      read += isRead;
      QRDOM_SetString(elem, name.c_str(), before.c_str());
    }
    for (int c = QRDOM_GetFirstChild(elem); c; c = QRDOM_GetNextChild(c))
      sweep(c, path + "/" + QRDOM_GetElementName(c));
  };
  for (const char* record : {"steu", "nago", "geso", "gesu", "hobe", "fireEC"})
    if (int elem = QRDOM_FindFirstChild(input, record)) sweep(elem, std::string("input/") + record);
  EXPECT_GT(read, 100);
  // All of them at once, more than the document's own notes hold: as many
  // are listed for texts that are none as for texts beyond any value.
  {
    std::vector<std::pair<int, std::string>> numbers;
    std::function<void(int)> collect = [&](int elem) {
      for (int a = QRDOM_GetFirstAttrHandle(elem); a; a = QRDOM_GetNextAttrHandle(a)) {
        double number = 0;
        const char* name = QRDOM_GetAttrNameByHandle(a);
        if (QorQrdomReadNumber(elem, name, &number)) numbers.push_back({elem, name});
      }
      for (int c = QRDOM_GetFirstChild(elem); c; c = QRDOM_GetNextChild(c)) collect(c);
    };
    for (const char* record : {"steu", "nago", "geso", "gesu", "hobe", "fireEC"})
      if (int elem = QRDOM_FindFirstChild(input, record)) collect(elem);
    std::vector<std::string> before;
    for (const auto& [elem, name] : numbers) before.push_back(QRDOM_GetString(elem, name.c_str()));
    std::vector<size_t> listed;
    for (const char* text : {"abc", "nan"}) {
      for (const auto& [elem, name] : numbers) QRDOM_SetString(elem, name.c_str(), text);
      listed.push_back(messages().size());
    }
    EXPECT_GT(listed[0], 64u);
    EXPECT_EQ(listed[0], listed[1]);
    for (size_t i = 0; i < numbers.size(); ++i)
      QRDOM_SetString(numbers[i].first, numbers[i].second.c_str(), before[i].c_str());
    ASSERT_EQ(messages(), std::vector<std::string>{});
  }

  // Named by caption, the unit strength of the verified storey's material
  // and a choice among them.
  const struct {
    const char* element;
    const char* attribute;
    const char* message;
  } named[] = {
      {"nago/mate", "festigkeit",
       "NAGE Material: Stein-/Mauerw.festigk.: \"nan\" ist keine Zahl (in der Datei: Element \"input/nago/mate\", "
       "Attribut \"festigkeit\")"},
      {"nago", "hoehe",
       "NAGE Nachzuweisendes Geschoss: Stockwerkshöhe h: \"nan\" ist keine Zahl (in der Datei: Element "
       "\"input/nago\", Attribut \"hoehe\")"},
      {"nago", "nseitig",
       "NAGE Nachzuweisendes Geschoss: n-seitig gehalten n: \"nan\" ist keine ganze Zahl (in der Datei: Element "
       "\"input/nago\", Attribut \"nseitig\")"},
  };
  for (const auto& n : named) {
    const std::string element = n.element;
    int elem = QRDOM_FindFirstChild(input, element.substr(0, element.find('/')).c_str());
    if (element.find('/') != std::string::npos) elem = QRDOM_FindFirstChild(elem, element.substr(element.find('/') + 1).c_str());
    QRDOM_SetString(elem, n.attribute, "nan");
    EXPECT_EQ(messages(), std::vector<std::string>{n.message});
    QRDOM_SetString(elem, n.attribute, "1");
  }
}

// A position saved after it was read with a text that is no finite number
// keeps that text where the value in its stead is what it was read as (the
// unit strength's 0, a choice's 0, an infinity): nothing is stored that
// nobody entered. A value entered since is saved.
TEST_F(WandData, ASaveKeepsATextThatIsNoNumberWhereNothingWasEntered) {
  Position("M1");
  FillCompleteWandPosition(*data, 10);
  data->nago.mate.festigkeit = 120;
  data->WriteData(m_doc);
  const int input = QRDOM_FindFirstChild(m_root, "input");
  const int nago = QRDOM_FindFirstChild(input, "nago");
  const int mate = QRDOM_FindFirstChild(nago, "mate");
  const int geso = QRDOM_FindFirstChild(input, "geso");
  QRDOM_SetString(mate, "festigkeit", "nan");
  QRDOM_SetString(nago, "nseitig", "inf");
  QRDOM_SetString(geso, "wand_dicke", "1e400");
  QRDOM_SetString(QRDOM_FindFirstChild(geso, "mate"), "festigkeit", "-inf");
  CWandData read;
  read.m_hDoc = m_doc;
  read.bWriteWallPicture = false;
  read.ReadData(m_doc);
  ASSERT_EQ(read.m_unreadableNumbers.GetSize(), 4);
  read.nago.nseitig = 2;   // entered since
  read.WriteData(m_doc);
  const int inputAfter = QRDOM_FindFirstChild(m_root, "input");
  const int nagoAfter = QRDOM_FindFirstChild(inputAfter, "nago");
  const int gesoAfter = QRDOM_FindFirstChild(inputAfter, "geso");
  EXPECT_STREQ(QRDOM_GetString(QRDOM_FindFirstChild(nagoAfter, "mate"), "festigkeit"), "nan");
  EXPECT_STREQ(QRDOM_GetString(nagoAfter, "nseitig"), "2");
  EXPECT_STREQ(QRDOM_GetString(gesoAfter, "wand_dicke"), "1e400");
  EXPECT_STREQ(QRDOM_GetString(QRDOM_FindFirstChild(gesoAfter, "mate"), "festigkeit"), "-inf");
}
