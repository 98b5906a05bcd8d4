// Writes the example positions of examples/: one wall-details position per
// verification kind, each read into the data object of the wall-details
// plug-in and written by it, and masonry-wall positions of both methods
// written by the masonry-wall data object, so the files hold exactly the
// layout the plug-ins write. Each is then calculated once in memory with the
// engine of its norm to make sure it calculates without abort and meets
// every check; the files themselves stay uncalculated.
//
//   build/tools/make_examples <examples folder>
//
// The engines are loaded from the build's stage/bin: the tool reports that
// folder as its own. Settings go to a registry folder of its own.
#include <CalcDLL.h>
#include <MasonryTables.h>
#include <MasonryUnits.h>
#include <MateHandler.h>
#include <WadeMaterials.h>
#include <VarDef.h>
#include <WadeData.h>
#include <WandData.h>
#include <mcfixture.h>

#include <lapisdat.h>
#include <qrdom.h>
#include <qwinbase.h>
#include <qwinpath.h>
#include <qwinproc.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

typedef std::vector<std::pair<const char*, double>> Values;

struct Material {
  const char* child;
  Values values;
};

struct Example {
  const char* file;
  const char* module;
  const char* section;
  int norm;
  const char* entryName;
  const char* description;   // for the position's comment
  Values values;
  std::vector<Material> materials;
};

// Recipe masonry ("nach" 2 in the document: "Rezeptmauerwerk"), solid
// units of strength class 12 in normal mortar of group III: a class the
// dialog's list of recipe masonry holds. Its strengths σ0 and fk (βR) are
// the tables' values for the example's norm, set as a pick in the material
// grid sets them (DinTableStrengths).
const Values kMasonry = {{"imat", 1}, {"nach", 2},    {"fk", 12}, {"mgruppe", 3}, {"ma", 0}, {"ksf", 0}, {"zul_bts", 500}};

Values With(Values base, const Values& more) {
  base.insert(base.end(), more.begin(), more.end());
  return base;
}

const Values kSteelMasonryEC = {{"art", 1}, {"fk", 5}, {"fvk0", 0.22}, {"fkStahl", 500}, {"gamma_g_Stahl", 1.15}};

