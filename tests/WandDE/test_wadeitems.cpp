// The entry records and the control record: the layout they write, what an
// older document holds under which key, the encoded fields, and the reading
// of what the writer wrote.
#include <SteuRecord.h>
#include <WadeItems.h>

#include <qrdom.h>

#include "qortest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Fixture for the records' tests: a fresh document per test, created after the base folder's SetUp
// and closed before its TearDown, in the reverse order of setting up; tests write records into
// "gruppe" elements under its root.
class WadeItems : public QorTestFolder {
 protected:
  void SetUp() override {
    QorTestFolder::SetUp();
    m_doc = QRDOM_CreateDoc("");
    m_root = QRDOM_GetRootElement(m_doc);
  }
  void TearDown() override {
    QRDOM_CloseDoc(m_doc);
    QorTestFolder::TearDown();
  }
  // Each call adds a new empty sibling under the root, so every write gets its own element and
  // keys left by an earlier write cannot satisfy a later check.
  int NewGruppe() { return QRDOM_AddChildElement(m_root, "gruppe"); }

  int m_doc = 0;
  int m_root = 0;
};

// Joins the attribute names with single spaces, in the order the handle walk yields them, so a
// comparison pins the write order; attributes a then b give "a b", and none gives an empty string.
std::string AttrNames(int elem) {
  std::string names;
  for (int a = QRDOM_GetFirstAttrHandle(elem); a; a = QRDOM_GetNextAttrHandle(a)) {
    if (!names.empty()) names += " ";
    names += QRDOM_GetAttrNameByHandle(a);
  }
  return names;
}

// Same as AttrNames, for the names of the direct child elements.
std::string ChildNames(int elem) {
  std::string names;
  for (int c = QRDOM_GetFirstChild(elem); c; c = QRDOM_GetNextChild(c)) {
    if (!names.empty()) names += " ";
    names += QRDOM_GetElementName(c);
  }
  return names;
}

// Trailing keys shared by the stur, flas and riba expectations, appended after each kind's own
// leading keys.
const char kBeamTail[] =
    "fk zul_btr sigma0 ksf mgruppe ma stahl zul_bts mit gamma_g gamma_q skizze2d skizze3d skizzeresult_system "
    "skizzeresult_bemessung skizzeresult_system_dateiname skizzeresult_bemessung_dateiname";

}  // namespace

// ---------------------------------------------------------------- layout

