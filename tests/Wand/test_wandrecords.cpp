// The masonry-wall input records: the layout they write, the values an older
// or sparser document reads as, the encoded fields, and reading back what the
// writer wrote.
#include <WandRecords.h>

#include <QORParser.h>
#include <qrdom.h>

#include "qortest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <string>
#include <vector>

namespace {

class WandRecords : public QorTestFolder {
 protected:
  void SetUp() override {
    QorTestFolder::SetUp();
    m_doc = QRDOM_CreateDoc("");
    m_input = QRDOM_AddChildElement(QRDOM_GetRootElement(m_doc), "input");
    m_doc2 = QRDOM_CreateDoc("");
    m_input2 = QRDOM_AddChildElement(QRDOM_GetRootElement(m_doc2), "input");
  }
  void TearDown() override {
    QRDOM_CloseDoc(m_doc);
    QRDOM_CloseDoc(m_doc2);
    QorTestFolder::TearDown();
  }
  int Child(int parent, const char* name) { return QRDOM_FindFirstChild(parent, name); }

  int m_doc = 0, m_input = 0, m_doc2 = 0, m_input2 = 0;
};

std::string AttrNames(int elem) {
  std::string names;
  for (int a = QRDOM_GetFirstAttrHandle(elem); a; a = QRDOM_GetNextAttrHandle(a)) {
    if (!names.empty()) names += " ";
    names += QRDOM_GetAttrNameByHandle(a);
  }
  return names;
}

std::string ChildNames(int elem) {
  std::string names;
  for (int c = QRDOM_GetFirstChild(elem); c; c = QRDOM_GetNextChild(c)) {
    if (!names.empty()) names += " ";
    names += QRDOM_GetElementName(c);
  }
  return names;
}

// The element tree with every attribute's text; children in name order (a
// formula child's place carries no meaning).
std::string Dump(int elem) {
  std::string text = std::string(QRDOM_GetElementName(elem)) + "{";
  for (int a = QRDOM_GetFirstAttrHandle(elem); a; a = QRDOM_GetNextAttrHandle(a)) {
    const char* name = QRDOM_GetAttrNameByHandle(a);
    text += std::string(name) + "=" + QRDOM_GetString(elem, name) + " ";
  }
  std::vector<std::string> children;
  for (int c = QRDOM_GetFirstChild(elem); c; c = QRDOM_GetNextChild(c)) children.push_back(Dump(c));
  std::sort(children.begin(), children.end());
  for (const std::string& child : children) text += child;
  return text + "}";
}

// Gives every attribute in the tree its own non-zero number (so a field that
// the reader skips or mixes up shows on the next write).
void Number(int elem, int& next) {
  for (int a = QRDOM_GetFirstAttrHandle(elem); a; a = QRDOM_GetNextAttrHandle(a)) {
    std::string name = QRDOM_GetAttrNameByHandle(a);
    QRDOM_SetDouble(elem, name.c_str(), ++next);
  }
  for (int c = QRDOM_GetFirstChild(elem); c; c = QRDOM_GetNextChild(c)) Number(c, next);
}

const char kMateKeys[] =
    "festigkeit norm betonguete steinart gesteinsart gueteklasse fbk moertel moertelgruppe din105_1bis4 din106_1 fk "
    "sigma0 mauergewicht putzgewicht endkriechzahl endkriechzahl_idx fug40";
const char kMateECKeys[] =
    "indexGrp nameGrp nameKlasse nameMrt indexKlasse indexMrt fk fvk0 fbtcal gWall gStucco phi E alphaT iGrpFk iType "
    "Rohdichte EDecke";

}  // namespace

// ---------------------------------------------------------------- layout