std::vector<Example> Examples() {
  return {
      {"M3 Bogen Kellertuer.qrx", "M3", "woel", 9, "Bogen Kellertür",
       "Entlastungsbogen über einer Kellertür, 24 cm Mauerwerk",
       {{"lfw", 1}, {"b", 24}, {"lw", 1.5}, {"la", 0.15}, {"gamma_w", 18}, {"putz", 0.5}, {"md", 1},
        {"pd", 10}, {"agk", 6}, {"aqk", 4}, {"yd", 0.8}, {"me", 1}, {"pe", 20}, {"egk", 12}, {"eqk", 8},
        {"ye", 0.5}, {"xe", 0}, {"gamma_g", 0}, {"gamma_q", 0}},
       {}},
      {"M4 Flachsturz Fenster.qrx", "M4", "flas", 10, "Flachsturz Fenster",
       "Flachsturz über einem Fenster, 1,50 m Lichte",
       {{"lns", 1}, {"lw", 1.5}, {"la", 0.15}, {"b", 0.175}, {"d", 0.25}, {"h", 0.22}, {"mg", 0}, {"nrw", 0},
        {"gw", 0}, {"gq", 15}, {"ggk", 10}, {"gqk", 5}, {"imat", 2}, {"nach", 1}, {"kde", 0}, {"zul_btr", 20},
        {"sigma0", 0}, {"mgruppe", 3}, {"ma", 0}, {"zul_bts", 500}, {"gamma_g", 0}, {"gamma_q", 0}},
       {{"mateEC", {{"art", 2}, {"fkBeton", 20}, {"gamma_g_Beton", 1.5}, {"fkStahl", 500}, {"gamma_g_Stahl", 1.15}}}}},
      {"M5 Sturz Innentuer.qrx", "M5", "stur", 36, "Sturz Innentür",
       "Sturz über einer Innentür, Eurocode mit nationalem Anhang",
       With(kMasonry, {{"lns", 1}, {"lw", 1.01}, {"la", 0.115}, {"b", 0.24}, {"d", 0.365}, {"h", 0.32},
                       {"mg", 0}, {"gw", 0}, {"gq", 5}, {"ggk", 3.5}, {"gqk", 1.5}, {"kd2", 0}, {"gamma_g", 0},
                       {"gamma_q", 0}}),
       {{"mateEC", kSteelMasonryEC}}},
      {"M6 Ringbalken Giebel.qrx", "M6", "riba", 9, "Ringbalken Giebel",
       "Ringbalken unter der Giebelwand, Windlast aus 3 m Höhe",
       With(kMasonry, {{"lnr", 1}, {"lw", 4}, {"la", 0.2}, {"b", 0.30}, {"d", 0.24}, {"h", 0.20}, {"dd", 0},
                       {"q", 0.65}, {"bh", 3}, {"hl", 0}, {"vl", 0}, {"hlg", 0}, {"hlq", 0}, {"kra", 0},
                       {"kde", 0}, {"gamma_g", 0}, {"gamma_q", 0}}),
       {{"mateEC", kSteelMasonryEC}}},
      {"M7 Bewehrter Pfeiler.qrx", "M7", "bema", 10, "Pfeiler Achse 3",
       "Bewehrter Mauerwerkspfeiler unter Biegung mit Längskraft",
       With(kMasonry, {{"lfb", 1}, {"b", 0.24}, {"d", 1.0}, {"h", 0.9}, {"ksp", 0}, {"n", 50}, {"q", 20},
                       {"m", 60}, {"ng", 40}, {"nq", 10}, {"qg", 0}, {"qq", 10}, {"mg", 20}, {"mq", 30},
                       {"kd2", 0}, {"kb", 1}, {"ks", 1}, {"gamma_g", 0}, {"gamma_q", 0}}),
       {{"mateEC", kSteelMasonryEC}}},
      {"M8 Auflager Unterzug.qrx", "M8", "pres", 36, "Auflager Unterzug",
       "Auflagerpressung unter einem Unterzug mit Unterstopfung",
       {{"lnp", 1}, {"dw", 0.24}, {"hw", 2.5}, {"gamma_w", 18}, {"putz", 0.5}, {"lri", 0}, {"bl", 0.24},
        {"ll", 0.30}, {"tl", 0}, {"a1", 0.5}, {"beta", 0}, {"kae", 0}, {"pauf", 60}, {"paufg", 40},
        {"paufq", 20}, {"pl", 0}, {"plg", 0}, {"plq", 0}, {"kld", 0}, {"nach", 2}, {"fk", 12}, {"mg", 3},
        {"ma", 0}, {"fku", 20}, {"mgu", 3}, {"mau", 0}, {"gamma_g", 0}, {"gamma_q", 0}, {"unter_l_inp", 0.8},
        {"unter_h_inp", 0.25}, {"kissen_l_inp", 0.6}, {"kissen_b_inp", 0.24}, {"kissen_h_inp", 0.2}},
       {{"mateEC", {{"art", 1}, {"fk", 3.2}}}, {"mateEC2", {{"art", 1}, {"fk", 5.3}}}}},
      {"M9 Teilflaeche Stuetze.qrx", "M9", "tfpr", 10, "Stütze auf Wand",
       "Teilflächenpressung unter einer Stahlstütze am Wandende",
       {{"ltp", 1}, {"dw", 0.30}, {"bl", 0.24}, {"lri", 0}, {"ll", 0.2}, {"al", 0.6}, {"el", 0.02}, {"kae", 0},
        {"paufg", 40}, {"paufq", 15}, {"nach", 2}, {"sfk", 12}, {"mg", 3}, {"ma", 0},
        {"eta", 0.85}, {"k0", 1}, {"gamma_g", 0}, {"gamma_q", 0}},
       {{"mateEC", {{"art", 1}, {"fk", 3.2}}}}},
  };
}

