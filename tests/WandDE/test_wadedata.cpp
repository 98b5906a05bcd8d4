// The wall-details data object: a new position, reading (sections, older
// documents, norm codes, the module's own kind), writing (the arch copies of
// lintels and flat lintels, the bearing widths, the layout version),
// assignment, parser binding, defaults and sketch picks.
#include <WadeData.h>

#include <DrawingColors.h>
#include <RegSettings.h>
#include <plotwerk2d.h>
#include <plotwerk3d.h>
#include <qrdom.h>

#include "qortest.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

class WadeData : public QorTestFolder {
 protected:
  void SetUp() override {
    QorTestFolder::SetUp();
    m_doc = QRDOM_CreateDoc("pos.qrx");
    m_root = QRDOM_GetRootElement(m_doc);
    data = std::make_unique<CWadeData>();
    data->m_hDoc = m_doc;
  }
  void TearDown() override {
    data.reset();
    QRDOM_CloseDoc(m_doc);
    QorTestFolder::TearDown();
  }
  int Child(int parent, const char* name) {
    int c = QRDOM_FindFirstChild(parent, name);
    return c ? c : QRDOM_AddChildElement(parent, name);
  }
  // A position document of the module with "info" (norm) and "input".
  int Position(int doc, const char* module, const char* version, int norm) {
    int root = QRDOM_GetRootElement(doc);
    QRDOM_SetString(root, "progname", "WAND");
    QRDOM_SetString(root, "modulename", module);
    QRDOM_SetString(root, "version", version);
    QRDOM_SetInt(Child(root, "info"), "norm", norm);
    return Child(root, "input");
  }
  int Gruppe(int input, const char* section) { return QRDOM_AddChildElement(Child(input, section), "gruppe"); }
  void Reread() {
    data = std::make_unique<CWadeData>();
    data->m_hDoc = m_doc;
    data->ReadData(m_doc);
  }

  std::unique_ptr<CWadeData> data;
  int m_doc = 0;
  int m_root = 0;
};

size_t Sizes(const CWadeData& d, const char* kind) {
  std::string k = kind;
  if (k == "woel") return d.woel.entries.size();
  if (k == "stur") return d.stur.entries.size();
  if (k == "flas") return d.flas.entries.size();
  if (k == "riba") return d.riba.entries.size();
  if (k == "bema") return d.bema.entries.size();
  if (k == "pres") return d.pres.entries.size();
  return d.tfpr.entries.size();
}

const char* const kKinds[] = {"woel", "stur", "flas", "riba", "bema", "pres", "tfpr"};

}  // namespace

// ---------------------------------------------------------------- a new position

TEST_F(WadeData, NewPositionHoldsTheDefaults) {
  const char* keys[] = {"var", "steu", "woel", "stur", "flas", "riba", "bema", "pres", "tfpr", "resu"};
  ASSERT_EQ(data->m_annotations.size(), 10u);
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(data->m_annotations[i].tab, i);
    EXPECT_EQ(data->m_annotations[i].key, keys[i]);
    EXPECT_TRUE(data->m_annotations[i].text.IsEmpty());
  }
  for (const char* kind : kKinds) EXPECT_EQ(Sizes(*data, kind), 0u) << kind;
  EXPECT_EQ(data->woel.Current(), nullptr);
  EXPECT_EQ(data->m_nNorm, 0);
  EXPECT_EQ(data->m_nPage, 1);
  EXPECT_EQ(data->steu.bLastfall3, 0);
  EXPECT_EQ(data->steu.koecherloch2d, 1);
  EXPECT_EQ(data->steu.skizzeresult_auflast, 1);
  EXPECT_EQ(data->steu.norm_grund, -1);
  EXPECT_TRUE(data->m_bPlausibilityForm2);
  EXPECT_EQ(data->GetMainDlg(), nullptr);
  EXPECT_EQ(data->GetPreviewDlg(), nullptr);
  CStringArray messages;
  EXPECT_TRUE(data->CheckInput(messages, 1));
  EXPECT_EQ(messages.GetSize(), 0);

  QRDOM_SetString(m_root, "modulename", "M3");
  data->m_strModuleName = "M3";
  data->WriteData(m_doc);
  Reread();
  EXPECT_EQ(data->m_nNorm, 9);
  EXPECT_FALSE(data->bPartialSafety);
}

TEST_F(WadeData, CurrentEntryNeedsAValidIndex) {
  data->stur.entries.resize(2);
  for (int active : {-1, 2, 3}) {
    data->stur.active = active;
    EXPECT_EQ(data->stur.Current(), nullptr) << active;
  }
  data->stur.active = 1;
  EXPECT_EQ(data->stur.Current(), &data->stur.entries[1]);
}

// ---------------------------------------------------------------- reading

