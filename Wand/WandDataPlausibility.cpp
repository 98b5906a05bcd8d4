// The input checks of a masonry-wall position: missing geometry, material
// and load values and a one-sided external wall, each an error of the
// plausibility list. Nothing here shows a box or changes the input.
#include "WandData.h"

#include "WandDlg.h"

#include <InputRanges.h>
#include <LoadModuleKeys.h>
#include <PlauCtrlV2.h>
#include <TextLists.h>
#include <WandMateDlg.h>
#include <lapisdat.h>
#include <linguor.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <limits>
#include <vector>
#include <set>
#include <string>

namespace {

constexpr int kError = CBaseData::kPlauError;

// The verified-storey page's buttons that open the dialogs behind a message.
constexpr int kMaterialButton = 28025;
constexpr int kHorizontalLoadButton = 28125;
// "Scheibenlasten": the in-plane point loads (`"scheibe_*"`).
constexpr int kInPlaneLoadButton = 28126;
// The drop-down list of the storey kind.
constexpr int kStoreyKindList = 28102;
// The buttons of the control page and the neighbouring storeys' pages.
constexpr int kSafetyButton = 28160;
constexpr int kGesoMaterialButton = 28151;
constexpr int kGesoLoadButton = 28152;
constexpr int kGesuMaterialButton = 28140;
constexpr int kGesuLoadButton = 28141;

// Tabs of the main dialog.
constexpr int kTabSteu = 1;
constexpr int kTabNago = 2;
constexpr int kTabGeso = 3;
constexpr int kTabGesu = 4;

// A value counts as missing when it is 0 or less; a text that is no
// number is named as such instead.
bool Missing(CDouble& value) { return value.GetValue() <= 0 && !value.IsNoNumber(); }

// The message of a value that must be positive, the value named as its
// page or pop-up names it (caption and symbol, QorMessageName): 0 is a
// value not entered ("… nicht definiert"); a negative value says what it
// must be, with the value in its unit ("… = -1 m muss größer als 0
// sein"). `key` may stand in a material child ("mateEC/gWall").
CString PositiveText(const char* code, const char* section, const char* key, int norm, double value) {
  const std::string name = QorMessageName(section, key, norm);
  CString text;
  if (value < 0) {
    const std::string path = key;
    const std::string::size_type slash = path.rfind('/');
    const QorInput* input = slash == std::string::npos ? QorFindInput(section, path, norm)
                                                       : QorFindInput(path.substr(0, slash), path.substr(slash + 1), norm);
    text.Format("%s %s = %s muss größer als 0 sein", code, name.c_str(),
                QorValueText(value, input ? input->unit : "").c_str());
  } else {
    text.Format("%s %s nicht definiert", code, name.c_str());
  }
  return text;
}

// The grid of a message's target.
enum class PlauGrid { NagoGeometry, NagoSystem, NagoOther, StoreyWall, StoreySlab };

// Adds translated errors. The targets lie in the main dialog's pages;
// without a main dialog (a silent calculation) a message has none.
class Checker {
 public:
  Checker(CPlauCtrlV2* list, CWandDlg* main) : m_list(list), m_main(main) {}