TEST_F(WadeItems, EveryKindWritesItsKeysInDocumentOrder) {
  // One row per kind: its name, the exact space-joined attribute names, and the child element
  // names ("" means no child).
  struct Case {
    const char* kind;
    std::string attributes;
    const char* children;
  } cases[] = {
      {"woel",
       "lfw name b lw la gamma_w putz md pd agk aqk yd me pe egk eqk ye xe mp mg gamma_g gamma_q skizze2d skizze3d "
       "skizzeresult_system skizzeresult_system_dateiname",
       ""},
      {"stur", std::string("lns name lw la b d h mg nrw posname woelidx gw gq ggk gqk imat mat nach kd2 ") + kBeamTail,
       "mateEC"},
      {"flas", std::string("lns name lw la b d h mg nrw posname woelidx gw gq ggk gqk imat mat nach kde ") + kBeamTail,
       "mateEC"},
      {"riba",
       std::string("lnr name lw la b d h dd q bh hl vl hlg hlq vlg vlq kra imat mat nach kde ") + kBeamTail, "mateEC"},
      {"bema",
       "lfb name b d h ksp n q m ng nq qg qq mg mq imat mauer nach kd2 fk zul_btr sigma0 ksf mgruppe ma stahl zul_bts "
       "kb ks mit gamma_g gamma_q skizze2d skizze3d skizzeresult_biegung skizzeresult_schub "
       "skizzeresult_biegung_dateiname skizzeresult_schub_dateiname",
       "mateEC"},
      {"pres",
       "lnp name dw hw gamma_w putz lri bl ll tl a1 beta kae pauf paufg paufq kgfs aufnr ngfs posname posidx pl plg "
       "plq kld nach fk mg ma ksf sigma0 betar fku mgu mau ksfu sigma0u betaru ausg_gfx gamma_g gamma_q unter_l_erf "
       "unter_h_erf unter_l_gew unter_h_gew unter_l_inp unter_h_inp kissen_l_erf kissen_l_gew kissen_b_gew "
       "kissen_h_gew kissen_l_inp kissen_b_inp kissen_h_inp kissen_name skizze2d skizze3d skizzeresult_pres "
       "skizzeresult_pres_dateiname",
       "mateEC mateEC2"},
      {"tfpr",
       "ltp name dw bl lri ll al el kae paufg paufq kgfs posname ngfs aufnr nach sfk mg ma ksf sigma0 fk eta k0 "
       "ausg_gfx gamma_g gamma_q gamma_a skizze2d skizze3d skizzeresult_pres skizzeresult_pres_dateiname",
       "mateEC"},
  };
  // Exactly one branch of the chain matches each case's kind, so each group holds one
  // default-constructed record's write.
  for (const Case& c : cases) {
    int g = NewGruppe();
    std::string kind = c.kind;
    if (kind == "woel") WadeWoelItem().WriteData(g);
    if (kind == "stur") WadeSturItem().WriteData(g);
    if (kind == "flas") WadeFlasItem().WriteData(g);
    if (kind == "riba") WadeRibaItem().WriteData(g);
    if (kind == "bema") WadeBemaItem().WriteData(g);
    if (kind == "pres") WadePresItem().WriteData(g);
    if (kind == "tfpr") WadeTfprItem().WriteData(g);
    // Streaming the kind names the failing row, since all rows share one assertion.
    EXPECT_EQ(AttrNames(g), c.attributes) << c.kind;
    EXPECT_EQ(ChildNames(g), c.children) << c.kind;
  }
  // The material record is written on its own into a fresh group; its keys appear on a "mateEC"
  // child, not on the group.
  int g = NewGruppe();
  WadeMateEC().WriteData(g);
  EXPECT_EQ(AttrNames(QRDOM_FindFirstChild(g, "mateEC")),
            "art indexGrp nameGrp nameKlasse nameMrt indexKlasse indexMrt fk fvk0 fbtcal E fkBeton fkStahl "
            "gamma_g_Beton gamma_a_Beton gamma_g_Stahl gamma_a_Stahl nameBeton nameStahl");
}

TEST_F(WadeItems, RoundTripKeepsValuesAndFormulas) {
  WadeSturItem s;
  s.lns = 4;
  s.name = "S 4";
  // The formula is typed with a decimal comma; the write stores it under the child's "exp" as
  // "2*1.25", and the read makes it a formula again with value 2.5.
  s.lw.SetText("2*1,25");
  s.la = 0.24;
  s.posname = "Gewoelbe";
  s.nrw = 2;
  s.mgruppe = 3;
  s.ma = 1;
  // Held as 1, written under "nach" as 2, and read back as 1.
  s.nach = 1;
  s.kd2 = 1;
  s.fk = 12.5;
  s.mateEC.nameGrp = "KS";
  s.mateEC.fk = 6.1;
  s.mateEC.fkBeton = 30;
  int g = NewGruppe();
  s.WriteData(g);
  EXPECT_EQ(QRDOM_GetInt(g, "nach"), 2);
  EXPECT_STREQ(QRDOM_GetString(QRDOM_FindFirstChild(g, "lw"), "exp"), "2*1.25");

  WadeSturItem r;
  // Read with version 2020.02, so none of the older-version rules below apply.
  r.ReadData(g, 2020.02);
  EXPECT_EQ(r.lns, 4);
  EXPECT_EQ(r.name, "S 4");
  EXPECT_FALSE(r.lw.m_bConst);
  EXPECT_DOUBLE_EQ(r.lw.GetValue(), 2.5);
  EXPECT_DOUBLE_EQ(r.la.GetValue(), 0.24);
  EXPECT_EQ(r.posname, "Gewoelbe");
  EXPECT_EQ(r.nrw, 2);
  EXPECT_EQ(r.mgruppe, 3);
  EXPECT_EQ(r.ma, 1);
  EXPECT_EQ(r.nach, 1);
  EXPECT_EQ(r.kd2, 1);
  EXPECT_DOUBLE_EQ(r.fk, 12.5);
  EXPECT_EQ(r.mateEC.nameGrp, "KS");
  EXPECT_DOUBLE_EQ(r.mateEC.fk.GetValue(), 6.1);
  EXPECT_DOUBLE_EQ(r.mateEC.fkBeton.GetValue(), 30);
}