TEST_F(WadeData, DocumentWithoutInputKeepsTheDefaults) {
  QRDOM_SetString(m_root, "modulename", "M5");
  QRDOM_SetInt(Child(m_root, "info"), "norm", 10);
  EXPECT_FALSE(data->ReadDocument(m_doc));
  EXPECT_EQ(data->m_nNorm, 10);   // what the base read stays
  EXPECT_EQ(data->stur.entries.size(), 0u);
}

TEST_F(WadeData, ModuleKeepsItsOwnKindWhateverTheLetterCase) {
  struct Case {
    const char* module;
    const char* kept;   // kinds with entries after reading
  } cases[] = {
      {"M3", "woel"},      {"M4", "woel flas"}, {"M5", "woel stur"}, {"m5", "woel stur"}, {"M6", "riba"},
      {"M7", "bema"},      {"M8", "woel pres"}, {"m9", "woel tfpr"},
  };
  for (const Case& c : cases) {
    int input = Position(m_doc, c.module, "2020.02", 10);
    for (const char* kind : kKinds) {
      QRDOM_DeleteAllElements(input, kind);
      Gruppe(input, kind);
    }
    Reread();
    std::string kept;
    for (const char* kind : kKinds) {
      if (Sizes(*data, kind) == 0) continue;
      if (!kept.empty()) kept += " ";
      kept += kind;
    }
    EXPECT_EQ(kept, c.kept) << c.module;
  }
}

TEST_F(WadeData, NormCodesAreMadeValid) {
  struct Case {
    const char* module;
    int norm;
    int read;
    bool partialSafety;
  } cases[] = {{"M5", 12, 9, false}, {"M5", 35, 35, true}, {"M5", 0, 9, false}, {"M9", 36, 10, true},
               {"M9", 15, 15, true}, {"M9", 9, 10, true},  {"M3", 10, 10, true}};
  for (const Case& c : cases) {
    Position(m_doc, c.module, "2020.02", c.norm);
    data = std::make_unique<CWadeData>();
    EXPECT_EQ(data->ReadDocument(m_doc), c.partialSafety) << c.module << " " << c.norm;
    EXPECT_EQ(data->m_nNorm, c.read) << c.module << " " << c.norm;
  }
}

// A partial-area position computed by norm 10 keeps the code it asked for
// ("normwahl" of its section), for the printout to name; the user's pick of
// a norm is what it asks for from then on.
TEST_F(WadeData, PartialAreaKeepsTheNormItAskedFor) {
  int input = Position(m_doc, "M9", "2020.02", 36);
  Gruppe(input, "tfpr");
  Reread();
  EXPECT_EQ(data->m_nNorm, 10);
  EXPECT_EQ(data->normAsked, 36);
  data->WriteData(m_doc);
  input = QRDOM_FindFirstChild(m_root, "input");
  EXPECT_EQ(QRDOM_GetIntWithDefault(QRDOM_FindFirstChild(m_root, "info"), "norm", 0, 1), 10);
  EXPECT_EQ(QRDOM_GetIntWithDefault(QRDOM_FindFirstChild(input, "tfpr"), "normwahl", 0, 1), 36);
  Reread();   // stored as 10, still asked for 36
  EXPECT_EQ(data->m_nNorm, 10);
  EXPECT_EQ(data->normAsked, 36);

  data->normAsked = 0;   // norm 10 picked
  data->WriteData(m_doc);
  input = QRDOM_FindFirstChild(m_root, "input");
  EXPECT_EQ(QRDOM_GetIntWithDefault(QRDOM_FindFirstChild(input, "tfpr"), "normwahl", 0, 1), 0);
  Reread();
  EXPECT_EQ(data->normAsked, 0);

  // Other modules, and a code the partial area keeps, ask for what they use.
  for (auto [module, norm] : {std::pair{"M5", 35}, std::pair{"M9", 15}, std::pair{"M9", 10}}) {
    Position(m_doc, module, "2020.02", norm);
    Reread();
    EXPECT_EQ(data->normAsked, 0) << module << " " << norm;
  }
}

TEST_F(WadeData, OlderDocumentsTakeTheSketchSwitchesOfTheControlRecord) {
  for (const char* version : {"11.20", "11.21"}) {
    int input = Position(m_doc, "M5", version, 9);
    QRDOM_SetInt(Child(input, "steu"), "skizze2d", 0);
    QRDOM_DeleteAllElements(input, "stur");
    int g = Gruppe(input, "stur");
    QRDOM_SetInt(g, "skizze2d", 1);
    QRDOM_SetInt(g, "skizze3d", 1);
    Reread();
    ASSERT_EQ(data->stur.entries.size(), 1u);
    bool old = std::string(version) == "11.20";
    EXPECT_EQ(data->stur.entries[0].skizze2d, old ? 0 : 1) << version;
    EXPECT_EQ(data->stur.entries[0].skizze3d, 1) << version;   // a missing "skizze3d" in "steu" reads 1
  }
}