// The entry's values in the document layout of the plug-in.
int RawDocument(const Example& e) {
  int doc = QRDOM_CreateDoc("");
  int root = QRDOM_GetRootElement(doc);
  QRDOM_SetString(root, "progname", "WAND");
  QRDOM_SetString(root, "modulename", e.module);
  QRDOM_SetString(root, "version", "2020.02");
  int info = QRDOM_AddChildElement(root, "info");
  QRDOM_SetInt(info, "norm", e.norm);
  int input = QRDOM_AddChildElement(root, "input");
  int section = QRDOM_AddChildElement(input, e.section);
  QRDOM_SetInt(section, "active", 0);
  int entry = QRDOM_AddChildElement(section, "gruppe");
  QRDOM_SetString(entry, "name", e.entryName);
  for (const auto& [key, value] : e.values) QRDOM_SetDouble(entry, key, value);
  for (const Material& m : e.materials) {
    int child = QRDOM_AddChildElement(entry, m.child);
    for (const auto& [key, value] : m.values) QRDOM_SetDouble(child, key, value);
  }
  return doc;
}

// The lintel example carries a variable part: its door opening, which the
// result document shows before the engine's printout.
void AddVariables(CVarDef& list) {
  auto* header = new CVarDef::CVarDefHeader;
  header->title = "Türöffnung";
  list.AddEntry(header);
  const struct {
    const char* desc;
    const char* name;
    const char* value;
  } values[] = {{"Lichte Breite", "b_licht", "1,01"}, {"Lichte Höhe", "h_licht", "2,135"}};
  for (const auto& v : values) {
    auto* variable = new CVarDef::CVarDefVariable;
    variable->desc = v.desc;
    variable->varName = v.name;
    variable->unit = "m";
    variable->val.SetText(v.value);
    list.AddEntry(variable);
  }
}

// The masonry-unit library's indices of a group and of its mortar and
// strength class, by name; the program stops where the library has none.
struct EcUnitIndex {
  int group, unitClass, mortar;
};
EcUnitIndex FindEcUnit(const char* group, const char* mortar, const char* unitClass) {
  for (int g = 0; g < QRTONEMate_GetGrpsNo(); ++g) {
    CString name;
    CStringArray mortars, classes;
    GetMateGrpLists(g, name, mortars, classes);
    if (name != group) continue;
    int m = 0, c = 0;
    while (m < mortars.GetSize() && mortars[m] != mortar) ++m;
    while (c < classes.GetSize() && classes[c] != unitClass) ++c;
    if (m < mortars.GetSize() && c < classes.GetSize()) return {g, c, m};
  }
  fprintf(stderr, "masonry-unit library: no %s, %s, %s\n", group, mortar, unitClass);
  exit(1);
}

// A pick on the Eurocode material grid: the masonry-unit library's group,
// mortar and strength class by name, with the library's values.
void PickEcMasonry(WadeMateEC& r, const char* group, const char* mortar, const char* unitClass) {
  const EcUnitIndex u = FindEcUnit(group, mortar, unitClass);
  GetMateECValues(u.group, u.unitClass, u.mortar, r);
}

// A steel or a normal concrete picked on the Eurocode material grid, with
// the database's values (strength and the two factors).
void PickEcGrade(WadeMateEC& r, int norm, const char* name, bool steel) {
  // The grid's list first, as the grid opens the database with it.
  CStringArray concretes, steels;
  GetConcreteSteelNames(norm, true, concretes, steels);
  double values[3] = {0, 0, 0};
  (steel ? GetSteelValues : GetConcreteValues)(norm, true, name, values);
  if (!(values[0] > 0)) {
    fprintf(stderr, "material database: no %s %s\n", steel ? "steel" : "concrete", name);
    exit(1);
  }
  (steel ? r.nameStahl : r.nameBeton) = name;
  (steel ? r.fkStahl : r.fkBeton) = values[0];
  (steel ? r.gamma_g_Stahl : r.gamma_g_Beton) = values[1];
  (steel ? r.gamma_a_Stahl : r.gamma_a_Beton) = values[2];
}

