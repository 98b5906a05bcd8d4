// Reading the masonry-wall results and building the results page's items.
#include "WandResults.h"

#include <TextLists.h>
#include <linguor.h>
#include <DomHelpers.h>
#include <qrdom.h>
#include <qwinnumber.h>

#include <vector>

namespace {

typedef std::vector<std::vector<CString>> Rows;

double D(int elem, const char* key) { return QRDOM_GetDouble(elem, key); }

// A check's utilisation. A check without capacity carries no number but
// the condition that fails ("versagen"): the record keeps it as the mark
// the results page shows "unendlich" and the diagrams draw as such.
double U(int elem) {
  const char* why = QRDOM_GetString(elem, "versagen");
  if (why && *why) return kWandNoCapacity;
  return D(elem, "ausnutzung");
}

void Row(Rows& rows, const char* label, double value, int decimals, const char* unit) {
  rows.push_back({WandDataText(label), DoubleToString(value, decimals) + unit});
}

void Utilisation(Rows& rows, double value) { rows.push_back({WandDataText("Ausnutzung"), WandUtilisationText(value)}); }

const char* const kPositionNames[3] = {"Kopf", "Fuß", "Mitte"};

CString Path(const char* group, const char* leaf) {
  CString path(group);
  if (leaf) path += CString("\\") + leaf;
  return WandDataText(path);
}

void ReadStressCase(int parent, const char* name, WandStressCase& c, bool centric) {
  int e = parent ? QRDOM_FindFirstChild(parent, name) : 0;
  if (!e) return;
  c.present = true;
  c.normalkraft = D(e, "normalkraft");
  c.vorh_sigma = D(e, "vorh_sigma");
  c.zul_sigma = D(e, "zul_sigma");
  c.ausnutzung = U(e);
  if (centric) return;
  c.moment = D(e, "moment");
  c.vorh_sigma_r = D(e, "vorh_sigma_r");
  c.zul_sigma_r = D(e, "zul_sigma_r");
}

void StressRows(Rows& rows, const WandStressCase& c, const char* prefix, const char* normalLabel) {
  if (!c.present) return;
  CString p(prefix);
  auto label = [&p](const char* text) { return p + text; };
  Row(rows, normalLabel ? CString(normalLabel) : label("Normalkraft"), c.normalkraft, 3, " kN");
  Row(rows, normalLabel ? CString("Moment") : label("Moment"), c.moment, 3, " kNm");
  Row(rows, label("vorh.sigma"), c.vorh_sigma, 3, " MN/m²");
  Row(rows, label("zul.sigma"), c.zul_sigma, 3, " MN/m²");
  Row(rows, label("vorh.sigma r"), c.vorh_sigma_r, 3, " MN/m²");
  Row(rows, label("zul.sigma r"), c.zul_sigma_r, 3, " MN/m²");
  Utilisation(rows, c.ausnutzung);
}

void ReadShearCase(int parent, const char* name, WandShearCase& c) {
  int e = parent ? QRDOM_FindFirstChild(parent, name) : 0;
  if (!e) return;
  c.present = true;
  c.querkraft = D(e, "querkraft");
  c.vorh_tau = D(e, "vorh_tau");
  c.zul_tau = D(e, "zul_tau");
  c.ausnutzung = U(e);
}

Rows ResistanceRows(const WandResistanceCheck& c) {
  Rows rows;
  Row(rows, "Querkraft", c.acting, 1, " kN");
  Row(rows, "Widerstand", c.resistance, 1, " kN");
  Utilisation(rows, c.ausnutzung);
  return rows;
}

}  // namespace

CString WandDataText(const char* text) { return CString(LOC_Translate("QOR Eingabe", "borvik_i_wand", "WandData", text)); }

CString WandUtilisationText(double value) {
  if (value == kWandNoCapacity) return "unendlich";
  return CString(QorUtilisationText(value, 1, true).c_str()) + " %";
}

void WandResultRecord::Reset() {
  ClearItems();
  strengthLabel.Empty();
  strengthValue = 0;
  for (auto& p : stress) p = WandStressPosition();
  for (auto& p : shear) p = WandShearPosition();
  for (auto& c : shearEC) c = WandResistanceCheck();
  for (auto& c : compression) c = WandResistanceCheck();
  for (auto& e : eccentricity) e = WandEccentricity();
  normalForce = WandNormalForceCheck();
  load = WandLoadFromAbove();
}