  void Cell(const CString& text, int tab, PlauGrid grid, int row, int column) {
    if (Said(text)) return;
    if (m_main) m_list->AddGridMessage(kError, Translate(text), tab, Grid(tab, grid), row, column);
    else m_list->AddGridMessage(kError, Translate(text), -1, nullptr, -1, -1);
  }
  // A message that selects a control of the verified-storey page.
  void Control(const CString& text, int tab, int controlId) {
    if (Said(text)) return;
    CWnd* control = m_main && m_main->m_NagoDlg.m_hWnd ? m_main->m_NagoDlg.GetDlgItem(controlId) : nullptr;
    m_list->AddControlMessage(kError, Translate(text), m_main ? tab : -1, control, false);
  }
  // A message at a tab only.
  void Tab(const CString& text, int tab) {
    if (Said(text)) return;
    m_list->AddGridMessage(kError, Translate(text), m_main ? tab : -1, nullptr, -1, -1);
  }
  // A message that presses a button of the verified-storey page; the
  // material pop-up it opens starts on the cell of the value `key` names.
  void Button(const CString& text, int tab, int buttonId, const CString& key = CString()) {
    if (Said(text)) return;
    CWnd* button = m_main && m_main->m_NagoDlg.m_hWnd ? m_main->m_NagoDlg.GetDlgItem(buttonId) : nullptr;
    int row = -1, col = -1;
    if (button && !WandMaterialCell(key, &row, &col)) row = col = -1;
    m_list->AddControlMessage(kError, Translate(text), m_main ? tab : -1, button, true, row, col);
  }
  // A number whose text is no number (it would read as 0): an error that
  // names it by its record's code and as its page does and leads to the cell of the
  // tab's page that shows it, else to the page's button that opens the
  // pop-up holding it (`buttonId`, 0 for none), else to the tab.
  void NoNumber(const char* code, const char* section, int norm, int tab, int buttonId, const CString& key,
                const CDouble& value) {
    CString text;
    text.Format("%s %s: \"%s\" %s", code, QorMessageName(section, key.GetString(), norm).c_str(),
                value.m_strFormula.GetString(), Translate("ist keine Zahl").GetString());
    if (!m_main) {
      m_list->AddGridMessage(kError, text, -1, nullptr, -1, -1);
      return;
    }
    CWnd* page = m_main->PageOfTab(tab);
    int row = -1, col = -1;
    if (CQORGridCtrl* grid = FindNoNumberCell(page, value.m_strFormula, row, col)) {
      m_list->AddGridMessage(kError, text, tab, grid, row, col);
      return;
    }
    CWnd* button = page && page->m_hWnd && buttonId ? page->GetDlgItem(buttonId) : nullptr;
    if (!button || !WandMaterialCell(key, &row, &col)) row = col = -1;
    if (button && button->IsWindowVisible()) m_list->AddControlMessage(kError, text, tab, button, true, row, col);
    else m_list->AddGridMessage(kError, text, tab, nullptr, -1, -1);
  }

 private:
  // Whether the text was said already: a value two rules refuse (a
  // negative one missing and below its range) is named once, at the first
  // rule's target.
  bool Said(const CString& text) { return !m_said.insert(text.GetString()).second; }

  static CString Translate(const CString& text) {
    return CString(LOC_Translate("QOR Eingabe", "borvik_i_wand", "WandData", text));
  }

  CQORGridCtrl* Grid(int tab, PlauGrid grid) const {
    CWandGesXDlg& storey = tab == kTabGeso ? static_cast<CWandGesXDlg&>(m_main->m_GesoDlg)
                                           : static_cast<CWandGesXDlg&>(m_main->m_GesuDlg);
    switch (grid) {
      case PlauGrid::NagoGeometry: return &m_main->m_NagoDlg.m_Grid01;
      case PlauGrid::NagoSystem: return &m_main->m_NagoDlg.m_Grid02;
      case PlauGrid::NagoOther: return &m_main->m_NagoDlg.m_Grid03;
      case PlauGrid::StoreyWall: return storey.m_pGrid1;
      case PlauGrid::StoreySlab: return storey.m_pGrid2;
    }
    return nullptr;
  }

