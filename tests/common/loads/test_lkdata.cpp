// Load combinations: the element, the norm switch, the rules of the action
// lists and the generation through Combinor.
#include <BaseData.h>
#include <LKData.h>
#include <combinor.h>
#include <qrdom.h>
#include <qwinui.h>

#include <cmath>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "qortest.h"

namespace {

class Position : public CBaseData {
 public:
  bool CheckInput(CStringArray&, int) override { return true; }
};

class LKData : public QorTestFolder {
 protected:
  void SetUp() override {
    QorTestFolder::SetUp();
    m_doc = QRDOM_CreateDoc("pos.qrx");
    m_input = QRDOM_AddChildElement(QRDOM_GetRootElement(m_doc), "input");
    m_lk = std::make_unique<CLKData>();
  }
  void TearDown() override {
    m_lk.reset();
    QRDOM_CloseDoc(m_doc);
    QorTestFolder::TearDown();
  }
  int Element() { return QRDOM_FindFirstChild(m_input, "lastUeberlagerung"); }
  int NewElement(int version = 2) {
    const int e = QRDOM_AddChildElement(m_input, "lastUeberlagerung");
    QRDOM_SetInt(e, "modus", 3);
    QRDOM_SetInt(e, "lknorm", 4);
    QRDOM_SetInt(e, "version", version);
    return e;
  }
  static void AddLoadCase(int lk, int lf, int einw) {
    int c = QRDOM_FindFirstChild(lk, "lastfaelle");
    if (!c) c = QRDOM_AddChildElement(lk, "lastfaelle");
    const int e = QRDOM_AddChildElement(c, "lastfall");
    QRDOM_SetInt(e, "lf", lf);
    QRDOM_SetInt(e, "einw", einw);
  }
  static int AddAction(int lk, int einw, int code, int category) {
    int c = QRDOM_FindFirstChild(lk, "einwirkungen");
    if (!c) c = QRDOM_AddChildElement(lk, "einwirkungen");
    const int e = QRDOM_AddChildElement(c, "einwirkung");
    QRDOM_SetInt(e, "einw", einw);
    QRDOM_SetInt(e, "indexGruppeHHHH", code);
    QRDOM_SetInt(e, "indexGruppe", code);
    QRDOM_SetInt(e, "indexKategorie", category);
    return e;
  }
  static std::vector<std::string> Messages() {
    std::vector<std::string> out;
    for (const auto& box : CQorUIDriver::Instance().MessageBoxes()) out.push_back(box.text);
    return out;
  }
  // Actions of mode 3: G 1, variable actions from 2 by their categories.
  void Actions(std::initializer_list<int> categories, bool gammaInf) {
    m_lk->SetNorm(4);
    m_lk->m_nModus = 3;
    m_lk->m_bNachweisMitGammaInf = gammaInf;
    for (bool& s : m_lk->m_bNachweis) s = false;
    m_lk->m_bNachweis[0] = true;
    m_lk->m_Lastfaelle.Add({1, 1});
    CLKData::LK_EinwType a;
    a.einw = 1;
    m_lk->m_Einwirkungen.Add(a);
    int n = 2;
    for (int c : categories) {
      m_lk->m_Lastfaelle.Add({n, n});
      a.einw = n++;
      a.indexGruppe = a.indexGruppeHHHH = 1;
      a.indexKategorie = c;
      m_lk->m_Einwirkungen.Add(a);
    }
  }