TEST_F(WadeData, WorkingEntryCarriesTheMaterialToTheNextGruppe) {
  int input = Position(m_doc, "M5", "2020.02", 36);
  QRDOM_SetInt(Child(input, "stur"), "active", 1);
  int first = Gruppe(input, "stur");
  QRDOM_SetString(first, "name", "S1");
  QRDOM_SetString(QRDOM_AddChildElement(first, "mateEC"), "nameGrp", "KS");
  int second = Gruppe(input, "stur");
  QRDOM_SetString(second, "name", "S2");
  Reread();
  ASSERT_EQ(data->stur.entries.size(), 2u);
  EXPECT_EQ(data->stur.active, 1);
  EXPECT_EQ(data->stur.Current()->name, "S2");
  EXPECT_EQ(data->stur.entries[1].mateEC.nameGrp, "KS");
  EXPECT_TRUE(data->bPartialSafety);
}

TEST_F(WadeData, ControlRecordAndSwitchesAreRead) {
  int input = Position(m_doc, "M7", "2020.02", 10);
  int steu = Child(input, "steu");
  QRDOM_SetInt(steu, "berart", 1);
  QRDOM_SetInt(steu, "eignung", 1);
  QRDOM_SetInt(steu, "schubnachweis", 1);
  Reread();
  EXPECT_EQ(data->steu.berart, 1);
  EXPECT_EQ(data->steu.bLastfall3, 1);
  EXPECT_EQ(data->eignung, 1);
  EXPECT_EQ(data->schubnachweis, 1);
}

// A fingerprint of the input as a calculation stores it.
void StoreSomeFingerprint(int info) {
  CFingerPrint print;
  print.FromElement(info);
  ASSERT_FALSE(print.IsZero());
  print.WriteAttr(info, "input_fingerprint");
}

// A template takes the norm a new position of the family starts in, the
// one the control page offers ("EC": DIN EN 1996/NAD; SIA has no radio), and
// its results of the norm it had are out of date; one of that norm keeps
// them.
TEST_F(WadeData, TemplateTakesTheNormOfTheDefaultFamily) {
  struct Case {
    const char* family;
    int norm, lknorm;
  } cases[] = {{"DIN", 10, 0}, {"EC", 36, 3}, {"SIA", 10, 0}, {"ECNA", 36, 3}};
  const int info = Child(m_root, "info");
  for (const Case& c : cases) {
    CRegSettings::GetGlobal().m_strDefaultNorm = c.family;
    Position(m_doc, "M5", "2020.02", 9);
    QRDOM_SetInt(info, "bIsTemplate", 1);
    QRDOM_SetInt(info, "lknorm", 7);
    StoreSomeFingerprint(info);
    Reread();
    EXPECT_EQ(data->m_nNorm, c.norm) << c.family;
    EXPECT_EQ(data->m_nLKNorm, c.lknorm) << c.family;
    EXPECT_TRUE(data->bPartialSafety);
    CFingerPrint stored;
    stored.ReadAttr(info, "input_fingerprint");
    EXPECT_TRUE(stored.IsZero()) << c.family;
  }
  // Already in the family's norm: its results stay its own.
  CRegSettings::GetGlobal().m_strDefaultNorm = "ECNA";
  Position(m_doc, "M5", "2020.02", 36);
  QRDOM_SetInt(info, "lknorm", 3);
  StoreSomeFingerprint(info);
  Reread();
  CFingerPrint kept;
  kept.ReadAttr(info, "input_fingerprint");
  EXPECT_FALSE(kept.IsZero());
  // Not a template: nothing changes.
  Position(m_doc, "M5", "2020.02", 9);
  QRDOM_SetInt(info, "lknorm", 7);
  QRDOM_SetInt(info, "bIsTemplate", 0);
  Reread();
  EXPECT_EQ(data->m_nNorm, 9);
  EXPECT_EQ(data->m_nLKNorm, 7);
}

// ---------------------------------------------------------------- writing