// The DIN masonry strengths of a kind, class and mortar as a pick in the
// material grid gives them (the grid's table functions under the position's
// norm): class, mortar and strengths agree.
void DinTableStrengths(int norm, int kind, double strengthClass, int mortarType, int mortarGroup, double& sigma0,
                       double& strength) {
  sigma0 = GetMauerwerkSigma0(norm, kind, strengthClass, mortarType, mortarGroup, 1, 0, nullptr);
  strength = GetMauerwerkDruckfestigkeit(norm, kind, strengthClass, mortarType, mortarGroup, 1, 0, nullptr);
  if (!(sigma0 > 0) || !(strength > 0)) {
    fprintf(stderr, "masonry tables: no strength for kind %d, class %g, mortar %d/%d\n", kind, strengthClass,
            mortarType, mortarGroup);
    exit(1);
  }
}
template <typename Item>
void DinTableStrengths(CWadeData& d, Item& i) {
  double sigma0 = 0, strength = 0;
  DinTableStrengths(d.m_nNorm, i.nach, i.fk, i.ma, i.mgruppe, sigma0, strength);
  i.sigma0 = CDouble(sigma0, &d.m_Parser);
  i.zul_btr = CDouble(strength, &d.m_Parser);
}

// Each example as its dialog shows it: the designations and choices the
// material grids offer, so that the pages show what the file holds and the
// engines compute with.
void PickAsTheDialogsDo(const Example& e, CWadeData& d) {
  const std::string module = e.module;
  // The DIN masonry of every member that has one, from the tables.
  if (module == "M5") DinTableStrengths(d, d.stur.entries.front());
  if (module == "M6") DinTableStrengths(d, d.riba.entries.front());
  if (module == "M7") DinTableStrengths(d, d.bema.entries.front());
  if (module == "M8") {
    WadePresItem& p = d.pres.entries.front();
    DinTableStrengths(d.m_nNorm, p.nach, p.fk, p.ma, p.mg, p.sigma0, p.betar);
    DinTableStrengths(d.m_nNorm, p.nach, p.fku, p.mau, p.mgu, p.sigma0u, p.betaru);
    // The bearing's concrete pad of C20/25, a grade the pad's list offers.
    p.kissen_name = "C20/25";
  }
  if (module == "M9") {
    WadeTfprItem& t = d.tfpr.entries.front();
    DinTableStrengths(d.m_nNorm, t.nach, t.sfk, t.ma, t.mg, t.sigma0, t.fk);
  }
  if (module == "M4") {
    // Concrete C20/25 with steel BSt 500 S: the concrete class gives fck 20.
    WadeFlasItem& f = d.flas.entries.front();
    f.mat = "C20/25";
    f.stahl = "BSt 500 S";
    // The same concrete and B500B picked on the Eurocode grid, shown when
    // the norm is changed.
    PickEcGrade(f.mateEC, 36, "C20/25", false);
    PickEcGrade(f.mateEC, 36, "B500B", true);
  }
  // Eurocode masonry: HLz A/B in NM III of class 10 gives fk 5.0 and fvk0
  // 0.22; the lintel's unit tensile strength is entered, as the library
  // ships none.
  auto lintelMasonry = [&](WadeMateEC& r) {
    PickEcMasonry(r, "HLz A/B", "NM III", "10");
    r.fbtcal = 0.384;
    PickEcGrade(r, 36, "B500B", true);
  };
  if (module == "M5") lintelMasonry(d.stur.entries.front().mateEC);
  if (module == "M6") lintelMasonry(d.riba.entries.front().mateEC);
  if (module == "M7") lintelMasonry(d.bema.entries.front().mateEC);
  if (module == "M8") {
    // The wall fk 3.2 (HLz W, NM IIa, class 8), the underpinning fk 5.3
    // (HLz A/B, NM II, class 20).
    PickEcMasonry(d.pres.entries.front().mateEC, "HLz W", "NM IIa", "8");
    PickEcMasonry(d.pres.entries.front().mateEC2, "HLz A/B", "NM II", "20");
  }
  if (module == "M9") PickEcMasonry(d.tfpr.entries.front().mateEC, "HLz W", "NM IIa", "8");
}