// A copy keeps each formula text and parser binding, down to the nested material record, yet
// changing the copy's formula leaves the source's text as it was.
TEST_F(WadeItems, CopyKeepsFormulaAndParserAndStandsApart) {
  CQORParser parser;
  WadeSturItem source;
  source.lw.SetText("a+1");
  source.BindParser(&parser);
  WadeSturItem copy = source;
  EXPECT_EQ(copy.lw.m_strFormula, "a+1");
  EXPECT_EQ(copy.lw.m_pParser, &parser);
  EXPECT_EQ(copy.mateEC.fk.m_pParser, &parser);
  copy.lw.SetText("b+2");
  EXPECT_EQ(source.lw.m_strFormula, "a+1");

  // A default material record has every number as the constant 0 and all three names empty.
  WadeMateEC fresh;
  for (CDouble* v : {&fresh.fk, &fresh.fvk0, &fresh.fbtcal, &fresh.E, &fresh.fkBeton, &fresh.fkStahl,
                     &fresh.gamma_g_Beton, &fresh.gamma_a_Beton, &fresh.gamma_g_Stahl, &fresh.gamma_a_Stahl}) {
    EXPECT_TRUE(v->m_bConst);
    EXPECT_EQ(v->GetValue(), 0);
  }
  EXPECT_TRUE(fresh.nameGrp.IsEmpty() && fresh.nameBeton.IsEmpty() && fresh.nameStahl.IsEmpty());
}

// ---------------------------------------------------------------- versions

TEST_F(WadeItems, MortarChoicesBelow1106AreReadFromEachOthersKeys) {
  // The document holds mgruppe 2 and ma 1 (mg 2 for the kinds that read mg); below 11.06 each is
  // taken from the other's key, so 11.05 expects 1 and 2, while 11.06 and later take them as
  // stored.
  struct Case {
    double version;
    int mgruppe, ma;
  } cases[] = {{11.05, 1, 2}, {11.06, 2, 1}, {2020.02, 2, 1}};
  for (const Case& c : cases) {
    int g = NewGruppe();
    QRDOM_SetInt(g, "mgruppe", 2);
    QRDOM_SetInt(g, "ma", 1);
    QRDOM_SetInt(g, "mg", 2);
    QRDOM_SetInt(g, "mgu", 4);
    QRDOM_SetInt(g, "mau", 3);
    WadeSturItem stur;
    stur.ReadData(g, c.version);
    WadeFlasItem flas;
    flas.ReadData(g, c.version);
    WadeRibaItem riba;
    riba.ReadData(g, c.version);
    WadeBemaItem bema;
    bema.ReadData(g, c.version);
    WadePresItem pres;
    pres.ReadData(g, c.version);
    WadeTfprItem tfpr;
    tfpr.ReadData(g, c.version);
    for (auto [mgruppe, ma] : {std::pair{stur.mgruppe, stur.ma}, std::pair{flas.mgruppe, flas.ma},
                               std::pair{riba.mgruppe, riba.ma}, std::pair{bema.mgruppe, bema.ma},
                               std::pair{pres.mg, pres.ma}, std::pair{tfpr.mg, tfpr.ma}}) {
      EXPECT_EQ(mgruppe, c.mgruppe) << c.version;
      EXPECT_EQ(ma, c.ma) << c.version;
    }
    // The bound is strict: 11.06 itself reads mgu 4 and mau 3, while 11.05 swaps them to 3 and 4.
    bool swapped = c.version < 11.06;
    EXPECT_EQ(pres.mgu, swapped ? 3 : 4) << c.version;
    EXPECT_EQ(pres.mau, swapped ? 4 : 3) << c.version;

    // Written again, each value stands under its own key.
    int out = NewGruppe();
    // The swap happens on read only; at 11.05 the output's "mgruppe" holds 1, although the input
    // held 2 there.
    stur.WriteData(out);
    EXPECT_EQ(QRDOM_GetInt(out, "mgruppe"), c.mgruppe);
    EXPECT_EQ(QRDOM_GetInt(out, "ma"), c.ma);
  }
}