TEST_F(WadeData, WrittenPositionReadsBackWithItsLayoutVersion) {
  // The program is not in the catalogue: the document still says which
  // layout it holds, so the mortar choices come back from their own keys.
  data->m_strProgName = "WAND";
  data->m_strModuleName = "M5";
  data->m_nNorm = 9;
  WadeSturItem s;
  s.name = "S1";
  s.mgruppe = 2;
  s.ma = 1;
  s.nach = 0;
  data->stur.entries.push_back(s);
  data->steu.berart = 1;
  data->eignung = 1;
  data->WriteData(m_doc);
  EXPECT_DOUBLE_EQ(QRDOM_GetDouble(m_root, "version"), kWadeLayoutVersion);
  int input = QRDOM_FindFirstChild(m_root, "input");
  for (const char* kind : kKinds) EXPECT_NE(QRDOM_FindFirstChild(input, kind), 0) << kind;
  EXPECT_EQ(QRDOM_GetInt(QRDOM_FindFirstChild(input, "steu"), "eignung"), 1);

  Reread();
  ASSERT_EQ(data->stur.entries.size(), 1u);
  EXPECT_EQ(data->stur.entries[0].mgruppe, 2);
  EXPECT_EQ(data->stur.entries[0].ma, 1);
  EXPECT_EQ(data->stur.entries[0].nach, 0);
  EXPECT_EQ(data->steu.berart, 1);
  EXPECT_EQ(data->eignung, 1);

  // A second write replaces the input instead of adding to it, where it
  // stands: a calculated document keeps its element order.
  QRDOM_SetInt(input, "stale", 1);
  QRDOM_AddChildElement(input, "stale");
  QRDOM_AddChildElement(m_root, "result");
  data->WriteData(m_doc);
  input = QRDOM_FindFirstChild(m_root, "input");
  EXPECT_EQ(QRDOM_FindNextChild(input, "input"), 0);
  EXPECT_EQ(QRDOM_FindFirstChild(input, "stale"), 0);
  EXPECT_EQ(QRDOM_GetIntWithDefault(input, "stale", -1, 0), -1);
  std::string order;
  for (int e = QRDOM_GetFirstChild(m_root); e; e = QRDOM_GetNextChild(e)) order += std::string(QRDOM_GetElementName(e)) + " ";
  EXPECT_EQ(order, "info input exports result ");
  int count = 0;
  for (int g = QRDOM_FindFirstChild(QRDOM_FindFirstChild(input, "stur"), "gruppe"); g; g = QRDOM_FindNextChild(g, "gruppe"))
    ++count;
  EXPECT_EQ(count, 1);
}

TEST_F(WadeData, LintelsAndFlatLintelsCopyTheArchesOfTheirSources) {
  // The source position with the arches 1 and 2.
  int source = QRDOM_CreateDoc("");
  int sourceInput = Position(source, "M3", "2020.02", 9);
  for (int nr : {1, 2}) {
    int g = Gruppe(sourceInput, "woel");
    QRDOM_SetInt(g, "lfw", nr);
    QRDOM_SetString(g, "name", nr == 1 ? "W1" : "W2");
  }
  ASSERT_TRUE(QRDOM_SaveDocAs(source, m_dir.Win("Gewoelbe.qrx").c_str()));
  QRDOM_CloseDoc(source);
  QorWriteFile(m_dir.Os("sub/Gewoelbe.qrx"), QorReadFile(m_dir.Os("Gewoelbe.qrx")));

  for (const char* module : {"M5", "M4"}) {
    struct Case {
      int mg;
      const char* posname;
      int nrw;
      int woelidx;   // after writing
    } cases[] = {
        {1, "Gewoelbe", 2, 0},       {1, "Gewoelbe", 9, -1},     {1, "sub\\Gewoelbe", 1, -1},
        {1, "sub/Gewoelbe", 1, -1},  {1, "..", 1, -1},           {1, "Fehlt", 1, -1},
        {1, "Gewoelbe", 1, 1},       {0, "Gewoelbe", 1, 77},
    };
    data = std::make_unique<CWadeData>();
    data->m_strProgName = "WAND";
    data->m_strModuleName = module;
    data->woel.entries.resize(3);   // not this module's kind: rebuilt from the sources
    for (const Case& c : cases) {
      WadeSturItem s;
      s.mg = c.mg;
      s.posname = c.posname;
      s.nrw = c.nrw;
      s.woelidx = 77;
      WadeFlasItem f;
      f.mg = c.mg;
      f.posname = c.posname;
      f.nrw = c.nrw;
      f.woelidx = 77;
      if (std::string(module) == "M5") data->stur.entries.push_back(s);
      else data->flas.entries.push_back(f);
    }
    data->WriteData(m_doc);
    ASSERT_EQ(data->woel.entries.size(), 2u) << module;
    EXPECT_EQ(data->woel.entries[0].name, "W2");
    EXPECT_EQ(data->woel.entries[1].name, "W1");
    for (size_t i = 0; i < std::size(cases); ++i) {
      int idx = std::string(module) == "M5" ? data->stur.entries[i].woelidx : data->flas.entries[i].woelidx;
      EXPECT_EQ(idx, cases[i].woelidx) << module << " " << cases[i].posname << " " << cases[i].nrw;
    }
    // The position keeps its copies when read again.
    Reread();
    EXPECT_EQ(data->woel.entries.size(), 2u) << module;
  }

  // The lookup leaves this position's sketch colours alone.
  DrawingColors[11] = RGB(1, 2, 3);
  data->WriteData(m_doc);
  EXPECT_EQ(DrawingColors[11], RGB(1, 2, 3));
}

