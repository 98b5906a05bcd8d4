// The items of the results page for one result entry: an entry node under
// the kind's group node, then one table per result block with a row for
// every value the engine set (label translated, number with its decimals
// and unit).
#include "WadeResults.h"

#include <TextLists.h>
#include <linguor.h>
#include <qwinnumber.h>

CString WadeTranslate(const char* text) {
  return CString(LOC_Translate("QOR Eingabe", "borvik_i_wand", "WandDEData", text));
}

namespace {

typedef std::vector<std::vector<CString>> Rows;

struct ValueRow {
  const char* label;
  double value;
  int decimals;
  const char* unit;
  bool utilisation = false;   // shown as a utilisation (UtilisationText)
};

CString ValueText(double value, int decimals, const char* unit) {
  return DoubleToString(value, decimals) + unit;
}

// A utilisation as every output shows it: one above 1 never reads 1.
CString UtilisationText(double value, int decimals) { return CString(QorUtilisationText(value, decimals).c_str()); }

// A row for every value that differs from the not-set value; the item only
// when it has a row.
void AddTable(CommonResultLists& lists, int code, const CString& path, int icon, bool visible, double notSet,
              std::initializer_list<ValueRow> values) {
  Rows rows;
  for (const ValueRow& v : values) {
    if (v.value == notSet) continue;
    rows.push_back({WadeTranslate(v.label), v.utilisation ? UtilisationText(v.value, v.decimals) + v.unit
                                                          : ValueText(v.value, v.decimals, v.unit)});
  }
  if (rows.empty()) return;
  lists.AddResultItem(code, path, rows, icon, visible, CString());
}

// "<title>\<nr>:<bez>", the title with its backslash translated as one text.
template <class Record> CString EntryPath(const char* titleWithBackslash, const Record& result) {
  return WadeTranslate(titleWithBackslash) + IntToString(result.nr, 10) + ":" + result.bez;
}

void AddBeamItems(CommonResultLists& lists, const WadeBeamResult& result, int code, const char* title) {
  CString path = EntryPath(title, result);
  lists.AddResultItem(code + 1, path, {}, kWadeIconNode, false, CString());
  AddSystemTable(lists, code + 0x100, path + WadeTranslate("\\System"), kWadeIconTable, false, result.system);
  AddDesignTable(lists, code + 0x200, path + WadeTranslate("\\Bemessung"), kWadeIconTable, false, result.design);
}

}  // namespace

// ---------------------------------------------------------------- tables

void AddSystemTable(CommonResultLists& lists, int code, const CString& path, int icon, bool visible,
                    const WadeSystemResult& b) {
  AddTable(lists, code, path, icon, visible, b.notSet,
           {{"Systemlänge", b.syslen, 2, " m"},
            {"Abstand von links", b.xm, 2, " m"},
            {"max. Moment", b.max_m, 2, " kNm"},
            {"Auflagerkraft links", b.a, 2, " kN"},
            {"Auflagerkraft rechts", b.b, 2, " kN"},
            {"ständige Auflagerkraft links", b.agk, 2, " kN"},
            {"veränd. Auflagerkraft links", b.aqk, 2, " kN"},
            {"ständige Auflagerkraft rechts", b.bgk, 2, " kN"},
            {"veränd. Auflagerkraft rechts", b.bqk, 2, " kN"},
            {"Zugkraft", b.z, 2, " kN"}});
}

void AddDesignTable(CommonResultLists& lists, int code, const CString& path, int icon, bool visible,
                    const WadeDesignResult& b) {
  AddTable(lists, code, path, icon, visible, b.notSet,
           {{"Erforderliches As", b.erf_as, 2, " cm²"},
            {"Ausnutzungsgrad Fuge", b.ausnutz_fuge, 2, "", true},
            {"Ausnutzungsgrad Stein", b.ausnutz_stein, 2, "", true},
            {"Querkraft", b.quer, 2, " kN"},
            {"vorh_tau", b.vorh_tau, 3, " MN/m²"},
            {"zul_tau", b.zul_tau, 3, " MN/m²"},
            {"zul. Querkraft", b.zul_q, 2, " kN"},
            {"Ausnutzungsgrad Auflager A", b.ausnutz_a, 2, "", true},
            {"Ausnutzungsgrad Auflager B", b.ausnutz_b, 2, "", true},
            {"Erf. Schubbewehrung", b.erf_asw, 2, " cm²"},
            {"vrdct", b.vrdct, 2, " kN"},
            {"vrdmax", b.vrdmax, 2, " kN"},
            {"vrdsy", b.vrdsy, 2, " kN"},
            {"Ausnutzung", b.ausnutz, 2, "", true}});
}

void AddBendingTable(CommonResultLists& lists, int code, const CString& path, int icon, bool visible,
                     const WadeBendingResult& b) {
  AddTable(lists, code, path, icon, visible, b.notSet,
           {{"Normalkraft", b.normalkraft, 2, " kN"},
            {"Moment", b.moment, 2, " kNm"},
            {"erforderliches As", b.erf_as, 2, " cm²"},
            {"Dehnung: Epsilon Mauer", b.e_mauer, 2, " %o"},
            {"Dehnung: Epsilon Stahl", b.e_stahl, 2, " %o"},
            {"Höhe des Querschnitts", b.hoehe, 2, " m"},
            {"stat. Nutzhöhe", b.nutzhoehe, 2, " m"}});
}