// Up to 2020.01 the entered sizes come from the chosen ("_gew") keys. At 2020.01, kissen_l_inp
// reads 0.5 and ignores its own 0.7, and unter_h_inp reads 0.3. At 2020.02 they read 0.7 and 0,
// since "unter_h_inp" is absent.
TEST_F(WadeItems, EnteredPadSizesUpTo202001ComeFromTheChosenKeys) {
  for (double version : {2020.01, 2020.02}) {
    int g = NewGruppe();
    QRDOM_SetDouble(g, "kissen_l_gew", 0.5);
    QRDOM_SetDouble(g, "kissen_l_inp", 0.7);
    QRDOM_SetDouble(g, "unter_h_gew", 0.3);
    WadePresItem p;
    p.ReadData(g, version);
    EXPECT_DOUBLE_EQ(p.kissen_l_gew.GetValue(), 0.5);
    EXPECT_DOUBLE_EQ(p.kissen_l_inp.GetValue(), version <= 2020.01 ? 0.5 : 0.7) << version;
    EXPECT_DOUBLE_EQ(p.unter_h_inp.GetValue(), version <= 2020.01 ? 0.3 : 0.0) << version;
  }
}

// ---------------------------------------------------------------- encoded fields

TEST_F(WadeItems, BearingForceSourceIsStoredAsFlagAndKind) {
  struct Case {
    int kae, kgfs;        // document
    int memory;           // four-way source read
    int writtenKae, writtenKgfs;
  } cases[] = {
      {0, -1, 0, 0, -1}, {0, 2, 0, 0, -1}, {1, 0, 1, 1, 0}, {1, 1, 2, 1, 1},
      {1, 2, 3, 1, 2},   {1, 7, 1, 1, 0},  {1, -1, 1, 1, 0}, {2, 1, 0, 0, -1},
  };
  // Read mapping traced from the rows: kae 1 with kgfs 0, 1 or 2 gives 1, 2 or 3; with kgfs
  // outside 0..2 (7, -1) it gives 1; kae 0 or 2 gives 0. Written, 0 becomes kae 0 / kgfs -1 and
  // 1..3 become kae 1 with kgfs 0..2.
  for (const Case& c : cases) {
    int g = NewGruppe();
    QRDOM_SetInt(g, "kae", c.kae);
    QRDOM_SetInt(g, "kgfs", c.kgfs);
    WadePresItem p;
    p.ReadData(g, 2020.02);
    EXPECT_EQ(p.kae, c.memory) << c.kae << "/" << c.kgfs;
    // The read kgfs keeps the document's value, even 7; only the write derives it from the
    // four-way source.
    EXPECT_EQ(p.kgfs, c.kgfs);
    int out = NewGruppe();
    p.WriteData(out);
    EXPECT_EQ(QRDOM_GetInt(out, "kae"), c.writtenKae) << c.kae << "/" << c.kgfs;
    EXPECT_EQ(QRDOM_GetInt(out, "kgfs"), c.writtenKgfs) << c.kae << "/" << c.kgfs;
  }
  // A held source outside 0..3 (9) is written as kae 0 and kgfs 0, not the -1 that source 0
  // writes.
  WadePresItem odd;
  odd.kae = 9;
  int out = NewGruppe();
  odd.WriteData(out);
  EXPECT_EQ(QRDOM_GetInt(out, "kae"), 0);
  EXPECT_EQ(QRDOM_GetInt(out, "kgfs"), 0);

  // The partial-area pressure keeps both as they are.
  int g = NewGruppe();
  QRDOM_SetInt(g, "kae", 1);
  QRDOM_SetInt(g, "kgfs", 5);
  // The partial-area record takes both keys unmapped, so kgfs 5 survives, unlike the bearing's.
  WadeTfprItem t;
  t.ReadData(g, 2020.02);
  EXPECT_EQ(t.kae, 1);
  EXPECT_EQ(t.kgfs, 5);
}