void WandResultRecord::ReadData(int root) {
  Reset();
  int result = root ? QRDOM_FindFirstChild(root, "result") : 0;
  if (!result) return;

  // Stresses.
  if (int spannung = QRDOM_FindFirstChild(result, "spannung")) {
    static const int kCodes[3] = {0x110, 0x120, 0x140};
    for (int pos = 0; pos < 3; ++pos) {
      int e = QRDOM_FindFirstChild(spannung, pos == kWandHead ? "kopf" : pos == kWandFoot ? "fuss" : "mitte");
      if (!e) continue;
      WandStressPosition& s = stress[pos];
      ReadStressCase(e, "m_minn", s.cases[kWandMinN], false);
      ReadStressCase(e, "m_maxn", s.cases[kWandMaxN], false);
      if (pos == kWandMiddle) ReadStressCase(e, "maxm_minn", s.cases[kWandMaxN], false);
      if (pos == kWandFoot) {
        ReadStressCase(e, "zent", s.cases[kWandCentric], true);
        ReadStressCase(e, "exzent", s.cases[kWandEccentric], false);
        ReadStressCase(e, "exzent_ungewollt", s.cases[kWandUnintended], false);
      }
      for (const WandStressCase& c : s.cases) s.any = s.any || c.present;
      Rows rows;
      StressRows(rows, s.cases[kWandMinN], "", "min. Normalkraft");
      StressRows(rows, s.cases[kWandMaxN], "", "max. Normalkraft");
      if (const WandStressCase& c = s.cases[kWandCentric]; c.present) {
        Row(rows, "Normalkraft", c.normalkraft, 3, " kN");
        Row(rows, "vorh.sigma", c.vorh_sigma, 3, " MN/m²");
        Row(rows, "zul.sigma", c.zul_sigma, 3, " MN/m²");
        Utilisation(rows, c.ausnutzung);
      }
      StressRows(rows, s.cases[kWandEccentric], "exzentr. ", nullptr);
      StressRows(rows, s.cases[kWandUnintended], "exzentr. ungew. ", nullptr);
      AddResultItem(kCodes[pos], Path("Spannung", kPositionNames[pos]), rows, kWandIconTable, true, CString());
    }
    for (int pos = 0; pos < 3; ++pos) {
      if (!stress[pos].cases[kWandMinN].present && !stress[pos].cases[kWandMaxN].present) continue;
      AddResultItem(kCodes[pos], Path("Spannung", nullptr), {}, kWandIconNode, true, CString());
      break;
    }
  }

  // Shear: the Eurocode form at head and foot, the DIN form's cases.
  if (int schub = QRDOM_FindFirstChild(result, "schub")) {
    static const int kCodes[3] = {0x210, 0x220, 0x240};
    static const char* const kEC[2][2] = {{"vedo", "vrdo"}, {"vedu", "vrdu"}};
    for (int pos = 0; pos < 3; ++pos) {
      int e = QRDOM_FindFirstChild(schub, pos == kWandHead ? "kopf" : pos == kWandFoot ? "fuss" : "mitte");
      if (!e) continue;
      if (pos < 2 && QorHasAttr(e, kEC[pos][0])) {
        WandResistanceCheck& c = shearEC[pos];
        c.present = true;
        c.acting = D(e, kEC[pos][0]);
        c.resistance = D(e, kEC[pos][1]);
        c.ausnutzung = U(e);
        AddResultItem(kCodes[pos], Path("Schub", nullptr), {}, kWandIconNode, true, CString());
        AddResultItem(kCodes[pos] + 1, Path("Schub", kPositionNames[pos]), ResistanceRows(c), kWandIconTable, true,
                      CString());
      }
      WandShearPosition& s = shear[pos];
      ReadShearCase(e, pos == kWandMiddle ? "minq" : "q_min", s.cases[0]);
      ReadShearCase(e, pos == kWandMiddle ? "maxq" : "q_max", s.cases[1]);
      s.any = s.cases[0].present || s.cases[1].present;
      if (!s.any) continue;
      Rows rows;
      for (int i = 0; i < 2; ++i) {
        const WandShearCase& c = s.cases[i];
        if (!c.present) continue;
        Row(rows, i == 0 ? "min. Querkraft" : "max. Querkraft", c.querkraft, 3, " kN");
        Row(rows, "vorh.tau", c.vorh_tau, 3, " MN/m²");
        Row(rows, "zul.tau", c.zul_tau, 3, " MN/m²");
        Utilisation(rows, c.ausnutzung);
      }
      AddResultItem(kCodes[pos], Path("Schub", kPositionNames[pos]), rows, kWandIconTable, true, CString());
    }
    for (int pos = 0; pos < 3; ++pos) {
      if (!shear[pos].any) continue;
      AddResultItem(kCodes[pos], Path("Schub", nullptr), {}, kWandIconNode, true, CString());
      break;
    }
  }

  if (int auflast = QRDOM_FindFirstChild(result, "auflast")) {
    load.normalkraft = D(auflast, "normalkraft");
    load.max_n = D(auflast, "max_n");
    load.min_n = D(auflast, "min_n");
    load.erlaubt = QRDOM_GetInt(auflast, "erlaubt");
    Rows rows;
    Row(rows, "Normalkraft", load.normalkraft, 3, " kN");
    Row(rows, "max N", load.max_n, 3, " kN");
    Row(rows, "min N", load.min_n, 3, " kN");
    rows.push_back({WandDataText("erlaubt"), WandDataText(load.erlaubt == 1 ? "ja" : "nein")});
    AddResultItem(0x500, Path("Auflast", nullptr), rows, kWandIconNode, true, CString());
  }

  // Strength classes: the masonry's overrides the unit's.
  static const char* const kStrength[2][2] = {{"stein", "Steinfestigkeitsklasse"},
                                              {"mauerwerk", "Mauerwerksfestigkeitsklasse"}};
  for (const auto& kind : kStrength) {
    int e = QRDOM_FindFirstChild(result, kind[0]);
    if (!e) continue;
    strengthLabel = WandDataText(kind[1]);
    strengthValue = D(e, "festigkeit");
    AddResultItem(0x900, Path("Festigkeitsklasse", nullptr), {{strengthLabel, DoubleToString(strengthValue, 1)}},
                  kWandIconNode, true, CString());
  }

  if (int druck = QRDOM_FindFirstChild(result, "druck")) {
    static const struct {
      const char* element;
      const char* acting;
      const char* resistance;
      const char* name;
    } kParts[4] = {{"kopf", "nedo", "nrdo", "Kopf"},
                   {"fuss", "nedu", "nrdu", "Fuß"},
                   {"mitte", "nedm", "nrdm", "Mitte"},
                   {"zusatz", "nedmz", "nrdmz", "Zusatz"}};
    for (int i = 0; i < 4; ++i) {
      int e = QRDOM_FindFirstChild(druck, kParts[i].element);
      if (!e || !QorHasAttr(e, kParts[i].acting)) continue;
      WandResistanceCheck& c = compression[i];
      c.present = true;
      c.acting = D(e, kParts[i].acting);
      c.resistance = D(e, kParts[i].resistance);
      c.ausnutzung = U(e);
      Rows rows;
      Row(rows, "Normalkraft", c.acting, 1, " kN");
      Row(rows, "Widerstand", c.resistance, 1, " kN");
      Utilisation(rows, c.ausnutzung);
      int code = 0x310 + 0x10 * i;
      AddResultItem(code, Path("Druck", nullptr), {}, kWandIconNode, true, CString());
      AddResultItem(code + 1, Path("Druck", kParts[i].name), rows, kWandIconTable, true, CString());
    }
  }

  if (int ausmitten = QRDOM_FindFirstChild(result, "ausmitten")) {
    static const struct {
      const char* element;
      const char* keys[6];
      int code;
    } kParts[3] = {{"kopf", {"mgkk", "ngkk", "exgk", "mqkk", "nqkk", "exqk"}, 0x610},
                   {"fuss", {"mgfk", "ngfk", "exgf", "mqfk", "nqfk", "exqf"}, 0x620},
                   {"mitte", {"mgmk", "ngmk", "exgm", "mqmk", "nqmk", "exqm"}, 0x640}};
    for (int pos = 0; pos < 3; ++pos) {
      int e = QRDOM_FindFirstChild(ausmitten, kParts[pos].element);
      if (!e || !QorHasAttr(e, kParts[pos].keys[0])) continue;
      WandEccentricity& x = eccentricity[pos];
      x.present = true;
      double* values[6] = {&x.mg, &x.ng, &x.eg, &x.mq, &x.nq, &x.eq};
      for (int k = 0; k < 6; ++k) *values[k] = D(e, kParts[pos].keys[k]);
      Rows rows;
      Row(rows, "Moment(g)", x.mg, 1, " kNm");
      Row(rows, "Normalkraft(g)", x.ng, 1, " kN");
      Row(rows, "Ausmitte(g)", x.eg, 3, " m");
      Row(rows, "Moment(q)", x.mq, 1, " kNm");
      Row(rows, "Normalkraft(q)", x.nq, 1, " kN");
      Row(rows, "Ausmitte(q)", x.eq, 3, " m");
      AddResultItem(kParts[pos].code, Path("Ausmitten", nullptr), {}, kWandIconNode, true, CString());
      AddResultItem(kParts[pos].code + 1, Path("Ausmitten", kPositionNames[pos]), rows, kWandIconTable, true,
                    CString());
    }
  }

  if (int e = QRDOM_FindFirstChild(result, "normalkraft")) {
    WandNormalForceCheck& n = normalForce;
    n.present = true;
    n.n1_edinf = D(e, "n1_edinf");
    n.n1_edsup = D(e, "n1_edsup");
    n.n1_limd = D(e, "n1_limd");
    n.n1_rd = D(e, "n1_rd");
    n.n1_edinf_zu_n1_limd = D(e, "n1_edinf_zu_n1_limd");
    n.n1_edsup_zu_n1_rd = D(e, "n1_edsup_zu_n1_rd");
    Rows rows;
    Row(rows, "kleinste Normalkraft (inf)", n.n1_edinf, 3, " kN");
    Row(rows, "Grenzwert (lim)", n.n1_limd, 3, " kN");
    Row(rows, "groesste Normalkraft (sup)", n.n1_edsup, 3, " kN");
    Row(rows, "aufnehmbare Normalkraft (rd)", n.n1_rd, 3, " kN");
    Row(rows, "inf zu lim", n.n1_edinf_zu_n1_limd, 3, "");
    Row(rows, "sup zu rd", n.n1_edsup_zu_n1_rd, 3, "");
    AddResultItem(0x400, Path("Normalkraft", nullptr), rows, kWandIconTable, true, CString());
  }
}