TEST_F(WandRecords, EverySectionWritesItsKeysInDocumentOrder) {
  WandGesXRecord geso;
  WandNagoRecord nago;
  WandHobeRecord hobe;
  geso.WriteData(m_input, "geso");
  nago.WriteData(m_input);
  hobe.WriteData(m_input);

  int gesoElem = Child(m_input, "geso");
  EXPECT_EQ(AttrNames(gesoElem),
            "wand_hoehe wand_hoehe_SAVE wand_dicke wand_breite decke_l_vorhanden decke_l_spannw decke_l_dicke "
            "decke_l_breite decke_l_ende decke_r_vorhanden decke_r_spannw decke_r_dicke decke_r_breite decke_r_ende "
            "wand_einspannung last_ermittlung last_genau_gl last_genau_gr last_genau_ql last_genau_qr last_nahe_gl "
            "last_nahe_gr last_nahe_ql last_nahe_qr last_auflg last_auflq last_voll last_vollg last_vollq ringbalken "
            "h_ringbalken daemmung");
  EXPECT_EQ(ChildNames(gesoElem), "mate mateEC");
  EXPECT_EQ(AttrNames(Child(gesoElem, "mate")), kMateKeys);
  EXPECT_EQ(AttrNames(Child(gesoElem, "mateEC")), kMateECKeys);

  int nagoElem = Child(m_input, "nago");
  EXPECT_EQ(AttrNames(nagoElem),
            "geschossart hoehe dicke breite ausschnitt nseitig abst gamma eta beta vereinfacht flaechig pfeiler "
            "auflagerkrafteinleitung a stossfuge hu lu lol mauerwerk scheibe");
  EXPECT_EQ(ChildNames(nagoElem), "mate mateEC");
  EXPECT_EQ(ChildNames(Child(nagoElem, "mateEC")), "mateEC");
  EXPECT_EQ(AttrNames(Child(Child(nagoElem, "mateEC"), "mateEC")), kMateECKeys);

  EXPECT_EQ(AttrNames(Child(m_input, "hobe")),
            "wind_vorhanden wind_staudruck wind_formfaktor wind_belabreite wind_unterkante wind_druckbeiwert "
            "wind_sogbeiwert erd_vorhanden erd_hoehe erd_gewicht erd_auflast erd_auflastg erd_auflastq erd_beiwert "
            "allg_vorhanden allg_horiz allg_horizg allg_horizq allg_angriff scheibe_G scheibe_Gz scheibe_Q "
            "scheibe_Qz scheibe_Wd scheibe_Wdz scheibe_Ws scheibe_Wsz");
}

TEST_F(WandRecords, ControlRecordAppendsItsFieldsToTheCommonOnes) {
  WandSteuRecord steu;
  steu.WriteData(m_input);
  std::string names = AttrNames(Child(m_input, "steu"));
  const std::string tail =
      "eignung schubnachweis teil_g teil_q teil_a teil_nm teil_nc teil_ns teil_am teil_ac teil_as ausgabe_ausm "
      "skizzeresult_ausm_kopf skizzeresult_ausm_fuss skizzeresult_ausm_mitte";
  ASSERT_GT(names.size(), tail.size());
  EXPECT_EQ(names.substr(names.size() - tail.size()), tail);
  EXPECT_EQ(names.find("berart"), 0u);
  // The sketch switches are the common record's, written once.
  EXPECT_EQ(names.find("skizze2d "), names.rfind("skizze2d "));
}

// ---------------------------------------------------------------- round trips