// Writing stores the held imat 2 but leaves the record's imat at 1. Reading sets 1 whatever the
// document holds (0 here) and whatever was held (5).
TEST_F(WadeItems, ReinforcedMasonryIsAlwaysMasonryAfterReadAndWrite) {
  WadeBemaItem b;
  b.imat = 2;
  int g = NewGruppe();
  b.WriteData(g);
  EXPECT_EQ(QRDOM_GetInt(g, "imat"), 2);
  EXPECT_EQ(b.imat, 1);
  QRDOM_SetInt(g, "imat", 0);
  b.imat = 5;
  b.ReadData(g, 2020.02);
  EXPECT_EQ(b.imat, 1);
  // "ksp" is stored as held.
  b.ksp = 1;
  int out = NewGruppe();
  b.WriteData(out);
  EXPECT_EQ(QRDOM_GetInt(out, "ksp"), 1);
}

// The partial-area record writes eta as its evaluated plain number, so "2*0,5" leaves no "eta"
// child and stores 1.0.
TEST_F(WadeItems, PlainDoublesOfBearingAndPartialAreaReadAsConstants) {
  WadeTfprItem t;
  t.eta.SetText("2*0,5");
  t.gamma_a = 1.3;
  int g = NewGruppe();
  t.WriteData(g);
  EXPECT_EQ(QRDOM_FindFirstChild(g, "eta"), 0);   // a number, no formula
  EXPECT_DOUBLE_EQ(QRDOM_GetDouble(g, "eta"), 1.0);
  EXPECT_DOUBLE_EQ(QRDOM_GetDouble(g, "gamma_a"), 1.3);
  // A formula child beside a plain double is not taken; "gamma_a" is never read.
  QRDOM_SetString(QRDOM_AddChildElement(g, "k0"), "exp", "9*9");
  WadeTfprItem r;
  r.ReadData(g, 2020.02);
  EXPECT_TRUE(r.eta.m_bConst);
  EXPECT_DOUBLE_EQ(r.eta.GetValue(), 1.0);
  EXPECT_TRUE(r.k0.m_bConst);
  EXPECT_EQ(r.gamma_a.GetValue(), 0);

  // The bearing's gamma_g behaves the same: "1+0,35" is written as the plain 1.35 with no child,
  // and reads back as that constant.
  WadePresItem p;
  p.gamma_g.SetText("1+0,35");
  int pg = NewGruppe();
  p.WriteData(pg);
  EXPECT_EQ(QRDOM_FindFirstChild(pg, "gamma_g"), 0);
  WadePresItem pr;
  pr.ReadData(pg, 2020.02);
  EXPECT_TRUE(pr.gamma_g.m_bConst);
  EXPECT_DOUBLE_EQ(pr.gamma_g.GetValue(), 1.35);
}