const char* EngineOf(int norm, const char** entry) {
  *entry = norm == 9 ? "WADE_Calc" : "WADEN_Calc";
  return norm == 9 ? "mdcalc_a.dll" : norm == 10 ? "mdcalc_b.dll" : "mdcalc_e.dll";
}


// ---------------------------------------------------------------- masonry walls

// A masonry-wall position, written through the masonry-wall data object.
struct WallExample {
  const char* file;
  const char* module;   // "M1" simplified, "M2" detailed method
  int norm;
  const char* description;
  std::function<void(CWandData&)> fill;
};

// The Eurocode material as its dialog makes it: group, mortar and class
// picked from the masonry-unit library (the library's values), and the unit
// weights typed, which the library does not ship. The storeys above and
// below take the same unit with its weights and the modulus of their slabs
// (C20/25).
void EcMasonry(CWandData& d, const char* group, const char* mortar, const char* unitClass) {
  const EcUnitIndex u = FindEcUnit(group, mortar, unitClass);
  for (WandMateEC* r : {&d.nago.mateEC, &d.geso.mateEC, &d.gesu.mateEC}) {
    GetMateECValues(u.group, u.unitClass, u.mortar, *r);
    r->gWall = 14.0;
    r->gStucco = 0.5;
    r->EDecke = 30000.0;
  }
}

// The wall of the engines' worked examples (a 24 cm wall of an intermediate
// storey, 2.75 m high, 1 m wide, held at head and foot by its slabs, under
// the wall of the storey above; the position's own Eurocode material), with
// its slab (span 4.5 m, hinged at its far end) and the slab's area loads on
// the inner (right) side and without the wind the worked examples give the
// detailed method.
void StandardWall(CWandData& d, const char* module, int norm) {
  const WandGesXRecord fresh = d.geso;
  const WandHobeRecord freshLoads = d.hobe;
  McStandardWall(d, norm, module);
  WandGesXRecord& o = d.geso;
  o.decke_r_vorhanden = 1;
  o.decke_r_spannw = o.decke_l_spannw;
  o.decke_r_dicke = o.decke_l_dicke;
  o.decke_r_breite = o.decke_l_breite;
  o.decke_r_ende = o.decke_l_ende;
  o.last_genau_gr = o.last_genau_gl;
  o.last_genau_qr = o.last_genau_ql;
  o.decke_l_vorhanden = fresh.decke_l_vorhanden;
  o.decke_l_spannw = fresh.decke_l_spannw;
  o.decke_l_dicke = fresh.decke_l_dicke;
  o.decke_l_breite = fresh.decke_l_breite;
  o.decke_l_ende = fresh.decke_l_ende;
  o.last_genau_gl = fresh.last_genau_gl;
  o.last_genau_ql = fresh.last_genau_ql;
  d.hobe = freshLoads;
  // The DIN material as its dialog makes it: recipe masonry of solid units
  // of artificial stone (which the dialog allows under every norm), class
  // 12 in normal mortar IIa, slabs of C20/25, with σ0 and fk from the
  // masonry tables as a pick in the dialog computes them.
  d.steu.eignung = 1;
  for (WandMateRecord* m : {&d.nago.mate, &d.geso.mate, &d.gesu.mate}) {
    m->gesteinsart = 1;
    m->steinart = 0;
    m->festigkeit = 120;
    m->moertel = 0;
    m->moertelgruppe = 2;
    m->norm = 0;
    m->betonguete = 20;
    m->sigma0 = GetMauerwerkSigma0(norm, 1, 12.0, 0, 2, 1, 0, nullptr);
    m->fk = GetMauerwerkDruckfestigkeit(norm, 1, 12.0, 0, 2, 1, 0, nullptr);
  }
  // The Eurocode material, which the Eurocode pages show (the DIN walls keep
  // one too, for a change of the norm): the same unit from the library.
  EcMasonry(d, "KS", "NM IIa", "12");
}