TEST_F(WadeData, BearingWidthsAreStoredAsEnteredUnderEveryNorm) {
  // A bearing narrower than the wall keeps its width: widening it to the wall
  // thickness would overstate the bearing's capacity.
  for (bool partialSafety : {false, true}) {
    data = std::make_unique<CWadeData>();
    data->m_strModuleName = "M8";
    data->bPartialSafety = partialSafety;
    WadePresItem inWall, across;
    inWall.lri = 0;
    inWall.dw.SetText("0,2+0,04");
    inWall.bl = 0.1;
    inWall.ll = 0.1;
    across.lri = 1;
    across.dw = 0.3;
    across.bl = 0.1;
    across.ll = 0.1;
    data->pres.entries = {inWall, across};
    data->WriteData(m_doc);
    const WadePresItem& a = data->pres.entries[0];
    const WadePresItem& b = data->pres.entries[1];
    EXPECT_DOUBLE_EQ(a.bl.m_dValue, 0.1) << partialSafety;
    EXPECT_DOUBLE_EQ(a.ll.m_dValue, 0.1) << partialSafety;
    EXPECT_DOUBLE_EQ(b.ll.m_dValue, 0.1) << partialSafety;
    EXPECT_DOUBLE_EQ(b.bl.m_dValue, 0.1) << partialSafety;
  }
}

// ---------------------------------------------------------------- assignment, parser

TEST_F(WadeData, AssignmentCopiesEntriesInfoAndItemsButNotTheKindResults) {
  CWadeData source;
  source.bPartialSafety = true;
  source.steu.berart = 1;
  source.steu.perspektive3d = {1.0f};
  source.eignung = 1;
  source.stur.active = 1;
  source.stur.entries.resize(2);
  source.stur.entries[1].lw.SetText("x*2");
  source.m_strComment = "Kommentar";
  source.m_nNorm = 36;
  source.m_nLKNorm = 3;
  source.m_bBIMCenter = true;
  source.m_bIsTemplate = 1;
  source.m_strModuleName = "M5";
  source.resultLists.strResultText = "Text";
  source.resultLists.AddResultItem(1, "Sturz", {}, 519, false, "");
  source.resultLists.stur.resize(3);

  data->flas.entries.resize(4);
  data->resultLists.stur.resize(1);
  *data = source;
  EXPECT_TRUE(data->bPartialSafety);
  EXPECT_EQ(data->steu.berart, 1);
  EXPECT_EQ(data->steu.perspektive3d.size(), 1u);
  EXPECT_EQ(data->eignung, 1);
  EXPECT_EQ(data->stur.active, 1);
  ASSERT_EQ(data->stur.entries.size(), 2u);
  EXPECT_EQ(data->stur.entries[1].lw.m_strFormula, "x*2");
  EXPECT_EQ(data->flas.entries.size(), 0u);
  EXPECT_EQ(data->m_strComment, "Kommentar");
  EXPECT_EQ(data->m_nNorm, 36);
  EXPECT_EQ(data->m_nLKNorm, 3);
  EXPECT_TRUE(data->m_bBIMCenter);
  EXPECT_EQ(data->m_bIsTemplate, 0);
  EXPECT_TRUE(data->m_strModuleName.IsEmpty());
  EXPECT_EQ(data->resultLists.strResultText, "Text");
  EXPECT_EQ(data->resultLists.items.size(), 1u);
  EXPECT_EQ(data->resultLists.stur.size(), 1u);

  CWadeData& self = *data;
  self = *data;
  EXPECT_EQ(data->stur.entries.size(), 2u);

  // Afterwards the entries follow the target's own variables.
  data->UpdateVariables();
  EXPECT_EQ(data->stur.entries[1].lw.m_pParser, &data->m_Parser);
  EXPECT_EQ(data->stur.entries[1].mateEC.fk.m_pParser, &data->m_Parser);
  EXPECT_EQ(source.stur.entries[1].lw.m_pParser, &GetGlobalParser());
}

// A working copy assigned back and then released: the position's formulas
// run on the position's own parser and see its variables.
TEST_F(WadeData, AssignedEntriesUseTheTargetsParserAfterTheSourceIsGone) {
  data->m_Parser.AddVariable("x", "", "", 3);
  auto copy = std::make_unique<CWadeData>();
  *copy = *data;
  copy->riba.entries.resize(1);
  copy->riba.entries[0].hlg.SetText("x*2");
  copy->riba.entries[0].mateEC.fk.SetText("x+1");
  copy->riba.entries[0].BindParser(&copy->m_Parser);

  *data = *copy;
  copy.reset();
  ASSERT_EQ(data->riba.entries.size(), 1u);
  EXPECT_EQ(data->riba.entries[0].hlg.m_pParser, &data->m_Parser);
  EXPECT_DOUBLE_EQ(data->riba.entries[0].hlg.GetValue(), 6);
  EXPECT_DOUBLE_EQ(data->riba.entries[0].mateEC.fk.GetValue(), 4);
}

// ---------------------------------------------------------------- defaults, norm flag, picks