// The wall and underpinning materials are written to separate children ("mateEC" and "mateEC2" in
// the layout), so each name and the second record's E come back unmixed.
TEST_F(WadeItems, BearingPressureKeepsWallAndUnderpinningMaterialsApart) {
  WadePresItem p;
  p.mateEC.nameGrp = "HLz A/B";
  p.mateEC2.nameGrp = "KS";
  p.mateEC2.E = 3000;
  int g = NewGruppe();
  p.WriteData(g);
  WadePresItem r;
  r.ReadData(g, 2020.02);
  EXPECT_EQ(r.mateEC.nameGrp, "HLz A/B");
  EXPECT_EQ(r.mateEC2.nameGrp, "KS");
  EXPECT_DOUBLE_EQ(r.mateEC2.E.GetValue(), 3000);

  // Without a material child the record stays as it was.
  WadeMateEC kept;
  kept.nameMrt = "NM II";
  // The empty group has no material child, so every held field, here nameMrt, is kept.
  kept.ReadData(NewGruppe());
  EXPECT_EQ(kept.nameMrt, "NM II");
}

// ---------------------------------------------------------------- control record

TEST_F(WadeItems, ControlRecordReadsDefaultsForMissingAttributes) {
  // The record reads the "steu" child of the element it is given. Only lasten2d is stored; every
  // other attribute takes a default that overwrites the held value: bLastfall3 0 becomes 1,
  // koecherloch2d and skizzeresult_geom 1 become 0, and schriftgrad3d becomes 1.0.
  int input = QRDOM_AddChildElement(m_root, "input");
  int steu = QRDOM_AddChildElement(input, "steu");
  QRDOM_SetInt(steu, "lasten2d", 0);
  SteuRecord r;
  r.bLastfall3 = 0;
  r.koecherloch2d = 1;
  r.skizzeresult_geom = 1;
  r.norm_beton = 3;
  r.ReadData(input);
  EXPECT_EQ(r.lasten2d, 0);
  EXPECT_EQ(r.bLastfall3, 1);
  EXPECT_EQ(r.bemassung3d, 1);
  EXPECT_EQ(r.koecherloch2d, 0);
  EXPECT_EQ(r.querschnittsverst3d, 0);
  EXPECT_EQ(r.fundtransparent2d, 1);
  EXPECT_EQ(r.skizzeresult_geom, 0);
  EXPECT_EQ(r.skizzeresult_auflast, 0);
  EXPECT_DOUBLE_EQ(r.schriftgrad3d, 1.0);
  EXPECT_FALSE(r.ausgabesw);
  EXPECT_EQ(r.norm_beton, 3);   // no "norm" child: the choices stay

  // Once a "norm" child exists, each choice it lacks reads as -1, so the held norm_beton 3 is lost
  // while mauer reads 2.
  int norm = QRDOM_AddChildElement(steu, "norm");
  QRDOM_SetInt(norm, "mauer", 2);
  r.ReadData(input);
  EXPECT_EQ(r.norm_mauer, 2);
  EXPECT_EQ(r.norm_beton, -1);
  EXPECT_EQ(r.norm_grund, -1);

  // No "steu" at all: the record is left as it is.
  SteuRecord untouched;
  untouched.berart = 1;
  untouched.ReadData(QRDOM_AddChildElement(m_root, "input"));
  EXPECT_EQ(untouched.berart, 1);
}