void Wind(CWandData& d, double pressure) {
  d.hobe.wind_vorhanden = 1;
  d.hobe.wind_staudruck = pressure;
  d.hobe.wind_belabreite = 1.0;
  d.hobe.wind_unterkante = 0.0;
}

std::vector<WallExample> WallExamples() {
  return {
      {"M1 Innenwand Obergeschoss.qrx", "M1", 9, "Innenwand im Obergeschoss, 24 cm, vereinfachtes Verfahren",
       [](CWandData& d) {
         // Slabs on both sides: a 3.5 m slab on the left, hinged too, with
         // the same area loads as the 4.5 m slab on the right.
         WandGesXRecord& o = d.geso;
         o.decke_l_vorhanden = 1;
         o.decke_l_spannw = 3.5;
         o.decke_l_dicke = 20.0;
         o.decke_l_breite = 1.0;
         o.decke_l_ende = 1;
         o.last_genau_gl = 6.5;
         o.last_genau_ql = 2.0;
       }},
      {"M2 Aussenwand Wind.qrx", "M2", 10, "Außenwand unter Wind, 24 cm, genaueres Verfahren",
       [](CWandData& d) { Wind(d, 0.8); }},
      {"M1 Kellerwand Erddruck.qrx", "M1", 36,
       "Kellerwand unter Erddruck, Stein aus der Steindatenbank (HLz A/B, NM IIa)",
       [](CWandData& d) {
         d.nago.geschossart = 2;   // basement
         d.nago.hoehe = 2.5;       // the approximate check allows 2.60 m
         d.hobe.erd_vorhanden = 1;
         d.hobe.erd_hoehe = 2.0;
         d.hobe.erd_gewicht = 19.0;
         d.hobe.erd_beiwert = 0.33;
         d.hobe.erd_auflast = 0.0;
         // The strength class from the library: the engine takes the
         // weakest class that meets every check; the unit weights are
         // typed into the Eurocode material dialog.
         d.steu.berart = 0;
         EcMasonry(d, "HLz A/B", "NM IIa", "8");
       }},
      {"M2 Giebelwand Wind.qrx", "M2", 36,
       "Giebelwand unter Wind, Eurocode mit nationalem Anhang (KS L, NM IIa, Klasse 12)",
       [](CWandData& d) {
         Wind(d, 0.65);
         EcMasonry(d, "KS L", "NM IIa", "12");
       }},
  };
}

const char* WallEngineOf(int norm, const char** entry) {
  *entry = norm == 10 ? "WANDN_Calc" : "WAND_Calc";
  return norm == 9 ? "mccalc_a.dll" : norm == 10 ? "mccalc_b.dll" : "mccalc_e.dll";
}