TEST_F(WadeData, DefaultsKeepTheNormFlagUntilItIsUpdated) {
  Position(m_doc, "M5", "2020.02", 10);
  Gruppe(QRDOM_FindFirstChild(m_root, "input"), "stur");
  data->ReadData(m_doc);
  data->m_strComment = "c";
  data->resultLists.AddResultItem(1, "x", {}, 519, false, "");
  data->SetDefaults();
  EXPECT_TRUE(data->bPartialSafety);
  EXPECT_EQ(data->stur.entries.size(), 0u);
  EXPECT_TRUE(data->m_strComment.IsEmpty());
  EXPECT_EQ(data->m_nNorm, 0);
  EXPECT_TRUE(data->resultLists.items.empty());
  EXPECT_FALSE(data->UpdateNormFlag());
  for (auto [norm, flag] : {std::pair{9, false}, {10, true}, {15, true}, {35, true}, {36, true}, {12, false}}) {
    data->m_nNorm = norm;
    EXPECT_EQ(data->UpdateNormFlag(), flag) << norm;
    EXPECT_EQ(data->bPartialSafety, flag);
  }
  EXPECT_EQ(data->TranslateData("Sturz"), "Sturz");
}

TEST_F(WadeData, PickTableLeadsToTheInputOfThePickedValue) {
  struct Case {
    int type;
    bool flag;
    int tab;
    WadePickGrid grid;
    int row, column;
  } cases[] = {
      {1, false, 2, WadePickGrid::WoelGrid02, 3, 2},      {7, false, 2, WadePickGrid::WoelGrid04, 7, 3},
      {7, true, 2, WadePickGrid::WoelGrid04, 8, 3},       {9, false, 3, WadePickGrid::SturGrid02, 1, 3},
      {17, false, 4, WadePickGrid::FlasGrid02, 5, 3},     {23, false, 5, WadePickGrid::RibaGrid02, 6, 3},
      {29, true, 6, WadePickGrid::BemaGrid03, 3, 2},      {33, false, 7, WadePickGrid::PresLoadDialog, 4, 2},
      {35, false, 7, WadePickGrid::PresGrid02, 2, 2},     {36, true, 7, WadePickGrid::PresLoadDialog, 6, 2},
      {38, false, 7, WadePickGrid::PresLoadDialog, 10, 2}, {41, false, 8, WadePickGrid::TfprGrid02, 5, 2},
      {43, false, 8, WadePickGrid::TfprGrid02, 1, 2},     {37, false, -1, WadePickGrid::None, -1, -1},
      {0, false, -1, WadePickGrid::None, -1, -1},         {44, true, -1, WadePickGrid::None, -1, -1},
  };
  for (const Case& c : cases) {
    WadePickTarget t = LookupWadePickTarget(c.type, c.flag);
    EXPECT_EQ(t.tab, c.tab) << c.type;
    EXPECT_EQ(t.grid, c.grid) << c.type;
    EXPECT_EQ(t.row, c.row) << c.type;
    EXPECT_EQ(t.column, c.column) << c.type;
  }
}

TEST_F(WadeData, PickWithoutMainDialogOnlyMarks) {
  CWnd parent;
  ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), "p", WS_POPUP, 0, 0, 500, 300, NULL, NULL));
  CPlotwerk2D sketch;
  ASSERT_TRUE(sketch.Create("", WS_CHILD, CRect(0, 0, 400, 200), &parent, 1));
  data->OnDraftSelect(&sketch, 7, 0);
  EXPECT_EQ(data->m_nMarkedElement, 7);
  EXPECT_TRUE(data->m_bMarkedFilled);
  EXPECT_EQ(data->m_markedColour, RGB(64, 64, 192));
  data->OnDraftSelect(&sketch, 44, 0);
  EXPECT_EQ(data->m_nMarkedElement, 44);
  EXPECT_FALSE(data->m_bMarkedFilled);
  EXPECT_EQ(data->m_markedColour, RGB(64, 64, 192));
  data->OnDraftSelect(nullptr, 3, 0);
  sketch.DestroyWindow();
  parent.DestroyWindow();
}

// A window going away clears what it recorded, and only that: a preview made
// again since keeps its pointers when the old one goes.
TEST_F(WadeData, WindowsAreForgottenByTheWindowThatGoes) {
  auto* mainDlg = reinterpret_cast<CWadeDlg*>(0x1000);
  auto* oldPreview = reinterpret_cast<CWadePreviewDlg*>(0x2000);
  auto* preview = reinterpret_cast<CWadePreviewDlg*>(0x3000);
  CPlotwerk2D sketch2D, sketchResult;
  CPlotwerk3D sketch3D;
  auto record = [&] {
    data->SetMainDlg(mainDlg);
    data->SetPreviewDlg(preview);
    data->graph2D = &sketch2D;
    data->graph3D = &sketch3D;
    data->graphResult = &sketchResult;
  };
  record();
  data->ForgetWindows(nullptr, oldPreview);
  data->ForgetWindows(nullptr, nullptr);
  EXPECT_EQ(data->GetPreviewDlg(), preview);
  EXPECT_EQ(data->graph3D, &sketch3D);
  EXPECT_EQ(data->GetMainDlg(), mainDlg);

  data->ForgetWindows(nullptr, preview);
  EXPECT_EQ(data->GetPreviewDlg(), nullptr);
  EXPECT_EQ(data->graph2D, nullptr);
  EXPECT_EQ(data->graph3D, nullptr);
  EXPECT_EQ(data->graphResult, nullptr);
  EXPECT_EQ(data->GetMainDlg(), mainDlg);

  record();
  data->ForgetWindows(mainDlg, nullptr);
  EXPECT_EQ(data->GetMainDlg(), nullptr);
  EXPECT_EQ(data->GetPreviewDlg(), preview);
  data->ForgetWindows(mainDlg, preview);
  EXPECT_EQ(data->GetPreviewDlg(), nullptr);
}