  CPlauCtrlV2* m_list;
  CWandDlg* m_main;
  std::set<std::string> m_said;
};

// Whether the engine of the norm reads a value of the horizontal loads: the
// input table bounds it under the norm, or under no norm in particular. The
// in-plane loads are not read under DIN 1053-1, the wind's coefficients
// under the DIN norms or its form factor under the Eurocodes, whose pages
// do not show them either: the check names none of them there.
bool ReadUnderTheNorm(const char* section, const CString& key, int norm) {
  return QorFindInput(section, key.GetString(), norm) || QorInputCaption(section, key.GetString(), norm).empty();
}

// Whether the engine of the position's norm and module reads a value of a
// record (its key as the records' walks name it, "mate/fk", "mateEC/E"):
// the input checks judge only such values. A value the engine passes over
// (a slab's span without the slab, the earth pressure's values above a
// basement, the neighbours' strengths, the verified storey's slab
// modulus, which its dialog hides) may hold anything without changing the
// verdict, so nothing refuses it. A key the engine reads whatever else the
// position holds gives true, as one no input row names. simplified: the
// module is an M1 (IsWandModuleM1), which the caller asks once.
bool EngineReads(CWandData& d, bool simplified, const char* section, const CString& key) {
  // The switches the answer depends on, by their place below "input".
  const QorWandPositionView position{[&d](const std::string& path) -> double {
    auto storey = [&path](const char* name, WandGesXRecord& s) -> double {
      const std::string key = path.substr(strlen(name) + 1);
      if (key == "wand_hoehe") return s.wand_hoehe.GetValue();
      if (key == "decke_l_vorhanden") return s.decke_l_vorhanden;
      if (key == "decke_r_vorhanden") return s.decke_r_vorhanden;
      if (key == "last_ermittlung") return s.last_ermittlung;
      return std::numeric_limits<double>::quiet_NaN();
    };
    if (path == "nago/nseitig") return d.nago.nseitig;
    if (path == "nago/geschossart") return d.nago.geschossart;
    if (path == "nago/scheibe") return d.nago.scheibe;
    if (path == "nago/mate/gesteinsart") return d.nago.mate.gesteinsart;
    if (path == "nago/mate/steinart") return d.nago.mate.steinart;
    if (path == "nago/mate/moertel") return d.nago.mate.moertel;
    if (path == "nago/mate/moertelgruppe") return d.nago.mate.moertelgruppe;
    if (path == "nago/mate/gueteklasse") return d.nago.mate.gueteklasse;
    if (path == "steu/eignung") return d.steu.eignung;
    if (path == "steu/berart") return d.steu.berart;
    if (path == "hobe/wind_vorhanden") return d.hobe.wind_vorhanden;
    if (path == "hobe/erd_vorhanden") return d.hobe.erd_vorhanden;
    if (path == "hobe/allg_vorhanden") return d.hobe.allg_vorhanden;
    if (path.starts_with("geso/")) return storey("geso", d.geso);
    if (path.starts_with("gesu/")) return storey("gesu", d.gesu);
    return std::numeric_limits<double>::quiet_NaN();
  }};
  return QorWandEngineReads(section, key.GetString(), d.m_nNorm, simplified, position);
}

// The wall and slab checks of a storey above ("GESO") or below ("GESU"),
// each value named as the storey's page names it.
void CheckStorey(Checker& check, WandGesXRecord& s, const char* code, const char* section, int tab, int norm,
                 bool eurocode) {
  auto positive = [&](CDouble& value, const char* key, PlauGrid grid, int row, int column) {
    if (Missing(value)) check.Cell(PositiveText(code, section, key, norm, value.GetValue()), tab, grid, row, column);
  };
  if (s.wand_hoehe.GetValue() > 0) {
    positive(s.wand_dicke, "wand_dicke", PlauGrid::StoreyWall, 2, 2);
    positive(s.wand_breite, "wand_breite", PlauGrid::StoreyWall, 3, 2);
  }
  if (s.decke_l_vorhanden) {
    positive(s.decke_l_spannw, "decke_l_spannw", PlauGrid::StoreySlab, 2, 2);
    positive(s.decke_l_dicke, "decke_l_dicke", PlauGrid::StoreySlab, 3, 2);
    positive(s.decke_l_breite, "decke_l_breite", PlauGrid::StoreySlab, 4, 2);
  }
  if (s.decke_r_vorhanden) {
    positive(s.decke_r_spannw, "decke_r_spannw", PlauGrid::StoreySlab, 2, 3);
    positive(s.decke_r_dicke, "decke_r_dicke", PlauGrid::StoreySlab, 3, 3);
    positive(s.decke_r_breite, "decke_r_breite", PlauGrid::StoreySlab, 4, 3);
  }
  if (!eurocode && s.decke_l_vorhanden && !s.decke_r_vorhanden) {
    CString text;
    text.Format("%s %s", code, "Außenwand: links vorhanden, rechts fehlt");
    check.Cell(text, tab, PlauGrid::StoreySlab, 1, 3);
  }
}

}  // namespace