// Calculates a copy of the saved position in memory with the engine of its
// norm; a failure is counted when the engine is missing or aborts, or when
// a check of the printout is not met.
int CalculateCopy(const std::string& path, const char* file, const char* module, int norm, const char* library,
                  const char* entry) {
  int copy = QRDOM_OpenDoc(path.c_str());
  int failures = 0;
  {
    CCalcDLL engine(library, entry);
    if (!engine.GetEntry()) {
      fprintf(stderr, "%s: engine %s not found\n", file, library);
      ++failures;
    } else {
      engine.Call(copy, 0);
    }
  }
  int result = QRDOM_FindFirstChild(QRDOM_GetRootElement(copy), "result");
  int abbruch = result ? QRDOM_GetInt(result, "abbruch") : -1;
  const char* message = result ? QRDOM_GetString(result, "message") : "no result";
  std::string printout;
  if (int length = result ? QRDOM_GetBinDataLength(result, "rtf") : 0; length > 0) {
    printout.resize(static_cast<size_t>(length));
    QRDOM_GetBinData(result, "rtf", printout.data());
  }
  bool met = !printout.empty() && printout.find("nicht erf") == std::string::npos;
  printf("%-32s %s norm %2d  %s  abbruch %d  %s  %s\n", file, module, norm, library, abbruch,
         met ? "met" : "NOT MET", message);
  if (!met && getenv("MAKE_EXAMPLES_SHOW")) fputs(printout.c_str(), stdout);
  if (abbruch != 0 || !met) ++failures;
  QRDOM_CloseDoc(copy);
  return failures;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    fprintf(stderr, "usage: make_examples <examples folder>\n");
    return 2;
  }
  char registry[] = "/tmp/make_examples-XXXXXX";
  if (!mkdtemp(registry)) return 1;
  setenv("QOR_REGISTRY_DIR", registry, 1);
  QorSetModuleFileNameForTests(QorFromOsPath(QOR_STAGE_BIN "/make_examples").c_str());
  QorCheckUIThread();
  CreateMateHandler();
  std::string folder = argv[1];
  int failures = 0;
  for (const Example& e : Examples()) {
    int raw = RawDocument(e);
    CWadeData data;
    data.m_hDoc = raw;
    data.ReadData(raw);
    PickAsTheDialogsDo(e, data);
    data.m_strComment = e.description;
    if (std::string(e.module) == "M5") AddVariables(data.m_VarDef);
    std::string path = QorFromOsPath(folder + "/" + e.file);
    int doc = QRDOM_CreateDoc(path.c_str());
    data.m_hDoc = doc;
    data.WriteData(doc);
    QRDOM_CloseDoc(raw);
    if (!QRDOM_SaveDoc(doc)) {
      fprintf(stderr, "%s: cannot be written\n", path.c_str());
      ++failures;
    }

    // A calculation in memory, on a copy that is never saved.
    QRDOM_CloseDoc(doc);
    const char* entry = nullptr;
    const char* library = EngineOf(e.norm, &entry);
    failures += CalculateCopy(path, e.file, e.module, e.norm, library, entry);
  }
  for (const WallExample& e : WallExamples()) {
    CWandData data;
    StandardWall(data, e.module, e.norm);
    e.fill(data);
    // The method follows the module, as the plug-in's reader sets it.
    data.nago.vereinfacht = std::string(e.module) == "M1" ? 1 : 0;
    // The simplified method's dialog knows only the line loads at the
    // supports: the slabs' area loads become the support loads they give.
    if (data.nago.vereinfacht) {
      data.geso.ChangeLoadMode(1);
      data.gesu.ChangeLoadMode(1);
    }
    data.m_strComment = e.description;
    // Written in memory and then saved under its name, so the wall picture
    // the data object writes beside a position's file stays out of the
    // examples.
    // The wall is then read back by a data object of its own and written
    // again, as the plug-in reads a position and writes it on OK: what the
    // reading adds (the load combinations of the position's norm) is in the
    // file, so opening an example and pressing OK leaves it as it is.
    std::string path = QorFromOsPath(folder + "/" + e.file);
    int built = QRDOM_CreateDoc("");
    data.m_hDoc = built;
    data.WriteData(built);
    CWandData reread;
    reread.m_hDoc = built;
    reread.ReadData(built);
    int doc = QRDOM_CreateDoc("");
    reread.m_hDoc = doc;
    reread.WriteData(doc);
    QRDOM_CloseDoc(built);
    bool saved = QRDOM_SaveDocAs(doc, path.c_str());
    QRDOM_CloseDoc(doc);
    if (!saved) {
      fprintf(stderr, "%s: cannot be written\n", path.c_str());
      ++failures;
      continue;
    }
    const char* entry = nullptr;
    const char* library = WallEngineOf(e.norm, &entry);
    failures += CalculateCopy(path, e.file, e.module, e.norm, library, entry);
  }
  DestroyMateHandler();
  return failures ? 1 : 0;
}