// Each section, written with every stored value its own, read into a new
// record and written again, gives the same element tree.
TEST_F(WandRecords, EverySectionReadsBackWhatWasWritten) {
  struct Case {
    const char* section;
    std::function<void(int)> writeDefault;
    std::function<void(int, int)> readWrite;   // from the first input into the second
  } cases[] = {
      {"steu", [](int in) { WandSteuRecord().WriteData(in); },
       [](int in, int out) {
         WandSteuRecord r;
         r.ReadData(in);
         r.WriteData(out);
       }},
      {"geso", [](int in) { WandGesXRecord().WriteData(in, "geso"); },
       [](int in, int out) {
         WandGesXRecord r;
         r.ReadData(in, "geso");
         // Not read back: the saved height is the caller's to keep.
         r.wand_hoehe_SAVE = QRDOM_GetDouble(QRDOM_FindFirstChild(in, "geso"), "wand_hoehe_SAVE");
         r.WriteData(out, "geso");
       }},
      {"nago", [](int in) { WandNagoRecord().WriteData(in); },
       [](int in, int out) {
         WandNagoRecord r;
         r.ReadData(in);
         r.WriteData(out);
       }},
      {"hobe", [](int in) { WandHobeRecord().WriteData(in); },
       [](int in, int out) {
         WandHobeRecord r;
         r.ReadData(in);
         r.WriteData(out);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.section);
    int in = QRDOM_AddChildElement(m_input, "case");
    int out = QRDOM_AddChildElement(m_input2, "case");
    c.writeDefault(in);
    int elem = Child(in, c.section);
    int next = 0;
    Number(elem, next);
    // A flag of the common control record holds only 0 or 1.
    if (QRDOM_GetString(elem, "ausgabesw")[0]) QRDOM_SetInt(elem, "ausgabesw", 1);
    // "festigkeit" holds tenths: a whole number of tenths survives.
    for (int mate = Child(elem, "mate"); mate; mate = 0) QRDOM_SetDouble(mate, "festigkeit", 12.5);
    // A formula survives too, also on a partial safety factor and "sigma0".
    for (const char* key : {"teil_ns", "wand_hoehe", "hoehe", "allg_horiz"})
      if (QRDOM_GetString(elem, key)[0]) CDouble("2*3").WriteData(elem, key);
    if (int mate = Child(elem, "mate")) CDouble("1+1").WriteData(mate, "sigma0");
    c.readWrite(in, out);
    EXPECT_EQ(Dump(Child(out, c.section)), Dump(elem));
  }
}

// ---------------------------------------------------------------- defaults and encodings

TEST_F(WandRecords, AbsentValuesReadAsTheirDefaults) {
  QRDOM_AddChildElement(m_input, "steu");
  int gesoElem = QRDOM_AddChildElement(m_input, "geso");
  int hobeElem = QRDOM_AddChildElement(m_input, "hobe");
  int mate = QRDOM_AddChildElement(gesoElem, "mate");
  CDouble("a*2").WriteData(gesoElem, "last_voll");
  CDouble("b+1").WriteData(hobeElem, "allg_horiz");
  CDouble("c-1").WriteData(mate, "fk");

  WandSteuRecord steu;
  steu.skizze3d = 1;
  steu.ReadData(m_input);
  const double want[] = {1.35, 1.5, 1.0, 1.5, 1.5, 1.15, 1.3, 1.3, 1.0};
  CDouble* got[] = {&steu.teil_g, &steu.teil_q, &steu.teil_a, &steu.teil_nm, &steu.teil_nc,
                    &steu.teil_ns, &steu.teil_am, &steu.teil_ac, &steu.teil_as};
  for (int i = 0; i < 9; ++i) {
    EXPECT_TRUE(got[i]->m_bConst) << i;
    EXPECT_DOUBLE_EQ(got[i]->m_dValue, want[i]) << i;
  }
  EXPECT_EQ(steu.skizze2d, 1);
  EXPECT_EQ(steu.skizze3d, 0);

  WandGesXRecord geso;
  geso.ReadData(m_input, "geso");
  EXPECT_STREQ(geso.last_vollg.m_strFormula, "a*2");
  EXPECT_FALSE(geso.last_vollg.m_bConst);
  EXPECT_EQ(geso.last_vollq.m_dValue, 0);
  EXPECT_STREQ(geso.mate.sigma0.m_strFormula, "c-1");

  WandHobeRecord hobe;
  hobe.ReadData(m_input);
  EXPECT_STREQ(hobe.allg_horizg.m_strFormula, "b+1");
  EXPECT_EQ(hobe.allg_horizq.m_dValue, 0);
  // Present element, absent wind geometry: read as 0 like any other number.
  EXPECT_EQ(hobe.wind_druckbeiwert.m_dValue, 0);
}

TEST_F(WandRecords, APresentZeroIsKeptAndAMissingSectionChangesNothing) {
  int steuElem = QRDOM_AddChildElement(m_input, "steu");
  QRDOM_SetDouble(steuElem, "teil_g", 0);
  int gesoElem = QRDOM_AddChildElement(m_input, "geso");
  QRDOM_SetDouble(gesoElem, "last_voll", 7);
  QRDOM_SetDouble(gesoElem, "last_vollg", 0);

  WandSteuRecord steu;
  steu.ReadData(m_input);
  EXPECT_EQ(steu.teil_g.m_dValue, 0);
  WandGesXRecord geso;
  geso.ReadData(m_input, "geso");
  EXPECT_EQ(geso.last_vollg.m_dValue, 0);

  WandHobeRecord hobe;
  WandNagoRecord nago;
  nago.mateEC.nameMrt = "kept";
  hobe.ReadData(m_input);
  nago.ReadData(m_input);
  EXPECT_EQ(hobe.wind_unterkante.m_dValue, 1.0);
  EXPECT_EQ(hobe.wind_druckbeiwert.m_dValue, 0.8);
  EXPECT_EQ(hobe.wind_sogbeiwert.m_dValue, -0.5);
  EXPECT_STREQ(nago.mateEC.nameMrt, "kept");
}

TEST_F(WandRecords, UnitStrengthIsHeldInTenths) {
  struct Case {
    double stored;
    int held;
  } cases[] = {{12.5, 125}, {20, 200}, {0, 0}, {2.04, 20}, {7.96, 80}, {1e300, INT_MAX}, {-1e300, INT_MIN}};
  for (const Case& c : cases) {
    int gesu = QRDOM_AddChildElement(m_input, "gesu");
    QRDOM_SetDouble(QRDOM_AddChildElement(gesu, "mate"), "festigkeit", c.stored);
    WandGesXRecord r(kWandStoreyBelow);
    r.ReadData(m_input, "gesu");
    EXPECT_EQ(r.mate.festigkeit, c.held) << c.stored;
    QRDOM_DeleteElement(gesu);
  }
  WandMateRecord mate;
  mate.festigkeit = 125;
  mate.WriteData(m_input);
  EXPECT_DOUBLE_EQ(QRDOM_GetDouble(Child(m_input, "mate"), "festigkeit"), 12.5);
}

TEST_F(WandRecords, TheStoreyBelowStoresNoBearingLoad) {
  for (const char* section : {"geso", "gesu"}) {
    WandGesXRecord r;
    r.last_auflg = CDouble("4*2");
    r.last_auflq = 3.0;
    r.WriteData(m_input, section);
    int elem = Child(m_input, section);
    bool below = std::string(section) == "gesu";
    EXPECT_EQ(QRDOM_GetDouble(elem, "last_auflg"), below ? 0 : 8) << section;
    EXPECT_EQ(QRDOM_GetDouble(elem, "last_auflq"), below ? 0 : 3) << section;
    EXPECT_EQ(Child(elem, "last_auflg") != 0, !below) << section;
  }
}

TEST_F(WandRecords, VerifiedStoreyWritesOneMaterialPerClassWhenGiven) {
  WandNagoRecord nago;
  nago.mateEC.nameKlasse = "own";
  std::vector<WandMateEC> classes(3);
  for (int i = 0; i < 3; ++i) classes[i].indexKlasse = i;
  nago.WriteData(m_input, &classes);
  int container = Child(Child(m_input, "nago"), "mateEC");
  EXPECT_EQ(ChildNames(container), "mateEC mateEC mateEC");
  int k = 0;
  for (int c = QRDOM_GetFirstChild(container); c; c = QRDOM_GetNextChild(c)) EXPECT_EQ(QRDOM_GetInt(c, "indexKlasse"), k++);

  WandNagoRecord back;
  back.ReadData(m_input);
  EXPECT_EQ(back.mateEC.indexKlasse, 0);   // the first one

  std::vector<WandMateEC> none;
  nago.WriteData(m_input2, &none);
  EXPECT_EQ(ChildNames(Child(Child(m_input2, "nago"), "mateEC")), "");
}

TEST_F(WandRecords, AssigningAStoreyKeepsItsKindUnlessAllIsCopied) {
  WandGesXRecord above(kWandStoreyAbove), below(kWandStoreyBelow);
  below.wand_dicke = 0.24;
  below.mateEC.nameMrt = "NM IIa";
  above = below;
  EXPECT_EQ(above.kind, kWandStoreyAbove);
  EXPECT_EQ(above.wand_dicke.m_dValue, 0.24);
  EXPECT_STREQ(above.mateEC.nameMrt, "NM IIa");
  above.CopyAll(below);
  EXPECT_EQ(above.kind, kWandStoreyBelow);
}

// Every number follows the given parser, "sigma0" included (a formula in it
// would otherwise be evaluated against another parser's variables).
TEST_F(WandRecords, BindingReachesEveryMaterialNumber) {
  CQORParser parser;
  WandGesXRecord geso;
  WandNagoRecord nago;
  WandSteuRecord steu;
  WandHobeRecord hobe;
  geso.BindParser(&parser);
  nago.BindParser(&parser);
  steu.BindParser(&parser);
  hobe.BindParser(&parser);
  for (CDouble* d : {&geso.mate.sigma0, &geso.mate.fk, &geso.wand_hoehe, &geso.daemmung, &nago.mate.sigma0, &nago.lol,
                     &steu.teil_as, &hobe.scheibe_Wsz})
    EXPECT_EQ(d->m_pParser, &parser);
}