// Writing changes the record itself: font sizes of -2.0 and 0.0 are both set to 1.0 before being
// stored. The attribute order is pinned, no "norm" child is written despite norm_last 4, and the
// bool ausgabesw is stored as the int 1.
TEST_F(WadeItems, ControlRecordWritesItsLayoutAndView) {
  SteuRecord r;
  r.schriftgrad2d = -2.0;
  r.schriftgrad3d = 0.0;
  r.ausgabesw = true;
  r.perspektive3d = {1.5f, -2.0f, 0.25f};
  r.norm_last = 4;
  int input = QRDOM_AddChildElement(m_root, "input");
  r.WriteData(input);
  EXPECT_DOUBLE_EQ(r.schriftgrad2d, 1.0);
  EXPECT_DOUBLE_EQ(r.schriftgrad3d, 1.0);
  int steu = QRDOM_FindFirstChild(input, "steu");
  EXPECT_EQ(AttrNames(steu),
            "berart lastfall bLastfall3 bemassung2d bemassung3d lasten2d lasten3d hlasten2d hlasten3d vlasten2d "
            "vlasten3d zlasten2d zlasten3d auflager2d auflager3d schriftgrad2d schriftgrad3d skizze2d skizze3d "
            "skizze2d_datei skizze3d_datei erdreich2d erdreich3d grundwasser2d grundwasser3d schichten2d schichten3d "
            "koecherloch2d koecherloch3d querschnittsverst2d querschnittsverst3d fundtransparent2d fundtransparent3d "
            "ausgabesw skizzeresult_geom skizzeresult_bome skizzeresult_bewe skizzeresult_stue skizzeresult_gebr "
            "skizzeresult_stand skizzeresult_beme skizzeresult_spann_kopf skizzeresult_spann_fuss "
            "skizzeresult_spann_mitte skizzeresult_schub_kopf skizzeresult_schub_fuss skizzeresult_schub_mitte "
            "skizzeresult_druck_kopf skizzeresult_druck_fuss skizzeresult_druck_mitte skizzeresult_druck_zusatz "
            "skizzeresult_norm skizzeresult_auflast perspektive3d");
  EXPECT_EQ(QRDOM_FindFirstChild(steu, "norm"), 0);
  EXPECT_EQ(QRDOM_GetInt(steu, "ausgabesw"), 1);

  // The view's floats are stored as binary data and come back equal, element for element.
  SteuRecord back;
  back.ReadData(input);
  EXPECT_EQ(back.perspektive3d, r.perspektive3d);

  // An empty view still writes the key, with zero bytes of data.
  SteuRecord empty;
  int other = QRDOM_AddChildElement(m_root, "input");
  empty.WriteData(other);
  EXPECT_EQ(QRDOM_GetBinDataLength(QRDOM_FindFirstChild(other, "steu"), "perspektive3d"), 0);
}

// Only whole 4-byte values are kept: 3 bytes give none and 7 give one. The read replaces the held
// three 9s even when it yields no value.
TEST_F(WadeItems, ViewOfPartialValuesKeepsWholeValuesOnly) {
  struct Case {
    int bytes;
    size_t values;
  } cases[] = {{1, 0}, {3, 0}, {4, 1}, {7, 1}, {8, 2}};
  for (const Case& c : cases) {
    int input = QRDOM_AddChildElement(m_root, "input");
    int steu = QRDOM_AddChildElement(input, "steu");
    std::vector<unsigned char> bytes(static_cast<size_t>(c.bytes), 0);
    QRDOM_SetBinData(steu, "perspektive3d", c.bytes, bytes.data(), 0);
    SteuRecord r;
    r.perspektive3d = {9.0f, 9.0f, 9.0f};
    r.ReadData(input);
    EXPECT_EQ(r.perspektive3d.size(), c.values) << c.bytes;
  }
}

// Assignment copies the fields and the view but keeps the target's own element name. An empty
// source view empties the target's, instead of leaving the old one.
TEST_F(WadeItems, ControlRecordAssignmentKeepsTheTargetsElementName) {
  SteuRecord source("steu");
  source.perspektive3d = {1.0f, 2.0f};
  source.berart = 1;
  SteuRecord target("andere");
  target.perspektive3d = {5.0f};
  target = source;
  EXPECT_EQ(target.m_strElementName, "andere");
  EXPECT_EQ(target.perspektive3d, source.perspektive3d);
  EXPECT_EQ(target.berart, 1);
  source.perspektive3d.clear();
  target = source;
  EXPECT_TRUE(target.perspektive3d.empty());
}