// ---------------------------------------------------------------- numbers that are none

namespace {

const char* const kExamples[] = {"M3 Bogen Kellertuer",  "M4 Flachsturz Fenster", "M5 Sturz Innentuer",
                                 "M6 Ringbalken Giebel", "M7 Bewehrter Pfeiler",  "M8 Auflager Unterzug",
                                 "M9 Teilflaeche Stuetze"};

std::vector<std::string> NumbersThatAreNone(CWadeData& read, int doc) {
  read.m_hDoc = doc;
  read.ReadData(doc);
  std::vector<std::string> texts;
  for (INT_PTR i = 0; i < read.m_unreadableNumbers.GetSize(); ++i) texts.push_back(read.m_unreadableNumbers[i].GetString());
  return texts;
}

}  // namespace

// A text that is no finite number ("nan", "inf", "1e400") in any number the
// position reads, of its entries (their materials included), its control
// record or its variables, is refused as a text that is no number at all
// ("abc") is: the reading lists it, so a calculation refuses the position
// and writes nothing back, named by caption and symbol with the entry's
// name and where it stands in the file. Before, "nan" passed to the engine,
// "1e400" was checked as an infinity and a variable of "1e400" printed as
// "inf".
TEST_F(WadeData, ATextThatIsNoFiniteNumberIsRefusedInEveryNumberAndVariable) {
  const struct {
    const char* section;
    const char* code;
    const char* kindWords;
  } kinds[] = {{"woel", "WOEL", "in Gewölbe"},      {"flas", "FLAS", "in Flachsturz"},
               {"stur", "STUR", "in Sturz"},        {"riba", "RIBA", "in Ringbalken"},
               {"bema", "BEMA", "in Bewehrtes Mauerwerk"},    {"pres", "PRES", "in Auflagerpressung"},
               {"tfpr", "TFPR", "in Teilflächenpressung"}};
  CWadeData read;
  for (size_t example = 0; example < std::size(kExamples); ++example) {
    SCOPED_TRACE(kExamples[example]);
    const int doc = QRDOM_OpenDoc((std::string(QOR_EXAMPLES_DIR) + "/" + kExamples[example] + ".qrx").c_str());
    ASSERT_NE(doc, 0);
    const int input = QRDOM_FindFirstChild(QRDOM_GetRootElement(doc), "input");
    ASSERT_EQ(NumbersThatAreNone(read, doc), std::vector<std::string>{});
    int numbers = 0;
    // `prefix`: how a message of the element begins; `suffix`: the entry
    // it names.
    std::function<void(int, const std::string&, const std::string&, const std::string&)> sweep =
        [&](int elem, const std::string& path, const std::string& prefix, const std::string& entry) {
          std::vector<std::string> names;
          for (int a = QRDOM_GetFirstAttrHandle(elem); a; a = QRDOM_GetNextAttrHandle(a))
            names.push_back(QRDOM_GetAttrNameByHandle(a));
          for (const std::string& name : names) {
            double number = 0;
            if (name == "q.t" || !QorQrdomReadNumber(elem, name.c_str(), &number)) continue;
            const std::string before = QRDOM_GetString(elem, name.c_str());
            QRDOM_SetString(elem, name.c_str(), "abc");
            const bool isRead = NumbersThatAreNone(read, doc).size() == 1;
            for (const char* text : {"nan", "inf", "-inf", "1e400"}) {
              if (!isRead) break;
              SCOPED_TRACE(path + " " + name + "=" + text);
              QRDOM_SetString(elem, name.c_str(), text);
              const std::vector<std::string> listed = NumbersThatAreNone(read, doc);
              ASSERT_EQ(listed.size(), 1u);
              EXPECT_TRUE(listed[0].starts_with(prefix)) << listed[0];
              EXPECT_NE(listed[0].find(std::string("\"") + text + "\" ist keine "), std::string::npos) << listed[0];
              const std::string where = entry.empty() ? "Attribut \"" + name + "\""
                                                      : entry + " (in der Datei: Element \"" + path +
                                                            "\", Attribut \"" + name + "\")";
              EXPECT_NE(listed[0].find(where), std::string::npos) << listed[0];
            }
            numbers += isRead;
            QRDOM_SetString(elem, name.c_str(), before.c_str());
          }
          for (int c = QRDOM_GetFirstChild(elem); c; c = QRDOM_GetNextChild(c))
            if (std::string(QRDOM_GetElementName(c)) != "val")
              sweep(c, path + "/" + QRDOM_GetElementName(c), prefix, entry);
        };
    for (const auto& kind : kinds)
      if (const int section = QRDOM_FindFirstChild(input, kind.section))
        for (int gruppe = QRDOM_FindFirstChild(section, "gruppe"); gruppe; gruppe = QRDOM_FindNextChild(gruppe, "gruppe"))
          sweep(gruppe, std::string("input/") + kind.section + "/gruppe", std::string(kind.code) + " ",
                std::string(" ") + kind.kindWords + " \"" + QRDOM_GetString(gruppe, "name") + "\"");
    if (const int vardef = QRDOM_FindFirstChild(input, "vardef"))
      for (int entry = QRDOM_FindFirstChild(vardef, "entry"); entry; entry = QRDOM_FindNextChild(entry, "entry"))
        if (QRDOM_GetInt(entry, "type") == 0) {
          const std::string before = QRDOM_GetString(entry, "val");
          for (const char* text : {"abc", "nan", "inf", "1e400"}) {
            QRDOM_SetString(entry, "val", text);
            EXPECT_EQ(NumbersThatAreNone(read, doc),
                      std::vector<std::string>{std::string("Vortexttabelle ") + QRDOM_GetString(entry, "desc") + " " +
                                               QRDOM_GetString(entry, "varName") + ": \"" + text +
                                               "\" ist keine Zahl (in der Datei: Element \"input/vardef/entry\", "
                                               "Attribut \"val\")"});
          }
          QRDOM_SetString(entry, "val", before.c_str());
        }
    // The control record's font sizes and choices, once.
    if (example == 0) sweep(QRDOM_FindFirstChild(input, "steu"), "input/steu", "", "");
    EXPECT_GT(numbers, 25);
    QRDOM_CloseDoc(doc);
  }
}