void AddShearTable(CommonResultLists& lists, int code, const CString& path, int icon, bool visible,
                   const WadeShearResult& b) {
  AddTable(lists, code, path, icon, visible, b.notSet,
           {{"Querkraft", b.quer, 2, " kN"},
            {"vorh_tau", b.vorh_tau, 3, " MN/m²"},
            {"zul_tau", b.zul_tau, 3, " MN/m²"},
            {"Ausnutzungsgrad", b.ausnutz, 2, "", true}});
}

void AddBearingTable(CommonResultLists& lists, int code, const CString& path, int icon, bool visible,
                     const WadePressureResult& b, const CString& name) {
  AddTable(lists, code, path + "\\" + name, icon, visible, b.notSet,
           {{"Auflagerlast", b.a, 2, " kN"},
            {"erf. Länge", b.l_erf, 2, " m"},
            {"gew. Länge", b.l_gew, 2, " m"},
            {"gew. Breite", b.b_gew, 2, " m"},
            {"erf. Höhe", b.erfhoehe, 2, " m"},
            {"gew. Höhe", b.h_gew, 2, " m"},
            {"Verteilungsbreite", b.verteilbreite, 2, " m"},
            {"Ned", b.nedc, 2, " kN"},
            {"Nrd", b.nrdc, 2, " kN"},
            {"Ausnutzungsgrad", b.ausnutz, 2, "", true},
            // Each member of a block by its name, where the engine holds
            // them apart: the pad's concrete and the masonry under it, the
            // underpinning and the wall below it.
            {"Ned Beton", b.nedc_beton, 2, " kN"},
            {"Nrd Beton", b.nrdc_beton, 2, " kN"},
            {"Ausnutzungsgrad Beton", b.ausnutz_beton, 2, "", true},
            {"Nrd Mauerwerk unter Schwelle", b.nrdc_mauerwerk, 2, " kN"},
            {"Ausnutzungsgrad Mauerwerk unter Schwelle", b.ausnutz_mauerwerk, 2, "", true},
            {"Nrd Untermauerung", b.nrdc_untermauerung, 2, " kN"},
            {"Ausnutzungsgrad Untermauerung", b.ausnutz_untermauerung, 2, "", true},
            {"Nrd Wand darunter", b.nrdc_wand, 2, " kN"},
            {"Ausnutzungsgrad Wand darunter", b.ausnutz_wand, 2, "", true}});
}

// ---------------------------------------------------------------- entries

void AddWoelResultItems(CommonResultLists& lists, const WadeWoelResult& result, int code) {
  CString path = EntryPath("Gewölbewirkung\\", result);
  lists.AddResultItem(code + 1, path, {}, kWadeIconNode, false, CString());
  AddSystemTable(lists, code + 0x100, path + WadeTranslate("\\System"), kWadeIconTable, false, result.system);
}

void AddSturResultItems(CommonResultLists& lists, const WadeBeamResult& result, int code) {
  AddBeamItems(lists, result, code, "Sturz\\");
}

void AddFlasResultItems(CommonResultLists& lists, const WadeBeamResult& result, int code) {
  AddBeamItems(lists, result, code, "Flachsturz\\");
}

void AddRibaResultItems(CommonResultLists& lists, const WadeBeamResult& result, int code) {
  AddBeamItems(lists, result, code, "Ringbalken\\");
}

void AddBemaResultItems(CommonResultLists& lists, const WadeBemaResult& result, int code) {
  CString path = EntryPath("Bewehrtes Mauerwerk\\", result);
  lists.AddResultItem(code + 1, path, {}, kWadeIconNode, false, CString());
  AddBendingTable(lists, code + 0x300, path + WadeTranslate("\\Biegung"), kWadeIconTable, false, result.bending);
  AddShearTable(lists, code + 0x400, path + WadeTranslate("\\Schub"), kWadeIconTable, false, result.shear);
}

void AddPresResultItems(CommonResultLists& lists, const WadePresResult& result, int code) {
  CString path = EntryPath("Auflagerpressung\\", result);
  lists.AddResultItem(code, path, {}, kWadeIconNode, false, CString());
  AddBearingTable(lists, code + 1, path, kWadeIconTable, false, result.unter, WadeTranslate("unter Auflager"));
  AddBearingTable(lists, code + 2, path, kWadeIconTable, false, result.hoeher, WadeTranslate("höhere Festigkeit"));
  AddBearingTable(lists, code + 3, path, kWadeIconTable, false, result.halbe, WadeTranslate("halbe Höhe"));
  AddBearingTable(lists, code + 4, path, kWadeIconTable, false, result.kissen, WadeTranslate("Betonschwelle"));
}

void AddTfprResultItems(CommonResultLists& lists, const WadeTfprResult& result, int code) {
  CString path = EntryPath("Teilflächenpressung\\", result);
  lists.AddResultItem(code, path, {}, kWadeIconNode, false, CString());
  Rows rows = {
      {WadeTranslate("Nummer"), IntToString(result.nr, 10)},
      {WadeTranslate("Bezeichnung"), result.bez},
      {WadeTranslate("Auflast"), ValueText(result.a, 2, " kN")},
      {WadeTranslate("Fläche der Auflast"), ValueText(result.flaeche, 2, " m²")},
      {WadeTranslate("vorh. Sigma"), ValueText(result.sigma_d, 2, " MN/m²")},
      {WadeTranslate("zul. Sigma"), ValueText(result.sigma_r, 2, " MN/m²")},
      {WadeTranslate("Ausnutzungsgrad"), UtilisationText(result.ausnutzung, 2)},
  };
  lists.AddResultItem(code + 1, path, rows, kWadeIconTable, true, CString());
}
