// The masonry-wall engines: reading the position document into the wall,
// choosing the Eurocode strength class and the run frame. The statics and
// checks are in mccheck.cpp, the method limits in mclimits.cpp;
// docs/engines.md ("Masonry-wall engines") gives every formula with its
// clause and the worked examples.
#include <InputRanges.h>
#include <MasonryTables.h>
#include <qrdom.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "mcwall.h"

namespace mcwall {

// ---------------------------------------------------------------- reading

// The wind's pressure and suction coefficients under the DIN norms, whose
// pages take none: DIN 1055-4:1986-08, closed buildings, +0.8 on the
// windward wall and -0.5 on the leeward wall.
constexpr double kDinWindPressure = 0.8, kDinWindSuction = -0.5;

// A choice of a list: the message names the list as its page shows it
// ("Nachzuweisendes Geschoss: Geschossart") and what is wrong with the value
// there, or that none was chosen.
int Choice(const MdEntry& e, const char* key, int lo, int hi, const std::string& input) {
  if (!e.Has(key) || e.Blank(key)) throw MdAbort{input + ": nichts gewählt"};
  int v = lo - 1;
  try {
    v = e.Int(key, lo - 1);
  } catch (const MdAbort& a) {
    // A text that is no whole number: a key without a caption of its own
    // ("Element 'el', Attribut 'key' der Datei ist keine ...") is named as
    // the list.
    const std::string::size_type what = a.reason.find(" ist keine");
    if (a.reason.rfind(e.FileKey(key, true) + " der Datei", 0) != 0 || what == std::string::npos) throw;
    throw MdAbort{input + " (in der Datei: " + e.FileKey(key, true) + ")" + a.reason.substr(what)};
  }
  if (v < lo || v > hi)
    throw MdAbort{MdFormat("%s (in der Datei: %s) = %d: steht nicht zur Wahl (%d bis %d)", input.c_str(),
                           e.FileKey(key, true).c_str(), v, lo, hi)};
  return v;
}

// A factor of the position: the stored value, or the norm's value (with a
// line for "message") when it is 0 (the input table refuses one below 0 or
// below the norm's).
struct Replaced {
  const char* key;
  double value;
};

// A factor by the name its dialog gives it.
const char* FactorName(const char* key) {
  static const struct {
    const char* key;
    const char* name;
  } kNames[] = {{"teil_g", "γG ständig"},          {"teil_q", "γQ veränderlich"},
                {"teil_a", "γA außergewöhnlich"},  {"teil_nm", "γM Mauerwerk"},
                {"teil_nc", "γC Stahl-Beton"},     {"teil_ns", "γS Betonstahl"},
                {"teil_am", "γM Mauerwerk, außergew."}, {"teil_ac", "γC Stahl-Beton, außergew."},
                {"teil_as", "γS Betonstahl, außergew."}};
  for (const auto& n : kNames)
    if (std::string(key) == n.key) return n.name;
  return key;
}

double Factor(const MdEntry& steu, const char* key, double norm, std::vector<Replaced>* replaced) {
  double v = steu.NumOr(key, norm);
  if (v > 0) return v;
  replaced->push_back({key, norm});
  return norm;
}

Slab ReadSlab(const MdEntry& s, char side, bool exact, const char* storey) {
  Slab d;
  // The key with '#' replaced by the side's letter.
  auto key = [side](const char* pattern) {
    std::string k(pattern);
    k[k.find('#')] = side;
    return k;
  };
  d.present = s.Int(key("decke_#_vorhanden").c_str(), 0) != 0;
  if (!d.present) return d;
  d.span = s.Size(key("decke_#_spannw").c_str());
  d.thick = s.Size(key("decke_#_dicke").c_str()) / 100.0;
  d.width = s.Size(key("decke_#_breite").c_str());
  d.end = Choice(s, key("decke_#_ende").c_str(), 0, 2,
                 MdFormat("%s, Decke %s: abliegendes Ende", storey, side == 'l' ? "links" : "rechts"));
  double share = GetSlabSupportShare(d.end);
  if (exact) {
    d.wg = s.NumOr(key("last_genau_g#").c_str(), 0);
    d.wq = s.NumOr(key("last_genau_q#").c_str(), 0);
    d.fg = share * d.wg * d.span * d.width;
    d.fq = share * d.wq * d.span * d.width;
  } else {
    d.lineLoad = true;
    double ag = s.NumOr(key("last_nahe_g#").c_str(), 0), aq = s.NumOr(key("last_nahe_q#").c_str(), 0);
    d.fg = ag * d.width;
    d.fq = aq * d.width;
    // The area load that gives this support force, for the frame moments.
    d.wg = ag / (share * d.span);
    d.wq = aq / (share * d.span);
  }
  return d;
}

// ---------------------------------------------------------------- the wall

double WallWeight(const Wall& w, const Storey& s) {
  double gw = s.gw > 0 ? s.gw : w.gw;
  double gp = s.gw > 0 ? s.gp : w.gp;
  return (gw * s.t + gp) * s.h * std::min(s.b, w.b);
}

void ReadStorey(const MdEntry& s, Storey* st, bool ec, bool global, const char* storey, bool below) {
  if (!s.Elem()) return;
  st->h = s.NumOr("wand_hoehe", 0);
  st->wall = st->h > 0;
  if (st->wall) {
    st->t = s.Size("wand_dicke") / 100.0;
    st->b = s.Size("wand_breite");
    // Each norm family's own material record: the DIN "mate" or the
    // Eurocode "mateEC", the one its material dialog shows.
    MdEntry mate = s.Child(ec ? "mateEC" : "mate");
    st->gw = mate.NumOr(ec ? "gWall" : "mauergewicht", 0);
    st->gp = mate.NumOr(ec ? "gStucco" : "putzgewicht", 0);
  }
  // The slabs' modulus, which the storey's Eurocode material dialog shows.
  if (ec) st->Eslab = s.Child("mateEC").NumOr("EDecke", 0);
  bool exact = Choice(s, "last_ermittlung", 0, 1, std::string(storey) + ": Lastermittlung") == 0;
  st->slab[0] = ReadSlab(s, 'l', exact, storey);
  st->slab[1] = ReadSlab(s, 'r', exact, storey);
  st->auflg = s.NumOr("last_auflg", 0);
  st->auflq = s.NumOr("last_auflq", 0);
  // The fixed-end moments of the storey below act only through a wall
  // there: its load pop-up offers them only then (and empties them else).
  if (below && !st->wall) return;
  // The pop-up shows one fixed-end moment under the global safety concept
  // ("Volleinspannmoment"), its permanent and variable parts under the
  // others.
  if (global) {
    st->vollg = s.NumOr("last_voll", 0);
    st->vollq = 0;
  } else {
    st->vollg = s.NumOr("last_vollg", s.NumOr("last_voll", 0));
    st->vollq = s.NumOr("last_vollq", 0);
  }
}

// ---------------------------------------------------------------- the input echo

// The fire resistance by the name the fire dialog shows: the criterion's
// letters and the duration ("REI 90"), or "kein Brandschutznachweis".
std::string FireName(int rating, int criteria) {
  static const char* const kDuration[] = {"", "30", "60", "90", "120", "180"};
  static const char* const kCriterion[] = {"R", "REI", "REIM"};
  static const char* const kMeaning[] = {"Wand ist tragend", "Wand ist tragend und raumabschließend",
                                         "Wand ist tragend und Brandwand"};
  if (rating == 0) return "kein Brandschutznachweis";
  if (rating < 0 || rating > 5 || criteria < 0 || criteria > 2)
    return MdFormat("unbekannt (Dauer Nr. %d, Kriterium Nr. %d)", rating, criteria);
  return MdFormat("%s %s (%s)", kCriterion[criteria], kDuration[rating], kMeaning[criteria]);
}

// The slabs of a storey as the checker needs them to retrace the support
// forces: side, span, thickness, width, far end, how the wall carries them
// (end support of a slab on one side, intermediate support between two) and
// their loads.
// A slab below the wall (`below`) rests on the wall under it: its support
// force is no load of this wall, and is printed only where the joint's
// moment is formed from it (`rule`: the 5 % rule), so named.
void EchoSlabs(const Storey& s, const char* where, MdPrint& print, bool below = false, bool rule = false) {
  static const char* const kEnd[] = {"frei (Kragdecke)", "gelenkig", "eingespannt"};
  static const char* const kShare[] = {"1", "1/2", "3/8"};
  const bool both = s.slab[0].present && s.slab[1].present;
  for (int i = 0; i < 2; ++i) {
    const Slab& d = s.slab[i];
    if (!d.present) continue;
    print.Text(MdFormat("Decke %s %s: l = %s m, Dicke %s m, Breite %s m, anderes Ende %s; %s %s.", where,
                        i == 0 ? "links" : "rechts", MdNumber(d.span, 3).c_str(), MdNumber(d.thick, 3).c_str(),
                        MdNumber(d.width, 3).c_str(), kEnd[d.end], below ? "die Wand darunter ist" : "die Wand ist",
                        both ? "Zwischenauflager (Decken beidseitig)" : "Endauflager"));
    if (d.lineLoad) {
      print.Row("  Auflagerlast ständig g", d.fg / d.width, 2, "kN/m");
      print.Row("  Auflagerlast veränderlich q", d.fq / d.width, 2, "kN/m");
    } else {
      print.Row("  Flächenlast ständig g", d.wg, 2, "kN/m²");
      print.Row("  Flächenlast veränderlich q", d.wq, 2, "kN/m²");
      if (!below || rule) print.Text(MdFormat("  Auflagerkraft F = %s·Last·l·Breite", kShare[d.end]));
    }
    if (below && !rule) continue;
    print.Row(below ? "  Fg (in die Wand darunter, für M = 0.05·F·l)" : "  Auflagerkraft ständig Fg", d.fg, 2, "kN");
    print.Row(below ? "  Fq (in die Wand darunter, für M = 0.05·F·l)" : "  Auflagerkraft veränderlich Fq", d.fq, 2,
              "kN");
  }
}

// What a checker needs to retrace N and M from the printout.
void EchoInput(const Wall& w, MdPrint& print) {
  static const char* const kKind[] = {"Dachgeschoss", "Zwischengeschoss", "Kellergeschoss"};
  print.Heading("Eingabe");
  print.Text(MdFormat("Geschossart: %s, %d-seitig gehalten", kKind[w.storeyKind], w.sides));
  // The wall by the captions and symbols of its page's geometry grid.
  print.Row("Stockwerkshöhe h", w.h, 3, "m");
  print.Row("Dicke der Wand t", w.t, 3, "m");
  print.Row("Breite der Wand b", w.b, 3, "m");
  print.Row("Deckenauflagertiefe a", w.a, 3, "m");
  if (w.sides >= 3) print.Row("Abstand der aussteifenden Wand", w.abst, 3, "m");
  // The fire resistance is an input of the wall, not of the loads below.
  if (w.family == MdFamily::E)
    print.Text(w.rating == 0 ? std::string("Feuerwiderstand: kein Brandschutznachweis gefordert.")
                             : "Feuerwiderstand: " + FireName(w.rating, w.criteria) +
                                   "; der Brandschutznachweis wird hier nicht geführt.");
  print.Heading("Lasten aus dem Geschoss darüber");
  print.Row("Last von oben, ständig", w.above.auflg, 2, "kN/m");
  print.Row("Last von oben, veränderlich", w.above.auflq, 2, "kN/m");
  if (w.above.wall) {
    print.Text(MdFormat("Wand darüber: h = %s m, t = %s m, b = %s m", MdNumber(w.above.h, 3).c_str(),
                        MdNumber(w.above.t, 3).c_str(), MdNumber(w.above.b, 3).c_str()));
  }
  EchoSlabs(w.above, "oben", print);
  // The storey below: the members the joint at the foot takes (the exact
  // method's node moment there), the wall below with its size (the frame's
  // stiffness, the share of an entered fixed-end moment) and the slabs it
  // carries. Their support forces go into the wall below, not into this
  // one: only their moment at the joint acts here.
  if (!w.simplified && (w.below.wall || w.below.slab[0].present || w.below.slab[1].present)) {
    print.Heading("Geschoss darunter (Knoten am Wandfuß)");
    if (w.below.wall)
      print.Text(MdFormat("Wand darunter: h = %s m, t = %s m, b = %s m", MdNumber(w.below.h, 3).c_str(),
                          MdNumber(w.below.t, 3).c_str(), MdNumber(w.below.b, 3).c_str()));
    EchoSlabs(w.below, "unten", print, true, w.family != MdFamily::E);
  }
  if (w.wind || w.windInPlane) {
    // The inputs by the captions of the horizontal-load pop-up, with the
    // symbols of the formulas below.
    print.Heading("Wind");
    print.Row("Windstaudruck q", w.windQ, 3, "kN/m²");
    // Under the DIN norms the coefficients are the wind-load norm's and the
    // form factor is the input; under the Eurocodes the reverse.
    const bool din = w.family != MdFamily::E;
    if (din) {
      print.Text("Druck- und Sogbeiwert nach DIN 1055-4:1986-08 (geschlossene Baukörper), keine Eingabe");
      print.Row("Winddruckbeiwert cp (Luv)", w.windCpe, 2, "");
      print.Row("Windsogbeiwert cp (Lee)", w.windCs, 2, "");
      print.Row("Formfaktor für Einzelbauteile f", w.windF, 2, "");
    } else {
      print.Row("Winddruckbeiwert cpe", w.windCpe, 2, "");
      print.Row("Windsogbeiwert", w.windCs, 2, "");
    }
    print.Row("Wind-Belastungsbreite B", w.windB, 3, "m");
    print.Row("Unterkante über Fußboden", w.windFrom, 3, "m");
    print.Row(din ? "Windlast w = q·max(|cp|; |Sog|)·f·B" : "Windlast w = q·max(|cpe|; |Sog|)·B", w.windLoad, 3,
              "kN/m");
  }
  if (w.earth) {
    print.Heading("Erddruck");
    print.Row("Anschütthöhe he", w.he, 3, "m");
    print.Row("spez. Bodengewicht ρe", w.rhoE, 2, "kN/m³");
    print.Row("Erddruckbeiwert kah", w.kah, 3, "");
    if (w.family == MdFamily::A) {
      print.Row("Auflast", w.pg, 2, "kN/m²");
    } else {
      print.Row("Auflast ständig", w.pg, 2, "kN/m²");
      print.Row("Auflast veränderlich", w.pq, 2, "kN/m²");
    }
  }
  if (w.general) {
    print.Heading("Horizontallast");
    print.Row("ständig", w.hg, 2, "kN");
    print.Row("veränderlich", w.hq, 2, "kN");
    print.Row("Lastangriff über Fußboden", w.hz, 3, "m");
  }
  if (w.shearWall && w.family == MdFamily::B) {
    print.Heading("Lasten in Wandebene");
    print.Row("Volleinspannmomente, ständig Σ|M|", w.sMg, 2, "kNm");
    print.Row("Volleinspannmomente, veränderlich Σ|M|", w.sMq, 2, "kNm");
    print.Row("Wind auf die Stirnfläche W = w·(h − Unterkante)", w.sWd, 2, "kN");
    print.Row("Angriffshöhe W (Mitte des belasteten Teils)", w.sWdz, 3, "m");
  } else if (w.shearWall) {
    print.Heading("Lasten in Wandebene (Kraft, Höhe)");
    const struct {
      const char* name;
      double f, z;
    } loads[] = {{"ständig", w.sG, w.sGz}, {"veränderlich", w.sQ, w.sQz}, {"Winddruck", w.sWd, w.sWdz},
                 {"Windsog", w.sWs, w.sWsz}};
    for (const auto& l : loads)
      print.Text(MdFormat("%s: %s kN in %s m", l.name, MdNumber(l.f, 2).c_str(), MdNumber(l.z, 3).c_str()));
  }
}

// ---------------------------------------------------------------- the run

bool DinNaturalStone(const MdEntry& mate, int norm, int eignung);
std::vector<QorMasonryClassValue> DinDesignClasses(const MdEntry& steu, const MdEntry& mate, int norm, int eignung);

Wall ReadWall(int root, int input, MdFamily family, int norm, double zeta, std::string* message, MdPrint& print) {
  Wall w;
  w.family = family;
  w.norm = norm;
  w.zeta = zeta;
  std::string module = QRDOM_GetString(root, "modulename");
  if (module == "M1" || module == "m1")
    w.simplified = true;
  else if (module == "M2" || module == "m2")
    w.simplified = false;
  else
    throw MdAbort{MdFormat("Unbekanntes Modul '%s'", module.c_str())};
  print.Text(w.simplified ? "Vereinfachtes Verfahren (M1)" : "Genaueres Verfahren (M2)");

  MdEntry steu(QRDOM_FindFirstChild(input, "steu"));
  if (family == MdFamily::B) {
    // The norms' partial factors: actions γG 1.35, γQ 1.5, accidental 1.0
    // (DIN 1055-100 Table A.3); masonry γM 1.5 and 1.3 accidental, concrete
    // and steel 1.5, 1.15 and 1.3, 1.0 accidental. The position's own
    // factors (its "Teilsicherheitsbeiwerte" dialog) replace them; one of 0
    // stands for the norm's.
    std::vector<Replaced> replaced;
    w.gG = Factor(steu, "teil_g", 1.35, &replaced);
    w.gQ = Factor(steu, "teil_q", 1.5, &replaced);
    Factor(steu, "teil_a", 1.0, &replaced);
    w.gM = Factor(steu, "teil_nm", 1.5, &replaced);
    Factor(steu, "teil_nc", 1.5, &replaced);
    Factor(steu, "teil_ns", 1.15, &replaced);
    Factor(steu, "teil_am", 1.3, &replaced);
    Factor(steu, "teil_ac", 1.3, &replaced);
    Factor(steu, "teil_as", 1.0, &replaced);
    if (!replaced.empty()) {
      std::string line = "Teilsicherheitsbeiwerte nicht angegeben, mit den Werten der Norm gerechnet:";
      // γG, γQ and γM have their rows below, each once, with its source.
      std::vector<const Replaced*> rows;
      for (const Replaced& r : replaced) {
        line += MdFormat(" %s %.2f", FactorName(r.key), r.value);
        const std::string key = r.key;
        if (key != "teil_g" && key != "teil_q" && key != "teil_nm") rows.push_back(&r);
      }
      if (!rows.empty()) print.Text("Teilsicherheitsbeiwerte nicht angegeben, mit den Werten der Norm gerechnet:");
      for (const Replaced* r : rows) print.Row(FactorName(r->key), r->value, 2, "");
      MdAppendLine(*message, line);
    }
  } else if (family == MdFamily::E) {
    // The Eurocode's factors with the German annex, which no page of the
    // position sets: actions γG 1.35, γQ 1.5 (DIN EN 1990/NA Table
    // NA.A.1.2(B)), masonry γM 1.5 (DIN EN 1996-1-1/NA NDP 2.4.3; the
    // simplified method's by its own partial factors' clause, DIN EN
    // 1996-3/NA NDP 2.3(2)P).
    w.gG = 1.35;
    w.gQ = 1.5;
    w.gM = 1.5;
  }
  if (family != MdFamily::A) {
    // The actions' factors with their table, or entered (family B's own).
    auto source = [&](const char* key) -> std::string {
      if (family == MdFamily::B && steu.NumOr(key, 0) > 0) return " (Eingabe)";
      return family == MdFamily::B ? " (DIN 1055-100 Tabelle A.3)"
             : w.norm == 35        ? " (EN 1990 Tabelle A1.2(B))"
                                   : " (DIN EN 1990/NA Tabelle NA.A.1.2(B))";
    };
    print.Row("γG" + source("teil_g"), w.gG, 2, "");
    print.Row("γQ" + source("teil_q"), w.gQ, 2, "");
    print.Row("γM" + (family == MdFamily::B && steu.NumOr("teil_nm", 0) > 0 ? std::string(" (Eingabe)")
                      : family == MdFamily::B ? std::string(w.simplified ? " (DIN 1053-100 8.9.1)" : " (DIN 1053-100 9.9.1)")
                      : w.simplified && w.norm == 35                        ? std::string(" (EN 1996-3 2.3(2)P)")
                      : w.simplified                                        ? std::string(" (DIN EN 1996-3/NA NDP 2.3(2)P)")
                      : w.norm == 35                                        ? std::string(" (EN 1996-1-1 2.4.3)")
                                                                            : std::string(" (DIN EN 1996-1-1/NA NDP 2.4.3)")),
              w.gM, 2, "");
  }
  w.eignung = steu.Int("eignung", 0);

  MdEntry nago(QRDOM_FindFirstChild(input, "nago"));
  if (!nago.Elem()) throw MdAbort{"Abschnitt 'nago' fehlt"};
  w.h = nago.Size("hoehe");
  w.t = nago.Size("dicke") / 100.0;
  w.b = nago.Size("breite");
  w.a = nago.Size("a") / 100.0;
  // A slab cannot bear deeper than the wall is thick: such a depth is a
  // slip of the input, not a value to compute with.
  if (w.a > w.t + 1e-9) {
    // With as many places as print the two apart.
    int places = 3;
    while (places < 9 && MdNumber(w.a, places) == MdNumber(w.t, places)) ++places;
    throw MdAbort{"Deckenauflagertiefe a = " + MdNumber(w.a, places) + " m > Wanddicke t = " + MdNumber(w.t, places) +
                  " m"};
  }
  w.storeyKind = Choice(nago, "geschossart", 0, 2, "Nachzuweisendes Geschoss: Geschossart");
  w.sides = Choice(nago, "nseitig", 1, 4, "Nachzuweisendes Geschoss: n-seitig gehalten");
  if (w.sides == 1)
    throw MdAbort{"Nachzuweisendes Geschoss: n-seitig gehalten 1: eine einseitig gehaltene Wand wird nicht nachgewiesen"};
  if (w.sides >= 3) w.abst = nago.Size("abst");
  // The system grid shows the safety factor γ under DIN 1053-1 for the
  // exact method only, the long-term factor η under DIN 1053-100 only and β
  // under both DIN norms; a value the pages of the norm do not show is not
  // read (a text left there from another norm refuses nothing).
  if (family == MdFamily::A && !w.simplified) w.gammaIn = nago.NumOr("gamma", 0);
  if (family != MdFamily::E) w.betaIn = nago.NumOr("beta", 0);
  const double eta = family == MdFamily::B ? nago.NumOr("eta", 0) : 0;
  w.eta = eta > 0 ? eta : 0.85;
  w.flat = nago.Int("flaechig", 0) != 0;
  w.pier = nago.Int("pfeiler", 0) != 0;
  // The centred bearing is a switch of the pages but that of the Eurocode's
  // simplified method, which takes every load as not centred.
  w.centred = nago.Int("auflagerkrafteinleitung", 0) != 0 && !(family == MdFamily::E && w.simplified);
  // The loading as a shear wall ("Beanspr.") is a choice of the DIN
  // 1053-100 pages only: those of DIN 1053-1 load the wall as a plate, those
  // of the Eurocodes hide the choice and load the wall in its plane by the
  // point loads of "Scheibenlasten" (M2, below). A choice stored under
  // another norm is not read.
  w.shearWall = family == MdFamily::B && nago.Int("scheibe", 0) != 0;
  w.leaves = nago.Int("mauerwerk", 0);
  MdEntry mate = nago.Child("mate");
  bool ec = family == MdFamily::E;
  // Under the Eurocode the unit weights come with the material record
  // (EcMaterial); the DIN record is not that norm's.
  if (!ec) {
    w.gw = mate.Size("mauergewicht");
    w.gp = mate.NumOr("putzgewicht", 0);
    // The strength class the results name: the entered one; a unit class
    // the design chooses is not read (it is hidden on the page). Natural
    // stone has no unit class (its page shows none): neither the results
    // nor the shear limit read one, which takes the stone strength
    // (ShearStrength).
    const int din = family == MdFamily::A ? 9 : 10;
    w.naturalStone = DinNaturalStone(mate, din, w.eignung);
    if (!w.naturalStone && DinDesignClasses(steu, mate, din, w.eignung).empty())
      w.festigkeit = mate.NumOr("festigkeit", 0);
  }
  const bool global = family == MdFamily::A;
  ReadStorey(MdEntry(QRDOM_FindFirstChild(input, "geso")), &w.above, ec, global, "Geschoss oberhalb", false);
  ReadStorey(MdEntry(QRDOM_FindFirstChild(input, "gesu")), &w.below, ec, global, "Geschoss unterhalb", true);
  if (w.above.wall && !(w.above.gw > 0))
    print.Text("Wand darüber ohne Wichte: mit der Wichte der nachzuweisenden Wand gerechnet.");

  MdEntry hobe(QRDOM_FindFirstChild(input, "hobe"));
  w.wind = hobe.Int("wind_vorhanden", 0) != 0;
  if (w.wind) {
    w.windQ = hobe.Size("wind_staudruck");
    if (family == MdFamily::E) {
      // The Eurocode pages give the pressure and suction coefficients and
      // no form factor.
      w.windCpe = hobe.NumOr("wind_druckbeiwert", 0.8);
      w.windCs = hobe.NumOr("wind_sogbeiwert", -0.5);
      w.windF = 1.0;
    } else {
      // The DIN pages give the form factor for single members only: the
      // coefficients are those of the wind-load norm the DIN masonry norms
      // go with, whatever the position stores.
      w.windCpe = kDinWindPressure;
      w.windCs = kDinWindSuction;
      double ff = hobe.NumOr("wind_formfaktor", 0);
      w.windF = ff > 0 ? ff : 1.0;
    }
    w.windB = hobe.Size("wind_belabreite");
    w.windLoad = w.windQ * std::max(std::fabs(w.windCpe), std::fabs(w.windCs)) * w.windF * w.windB;
    w.windFrom = hobe.NumOr("wind_unterkante", 0);
    if (w.shearWall) {
      // A shear wall of DIN 1053-100 takes the wind on its end face, in its
      // plane, and none on its face: the resultant of the loaded part above
      // the lower edge acts at that part's mid-height.
      const double from = std::clamp(w.windFrom, 0.0, w.h);
      w.sWd = w.windLoad * (w.h - from);
      w.sWdz = (from + w.h) / 2;
      w.windInPlane = true;
      w.wind = false;
      print.Text("Wind auf die Stirnfläche der Schubwand: wirkt in der Wandebene, nicht auf die Wandfläche.");
    } else if (w.simplified) {
      w.wind = false;
      print.Text("Wind senkrecht zur Wand: im vereinfachten Verfahren durch die Halterung der Decken abgedeckt.");
    }
  }
  w.earth = hobe.Int("erd_vorhanden", 0) != 0 && w.storeyKind == 2;
  if (w.earth) {
    w.he = hobe.Size("erd_hoehe");
    w.rhoE = hobe.Size("erd_gewicht");
    w.kah = hobe.Size("erd_beiwert");
    double total = hobe.NumOr("erd_auflast", 0), g = hobe.NumOr("erd_auflastg", 0), q = hobe.NumOr("erd_auflastq", 0);
    if (family == MdFamily::A) {
      w.pg = total != 0 ? total : g + q;
    } else if (g == 0 && q == 0) {
      w.pg = total;
    } else {
      w.pg = g;
      w.pq = q;
    }
    if (w.simplified) print.Text("Erddruck: Nachweis der Kellerwand über die Normalkraft.");
  }
  w.general = hobe.Int("allg_vorhanden", 0) != 0;
  if (w.general) {
    if (w.simplified) throw MdAbort{"Allgemeine Horizontallast: nur im genaueren Verfahren (M2) nachweisbar"};
    double all = hobe.NumOr("allg_horiz", 0);
    if (family == MdFamily::A) {
      w.hg = all * w.b;
    } else {
      w.hg = hobe.NumOr("allg_horizg", all) * w.b;
      w.hq = hobe.NumOr("allg_horizq", 0) * w.b;
    }
    w.hz = hobe.NumOr("allg_angriff", 0);
  }
  if (w.shearWall) {
    // DIN 1053-100: the fixed-end moments of the storeys' "Zusätzliche
    // Lasten" act in the wall's plane (the page gives them in kNm for a
    // shear wall), at the head and, through a wall below, at the foot; both
    // are taken at the foot, whatever their signs (the safe side).
    w.sMg = std::fabs(w.above.vollg) + std::fabs(w.below.vollg);
    w.sMq = std::fabs(w.above.vollq) + std::fabs(w.below.vollq);
  } else if (ec && !w.simplified) {
    // The Eurocodes' M2: the point loads of "Scheibenlasten", the only
    // in-plane loads its pages show; the in-plane check runs when one of
    // them is not 0. M1 shows no such dialog and reads none.
    w.sG = hobe.NumOr("scheibe_G", 0);
    w.sGz = hobe.NumOr("scheibe_Gz", 0);
    w.sQ = hobe.NumOr("scheibe_Q", 0);
    w.sQz = hobe.NumOr("scheibe_Qz", 0);
    w.sWd = hobe.NumOr("scheibe_Wd", 0);
    w.sWdz = hobe.NumOr("scheibe_Wdz", 0);
    w.sWs = hobe.NumOr("scheibe_Ws", 0);
    w.sWsz = hobe.NumOr("scheibe_Wsz", 0);
    w.shearWall = w.sG != 0 || w.sQ != 0 || w.sWd != 0 || w.sWs != 0;
  }
  if (!ec && (w.shearWall || (!w.simplified && (w.wind || w.earth || w.general)))) {
    // The bed joints' shear strength needs the unit type and the mortar;
    // natural stone has no unit type (its page offers "Vollstein" alone,
    // ShearStrength takes the smallest share).
    if (!w.naturalStone) w.unitType = Choice(mate, "steinart", 0, 2, "Material: Steinart (für Schub)");
    w.mortar = Choice(mate, "moertel", 0, 2, "Material: Mörtelart");
    w.mortarGroup = Choice(mate, "moertelgruppe", 0, 4, "Material: Mörtelgruppe");
  }
  if (family == MdFamily::E) {
    MdEntry fire(QRDOM_FindFirstChild(input, "fireEC"));
    w.rating = fire.Int("rating", 0);
    w.criteria = fire.Int("criteria", 0);
  }
  EchoInput(w, print);
  return w;
}

// The Eurocode records to choose from: every class the plug-in wrote when
// the engine chooses the class (design kind 0), else the one record.
std::vector<int> EcRecords(int nago, bool choose) {
  std::vector<int> records;
  int container = QRDOM_FindFirstChild(nago, "mateEC");
  for (int r = container ? QRDOM_FindFirstChild(container, "mateEC") : 0; r; r = QRDOM_FindNextChild(r, "mateEC")) {
    records.push_back(r);
    if (!choose) break;
  }
  if (records.empty()) throw MdAbort{"Eurocode-Material (mateEC) fehlt"};
  // The library lists every strength class of the group, also those its
  // tables leave open (strength 0): such a class is no candidate. When no
  // class has a strength, the list stays whole, so the first one's missing
  // value is named.
  if (choose) {
    std::vector<int> candidates;
    for (int r : records)
      if (MdEntry(r).NumOr("fk", 0) > 0 && MdEntry(r).NumOr("E", 0) > 0) candidates.push_back(r);
    if (!candidates.empty()) records = candidates;
  }
  return records;
}

Material EcMaterial(int record, Wall* w) {
  MdEntry r(record);
  Material m;
  m.elem = record;
  // The library's entry first: indices on its lists, names its own.
  m.name = MdEcMasonryName(r);
  m.fk = r.Size("fk");
  m.E = r.Size("E");
  // The modulus against the record's own strength and unit kind: a slip
  // (E = 50 where KE·fk is 5000), or the modulus of another kind of unit,
  // would draw less of the slabs' moments into the wall.
  if (const std::string breach = QorModulusBreach(m.E, m.fk, r.Str("nameGrp")); !breach.empty())
    throw MdAbort{r.Named("E") + " = " + QorValueText(m.E, "MN/m²") + ": ist " + breach};
  m.fvk0 = r.NumOr("fvk0", 0);
  m.fbtcal = r.NumOr("fbtcal", 0);
  m.unitClass = MdEcUnitClass(r);
  m.phi = std::max(r.NumOr("phi", 0), 0.0);
  // The exact method's creep eccentricity reads φ∞: none, or one below
  // the smallest of the record's unit kind, would shrink it.
  if (!w->simplified && !(m.phi > 0))
    throw MdAbort{r.Named("phi") + " = " + QorValueText(m.phi, "") + ": muss größer als 0 sein"};
  if (const std::string breach = QorCreepBreach(m.phi, r.Str("nameGrp"), w->norm); !w->simplified && !breach.empty())
    throw MdAbort{r.Named("phi") + " = " + QorValueText(m.phi, "") + ": ist " + breach};
  w->gw = r.Size("gWall");
  w->gp = r.NumOr("gStucco", 0);
  return m;
}

// The document and method a wall is checked by, for the printout's
// heading: the simplified method of DIN 1053-1 (6.9.1), DIN 1053-100 or
// DIN EN 1996-3, the exact method of DIN 1053-1 (7.9.1, 7.9.2), DIN
// 1053-100 or DIN EN 1996-1-1; the Eurocodes with the German annex unless
// the norm code is 35.
std::string MethodDocument(MdFamily family, int norm, const char* module) {
  const bool simplified = module && (module[0] == 'M' || module[0] == 'm') && module[1] == '1' && !module[2];
  switch (family) {
    case MdFamily::A:
      return simplified ? "DIN 1053-1, vereinfachtes Verfahren (6.9.1)" : "DIN 1053-1, genaueres Verfahren (7.9.1, 7.9.2)";
    case MdFamily::B:
      return simplified ? "DIN 1053-100, vereinfachtes Verfahren" : "DIN 1053-100, genaueres Verfahren";
    case MdFamily::E:
      break;
  }
  const char* annex = norm == 35 ? " ohne nationalen Anhang" : " mit nationalem Anhang";
  // The method follows on the next line ("Vereinfachtes Verfahren (M1)"):
  // the title stays on one line.
  return simplified ? std::string("DIN EN 1996-3") + annex + " (4.2.2)"
                    : std::string("DIN EN 1996-1-1") + annex + " (6.1.2.2)";
}

// Whether the DIN masonry is of natural stone: its material pop-up offers
// natural stone only with the partial safety factors (norm code 10) and
// masonry of prescribed units (eignung 1) and takes artificial stone
// otherwise, whatever the record holds; so does the engine.
bool DinNaturalStone(const MdEntry& mate, int norm, int eignung) {
  return norm != 9 && eignung == 1 && mate.Int("gesteinsart", 1) == 0;
}

// The entries a DIN strength table is read by for the masonry: each kind
// reads only its own (natural stone no mortar kind or unit type,
// artificial units no quality class).
struct DinTableKeys {
  bool natural;
  int mortar, group, unitType, quality;
};
DinTableKeys DinKeysOf(const MdEntry& mate, int norm, int eignung) {
  const bool natural = DinNaturalStone(mate, norm, eignung);
  return {natural, natural ? 0 : mate.Int("moertel", 0), mate.Int("moertelgruppe", 0),
          natural ? 0 : mate.Int("steinart", 0), natural ? mate.Int("gueteklasse", 0) : 0};
}

// Whether a DIN strength (σ0, else fk) is the value of the norm's table for
// the masonry's unit, class and mortar, as the material dialog (its
// thin-bed scale by the unit type) or the data object (design kind
// "Bemessung") forms it from the same inputs.
bool DinTableValue(const MdEntry& mate, int norm, int eignung, double value, bool sigma0) {
  const bool artificial = !DinNaturalStone(mate, norm, eignung);
  const int regular = artificial ? 1 : 0, quality = artificial ? 0 : mate.Int("gueteklasse", 0);
  const double unit = artificial ? mate.NumOr("festigkeit", 0) : mate.NumOr("fbk", 0);
  const int mortar = artificial ? mate.Int("moertel", 0) : 0, group = mate.Int("moertelgruppe", 0);
  if (!(unit > 0) || !(value > 0)) return false;
  const bool second = artificial && mate.Int("steinart", 0) != 0;
  for (const char* scale : {static_cast<const char*>(nullptr), second ? "second" : nullptr}) {
    const double table = sigma0 ? GetMauerwerkSigma0(norm, eignung, unit, mortar, group, regular, quality, scale)
                                : GetMauerwerkDruckfestigkeit(norm, eignung, unit, mortar, group, regular, quality, scale);
    if (table > 0 && std::fabs(table - value) <= 0.0005) return true;
  }
  return false;
}

// The masonry of a DIN position as its page describes it: kind (by
// suitability test or prescribed), unit type, strength class and mortar;
// natural stone by its quality class and the stone's strength.
// `strength` (not negative) in place of the entered class or stone strength.
std::string DinMaterialName(const MdEntry& mate, int norm, int eignung, double strength) {
  const int mortar = mate.Int("moertel", 0), group = mate.Int("moertelgruppe", 0);
  if (DinNaturalStone(mate, norm, eignung)) {
    const int quality = mate.Int("gueteklasse", 0);
    std::string name = quality >= 0 && quality <= 3 ? MdFormat("Natursteinmauerwerk der Güteklasse N%d", quality + 1)
                                                    : std::string("Natursteinmauerwerk");
    if (double fbk = strength >= 0 ? strength : mate.NumOr("fbk", 0); fbk > 0)
      name += ", Gesteinsfestigkeit " + MdNumber(fbk, 1) + " MN/m²";
    static const char* const kGroups[4] = {"I", "II", "IIa", "III"};
    if (group >= 0 && group < 4) name += std::string(", Normalmörtel ") + kGroups[group];
    return name;
  }
  return MdDinMasonryName(eignung, mate.Int("steinart", 0), strength >= 0 ? strength : mate.NumOr("festigkeit", 0),
                          mortar, group);
}

// The first of `count` candidates, weakest first, with which every check
// passes, else the last; `passes` tells which. `take` sets the wall and
// material up for candidate i; one the wall cannot be computed with does
// not pass. The result element is left empty.
size_t WeakestPassing(size_t count, int result, const std::function<void(size_t, Wall*, Material*)>& take,
                      bool* passes) {
  *passes = false;
  for (size_t i = 0; i < count; ++i) {
    bool ok = false;
    try {
      Wall wi;
      Material mi;
      take(i, &wi, &mi);
      MdPrint scratch;
      ok = Compute(wi, mi, result, scratch) <= 1.0;
    } catch (const MdAbort&) {
      ok = false;
    }
    for (int c; (c = QRDOM_GetFirstChild(result)) != 0;) QRDOM_DeleteElement(c);
    if (ok) {
      *passes = true;
      return i;
    }
  }
  return count > 0 ? count - 1 : 0;
}

// What the engine designs from under the design kind "Bemessung"
// (QorDinDesignStrengths, the input check's answer too): the unit strength
// classes of recipe masonry of artificial units, the stone strengths of
// natural stone, weakest first with their σ0 (DIN 1053-1) or fk (DIN
// 1053-100). Empty otherwise ("Nachrechnen", masonry by suitability test,
// a mortar without classes): then the entries are read.
std::vector<QorMasonryClassValue> DinDesignClasses(const MdEntry& steu, const MdEntry& mate, int norm, int eignung) {
  if (steu.Int("berart", 1) != 0 || eignung != 1) return {};
  const DinTableKeys k = DinKeysOf(mate, norm, eignung);
  return QorDinDesignStrengths(norm, 0, eignung, k.natural, k.mortar, k.group, k.unitType, k.quality);
}

// Design ("Bemessung") of DIN recipe masonry: the page leaves the unit
// strength class (natural stone: the stone strength) to the design, so the
// engine takes the weakest of the table with which every check passes,
// else the strongest, with the table's σ0 or fk, and names it.
void DinDesignClass(Wall* w, const std::vector<QorMasonryClassValue>& classes, const MdEntry& mate, int norm,
                    int result, Material* m) {
  // The class decides the strength, the shear's bound by the unit strength
  // and the class the results name; natural stone's stone strength its
  // strength and the shear's bound, no class the results name.
  const bool natural = DinNaturalStone(mate, norm, w->eignung);
  auto take = [&](size_t i, Wall* wall, Material* into) {
    *wall = *w;
    *into = *m;
    (norm == 9 ? into->sigma0 : into->fk) = classes[i].value;
    if (!natural) wall->festigkeit = classes[i].unitClass;
    into->unitClass = classes[i].unitClass;
    into->name = DinMaterialName(mate, norm, w->eignung, classes[i].unitClass);
    into->table = natural ? std::string("DIN 1053-100, Natursteinmauerwerk")
                          : MdDinStrengthTable(norm, w->eignung, mate.Int("moertel", 0));
  };
  bool passes = false;
  const size_t pick = WeakestPassing(classes.size(), result, take, &passes);
  Wall wall;
  Material chosen;
  take(pick, &wall, &chosen);
  const std::string klasse = natural ? "Gesteinsfestigkeit " + MdNumber(classes[pick].unitClass, 0) + " MN/m²"
                                     : "Steinfestigkeitsklasse " + MdNumber(classes[pick].unitClass, 0);
  chosen.classChoice = klasse + (passes ? ": die kleinste, mit der alle Nachweise erfüllt sind."
                                        : ": die größte der Tabelle; mit keiner sind alle Nachweise erfüllt.");
  *w = wall;
  *m = chosen;
}

void Run(int doc, int flag, MdFamily family) {
  int root = QRDOM_GetRootElement(doc);
  if (!root) return;
  int result = MdFreshResult(root);
  std::string message;
  MdPrint print;
  int info = QRDOM_FindFirstChild(root, "info");
  int norm = info ? QRDOM_GetIntWithDefault(info, "norm", -999999, 1) : -999999;
  double zeta = 0.85;
  std::string replaced = MdNormNote(family, norm, &zeta);
  if (!replaced.empty()) MdAppendLine(message, replaced);
  print.Heading("Wandnachweis nach " + MethodDocument(family, norm, QRDOM_GetString(root, "modulename")));
  if (!replaced.empty()) print.Text(MdNormPrintNote(family, norm));
  print.Text("Ersatzrechnung nach Lehrbuch, kein geprüfter Nachweis.");
  int abbruch = 0;
  try {
    int input = QRDOM_FindFirstChild(root, "input");
    if (!input) throw MdAbort{"Abschnitt 'input' fehlt"};
    Wall w = ReadWall(root, input, family, norm, zeta, &message, print);
    int nago = QRDOM_FindFirstChild(input, "nago");
    if (family == MdFamily::E) {
      MdEntry steu(QRDOM_FindFirstChild(input, "steu"));
      bool choose = steu.Int("berart", 1) == 0;
      std::vector<int> records = EcRecords(nago, choose);
      // Every record's values lie in their ranges (a class whose value lies
      // beyond is refused, never passed over for the next class).
      for (int r : records) {
        Wall wr = w;
        EcMaterial(r, &wr);
      }
      auto slabs = [](const Storey& s) { return s.slab[0].present || s.slab[1].present; };
      if (!w.simplified && ((slabs(w.above) && !(w.above.Eslab > 0)) || (slabs(w.below) && !(w.below.Eslab > 0))))
        print.Text("E-Modul der Decke nicht angegeben: Decken ohne Steifigkeit im Rahmen (η = 1).");
      // The first class (the weakest) that passes every check, else the last
      // (a class that leaves e.g. the simplified method's limits, which
      // depend on fk, does not pass).
      bool passes = false;
      const size_t pick = WeakestPassing(
          records.size(), result,
          [&](size_t i, Wall* wi, Material* mi) {
            *wi = w;
            *mi = EcMaterial(records[i], wi);
          },
          &passes);
      Wall wi = w;
      Material m = EcMaterial(records[pick], &wi);
      print.Heading("Material: " + (m.name.empty() ? std::string("Mauerwerk (ohne Bezeichnung)") : m.name));
      if (records.size() > 1)
        print.Text(passes ? "Festigkeitsklasse: die kleinste, mit der alle Nachweise erfüllt sind."
                          : "Festigkeitsklasse: die größte der Gruppe; mit keiner sind alle Nachweise erfüllt.");
      Compute(wi, m, result, print);
    } else {
      MdEntry mate = MdEntry(nago).Child("mate");
      const int dinNorm = family == MdFamily::A ? 9 : 10;
      Material m;
      m.elem = mate.Elem();
      const std::vector<QorMasonryClassValue> classes =
          DinDesignClasses(MdEntry(QRDOM_FindFirstChild(input, "steu")), mate, dinNorm, w.eignung);
      // The design names the class it chooses and takes its table value
      // (DinDesignClass); the entered class, σ0 and fk are not read.
      if (classes.empty()) {
        // The entered class (natural stone: stone strength) must be one of
        // the table with the mortar: no other row's value stands in.
        const DinTableKeys k = DinKeysOf(mate, dinNorm, w.eignung);
        const bool natural = k.natural;
        const char* key = natural ? "fbk" : "festigkeit";
        const double strength = mate.NumOr(key, 0);
        if (!QorDinTableHasStrength(dinNorm, w.eignung, natural, strength, k.mortar, k.group, k.unitType, k.quality))
          throw MdAbort{mate.Named(key) + " = " + QorValueText(strength, natural ? "MN/m²" : "") +
                        ": hat mit diesem Mörtel keinen Wert in " +
                        (natural ? std::string(family == MdFamily::A ? "DIN 1053-1" : "DIN 1053-100") +
                                       ", Natursteinmauerwerk"
                                 : MdDinStrengthTable(dinNorm, w.eignung, k.mortar))};
        m.name = DinMaterialName(mate, dinNorm, w.eignung, -1);
        if (family == MdFamily::A)
          m.sigma0 = mate.Size("sigma0");
        else
          m.fk = mate.Size("fk");
      }
      // With the design kind "Bemessung" the plug-in completes σ0 and fk
      // from the tables by the unit and mortar (masonry by suitability
      // test) or the engine designs the class; "Nachrechnen" takes them
      // as entered, which may be the values a pick in the material dialog
      // put there. Either way the strength is marked by where it comes from:
      // the table's value for the unit, class and mortar, or entered.
      const bool design = MdEntry(QRDOM_FindFirstChild(input, "steu")).Int("berart", 1) == 0;
      m.designKind = design ? "Berechnungsart: Bemessung (Festigkeit aus den Tabellen der Norm)"
                            : "Berechnungsart: Nachrechnen";
      if (classes.empty() && DinTableValue(mate, dinNorm, w.eignung, family == MdFamily::A ? m.sigma0 : m.fk,
                                           family == MdFamily::A))
        m.table = DinNaturalStone(mate, dinNorm, w.eignung)
                      ? std::string(family == MdFamily::A ? "DIN 1053-1, Natursteinmauerwerk" : "DIN 1053-100, Natursteinmauerwerk")
                      : MdDinStrengthTable(dinNorm, w.eignung, mate.Int("moertel", 0));
      if (!classes.empty()) DinDesignClass(&w, classes, mate, dinNorm, result, &m);
      Compute(w, m, result, print);
    }
  } catch (const MdAbort& a) {
    for (int c; (c = QRDOM_GetFirstChild(result)) != 0;) QRDOM_DeleteElement(c);
    abbruch = 1;
    MdAppendLine(message, "Wand: " + a.reason);
    print.Text("Abbruch: " + a.reason);
  }
  MdFinishResult(doc, flag, family, result, abbruch, message, abbruch ? 0 : 1, print);
}

}  // namespace mcwall

void McCalcRun(int doc, int flag, MdFamily family) noexcept {
  try {
    mcwall::Run(doc, flag, family);
  } catch (...) {
    // Nothing crosses the C entry; a failure leaves what was written.
  }
}