// A position saved after it was read with texts that are no finite number
// keeps each where the value in its stead is still what it was read as: a
// formula number, a plain number of the entry, a material's, a whole
// number and a choice stored in two attributes, in the second entry too.
// A value entered since is saved. Before, "1e400" was saved as "inf" and a
// choice's "nan" as 0.
TEST_F(WadeData, ASaveKeepsATextThatIsNoNumberWhereNothingWasEntered) {
  const int doc = QRDOM_OpenDoc((std::string(QOR_EXAMPLES_DIR) + "/M8 Auflager Unterzug.qrx").c_str());
  ASSERT_NE(doc, 0);
  {
    CWadeData two;
    two.m_hDoc = doc;
    two.ReadData(doc);
    two.pres.entries.push_back(two.pres.entries[0]);
    two.pres.entries[1].name = "Zweites";
    two.WriteData(doc);
  }
  const int pres = QRDOM_FindFirstChild(QRDOM_FindFirstChild(QRDOM_GetRootElement(doc), "input"), "pres");
  const int first = QRDOM_FindFirstChild(pres, "gruppe");
  const int second = QRDOM_FindNextChild(first, "gruppe");
  ASSERT_NE(second, 0);
  const struct {
    int entry;
    const char* attribute;
    const char* text;
  } stored[] = {{0, "dw", "1e400"},    {0, "gamma_g", "nan"}, {0, "sigma0", "inf"}, {0, "kae", "nan"},
                {0, "hw", "-inf"},     {1, "nach", "1e400"},  {1, "betar", "abc"}, {1, "dw", "nan"}};
  const int entries[] = {first, second};
  for (const auto& s : stored) QRDOM_SetString(entries[s.entry], s.attribute, s.text);
  QRDOM_SetString(QRDOM_FindFirstChild(second, "mateEC"), "fk", "inf");
  CWadeData read;
  read.m_hDoc = doc;
  read.ReadData(doc);
  EXPECT_EQ(read.m_unreadableNumbers.GetSize(), 9);
  read.pres.entries[0].hw = 2.5;   // entered since
  read.WriteData(doc);
  const int after = QRDOM_FindFirstChild(QRDOM_FindFirstChild(QRDOM_GetRootElement(doc), "input"), "pres");
  const int written[] = {QRDOM_FindFirstChild(after, "gruppe"), QRDOM_FindNextChild(QRDOM_FindFirstChild(after, "gruppe"), "gruppe")};
  for (const auto& s : stored) {
    const std::string expected = std::string(s.attribute) == "hw" ? "2.5" : s.text;
    EXPECT_EQ(QRDOM_GetString(written[s.entry], s.attribute), expected) << s.entry << " " << s.attribute;
  }
  EXPECT_STREQ(QRDOM_GetString(QRDOM_FindFirstChild(written[1], "mateEC"), "fk"), "inf");
  QRDOM_CloseDoc(doc);
}