bool CWandData::CheckPlausibility(CPlauCtrlV2* list, int /*flag*/) {
  if (!list) return true;
  list->RemoveAllMessages();
  // Where "Zum Eingabefeld springen" goes: the main dialog and its tabs
  // (none in a silent calculation, whose messages have no target).
  list->m_pMainDlg = mainDlg;
  list->m_pTabCtrl = mainDlg ? &mainDlg->m_Tab : nullptr;
  Checker check(list, mainDlg);
  const bool eurocode = IsWandEurocodeNorm(m_nNorm);
  const bool simplified = IsWandModuleM1(m_strModuleName);

  // The storey kind decides the slab factors and the node moments: a
  // position without one (or with an unknown one) is refused, named by the
  // page and the list as the dialog shows them, and with the value that is
  // there.
  if (nago.geschossart < 0) {
    check.Control("Nachzuweisendes Geschoss: keine Geschossart gewählt", kTabNago, kStoreyKindList);
  } else if (const std::string kind = QorRangeMessage("nago", "geschossart", m_nNorm, nago.geschossart);
             !kind.empty()) {
    check.Control(CString("NAGE ") + kind.c_str(), kTabNago, kStoreyKindList);
  }
  // Values that must be positive, each named as the page or the pop-up
  // names it.
  auto nagoText = [&](const char* key, double value) { return PositiveText("NAGE", "nago", key, m_nNorm, value); };
  if (Missing(nago.hoehe)) check.Cell(nagoText("hoehe", nago.hoehe.GetValue()), kTabNago, PlauGrid::NagoGeometry, 1, 2);
  if (Missing(nago.dicke)) check.Cell(nagoText("dicke", nago.dicke.GetValue()), kTabNago, PlauGrid::NagoGeometry, 2, 2);
  if (Missing(nago.breite)) check.Cell(nagoText("breite", nago.breite.GetValue()), kTabNago, PlauGrid::NagoGeometry, 3, 2);
  // The support depth is the value column (1) of the further-settings grid,
  // which has no symbol column.
  if (Missing(nago.a)) check.Cell(nagoText("a", nago.a.GetValue()), kTabNago, PlauGrid::NagoOther, 5, 1);
  // The material of the norm's own dialog: the Eurocode record under the
  // Eurocode, the DIN record otherwise.
  if (eurocode && nago.mateEC.E <= 0 && steu.berart != 0)
    check.Button(nagoText("mateEC/E", nago.mateEC.E), kTabNago, kMaterialButton, "mateEC/E");
  // The modulus against the record's own strength (E = KE·fk, KE by the
  // record's unit kind).
  if (const std::string breach = QorModulusBreach(nago.mateEC.E, nago.mateEC.fk, nago.mateEC.nameGrp.GetString()); eurocode && !breach.empty()) {
    CString text;
    text.Format("NAGE %s = %s %s", QorMessageName("nago", "mateEC/E", m_nNorm).c_str(),
                QorValueText(nago.mateEC.E, "MN/m²").c_str(), breach.c_str());
    check.Button(text, kTabNago, kMaterialButton, "mateEC/E");
  }
  // The final creep coefficient, which the exact method reads, against the
  // record's unit kind (none entered, or below the kind's smallest φ∞).
  if (eurocode && !simplified) {
    const double phi = nago.mateEC.phi;
    if (phi <= 0 && steu.berart != 0) check.Button(nagoText("mateEC/phi", phi), kTabNago, kMaterialButton, "mateEC/phi");
    if (const std::string breach = QorCreepBreach(phi, nago.mateEC.nameGrp.GetString(), m_nNorm);
        phi > 0 && !breach.empty()) {
      CString text;
      text.Format("NAGE %s = %s %s", QorMessageName("nago", "mateEC/phi", m_nNorm).c_str(),
                  QorValueText(phi, "").c_str(), breach.c_str());
      check.Button(text, kTabNago, kMaterialButton, "mateEC/phi");
    }
  }
  // The record's group, class and mortar names are those of the library's
  // entry its indices pick, as the engine demands.
  if (const char* key = ""; eurocode) {
    // An index off the library's list picks no entry: the record's values
    // would have no source.
    const WandMateEC& ec = nago.mateEC;
    if (const std::string off = QorLapisIndexBreach(ec.indexGrp, ec.indexKlasse, ec.indexMrt, &key); !off.empty()) {
      const std::string which = key;
      CString text;
      text.Format("NAGE %s = %d %s", QorMessageName("nago", "mateEC/" + which, m_nNorm).c_str(),
                  which == "indexGrp" ? ec.indexGrp : which == "indexKlasse" ? ec.indexKlasse : ec.indexMrt, off.c_str());
      check.Button(text, kTabNago, kMaterialButton, CString("mateEC/") + which.c_str());
    }
    const std::string breach =
        QorLapisNameBreach(nago.mateEC.indexGrp, nago.mateEC.indexKlasse, nago.mateEC.indexMrt, nago.mateEC.nameGrp.GetString(),
                           nago.mateEC.nameKlasse.GetString(), nago.mateEC.nameMrt.GetString(), &key);
    if (!breach.empty()) check.Button(CString("NAGE Material (Eurocode): ") + breach.c_str(), kTabNago, kMaterialButton);
  }
  // The strength the engine computes with, where the design kind takes it
  // as entered ("Nachrechnen"; "Bemessung" completes it from the tables or
  // the library): fk of the Eurocode record, σ0 under DIN 1053-1, fk under
  // DIN 1053-100.
  if (steu.berart != 0) {
    if (eurocode && !(nago.mateEC.fk > 0))
      check.Button(nagoText("mateEC/fk", nago.mateEC.fk), kTabNago, kMaterialButton, "mateEC/fk");
    const bool global = QorNormFamily(m_nNorm) == kQorNormDin1;
    CDouble& strength = global ? nago.mate.sigma0 : nago.mate.fk;
    if (!eurocode && Missing(strength) && strength.GetValue() != kWandSigma0Missing)
      check.Button(nagoText(global ? "mate/sigma0" : "mate/fk", strength.GetValue()), kTabNago, kMaterialButton,
                   global ? "mate/sigma0" : "mate/fk");
  }
  // The units' tensile strength bounds the shear of a wall checked in its
  // plane (the point loads of "Scheibenlasten") and, under the EN without
  // annex, the plate shear too (wind, earth pressure of a basement, a
  // general load): fbt,cal as entered, else a share of the unit strength
  // class the record names; with neither there is none.
  if (eurocode && !simplified && steu.berart != 0 && !(nago.mateEC.fbtcal > 0) && nago.mateEC.nameKlasse.IsEmpty()) {
    const bool inPlane = hobe.scheibe_G.GetValue() != 0 || hobe.scheibe_Q.GetValue() != 0 ||
                         hobe.scheibe_Wd.GetValue() != 0 || hobe.scheibe_Ws.GetValue() != 0;
    const bool plate = hobe.wind_vorhanden != 0 || (hobe.erd_vorhanden != 0 && nago.geschossart == 2) ||
                       hobe.allg_vorhanden != 0;
    if (inPlane || (plate && m_nNorm == 35)) {
      check.Button(nagoText("mateEC/fbtcal", nago.mateEC.fbtcal) + " (keine Steinfestigkeitsklasse gewählt)", kTabNago,
                   kMaterialButton, "mateEC/fbtcal");
    }
  }
  // The units' strength bounds the shear of a DIN 1053-100 shear wall too:
  // the unit strength class, natural stone's stone strength, where the
  // engine reads it (not where it designs it). One not entered leaves no
  // bound (a value entered is judged by its range).
  // Natural stone's strength is its stone strength, which the engine reads
  // in place of a unit strength class.
  const bool natural = !eurocode && EngineReads(*this, simplified, "nago", "mate/fbk");
  if (!eurocode && QorNormFamily(m_nNorm) == kQorNormDin100 && nago.scheibe != 0) {
    if (natural ? nago.mate.fbk.GetValue() == 0 && !nago.mate.fbk.IsNoNumber()
                : nago.mate.festigkeit == 0 && EngineReads(*this, simplified, "nago", "mate/festigkeit")) {
      const char* key = natural ? "mate/fbk" : "mate/festigkeit";
      check.Button(nagoText(key, 0) + " (die Schubfestigkeit braucht sie)", kTabNago, kMaterialButton, key);
    }
  }
  // The unit strength class (natural stone: stone strength) the engine
  // reads must be one of the norm's table with the mortar (the engine's
  // answer, QorDinTableHasStrength).
  if (!eurocode) {
    const char* key = natural ? "mate/fbk" : "mate/festigkeit";
    const double strength = natural ? nago.mate.fbk.GetValue() : nago.mate.festigkeit / 10.0;
    if (EngineReads(*this, simplified, "nago", key) &&
        !QorDinTableHasStrength(m_nNorm, steu.eignung, natural, strength, nago.mate.moertel, nago.mate.moertelgruppe,
                                nago.mate.steinart, nago.mate.gueteklasse)) {
      CString text;
      text.Format("NAGE %s = %s hat mit diesem Mörtel keinen Wert in der Tabelle der Norm",
                  QorMessageName("nago", key, m_nNorm).c_str(),
                  QorValueText(strength, natural ? "MN/m²" : "").c_str());
      check.Button(text, kTabNago, kMaterialButton, key);
    }
  }
  if (eurocode ? !(nago.mateEC.gWall > 0) : Missing(nago.mate.mauergewicht))
    check.Button(eurocode ? nagoText("mateEC/gWall", nago.mateEC.gWall)
                          : nagoText("mate/mauergewicht", nago.mate.mauergewicht.GetValue()),
                 kTabNago, kMaterialButton, eurocode ? "mateEC/gWall" : "mate/mauergewicht");
  if (nago.nseitig > 2 && Missing(nago.abst))
    check.Cell(nagoText("abst", nago.abst.GetValue()), kTabNago, PlauGrid::NagoSystem, 2, 2);
  // A slab cannot bear deeper than the wall is thick: both in cm, each
  // quoted as its cell shows it (the thickness with one decimal, the
  // support depth with two), both with more where those would print the
  // two alike.
  if (nago.dicke.GetValue() > 0 && nago.a.GetValue() > nago.dicke.GetValue()) {
    const int apart = DecimalsApart(nago.a.GetValue(), nago.dicke.GetValue(), 1);
    CString text;
    text.Format("NAGE %s = %s cm größer als %s = %s cm", QorMessageName("nago", "a", m_nNorm).c_str(),
                DoubleToString(nago.a.GetValue(), std::max(apart, 2)).GetString(),
                QorMessageName("nago", "dicke", m_nNorm).c_str(), DoubleToString(nago.dicke.GetValue(), apart).GetString());
    check.Cell(text, kTabNago, PlauGrid::NagoOther, 5, 1);
  }
  // Values no wall can have and choices outside their lists (a choice not
  // made yet is missing), each named as its page names it, with the bound it passes or the list's values
  // (each in its own unit): at the cell that shows it on the verified
  // storey's page, else at the button of the pop-up that holds it, else at
  // the tab. Such a wall would come out met however it is loaded.
  // A negative value of a quantity that must be positive is named by the
  // checks of missing values where they judge it, else after them: a
  // neighbour's wall height or a slab modulus, where 0 means none, a wall
  // weight or a factor, which the engine would refuse.
  std::vector<std::function<void()>> negatives;
  auto ranges = [&](auto& record, const char* code, const char* section, auto targetOf) {
    VisitWandValues(record, [&](const CString& key, double value) {
      // The storey kind has its own message; a DIN material that stores
      // no σ0 holds the absence marker.
      if (key == "geschossart" || (key == "mate/sigma0" && value == kWandSigma0Missing)) return;
      if (!EngineReads(*this, simplified, section, key)) return;
      const std::string message = QorRangeMessage(section, key.GetString(), m_nNorm, value);
      if (message.empty() && value < 0) {
        const std::string path = key.GetString();
        const std::string::size_type slash = path.rfind('/');
        const QorInput* input = slash == std::string::npos
                                    ? QorFindInput(section, path, m_nNorm)
                                    : QorFindInput(path.substr(0, slash), path.substr(slash + 1), m_nNorm);
        if (!input || input->choice || !(input->lo > 0 || input->loOpen)) return;
        CString text = PositiveText(code, section, path.c_str(), m_nNorm, value);
        // Where 0 stands for none, the range with what 0 does.
        if (input->zero)
          text.Format("%s %s = %s %s", code, QorMessageName(section, path, m_nNorm).c_str(),
                      QorValueText(value, input->unit).c_str(), QorRangeBreach(*input, value).c_str());
        negatives.push_back([targetOf, key, text] { targetOf(key, text); });
        return;
      }
      if (message.empty()) return;
      CString text;
      text.Format("%s %s", code, message.c_str());
      targetOf(key, text);
    });
  };
  auto nagoTarget = [&](const CString& key, const CString& text) {
    const struct {
      const char* key;
      PlauGrid grid;
      int row, column;
    } cells[] = {{"hoehe", PlauGrid::NagoGeometry, 1, 2}, {"dicke", PlauGrid::NagoGeometry, 2, 2},
                 {"breite", PlauGrid::NagoGeometry, 3, 2}, {"nseitig", PlauGrid::NagoSystem, 1, 2},
                 {"abst", PlauGrid::NagoSystem, 2, 2},
                 {"gamma", PlauGrid::NagoSystem, 3, 2},    {"eta", PlauGrid::NagoSystem, 4, 2},
                 {"beta", PlauGrid::NagoSystem, 5, 2},     {"a", PlauGrid::NagoOther, 5, 1}};
    for (const auto& c : cells)
      if (key == c.key) return check.Cell(text, kTabNago, c.grid, c.row, c.column);
    if (key.Left(5) == "mate/" || key.Left(7) == "mateEC/") return check.Button(text, kTabNago, kMaterialButton, key);
    check.Tab(text, kTabNago);
  };
  ranges(nago, "NAGE", "nago", nagoTarget);
  // The in-plane loads of "Scheibenlasten": no page of an M1 shows them
  // (nor does its engine read them); the input table bounds them under the
  // Eurocodes only.
  auto hidden = [simplified](const CString& key) { return simplified && LoadModuleKeys::StartsWith(key, "scheibe_"); };
  auto hobeButton = [](const CString& key) {
    return key.Left(8) == "scheibe_" ? kInPlaneLoadButton : kHorizontalLoadButton;
  };
  ranges(hobe, "HOBE", "hobe", [&](const CString& key, const CString& text) {
    if (!hidden(key)) check.Button(text, kTabNago, hobeButton(key));
  });
  ranges(steu, "STEU", "steu", [&](const CString&, const CString& text) { check.Tab(text, kTabSteu); });
  // The design kind of the control record and the fire resistance of the
  // Eurocode pages, which the records' walks do not hold.
  const struct {
    const char* code;
    const char* section;
    const char* key;
    int value;
    int tab;
  } choices[] = {{"STEU", "steu", "berart", steu.berart, kTabSteu},
                 {"NAGE", "fireEC", "rating", rating, kTabNago},
                 {"NAGE", "fireEC", "criteria", criteria, kTabNago}};
  for (const auto& c : choices)
    if (const std::string message = QorRangeMessage(c.section, c.key, m_nNorm, c.value); !message.empty())
      check.Tab(CString(c.code) + " " + message.c_str(), c.tab);
  ranges(geso, "GESO", "geso", [&](const CString&, const CString& text) { check.Tab(text, kTabGeso); });
  ranges(gesu, "GESU", "gesu", [&](const CString&, const CString& text) { check.Tab(text, kTabGesu); });

  CheckStorey(check, geso, "GESO", "geso", kTabGeso, m_nNorm, eurocode);
  CheckStorey(check, gesu, "GESU", "gesu", kTabGesu, m_nNorm, eurocode);

  // The horizontal loads, named as their pop-up names them.
  auto load = [&](const char* key, CDouble& value) {
    check.Button(PositiveText("HOBE", "hobe", key, m_nNorm, value.GetValue()), kTabNago, kHorizontalLoadButton);
  };
  if (hobe.wind_vorhanden) {
    if (Missing(hobe.wind_staudruck)) load("wind_staudruck", hobe.wind_staudruck);
    if (Missing(hobe.wind_belabreite)) load("wind_belabreite", hobe.wind_belabreite);
  }
  if (hobe.allg_vorhanden) {
    if (m_nNorm == 9 && Missing(hobe.allg_horiz)) load("allg_horiz", hobe.allg_horiz);
    // Only a permanent share of exactly 0 is missing: a negative one acts
    // the other way.
    if (bPartialSafety && hobe.allg_horizg.GetValue() == 0) load("allg_horizg", hobe.allg_horizg);
    if (Missing(hobe.allg_angriff)) load("allg_angriff", hobe.allg_angriff);
  }
  if (hobe.erd_vorhanden && nago.geschossart == 2) {
    if (Missing(hobe.erd_hoehe)) load("erd_hoehe", hobe.erd_hoehe);
    if (Missing(hobe.erd_gewicht)) load("erd_gewicht", hobe.erd_gewicht);
    if (Missing(hobe.erd_beiwert)) load("erd_beiwert", hobe.erd_beiwert);
  }
  // The simplified method checks a basement wall's earth pressure by the
  // approximate method alone: outside its domain the wall has no check of
  // it, named at the input that leaves the domain with the bound and the
  // clause (the engine refuses it by the same bounds).
  if (simplified && hobe.erd_vorhanden && nago.geschossart == 2 && nago.hoehe.GetValue() > 0 &&
      nago.dicke.GetValue() > 0 && hobe.erd_hoehe.GetValue() > 0) {
    const double total = hobe.erd_auflast.GetValue(), g = hobe.erd_auflastg.GetValue(), q = hobe.erd_auflastq.GetValue();
    const double p = QorNormFamily(m_nNorm) == kQorNormDin1 ? (total != 0 ? total : g + q)
                     : g == 0 && q == 0                     ? total
                                                            : g + q;
    QorBasementBreach b;
    if (const char* key = QorBasementMethodOutside(m_nNorm, nago.hoehe.GetValue(), nago.dicke.GetValue() / 100,
                                                   hobe.erd_hoehe.GetValue(), p, &b)) {
      const std::string which = key;
      const bool storey = which == "hoehe" || which == "dicke";
      // The thickness in cm, as its cell shows it.
      const double scale = which == "dicke" ? 100 : 1;
      const char* unit = which == "dicke" ? "cm" : which == "erd_auflast" ? "kN/m²" : "m";
      CString text;
      text.Format("%s %s = %s %s %s (Näherungsnachweis der Kellerwand, %s)", storey ? "NAGE" : "HOBE",
                  QorMessageName(storey ? "nago" : "hobe", key, m_nNorm).c_str(),
                  QorValueText(b.value * scale, unit).c_str(), b.above ? "größer als" : "kleiner als",
                  QorValueText(b.bound * scale, unit).c_str(), b.clause);
      if (storey) check.Cell(text, kTabNago, PlauGrid::NagoGeometry, which == "hoehe" ? 1 : 2, 2);
      else check.Button(text, kTabNago, kHorizontalLoadButton);
    }
  }
  // Texts typed into number cells that are no numbers, where the pages and
  // pop-ups of each record show them: the verified storey's material and
  // horizontal loads behind its buttons, a neighbouring storey's material
  // and loads behind its own.
  auto noNumbers = [&](auto& record, const char* code, const char* section, int tab, auto buttonOf,
                       bool (*readUnder)(const char*, const CString&, int) = nullptr) {
    VisitWandNumbers(record, [&](const CString& key, CDouble& value) {
      if (!value.IsNoNumber()) return;
      if (readUnder && (!readUnder(section, key, m_nNorm) || hidden(key))) return;
      if (!EngineReads(*this, simplified, section, key)) return;
      check.NoNumber(code, section, m_nNorm, tab, buttonOf(key), key, value);
    });
  };
  noNumbers(steu, "STEU", "steu", kTabSteu, [](const CString&) { return kSafetyButton; });
  noNumbers(nago, "NAGE", "nago", kTabNago, [](const CString& key) { return key.Left(5) == "mate/" ? kMaterialButton : 0; });
  noNumbers(hobe, "HOBE", "hobe", kTabNago, hobeButton, ReadUnderTheNorm);
  noNumbers(geso, "GESO", "geso", kTabGeso, [](const CString& key) {
    return key.Left(5) == "mate/" ? kGesoMaterialButton : key.Left(5) == "last_" ? kGesoLoadButton : 0;
  });
  noNumbers(gesu, "GESU", "gesu", kTabGesu, [](const CString& key) {
    return key.Left(5) == "mate/" ? kGesuMaterialButton : key.Left(5) == "last_" ? kGesuLoadButton : 0;
  });
  for (const auto& negative : negatives) negative();
  return list->CountErrors() == 0;
}