// ---------------------------------------------------------------- reset

namespace wade_items_reset {

// Every attribute of the element and of its children set to "7": ints and
// numbers 7, texts "7".
void FillAttributes(int elem) {
  // Names are gathered in one pass and set in a second, so the setting never runs inside the
  // handle walk.
  std::vector<std::string> names;
  for (int a = QRDOM_GetFirstAttrHandle(elem); a; a = QRDOM_GetNextAttrHandle(a))
    names.push_back(QRDOM_GetAttrNameByHandle(a));
  for (const std::string& name : names) QRDOM_SetString(elem, name.c_str(), "7");
  // Recursion also fills the formula and material children, so nested records read 7 too.
  for (int c = QRDOM_GetFirstChild(elem); c; c = QRDOM_GetNextChild(c)) FillAttributes(c);
}

// "name=value" of every attribute, children after a "/".
std::string Dump(int elem) {
  // Output shape: "a=1 b=2 /mateEC: art=7 ..."; a child's dump follows its parent's attributes, so
  // a differing order or nesting compares unequal.
  std::string out;
  for (int a = QRDOM_GetFirstAttrHandle(elem); a; a = QRDOM_GetNextAttrHandle(a))
    out += std::string(QRDOM_GetAttrNameByHandle(a)) + "=" + QRDOM_GetStringByHandle(a) + " ";
  for (int c = QRDOM_GetFirstChild(elem); c; c = QRDOM_GetNextChild(c))
    out += std::string("/") + QRDOM_GetElementName(c) + ": " + Dump(c);
  return out;
}

// A record with every field set (and `lw` a formula on `parser`) is reset;
// written, it equals a fresh record that carries only the chosen concrete
// and steel.
template <class Item> void CheckReset(int filled, int reset, int expected) {
  // The write comes first so every key exists before the fill. The read then gives each field 7,
  // and the formula and parser are bound after the read, so Reset's effect on both can be seen.
  CQORParser parser;
  Item item;
  item.WriteData(filled);
  FillAttributes(filled);
  item.ReadData(filled, 2020.02);
  item.lw.SetText("a+1");
  item.BindParser(&parser);
  // Both asserts confirm that the fill reached the record's own fields and its nested material
  // record before Reset is judged.
  ASSERT_EQ(item.name, "7");
  ASSERT_EQ(item.mateEC.nameGrp, "7");

  // Reset makes lw a constant again but keeps the parser binding, on lw and on the material
  // record's numbers alike.
  item.Reset();
  EXPECT_TRUE(item.lw.m_bConst);
  EXPECT_EQ(item.lw.m_pParser, &parser);
  EXPECT_EQ(item.mateEC.fk.m_pParser, &parser);
  item.WriteData(reset);

  // Only these four material fields survive Reset with 7, so the reset record's dump must match a
  // fresh record's with just them set.
  Item fresh;
  fresh.mateEC.nameBeton = "7";
  fresh.mateEC.nameStahl = "7";
  fresh.mateEC.fkBeton = 7.0;
  fresh.mateEC.fkStahl = 7.0;
  fresh.WriteData(expected);
  EXPECT_EQ(Dump(reset), Dump(expected));
}

}  // namespace wade_items_reset

// Each kind gets its own three groups: filled, reset and expected.
TEST_F(WadeItems, ResetClearsEveryFieldButConcreteAndSteel) {
  wade_items_reset::CheckReset<WadeSturItem>(NewGruppe(), NewGruppe(), NewGruppe());
  wade_items_reset::CheckReset<WadeFlasItem>(NewGruppe(), NewGruppe(), NewGruppe());
  wade_items_reset::CheckReset<WadeRibaItem>(NewGruppe(), NewGruppe(), NewGruppe());
}