  int m_doc = 0;
  int m_input = 0;
  std::unique_ptr<CLKData> m_lk;
};

TEST_F(LKData, WithoutElementOnlyTheNormChanges) {
  m_lk->m_nModus = 2;
  m_lk->m_nNorm = 4;
  m_lk->ReadData(m_input);
  EXPECT_EQ(m_lk->GetNorm(), 1);
  EXPECT_EQ(m_lk->m_nModus, 2);
  EXPECT_EQ(m_lk->m_Einwirkungen.GetSize(), 0);
  m_lk->ReadData(0);   // no parent: nothing at all
  EXPECT_EQ(m_lk->GetNorm(), 1);
  m_lk->WriteData(m_input);   // not in use yet: nothing written
  EXPECT_EQ(Element(), 0);
}

TEST_F(LKData, RoundTripKeepsRowsAndWritesGeneratorDefaults) {
  const int lk = NewElement();
  QRDOM_SetDouble(lk, "psi2_kran", 0.5);
  AddLoadCase(lk, 1, 1);
  AddLoadCase(lk, 0, 1);    // lf 0: not written
  AddLoadCase(lk, 2, -1);   // no action: kept when read, not written
  const int a = AddAction(lk, 1, 0, 0);
  QRDOM_SetInt(a, "readonly", 1);
  const int b = AddAction(lk, 2, 1, 7);
  QRDOM_SetInt(b, "alternativgruppe", -3);
  AddAction(lk, 0, 1, 0);   // einw 0: not written
  const int results = QRDOM_AddChildElement(lk, "results");
  QRDOM_SetString(QRDOM_AddChildElement(results, "result"), "regel", "1.35*(1)");
  const int sb = QRDOM_AddChildElement(lk, "sicherheitsbeiwerte");
  QRDOM_SetDouble(sb, "gamma_g_unguenstig", 9.0);
  m_lk->ReadData(m_input);
  m_lk->SetNorm(4);
  EXPECT_DOUBLE_EQ(m_lk->m_dPsi2Kran, 0.77);
  EXPECT_DOUBLE_EQ(m_lk->m_Sicherheitsbeiwerte.Factor("gamma_g_unguenstig"), 9.0);
  EXPECT_EQ(m_lk->m_Lastfaelle.GetSize(), 3);
  m_lk->WriteData(m_input);

  const int w = Element();
  EXPECT_DOUBLE_EQ(QRDOM_GetDouble(w, "psi2_kran"), 0.77);
  EXPECT_EQ(QRDOM_GetInt(w, "version"), 2);
  const int wsb = QRDOM_FindFirstChild(w, "sicherheitsbeiwerte");
  EXPECT_DOUBLE_EQ(QRDOM_GetDouble(wsb, "gamma_g_unguenstig"), 1.35);
  EXPECT_DOUBLE_EQ(QRDOM_GetDouble(wsb, "gamma_q_unguenstig"), 1.5);
  EXPECT_DOUBLE_EQ(QRDOM_GetDouble(wsb, "gamma_g_stb1"), 0.9);
  EXPECT_DOUBLE_EQ(QRDOM_GetDouble(wsb, "gamma_e0g_1"), 1.2);
  const int k6 = [&] {
    int e = QRDOM_FindFirstChild(wsb, "kombinationsbeiwerte");
    for (int i = 0; i < 6; ++i) e = QRDOM_FindNextChild(e, "kombinationsbeiwerte");
    return e;
  }();
  EXPECT_STREQ(QRDOM_GetString(k6, "name"), "Windlasten");
  EXPECT_DOUBLE_EQ(QRDOM_GetDouble(k6, "psi0"), 0.6);

  int count = 0;
  for (int e = QRDOM_FindFirstChild(QRDOM_FindFirstChild(w, "lastfaelle"), "lastfall"); e;
       e = QRDOM_FindNextChild(e, "lastfall"))
    ++count;
  EXPECT_EQ(count, 1);
  const int actions = QRDOM_FindFirstChild(w, "einwirkungen");
  const int wa = QRDOM_FindFirstChild(actions, "einwirkung");
  const int wb = QRDOM_FindNextChild(wa, "einwirkung");
  EXPECT_EQ(QRDOM_FindNextChild(wb, "einwirkung"), 0);
  EXPECT_EQ(QRDOM_GetInt(wa, "readonly"), 1);
  EXPECT_STREQ(QRDOM_GetString(wa, "desc"), "1: ständig");
  EXPECT_STREQ(QRDOM_GetString(wa, "title"), "1: Ständige Einwirkungen");
  EXPECT_EQ(QRDOM_GetInt(wb, "alternativgruppe"), 0);
  EXPECT_EQ(m_lk->m_Einwirkungen[1].alternativgruppe, 0);
  EXPECT_STREQ(QRDOM_GetString(wb, "title"),
               "2: Veränderliche Einwirkungen, Schnee- und Eislasten, Orte bis NN + 1000 m");
  const int r = QRDOM_FindFirstChild(QRDOM_FindFirstChild(w, "results"), "result");
  EXPECT_STREQ(QRDOM_GetString(r, "regel"), "1.35*(1)");
  EXPECT_EQ(QRDOM_GetFirstAttrHandle(r) != 0, true);
  EXPECT_STREQ(QRDOM_GetString(r, "desc"), "");
  bool hasDesc = false;
  for (int h = QRDOM_GetFirstAttrHandle(r); h; h = QRDOM_GetNextAttrHandle(h))
    hasDesc = hasDesc || std::string(QRDOM_GetAttrNameByHandle(h)) == "desc";
  EXPECT_FALSE(hasDesc);
}

TEST_F(LKData, OldNumberingIsConverted) {
  struct Case {
    int code, category;
    bool alternatives;
    int group, index, newCategory;
    bool message;
  } cases[] = {
      {8, 5, false, 2, 8, 7, true},    // index kept as read
      {14, 5, false, 4, 3, 0, false},
      {8, 4, true, 2, 2, 6, false},
      {3, 9, false, 1, 1, 11, false},
      {0, 3, false, 0, 0, 0, false},   // permanent: category cleared
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    QRDOM_DeleteAllElements(m_input, "lastUeberlagerung");
    const int lk = NewElement(0);
    QRDOM_SetInt(lk, "lknorm", 0);
    QRDOM_SetInt(lk, "mitAlternativLasten", c.alternatives);
    AddLoadCase(lk, 1, 1);
    AddAction(lk, 1, c.code, c.category);
    CQorUIDriver::Instance().Reset();
    CLKData lkd;
    lkd.ReadData(m_input);
    ASSERT_EQ(lkd.m_Einwirkungen.GetSize(), 1);
    EXPECT_EQ(lkd.m_Einwirkungen[0].indexGruppeHHHH, c.group);
    EXPECT_EQ(lkd.m_Einwirkungen[0].indexGruppe, c.index);
    EXPECT_EQ(lkd.m_Einwirkungen[0].indexKategorie, c.newCategory);
    EXPECT_EQ(Messages().size(), c.message ? 1u : 0u);
  }
}

TEST_F(LKData, DefaultActionsFromLoadCases) {
  for (bool remove : {true, false}) {
    SCOPED_TRACE(remove);
    QRDOM_DeleteAllElements(m_input, "lastUeberlagerung");
    const int lk = NewElement();
    AddLoadCase(lk, 1, 1);
    AddLoadCase(lk, 2, 2);
    AddLoadCase(lk, 3, 2);
    AddLoadCase(lk, 4, -2);   // belongs to no action: skipped
    CLKData lkd;
    lkd.m_bRemoveUnusedActions = remove;
    lkd.ReadData(m_input);
    ASSERT_EQ(lkd.m_Einwirkungen.GetSize(), remove ? 2 : 3);
    EXPECT_EQ(lkd.m_Einwirkungen[0].lastfaelle, "1 ");
    EXPECT_EQ(lkd.m_Einwirkungen[1].lastfaelle, "2 , 3 ");
    EXPECT_EQ(lkd.GetLoadCaseText(2), "2 , 3 ");
    EXPECT_EQ(lkd.GetLoadCaseText(0), "");
    EXPECT_EQ(lkd.GetLoadCaseText(9), "");
    if (!remove) {
      EXPECT_EQ(lkd.m_Einwirkungen[2].lastfaelle, "");
      EXPECT_EQ(lkd.m_Einwirkungen[2].indexKategorie, 6);
      EXPECT_TRUE(lkd.m_Einwirkungen[2].einwNichtAufteilen);
    }
  }
  QRDOM_DeleteAllElements(m_input, "lastUeberlagerung");
  AddLoadCase(NewElement(), 1, 4);
  CQorUIDriver::Instance().Reset();
  CLKData lkd;
  lkd.ReadData(m_input);
  EXPECT_EQ(lkd.m_Einwirkungen.GetSize(), 0);
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_NE(Messages()[0].find("EinwirkungsNr. > 3"), std::string::npos);
}

TEST_F(LKData, NormSwitchRemapsVariableCategories) {
  struct Case {
    int from, to, group, category, expected;
  } cases[] = {
      {0, 3, 1, 7, 11}, {3, 4, 1, 16, 11}, {3, 1, 1, 16, 16}, {0, 3, 0, 7, 7},
      {0, 3, 3, 7, 7},  {4, 3, 2, 10, 15}, {3, 5, 2, 13, 11}, {1, 3, 1, 7, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from << "->" << c.to << " " << c.category);
    CLKData lkd;
    lkd.SetNorm(c.from);
    CLKData::LK_EinwType a;
    a.einw = 1;
    a.indexGruppe = c.group;
    a.indexKategorie = c.category;
    lkd.m_Einwirkungen.Add(a);
    lkd.SetNorm(c.to);
    EXPECT_EQ(lkd.m_Einwirkungen[0].indexKategorie, c.expected);
  }
}

TEST_F(LKData, DurationClassesSpecialCategoriesAndGroupLists) {
  struct Case {
    int norm, group, category, duration;
  } cases[] = {
      {0, 1, 2, 1}, {0, 1, 6, 3}, {0, 1, 9, 2}, {0, 3, 0, 4}, {4, 3, 0, 4},
      {1, 3, 0, 0}, {1, 1, 2, 0}, {0, 0, 6, 0}, {3, 1, 8, 3}, {3, 1, 2, 2},
  };
  for (const Case& c : cases) {
    m_lk->SetNorm(c.norm);
    EXPECT_EQ(m_lk->GetLoadDurationClass(c.group, c.category), c.duration)
        << c.norm << " " << c.group << " " << c.category;
  }
  m_lk->SetNorm(2);
  EXPECT_TRUE(m_lk->IsSpecialCategory(6));
  m_lk->SetNorm(5);
  EXPECT_FALSE(m_lk->IsSpecialCategory(6));
  m_lk->SetNorm(3);
  EXPECT_TRUE(m_lk->IsSpecialCategory(8));

  m_lk->SetNorm(4);
  CStringArray groups;
  EXPECT_EQ(m_lk->GetGroupNames(groups), 6);
  EXPECT_EQ(groups.GetSize(), 4);   // no alternatives, no seismic group
  EXPECT_EQ(m_lk->FindGroupIndex(3), 2);
  EXPECT_EQ(m_lk->FindGroupIndex(-1), -1);
  EXPECT_EQ(m_lk->FindGroupIndex(2), -1);
  EXPECT_EQ(m_lk->GetGroupNumber(2), 3);
  EXPECT_EQ(m_lk->GetGroupNumber(7), -1);
  m_lk->m_nModus = 1;
  m_lk->GetGroupNames(groups);
  EXPECT_EQ(groups.GetSize(), 2);
  m_lk->m_bMitAlternativLasten = true;
  m_lk->m_bShowGroupType5 = true;
  m_lk->m_nModus = 3;
  m_lk->GetGroupNames(groups);
  EXPECT_EQ(groups.GetSize(), 6);
  CStringArray durations;
  CLKData::GetLoadDurationNames(durations);
  EXPECT_EQ(durations[4], "sehr kurz");
}

// EC_NAD (6.10): G with both factors, live load A/B and snow up to 1000 m.
TEST_F(LKData, Mode3GeneratesTheCombinationsOfTheActions) {
  Actions({0, 7}, true);
  m_lk->m_bReadFactors = true;
  ASSERT_TRUE(m_lk->Calc());
  std::multiset<std::vector<double>> vectors;
  for (INT_PTR j = 0; j < m_lk->m_Results.GetSize(); ++j) {
    std::vector<double> f(m_lk->m_Results[j].factors.GetData(),
                          m_lk->m_Results[j].factors.GetData() + m_lk->m_Results[j].factors.GetSize());
    for (double& v : f) v = std::round(v * 1000) / 1000;
    vectors.insert(f);
    EXPECT_EQ(m_lk->m_Results[j].regelUser, m_lk->m_Results[j].regel);
  }
  std::multiset<std::vector<double>> expected;
  for (double g : {1.35, 1.0})
    for (auto q : {std::pair{0.0, 0.0}, {1.5, 0.0}, {0.0, 1.5}, {1.5, 0.75}, {1.05, 1.5}})
      expected.insert({g, q.first, q.second});
  EXPECT_EQ(vectors, expected);
  EXPECT_EQ(m_lk->m_Results[0].art, "STR/GEO (6.10)");

  // Written and read back; the factors are not stored.
  m_lk->WriteData(m_input);
  CLKData back;
  back.ReadData(m_input);
  ASSERT_EQ(back.m_Results.GetSize(), 10);
  EXPECT_EQ(back.m_Results[3].regel, m_lk->m_Results[3].regel);
  EXPECT_EQ(back.m_Results[3].factors.GetSize(), 0);
}

TEST_F(LKData, GenerationRefusals) {
  Actions({0}, true);
  m_lk->m_bLocked = true;
  EXPECT_FALSE(m_lk->Calc());
  m_lk->m_bLocked = false;
  CLKData::LK_EinwType twin = m_lk->m_Einwirkungen[1];
  m_lk->m_Einwirkungen.Add(twin);
  EXPECT_FALSE(m_lk->Calc());
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_EQ(Messages()[0], "Einwirkung 2 ist mehrfach definiert worden");
  EXPECT_EQ(m_lk->m_Results.GetSize(), 0);
  m_lk->m_Lastfaelle.RemoveAll();
  EXPECT_FALSE(m_lk->Calc());   // no load case: silently
  EXPECT_EQ(Messages().size(), 1u);

  // 16 independent variable actions give more than 200,000 combinations.
  m_lk = std::make_unique<CLKData>();
  Actions({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, true);
  EXPECT_FALSE(m_lk->Calc());
}

TEST_F(LKData, Mode1DerivesLoadCasesAndLabelsTheRules) {
  m_lk->SetNorm(4);
  m_lk->m_nModus = 1;
  for (bool& s : m_lk->m_bNachweis) s = false;
  m_lk->m_bNachweis[0] = true;
  CLKData::LK_EinwType a;
  a.einw = 1;
  a.lastfaelle = "(2)";   // a label that reads like a placeholder
  m_lk->m_Einwirkungen.Add(a);
  a.einw = 2;
  a.indexGruppe = a.indexGruppeHHHH = 1;
  a.lastfaelle = "5 , 6 ";
  m_lk->m_Einwirkungen.Add(a);
  ASSERT_TRUE(m_lk->Calc());
  EXPECT_EQ(m_lk->m_Einwirkungen[1].lastfallMax, 2);
  EXPECT_EQ(m_lk->m_Einwirkungen[1].lastfallMin, 3);
  EXPECT_EQ(m_lk->m_Einwirkungen[0].lastfallMin, 0);
  std::set<std::string> rules;
  for (INT_PTR j = 0; j < m_lk->m_Results.GetSize(); ++j)
    rules.insert(static_cast<const char*>(m_lk->m_Results[j].regelUser));
  EXPECT_EQ(rules.count("1.35*((2)) + 1.50*(max 5 , 6 )"), 1u);
  EXPECT_EQ(rules.count("1.00*((2)) + 1.50*(min 5 , 6 )"), 1u);
  EXPECT_EQ(rules.count("1.35*((2)) + 1.50*(max 5 , 6 ) + 1.50*(min 5 , 6 )"), 0u);

  // Written and read back: mode, generated load cases and the rules as shown.
  m_lk->WriteData(m_input);
  CLKData back;
  back.ReadData(m_input);
  EXPECT_EQ(back.m_nModus, 1);
  EXPECT_EQ(back.m_Einwirkungen[1].lastfallMin, 3);
  ASSERT_EQ(back.m_Results.GetSize(), m_lk->m_Results.GetSize());
  for (INT_PTR j = 0; j < back.m_Results.GetSize(); ++j)
    EXPECT_EQ(back.m_Results[j].regelUser, m_lk->m_Results[j].regelUser);
}

TEST_F(LKData, ProtocolsAreStoredInRtfFilesAndNoFileIsLeft) {
  QorWriteFile(m_dir.Os("COMBINOR_GammaPsi.rtf"), "mine");
  // The protocols go into the document in memory: a temporary folder that
  // cannot be written changes nothing.
  struct TempFolder {
    const char* kept = getenv("TMPDIR");
    std::string keptText = kept ? kept : "";
    explicit TempFolder(const std::string& folder) { setenv("TMPDIR", folder.c_str(), 1); }
    ~TempFolder() { kept ? setenv("TMPDIR", keptText.c_str(), 1) : unsetenv("TMPDIR"); }
  } temp(m_dir.Os("missing"));
  Position pos;
  pos.m_hDoc = m_doc;
  CLKData& lk = pos.m_LKData;
  lk.SetNorm(4);
  lk.m_bGammaPsiProtocol = false;
  lk.StoreProtocols();
  const int root = QRDOM_GetRootElement(m_doc);
  const int rtf = QRDOM_FindFirstChild(root, "rtfFiles");
  ASSERT_NE(rtf, 0);
  EXPECT_GT(QRDOM_GetBinDataLength(rtf, "lastueberlagerung_kombRegeln"), 0);
  EXPECT_EQ(QRDOM_GetBinDataLength(rtf, "lastueberlagerung_gammaPsi"), 0);
  lk.m_bGammaPsiProtocol = true;
  lk.StoreProtocols();
  EXPECT_EQ(QRDOM_FindNextChild(rtf, "rtfFiles"), 0);   // reused
  std::vector<char> data(QRDOM_GetBinDataLength(rtf, "lastueberlagerung_gammaPsi"));
  ASSERT_FALSE(data.empty());
  QRDOM_GetBinData(rtf, "lastueberlagerung_gammaPsi", data.data());
  // The bytes the generator writes as a protocol file.
  ASSERT_TRUE(COMBINOR_Protokoll(lk.m_hSession, 1, 0, m_dir.Win("gp.rtf").c_str()));
  EXPECT_EQ(std::string(data.begin(), data.end()), QorReadFile(m_dir.Os("gp.rtf")));
  EXPECT_EQ(QorReadFile(m_dir.Os("COMBINOR_GammaPsi.rtf")), "mine");
}

TEST_F(LKData, WithoutSessionNothingIsGenerated) {
  COMBINOR_CloseSession(m_lk->m_hSession);
  m_lk->m_hSession = 0;
  Actions({0}, true);
  EXPECT_FALSE(m_lk->Calc());
}

}  // namespace
