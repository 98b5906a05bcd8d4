// The inputs the engines read, with their captions and ranges. Where a
// clause bounds a value the bound is the clause's; elsewhere it is what no
// wall or member can have (docs/engines.md, "Input ranges", gives the
// sources).
#include "InputRanges.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <iterator>
#include <limits>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr unsigned kDin = kQorNormDin1 | kQorNormDin100;
// The norms with partial safety factors, whose pages take a load's
// permanent and variable parts (DIN 1053-1's its total).
constexpr unsigned kParts = kQorNormDin100 | kQorNormEc;

// Lengths: lintels and ring beams span a few metres, sections and walls are
// decimetres to metres; nothing of a wall detail or a storey reaches 100 m,
// nothing that carries is thinner than a millimetre.
constexpr double kMostLength = 100.0, kLeastLength = 0.001;
// A wall at least 10 cm high (a storey, the wall under a bearing).
constexpr double kLeastWallHeight = 0.10;
// Thicknesses entered in cm: a wall up to 2 m, a slab up to 1 m. A solid
// slab is at least 7 cm thick (DIN 1045-1 13.3.1, DIN EN 1992-1-1/NA NCI to
// 9.3.1.1); 5 cm leaves room for older slabs. A thinner slab would be less
// stiff and take less of the fixed-end moment off the wall.
constexpr double kMostWallCm = 200.0, kMostSlabCm = 100.0, kLeastCm = 1.0, kLeastSlabCm = 5.0;
// Masonry's characteristic compressive strength: DIN EN 1996-1-1 3.6.1.2
// admits units up to fb = 75 MN/m² with mortar up to fm = 20 MN/m², which
// gives fk = 0.55·75^0.7·20^0.3 = 27.7 MN/m² at most (thin-bed mortar:
// 0.8·50^0.85 = 22.2); βR = 2.67·σ0 alike, σ0 = fk/2.67 ≤ 10.4.
constexpr double kMostMasonry = 30.0, kMostSigma0 = 10.4;
// The weakest masonry: natural stone of quality class N1 in mortar group I
// has σ0 = 0.2 MN/m² (DIN 1053-1 Table 14), βR = fk = 2.67·0.2 = 0.53; no
// table of artificial units goes below it (DIN 1053-1 Table 4a: 0.3 for
// class 2 in mortar group I). A masonry strength below these is a slip.
constexpr double kLeastMasonry = 0.5, kLeastSigma0 = 0.2;
// The strength class of a unit: the unit norms' classes start at 2 (DIN
// 1053-1 Table 4a); 1 leaves room for a masonry class of a suitability test.
constexpr double kLeastClass = 1.0;
// The strongest unit the masonry rules hold for: DIN EN 1996-1-1 3.6.1.2
// admits units up to fb = 75 MN/m² (DIN 1053-1 Table 4a ends at class 60);
// a larger class would raise the units' tensile strength fbt,cal (0.032·75
// = 2.4, the Eurocode record's bound) and with it the shear limit.
constexpr double kMostUnitClass = 75.0;
// Masonry's modulus against its strength, E = KE·fk: KE from 500
// (aerated concrete) to 2700 (concrete units), the ranges DIN EN
// 1996-1-1/NA NDP 3.7.2 gives KE for the unit kinds. The bound that
// holds without fk is that of the weakest masonry.
constexpr double kLeastModulusFactor = 500.0, kMostModulusFactor = 2700.0;
// Masonry's final creep coefficient φ∞ by unit kind, the lowest value
// its norm's table gives for the kind (the lower end of its range, else
// its value). DIN 1053-1 Table 2, whose values and ranges DIN 1053-100 and
// DIN EN 1996-1-1/NA (NDP 3.7.4) take over: clay units 1.0 (0.5 to 1.5),
// calcium silicate 1.5 (1.0 to 2.0), lightweight concrete 2.0 (1.5 to 2.5),
// concrete units 1.0, aerated concrete 0.5 (0.2 to 0.7). EN 1996-1-1 Table
// 3.8 (the EN without the German annex, norm code 35): clay 0.5 to 1.5,
// calcium silicate and concrete units 1.0 to 2.0, lightweight concrete 1.0
// to 3.0, aerated concrete 0.5 to 1.5. The floor that holds without a kind
// is the smallest of all tables, aerated concrete's 0.2: QorCreepBreach
// judges every floor, the kind's own or, without a kind, this one, so that
// each message names its table. The ceiling is physical: a larger
// φ∞ only lowers the capacity.
constexpr double kLeastCreep = 0.2, kMostCreep = 5.0;
// The smallest φ∞ of every kind under EN 1996-1-1 Table 3.8.
constexpr double kLeastCreepEn = 0.5;
// Concrete up to C100/115 (fck 100 MN/m², DIN EN 1992-1-1 Table 3.1); a
// strength that may be concrete or masonry (βR of the DIN grids) the same.
constexpr double kMostConcrete = 100.0;
// The weakest concrete the grids offer is C12/15 and LC12/13 (DIN EN
// 1992-1-1 Tables 3.1 and 11.3.1); 8 admits C8/10 and LC8/9 of DIN EN 206.
constexpr double kLeastConcrete = 8.0;
// Reinforcing steel: no steel of the norms the members are designed by
// yields above 500 MN/m² (B500A, B500B of DIN 488-1:2009 Tabelle 2; BSt 500
// S, M of DIN 1045-1:2008 Tabelle 11). A stronger steel typed without a
// grade would be designed by B500's rules with less steel.
constexpr double kMostSteel = 500.0;
// The stiffest slab: C50/60, the strongest class the concrete rules hold
// for, Ecm = 37 000 MN/m² (DIN EN 1992-1-1 Table 3.1); the softest one of
// reinforced aerated concrete panels of the lightest density EN 12602
// covers, 250 kg/m³: Ecm = 5·(250 − 150) = 500 MN/m².
constexpr double kMostSlabModulus = 37000.0, kLeastSlabModulus = 500.0;
// The weakest reinforcing steel of the older norms: BSt 220 (DIN 488-1
// of 1972, βS 220 MN/m²); a smaller fyk would lower the utilisation of the
// compression zone (ξlim grows as fyd falls).
constexpr double kLeastSteel = 200.0;
// Unit weights: natural stone and reinforced concrete stay under 30 kN/m³
// (DIN 1055-1 Tables 1 to 9); plaster under 5 kN/m².
constexpr double kMostWeight = 30.0, kMostPlaster = 5.0;
// The lightest masonry is aerated concrete of the lowest density classes
// that building approvals admit, 3.5 kN/m³ (the norm's table, DIN 1055-1
// and DIN EN 1991-1-1/NA, starts at density class 0.35 in thin-bed mortar
// with 4.5 kN/m³); lintels of reinforced aerated concrete alike. A lighter
// unit weight would remove part of the wall's or the member's own weight.
constexpr double kLeastWeight = 3.5;
// Wind: the smallest velocity pressure of the wind-load norms is that of
// the inland profile of wind zone 1 up to 7 m, q = 1.5·qref = 1.5·0.32 =
// 0.48 kN/m² (DIN EN 1991-1-4/NA NA.B.3.3, DIN 1055-4:2005 B.3.3 alike; the
// tables' 0.5 up to 10 m lies above it); the peak pressure stays under 2
// kN/m² (the islands of the North Sea), 10 leaves room.
constexpr double kLeastWindPressure = 0.48, kMostWindPressure = 10.0;
// Loads: 100 MN (kN, kN/m, kNm, kN/m²) either way.
constexpr double kMostLoad = 1e5;
// Partial safety factors: not below the norm's (DIN 1055-100 Table A.3,
// DIN 1053-100 Table 3, DIN EN 1990/NA, DIN EN 1992-1-1/NA Table 2.1), at
// most 5.
constexpr double kMostFactor = 5.0;

constexpr QorInput Num(const char* s, const char* k, const char* c, const char* u, double lo, double hi,
                       unsigned norms = 0) {
  return {s, k, c, u, lo, hi, false, false, nullptr, norms};
}
// Above 0, at most hi.
constexpr QorInput Pos(const char* s, const char* k, const char* c, const char* u, double hi, unsigned norms = 0) {
  return {s, k, c, u, 0.0, hi, true, false, nullptr, norms};
}
constexpr QorInput Len(const char* s, const char* k, const char* c, unsigned norms = 0) {
  return Num(s, k, c, "m", kLeastLength, kMostLength, norms);
}
constexpr QorInput Load(const char* s, const char* k, const char* c, const char* u, unsigned norms = 0) {
  return Num(s, k, c, u, -kMostLoad, kMostLoad, norms);
}
constexpr QorInput Factor(const char* s, const char* k, const char* c, double least, unsigned norms = 0) {
  return Num(s, k, c, "", least, kMostFactor, norms);
}
constexpr QorInput Choice(const char* s, const char* k, const char* c, int lo, int hi, const char* list,
                          unsigned norms = 0) {
  return {s, k, c, "", double(lo), double(hi), false, true, list, norms};
}
constexpr QorInput Switch(const char* s, const char* k, const char* c, unsigned norms = 0) {
  return Choice(s, k, c, 0, 1, "0 nein, 1 ja", norms);
}
// Named only.
constexpr QorInput Name(const char* s, const char* k, const char* c) {
  return {s, k, c, "", kNaN, kNaN, false, false, nullptr, 0};
}

const char* const kUnitKinds = "0 Vollstein, 1 Lochstein, 2 Hohlblock";
const char* const kMortarKinds = "0 Normal, 1 Dünnbett, 2 Leicht";
const char* const kDinKinds = "0 Leichtbeton, 1 Mauerwerk, 2 Beton";
const char* const kMortarGroups = "0 I, 1 II, 2 IIa, 3 III, 4 IIIa";

const QorInput kInputs[] = {
    // Arch (M3).
    Num("woel", "b", "Wanddicke", "cm", kLeastCm, kMostWallCm),
    Len("woel", "lw", "lichte Weite"),
    Len("woel", "la", "Auflagerbreite"),
    Num("woel", "gamma_w", "spez. Gewicht der Wand", "kN/m³", kLeastWeight, kMostWeight),
    Num("woel", "putz", "Putzgewicht", "kN/m²", 0, kMostPlaster),
    Switch("woel", "md", "Deckenlast"),
    // The loads: under DIN 1053-1 the totals, under the other norms their
    // permanent and variable parts, as the engines read them.
    Load("woel", "pd", "Deckenlast: Auflagerlast", "kN/m", kQorNormDin1),
    Load("woel", "agk", "Deckenlast: Auflagerlast g", "kN/m", kParts),
    Load("woel", "aqk", "Deckenlast: Auflagerlast q", "kN/m", kParts),
    Num("woel", "yd", "Deckenlast: Angriffshöhe", "m", 0, kMostLength),
    Switch("woel", "me", "Einzellast"),
    Load("woel", "pe", "Einzellast", "kN", kQorNormDin1),
    Load("woel", "egk", "Einzellast g", "kN", kParts),
    Load("woel", "eqk", "Einzellast q", "kN", kParts),
    Num("woel", "ye", "Einzellast: Angriffshöhe", "m", 0, kMostLength),
    Num("woel", "xe", "Einzellast: Abstand zur Mitte", "m", -kMostLength, kMostLength),
    Factor("woel", "gamma_g", "Teilsicherheitsbeiwert γG", 1.35, kQorNormDin100 | kQorNormEc),
    Factor("woel", "gamma_q", "Teilsicherheitsbeiwert γQ", 1.5, kQorNormDin100 | kQorNormEc),
    // Reinforced masonry (M7).
    Len("bema", "b", "Breite"),
    Len("bema", "d", "Höhe"),
    Len("bema", "h", "stat. Nutzhöhe"),
    Load("bema", "n", "Normalkraft", "kN", kQorNormDin1),
    Load("bema", "q", "Querkraft", "kN", kQorNormDin1),
    Load("bema", "m", "Moment", "kNm", kQorNormDin1),
    Load("bema", "ng", "Normalkraft ständig", "kN", kParts),
    Load("bema", "nq", "Normalkraft veränderlich", "kN", kParts),
    Load("bema", "qg", "Querkraft ständig", "kN", kParts),
    Load("bema", "qq", "Querkraft veränderlich", "kN", kParts),
    Load("bema", "mg", "Moment ständig", "kNm", kParts),
    Load("bema", "mq", "Moment veränderlich", "kNm", kParts),
    Choice("bema", "ksp", "System", 0, 1, "0 Balken, 1 Platte"),
    Switch("bema", "kb", "Biegebemessung (Text)"),
    Switch("bema", "ks", "Schubnachweis (Text)"),
    // Ring beam (M6).
    Num("riba", "q", "Windstaudruck", "kN/m²", kLeastWindPressure, kMostWindPressure),
    Len("riba", "bh", "Belastungshöhe"),
    Load("riba", "hl", "Horizontallast", "kN/m", kQorNormDin1),
    Load("riba", "vl", "Vertikallast", "kN/m", kQorNormDin1),
    Load("riba", "hlg", "Horizontallast ständig", "kN/m", kParts),
    Load("riba", "hlq", "Horizontallast veränderl.", "kN/m", kParts),
    Load("riba", "vlg", "Vertikallast ständig", "kN/m", kParts),
    Load("riba", "vlq", "Vertikallast veränderl.", "kN/m", kParts),
    Name("riba", "dd", "Dämmung Dicke"),
    Switch("riba", "kra", "Ringankerfunktion"),
    // Lintel (M5) and flat lintel (M4).
    Num("stur", "gw", "spez. Gewicht d.Sturzes", "kN/m³", kLeastWeight, kMostWeight),
    Num("flas", "gw", "spez. Gewicht d.Sturzes", "kN/m³", kLeastWeight, kMostWeight),
    Load("stur", "gq", "Gesamtlast", "kN/m", kQorNormDin1),
    Load("flas", "gq", "Gesamtlast", "kN/m", kQorNormDin1),
    Load("stur", "ggk", "Belastung ständig", "kN/m", kParts),
    Load("flas", "ggk", "Belastung ständig", "kN/m", kParts),
    Load("stur", "gqk", "Belastung veränderlich", "kN/m", kParts),
    Load("flas", "gqk", "Belastung veränderlich", "kN/m", kParts),
    Switch("stur", "mg", "Last aus Gewölbewirkung"),
    // The DIN material kind of the members whose grid offers one (the
    // reinforced masonry and the bearing's underpinning are masonry
    // whatever they store); -1, what a grid stores when nothing is chosen,
    // is no kind either.
    Choice("stur", "imat", "Material: Materialart", 0, 2, kDinKinds, kDin),
    Choice("flas", "imat", "Material: Materialart", 0, 2, kDinKinds, kDin),
    Choice("riba", "imat", "Material: Materialart", 0, 2, kDinKinds, kDin),
    Switch("flas", "mg", "Last aus Gewölbewirkung"),
    // Bearing pressure (M8).
    Len("pres", "dw", "Wand: Dicke"),
    Num("pres", "hw", "Wand: Höhe", "m", kLeastWallHeight, kMostLength),
    Num("pres", "gamma_w", "Wand: spez. Gewicht", "kN/m³", kLeastWeight, kMostWeight),
    Num("pres", "putz", "Wand: Putzgewicht", "kN/m²", 0, kMostPlaster),
    Len("pres", "bl", "Breite der Last"),
    Len("pres", "ll", "Länge der Last"),
    Len("pres", "tl", "Tiefe der Last"),
    Num("pres", "a1", "Randabstand", "m", 0, kMostLength),
    Pos("pres", "pauf", "Auflagerkraft", "kN", kMostLoad),
    Load("pres", "paufg", "Auflagerkraft ständig", "kN"),
    Load("pres", "paufq", "Auflagerkraft veränderlich", "kN"),
    Load("pres", "pl", "zusätzliche Linienlast", "kN/m"),
    Load("pres", "plg", "zusätz. Linienlast ständig", "kN/m"),
    Load("pres", "plq", "zusätz. Linienlast veränderlich", "kN/m"),
    Num("pres", "sigma0", "Material: Druckspannung", "MN/m²", kLeastSigma0, kMostSigma0),
    Num("pres", "betar", "Material: Druckfestigkeit", "MN/m²", kLeastMasonry, kMostMasonry),
    Num("pres", "fk", "Material: Festigkeitsklasse", "", kLeastClass, kMostUnitClass),
    Num("pres", "sigma0u", "Material für die Untermauerung: Druckspannung", "MN/m²", kLeastSigma0, kMostSigma0),
    Num("pres", "betaru", "Material für die Untermauerung: Druckfestigkeit", "MN/m²", kLeastMasonry, kMostMasonry),
    Num("pres", "fku", "Material für die Untermauerung: Festigkeitsklasse", "", kLeastClass, kMostUnitClass),
    Choice("pres", "mg", "Material: Mörtelgruppe", 0, 4, kMortarGroups),
    Choice("pres", "mau", "Material für die Untermauerung: Mörtelart", 0, 2, kMortarKinds),
    Choice("pres", "mgu", "Material für die Untermauerung: Mörtelgruppe", 0, 4, kMortarGroups),
    Choice("pres", "ksfu", "Material für die Untermauerung: Steinart", 0, 2, kUnitKinds),
    Len("pres", "unter_l_inp", "Untermauerung: Länge"),
    Len("pres", "unter_h_inp", "Untermauerung: Höhe"),
    Len("pres", "kissen_l_inp", "Betonschwelle: Länge"),
    Len("pres", "kissen_b_inp", "Betonschwelle: Breite"),
    Len("pres", "kissen_h_inp", "Betonschwelle: Höhe"),
    Choice("pres", "lri", "Richtung der Last", 0, 1, "0 in Wandrichtung, 1 senkrecht zur Wandrichtung"),
    Switch("pres", "kld", "Linienlast auf Verteilbreite"),
    // Partial-area pressure (M9).
    Len("tfpr", "dw", "Dicke der Wand"),
    Len("tfpr", "ll", "Länge der Last"),
    Len("tfpr", "bl", "Breite der Last"),
    Num("tfpr", "al", "Lastabstand", "m", 0, kMostLength),
    Num("tfpr", "el", "Exzentrizität", "m", -kMostLength, kMostLength),
    Load("tfpr", "paufg", "Auflagerkraft ständig", "kN"),
    Load("tfpr", "paufq", "Auflagerkraft veränd.", "kN"),
    Num("tfpr", "sigma0", "Druckspannung", "MN/m²", kLeastSigma0, kMostSigma0),
    Num("tfpr", "fk", "Druckfestigkeit", "MN/m²", kLeastMasonry, kMostMasonry),
    Num("tfpr", "sfk", "Festigkeitsklasse", "", kLeastClass, kMostUnitClass),
    Choice("tfpr", "mg", "Mörtelgruppe", 0, 4, kMortarGroups),
    Choice("tfpr", "lri", "Richtung der Last", 0, 1, "0 in Wandebene, 1 senkrecht zur Wandebene"),
    // The geometry of lintel, flat lintel and ring beam.
    Len("*", "lw", "lichte Weite"),
    Len("*", "la", "Auflagerbreite"),
    Len("*", "b", "Querschnitt Breite"),
    Len("*", "d", "Querschnitt Höhe"),
    Len("*", "h", "Querschnitt stat. Nutzhöhe"),
    // The DIN material grid of lintel, flat lintel, ring beam and
    // reinforced masonry.
    Num("*", "zul_btr", "Material: Druckfestigkeit", "MN/m²", kLeastMasonry, kMostConcrete, kDin),
    Num("*", "sigma0", "Material: Druckspannung", "MN/m²", kLeastSigma0, kMostSigma0, kDin),
    Num("*", "zul_bts", "Material: fyk", "MN/m²", kLeastSteel, kMostSteel, kDin),
    Num("*", "fk", "Material: Festigkeitsklasse", "", kLeastClass, kMostUnitClass, kDin),
    Choice("*", "ksf", "Material: Steinart", 0, 2, kUnitKinds, kDin),
    Choice("*", "ma", "Material: Mörtelart", 0, 2, kMortarKinds, kDin),
    Choice("*", "mgruppe", "Material: Mörtelgruppe", 0, 4, kMortarGroups, kDin),
    Switch("*", "kd2", "Material: Stauchung ≤ 2 ‰"),
    Switch("*", "kde", "Material: Stauchung ≤ 2 ‰"),
    Factor("*", "gamma_g", "Teilsicherheitsbeiwert γG", 1.35, kQorNormDin100),
    Factor("*", "gamma_q", "Teilsicherheitsbeiwert γQ", 1.5, kQorNormDin100),
    // The Eurocode material grid.
    Choice("mateEC", "art", "Material (Eurocode): Materialart", 0, 2, "0 Leichtbeton, 1 Mauerwerk, 2 Normalbeton",
           kQorNormEc),
    // The masonry-unit library's entry: its lists are the library's
    // (QorLapisIndexBreach judges an index against them).
    Name("mateEC", "indexGrp", "Material (Eurocode): Mauerwerk"),
    Name("mateEC", "indexKlasse", "Material (Eurocode): Steinfestigkeitsklasse"),
    Name("mateEC", "indexMrt", "Material (Eurocode): Mörtelgruppe"),
    Name("mateEC2", "indexGrp", "Material für die Untermauerung (Eurocode): Mauerwerk"),
    Name("mateEC2", "indexKlasse", "Material für die Untermauerung (Eurocode): Steinfestigkeitsklasse"),
    Name("mateEC2", "indexMrt", "Material für die Untermauerung (Eurocode): Mörtelgruppe"),
    Num("mateEC", "fk", "Material (Eurocode): char. Druckfestigkeit fk", "MN/m²", kLeastMasonry, kMostMasonry, kQorNormEc),
    Num("mateEC", "fvk0", "Material (Eurocode): Haftscherfestigkeit fvk0", "MN/m²", 0.01, 1.0, kQorNormEc),
    // fbt,cal is 0.020 to 0.032 of the unit strength (DIN EN 1996-1-1/NA
    // NDP 3.6.2 (3)): at least 0.020·2 = 0.04 (hollow blocks of the smallest
    // class), with fb ≤ 75 MN/m² at most 0.032·75 = 2.4.
    Num("mateEC", "fbtcal", "Material (Eurocode): char. Steinzugfestigkeit fbt,cal", "MN/m²", 0.04, 2.4, kQorNormEc),
    Num("mateEC", "fkStahl", "Material (Eurocode): Betonstahl", "MN/m²", kLeastSteel, kMostSteel, kQorNormEc),
    Num("mateEC", "fkBeton", "Material (Eurocode): Beton", "MN/m²", kLeastConcrete, kMostConcrete, kQorNormEc),
    Factor("mateEC", "gamma_g_Beton", "Material (Eurocode): γC Beton", 1.5, kQorNormEc),
    Factor("mateEC", "gamma_g_Stahl", "Material (Eurocode): γS Betonstahl", 1.15, kQorNormEc),
    Num("mateEC2", "fk", "Material für die Untermauerung (Eurocode): char. Druckfestigkeit fk", "MN/m²", kLeastMasonry,
        kMostMasonry, kQorNormEc),
    // Masonry's modulus: KE·fk of the weakest to the strongest masonry
    // (DIN EN 1996-1-1/NA NDP 3.7.2); against the record's own fk see
    // QorModulusBreach.
    Num("mateEC", "E", "Material (Eurocode): Elastizitätsmodul", "MN/m²", kLeastModulusFactor * kLeastMasonry,
        kMostModulusFactor * kMostMasonry, kQorNormEc),
    Num("mateEC", "gWall", "Material (Eurocode): Mauerwerksgewicht", "kN/m³", kLeastWeight, kMostWeight, kQorNormEc),
    Num("mateEC", "gStucco", "Material (Eurocode): Putzgewicht", "kN/m²", 0, kMostPlaster, kQorNormEc),
    // Above 0 and up to the ceiling; its floor is the record's unit kind's
    // (QorCreepBreach), which names the kind and its table also below the
    // lowest floor of every kind.
    Pos("mateEC", "phi", "Material (Eurocode): Endkriechzahl φ∞", "", kMostCreep, kQorNormEc),
    // The slab's modulus: from the softest slab the page means, one of
    // reinforced aerated concrete panels (EN 12602 covers dry densities
    // from 250 kg/m³ and gives Ecm = 5·(ρm − 150) MN/m², 500 MN/m² there,
    // about 2000 for the usual 550 kg/m³), to the stiffest concrete the slab
    // rules hold for, C50/60 with Ecm = 37000 MN/m² (DIN EN 1992-1-1 Table
    // 3.1). A stiffer slab would take more of its fixed-end moment off the
    // wall (DIN EN 1996-1-1 Annex C); a softer one only draws more into it.
    // 0 is no value: the frame takes the slabs without stiffness (η = 1).
    {"mateEC", "EDecke", "Material (Eurocode): E-Modul der Decke", "MN/m²", kLeastSlabModulus, kMostSlabModulus, false,
     false, nullptr, kQorNormEc, "0: Decke ohne Steifigkeit im Rahmen, η = 1"},
    // The masonry-wall pages.
    Num("nago", "hoehe", "Nachzuweisendes Geschoss: Stockwerkshöhe", "m", kLeastWallHeight, kMostLength),
    Num("nago", "dicke", "Nachzuweisendes Geschoss: Dicke der Wand", "cm", kLeastCm, kMostWallCm),
    Len("nago", "breite", "Nachzuweisendes Geschoss: Breite der Wand"),
    Num("nago", "a", "Nachzuweisendes Geschoss: Deckenauflagertiefe", "cm", kLeastCm, kMostWallCm),
    Len("nago", "abst", "Nachzuweisendes Geschoss: Abstand der aussteifenden Wand"),
    Choice("nago", "geschossart", "Nachzuweisendes Geschoss: Geschossart", 0, 2,
           "0 Dachgeschoss, 1 Zwischengeschoss, 2 Kellergeschoss"),
    Choice("nago", "nseitig", "Nachzuweisendes Geschoss: n-seitig gehalten", 1, 4, "1 bis 4"),
    // The loading as a shear wall: a choice of the DIN 1053-100 pages only
    // (DIN 1053-1 loads the wall as a plate, the Eurocodes by the in-plane
    // point loads of their M2).
    Switch("nago", "scheibe", "Nachzuweisendes Geschoss: Beanspr.", kQorNormDin100),
    Switch("nago", "flaechig", "Nachzuweisendes Geschoss: Flächig aufgelagerte Massivdecken"),
    Switch("nago", "pfeiler", "Nachzuweisendes Geschoss: Pfeiler mit mehr als 35% Lochanteil"),
    Switch("nago", "auflagerkrafteinleitung", "Nachzuweisendes Geschoss: mittige Auflagerkrafteinleitung"),
    Choice("nago", "mauerwerk", "Nachzuweisendes Geschoss: bei Außenwänden: Mauerwerk", 0, 2,
           "0 nicht angegeben, 1 einschalig, 2 zweischalig"),
    // The global safety factor of DIN 1053-1 (7.9.1): 2.0 for walls, 2.5
    // for piers; the long-term factor η of DIN 1053-100 (9.9.1) 0.85, at
    // most 1; the buckling factor ρ2 (β) of DIN 1053-1 6.7.2 and DIN
    // 1053-100 8.7.2 at most 1.
    Factor("nago", "gamma", "Nachzuweisendes Geschoss: Sicherheitsbeiwert γ", 2.0, kQorNormDin1),
    Num("nago", "eta", "Nachzuweisendes Geschoss: Langzeitfaktor η", "", 0.5, 1.0, kQorNormDin100),
    Num("nago", "beta", "Nachzuweisendes Geschoss: Abminderung β", "", 0.75, 1.0, kDin),
    Num("mate", "mauergewicht", "Material: Mauerwerksgewicht", "kN/m³", kLeastWeight, kMostWeight, kDin),
    Num("mate", "putzgewicht", "Material: Putzgewicht", "kN/m²", 0, kMostPlaster, kDin),
    Num("mate", "sigma0", "Material: Grundwert der zul. Druckspannung σ0", "MN/m²", kLeastSigma0, kMostSigma0, kDin),
    Num("mate", "fk", "Material: Druckfestigkeit fk", "MN/m²", kLeastMasonry, kMostMasonry, kDin),
    Num("mate", "festigkeit", "Material: Stein-/Mauerw.festigk.", "", kLeastClass, kMostUnitClass, kDin),
    // Natural stone up to 300 MN/m² (the strongest rocks); DIN 1053-1
    // Table 14 starts at 5 MN/m² (quality class N1).
    Num("mate", "fbk", "Material: Gesteinsfestigkeit", "MN/m²", 5.0, 300.0, kDin),
    Choice("mate", "steinart", "Material: Steinart", 0, 2, "0 Vollstein, 1 Lochstein, 2 Hohlblockstein", kDin),
    Choice("mate", "moertel", "Material: Mörtelart", 0, 2, kMortarKinds, kDin),
    Choice("mate", "moertelgruppe", "Material: Mörtelgruppe", 0, 4, kMortarGroups, kDin),
    Choice("mate", "gesteinsart", "Material: Gesteinsart", 0, 1, "0 Naturstein, 1 künstliche Steine", kDin),
    Choice("mate", "gueteklasse", "Material: Güteklasse", 0, 3, "0 N1, 1 N2, 2 N3, 3 N4", kDin),
    Choice("steu", "eignung", "Steuerung: Eignungsprüfung", 0, 1, "0 nein, 1 ja"),
    Choice("steu", "berart", "Steuerung: Berechnungsart", 0, 1, "0 Bemessung, 1 Nachrechnen"),
    Factor("steu", "teil_g", "Teilsicherheitsbeiwerte: γG ständig", 1.35, kQorNormDin100),
    Factor("steu", "teil_q", "Teilsicherheitsbeiwerte: γQ veränderlich", 1.5, kQorNormDin100),
    Factor("steu", "teil_a", "Teilsicherheitsbeiwerte: γA außergewöhnlich", 1.0, kQorNormDin100),
    Factor("steu", "teil_nm", "Teilsicherheitsbeiwerte: γM Mauerwerk", 1.5, kQorNormDin100),
    Factor("steu", "teil_nc", "Teilsicherheitsbeiwerte: γC Stahl-Beton", 1.5, kQorNormDin100),
    Factor("steu", "teil_ns", "Teilsicherheitsbeiwerte: γS Betonstahl", 1.15, kQorNormDin100),
    Factor("steu", "teil_am", "Teilsicherheitsbeiwerte: γM Mauerwerk, außergew.", 1.3, kQorNormDin100),
    Factor("steu", "teil_ac", "Teilsicherheitsbeiwerte: γC Stahl-Beton, außergew.", 1.3, kQorNormDin100),
    Factor("steu", "teil_as", "Teilsicherheitsbeiwerte: γS Betonstahl, außergew.", 1.0, kQorNormDin100),
    Choice("fireEC", "rating", "Brandschutz: Feuerwiderstandsdauer", 0, 5, "0 keine, 1 30, 2 60, 3 90, 4 120, 5 180",
           kQorNormEc),
    Choice("fireEC", "criteria", "Brandschutz: Kriterium", 0, 2, "0 R, 1 REI, 2 REIM", kQorNormEc),
    Switch("hobe", "wind_vorhanden", "Horizontale Belastung: Windlast"),
    Switch("hobe", "erd_vorhanden", "Horizontale Belastung: Erddruck"),
    Switch("hobe", "allg_vorhanden", "Horizontale Belastung: Allgemeine Last"),
    // Wind: the velocity pressure (kLeastWindPressure); pressure and
    // suction coefficients within ±3 (DIN EN 1991-1-4 7.2), inputs of the
    // Eurocode pages only (the DIN norms take those of DIN 1055-4); the form
    // factor an input of the DIN pages only, at least the smallest external
    // coefficient of a wall, 0.3 (zone E, DIN 1055-4 Table 3, DIN EN
    // 1991-1-4 Table 7.1).
    Num("hobe", "wind_staudruck", "Horizontale Belastung: Windstaudruck", "kN/m²", kLeastWindPressure, kMostWindPressure),
    Num("hobe", "wind_formfaktor", "Horizontale Belastung: Formfaktor", "", 0.3, 3.0, kDin),
    Num("hobe", "wind_druckbeiwert", "Horizontale Belastung: Druckbeiwert", "", -3.0, 3.0, kQorNormEc),
    Num("hobe", "wind_sogbeiwert", "Horizontale Belastung: Sogbeiwert", "", -3.0, 3.0, kQorNormEc),
    Len("hobe", "wind_belabreite", "Horizontale Belastung: Belastungsbreite"),
    Num("hobe", "wind_unterkante", "Horizontale Belastung: Unterkante", "m", -kMostLength, kMostLength),
    Len("hobe", "erd_hoehe", "Horizontale Belastung: Anschütthöhe"),
    // Soil from 10 to 25 kN/m³ (DIN 1055-2 Table 1 gives 17 to 22 for
    // natural soils, organic soils about 11; 10 is a conservative physical
    // bound); the active earth pressure coefficient from 0.1 (Kah of a
    // soil with φ' 45° and wall friction 2/3 φ' is about 0.13) to 1.
    Num("hobe", "erd_gewicht", "Horizontale Belastung: Erdgewicht", "kN/m³", 10.0, 25.0),
    Num("hobe", "erd_beiwert", "Horizontale Belastung: Erddruckbeiwert", "", 0.1, 1.0),
    Load("hobe", "erd_auflast", "Horizontale Belastung: Geländeauflast", "kN/m²"),
    Load("hobe", "erd_auflastg", "Horizontale Belastung: Geländeauflast ständig", "kN/m²"),
    Load("hobe", "erd_auflastq", "Horizontale Belastung: Geländeauflast veränderlich", "kN/m²"),
    Load("hobe", "allg_horiz", "Horizontale Belastung: Horizontallast", "kN/m"),
    Load("hobe", "allg_horizg", "Horizontale Belastung: Horizontallast ständig", "kN/m"),
    Load("hobe", "allg_horizq", "Horizontale Belastung: Horizontallast veränderlich", "kN/m"),
    Num("hobe", "allg_angriff", "Horizontale Belastung: Lastangriff über Boden", "m", 0, kMostLength),
    // The in-plane point loads of "Scheibenlasten", an input of the
    // Eurocode pages only.
    Load("hobe", "scheibe_G", "Lasten in Wandebene: ständig", "kN", kQorNormEc),
    Load("hobe", "scheibe_Q", "Lasten in Wandebene: veränderlich", "kN", kQorNormEc),
    Load("hobe", "scheibe_Wd", "Lasten in Wandebene: Winddruck", "kN", kQorNormEc),
    Load("hobe", "scheibe_Ws", "Lasten in Wandebene: Windsog", "kN", kQorNormEc),
    Num("hobe", "scheibe_Gz", "Lasten in Wandebene: ständig, Höhe", "m", 0, kMostLength, kQorNormEc),
    Num("hobe", "scheibe_Qz", "Lasten in Wandebene: veränderlich, Höhe", "m", 0, kMostLength, kQorNormEc),
    Num("hobe", "scheibe_Wdz", "Lasten in Wandebene: Winddruck, Höhe", "m", 0, kMostLength, kQorNormEc),
    Num("hobe", "scheibe_Wsz", "Lasten in Wandebene: Windsog, Höhe", "m", 0, kMostLength, kQorNormEc),
};

// The storeys above and below: the same inputs under the storey's name,
// each captioned as the storey page's grids label it (the wall's row, the
// slab's row with its column "links" or "rechts").
struct StoreyInput {
  const char* key;
  const char* caption;
  QorInput (*make)(const char*, const char*, const char*);
};
QorInput StoreyHeight(const char* s, const char* k, const char* c) {
  return Num(s, k, c, "m", kLeastWallHeight, kMostLength);
}
QorInput WallCm(const char* s, const char* k, const char* c) { return Num(s, k, c, "cm", kLeastCm, kMostWallCm); }
QorInput SlabCm(const char* s, const char* k, const char* c) { return Num(s, k, c, "cm", kLeastSlabCm, kMostSlabCm); }
QorInput Length(const char* s, const char* k, const char* c) { return Len(s, k, c); }
// A slab spans at least half a metre (a conservative physical bound): a
// span slipped into millimetres would leave the wall without the slab's
// load and moment.
QorInput SlabSpan(const char* s, const char* k, const char* c) { return Num(s, k, c, "m", 0.5, kMostLength); }
QorInput Present(const char* s, const char* k, const char* c) { return Switch(s, k, c); }
QorInput FarEnd(const char* s, const char* k, const char* c) {
  return Choice(s, k, c, 0, 2, "0 frei, 1 gelenkig, 2 eingespannt");
}
QorInput LoadMode(const char* s, const char* k, const char* c) {
  return Choice(s, k, c, 0, 1, "0 Flächenlasten, 1 Auflagerlasten");
}
QorInput AreaLoad(const char* s, const char* k, const char* c) { return Load(s, k, c, "kN/m²"); }
QorInput LineLoad(const char* s, const char* k, const char* c) { return Load(s, k, c, "kN/m"); }
QorInput MomentLoad(const char* s, const char* k, const char* c) { return Load(s, k, c, "kNm/m"); }
const StoreyInput kStoreyInputs[] = {
    {"wand_hoehe", "Höhe", StoreyHeight},
    {"wand_dicke", "Dicke", WallCm},
    {"wand_breite", "wirksame Breite", Length},
    {"decke_l_vorhanden", "Decke links", Present},
    {"decke_r_vorhanden", "Decke rechts", Present},
    {"decke_l_spannw", "Spannweite links", SlabSpan},
    {"decke_r_spannw", "Spannweite rechts", SlabSpan},
    {"decke_l_dicke", "Dicke links", SlabCm},
    {"decke_r_dicke", "Dicke rechts", SlabCm},
    {"decke_l_breite", "wirksame Breite links", Length},
    {"decke_r_breite", "wirksame Breite rechts", Length},
    {"decke_l_ende", "abliegendes Ende links", FarEnd},
    {"decke_r_ende", "abliegendes Ende rechts", FarEnd},
    {"last_ermittlung", "Lastermittlung", LoadMode},
    {"last_genau_gl", "Flächenlast ständig links", AreaLoad},
    {"last_genau_gr", "Flächenlast ständig rechts", AreaLoad},
    {"last_genau_ql", "Flächenlast veränderlich links", AreaLoad},
    {"last_genau_qr", "Flächenlast veränderlich rechts", AreaLoad},
    {"last_nahe_gl", "Auflagerlast ständig links", LineLoad},
    {"last_nahe_gr", "Auflagerlast ständig rechts", LineLoad},
    {"last_nahe_ql", "Auflagerlast veränderlich links", LineLoad},
    {"last_nahe_qr", "Auflagerlast veränderlich rechts", LineLoad},
    {"last_auflg", "Last von oben ständig", LineLoad},
    {"last_auflq", "Last von oben veränderlich", LineLoad},
    {"last_voll", "Einspannmoment", MomentLoad},
    {"last_vollg", "Einspannmoment ständig", MomentLoad},
    {"last_vollq", "Einspannmoment veränderlich", MomentLoad},
};

const char* const kEntrySections[] = {"woel", "stur", "flas", "riba", "bema", "pres", "tfpr"};

bool EntrySection(const std::string& section) {
  for (const char* s : kEntrySections)
    if (section == s) return true;
  return false;
}

// The storey rows are made once, with their captions.
struct StoreyRows {
  std::string captions[2][std::size(kStoreyInputs)];
  QorInput rows[2][std::size(kStoreyInputs)];
  StoreyRows() {
    const char* const sections[2] = {"geso", "gesu"};
    const char* const names[2] = {"Geschoss oberhalb: ", "Geschoss unterhalb: "};
    for (int s = 0; s < 2; ++s)
      for (size_t i = 0; i < std::size(kStoreyInputs); ++i) {
        captions[s][i] = std::string(names[s]) + kStoreyInputs[i].caption;
        rows[s][i] = kStoreyInputs[i].make(sections[s], kStoreyInputs[i].key, captions[s][i].c_str());
      }
  }
};

// The rows by section and key, each list in the table's order (the storey
// rows after the table's own), built once: a look-up hashes the pair
// instead of comparing it with every row.
class RowIndex {
 public:
  RowIndex() {
    for (const QorInput& row : kInputs) m_rows[{row.section, row.key}].push_back(&row);
    for (const auto& rows : m_storeys.rows)
      for (const QorInput& row : rows) m_rows[{row.section, row.key}].push_back(&row);
  }
  // The first row of the pair that holds under the family (0: any).
  const QorInput* First(std::string_view section, std::string_view key, unsigned family) const {
    const auto it = m_rows.find({section, key});
    if (it == m_rows.end()) return nullptr;
    for (const QorInput* row : it->second)
      if (family == 0 || row->norms == 0 || (row->norms & family)) return row;
    return nullptr;
  }
  std::vector<const QorInput*> All() const {
    std::vector<const QorInput*> all;
    for (const QorInput& row : kInputs) all.push_back(&row);
    for (const auto& rows : m_storeys.rows)
      for (const QorInput& row : rows) all.push_back(&row);
    return all;
  }

 private:
  using Key = std::pair<std::string_view, std::string_view>;
  struct KeyHash {
    size_t operator()(const Key& k) const {
      return std::hash<std::string_view>()(k.first) * 31 + std::hash<std::string_view>()(k.second);
    }
  };
  StoreyRows m_storeys;
  std::unordered_map<Key, std::vector<const QorInput*>, KeyHash> m_rows;
};

const RowIndex& Rows() {
  static const RowIndex index;
  return index;
}

const QorInput* Find(const std::string& section, const std::string& key, unsigned family) {
  if (const QorInput* row = Rows().First(section, key, family)) return row;
  if (EntrySection(section)) return Rows().First("*", key, family);
  return nullptr;
}

// A number as the messages print it: six significant digits where they
// give the value (to a few units of its last binary digit), else as many
// more as it takes, so that a value just past a bound is not printed as
// the bound ("3999.996", not "4000", beside "kleiner als 4000").
std::string Number(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%g", value);
  if (!std::isfinite(value) || value == 0) return text;
  for (int digits = 7; digits <= 15; ++digits) {
    if (std::fabs(std::strtod(text, nullptr) - value) <= 1e-12 * std::fabs(value)) break;
    std::snprintf(text, sizeof text, "%.*g", digits, value);
  }
  return text;
}

}  // namespace

unsigned QorNormFamily(int norm) {
  if (norm == 9) return kQorNormDin1;
  if (norm == 10) return kQorNormDin100;
  return norm == 15 || norm == 35 || norm == 36 ? kQorNormEc : kQorNormDin100;
}

const QorInput* QorFindInput(const std::string& section, const std::string& key, int norm) {
  return Find(section, key, QorNormFamily(norm));
}

std::vector<QorMasonryClassValue> QorDinDesignStrengths(int norm, int berart, int eignung, bool naturalStone,
                                                        int mortarType, int mortarGroup, int steinart,
                                                        int qualityClass) {
  const int din = QorNormFamily(norm) == kQorNormDin1 ? 9 : 10;
  if (berart != 0 || eignung != 1) return {};
  if (naturalStone) {
    const QorInput* fbk = QorFindInput("mate", "fbk", din);
    return fbk ? GetNaturalStoneStrengthValues(din, mortarGroup, qualityClass, fbk->lo)
               : std::vector<QorMasonryClassValue>();
  }
  return GetMauerwerkUnitClassValues(din, mortarType, mortarGroup, steinart != 0 ? "second" : nullptr);
}

bool QorDinTableHasStrength(int norm, int eignung, bool naturalStone, double strength, int mortarType,
                            int mortarGroup, int steinart, int qualityClass) {
  const int din = QorNormFamily(norm) == kQorNormDin1 ? 9 : 10;
  if (eignung != 1 || !(strength > 0)) return true;
  if (naturalStone) return GetMauerwerkSigma0(din, 1, strength, 0, mortarGroup, 0, qualityClass, nullptr) > 0;
  return GetMauerwerkSigma0(din, 1, strength, mortarType, mortarGroup, 1, 0, steinart != 0 ? "second" : nullptr) > 0;
}

std::vector<const QorInput*> QorInputRows() { return Rows().All(); }

namespace {

// The symbol a beam page shows beside a geometry input under the norm
// (lengths of lintel, flat lintel and ring beam; the section of
// reinforced masonry), empty for any other input: with partial safety
// factors la, b, h, d, otherwise b, qb, qh and qd (lintel) or qs. The arch
// page's symbols of its geometry, weights and loads too.
const char* BeamPageSymbol(const std::string& section, const std::string& key, bool partialSafety) {
  if (section == "woel") {
    // The arch page's symbols, the same under every norm.
    static const std::pair<const char*, const char*> kArch[] = {
        {"b", "t"},  {"lw", "lcl"},  {"la", "b"},    {"gamma_w", "γw"}, {"putz", "pg"}, {"pd", "a"},
        {"yd", "ha"}, {"pe", "E"},    {"egk", "Egk"}, {"eqk", "Eqk"},    {"ye", "hE"},   {"xe", "xMe"}};
    for (const auto& [own, page] : kArch)
      if (key == own) return page;
    return "";
  }
  if (section == "bema") {
    if (key == "b") return "b";
    if (key == "d") return partialSafety ? "h" : "d";
    if (key == "h") return partialSafety ? "d" : "h";
    // The masonry's strength, as the material grid names it.
    if (key == "zul_btr") return partialSafety ? "fk" : "βR";
    return "";
  }
  if (section != "stur" && section != "flas" && section != "riba") return "";
  if (key == "lw") return "lcl";
  if (key == "la") return partialSafety ? "la" : "b";
  if (key == "b") return partialSafety ? "b" : "qb";
  if (key == "d") return partialSafety ? "h" : "qh";
  if (key == "h") return partialSafety ? "d" : section == "stur" ? "qd" : "qs";
  return "";
}

}  // namespace

std::string QorInputCaption(const std::string& section, const std::string& key, int norm) {
  // The lintels' and the ring beam's bearing is a length on the pages of
  // the norms with partial safety factors, a width on the others'.
  const bool partialSafety = norm == 10 || norm == 15 || norm == 35 || norm == 36;
  const char* symbol = BeamPageSymbol(section, key, partialSafety);
  std::string caption;
  if (key == "la" && (section == "stur" || section == "flas" || section == "riba") && partialSafety) {
    caption = "Auflagerlänge";
  } else {
    const QorInput* row = Find(section, key, 0);
    caption = row ? row->caption : std::string();
  }
  // A beam's geometry is named by the symbol its page shows too, where that
  // is not the key the messages name beside it.
  return caption.empty() || !*symbol || key == symbol ? caption : caption + " " + symbol;
}

std::string QorMasonryStrengthBreach(double strength) {
  if (!(strength > kMostMasonry)) return "";
  std::string text = "ist größer als " + Number(kMostMasonry);
  text += " MN/m², die größte Druckfestigkeit von Mauerwerk";
  return text;
}

std::string QorValueText(double value, const char* unit) {
  return Number(value) + (unit && *unit ? std::string(" ") + unit : std::string());
}

std::string QorRangeBreach(const QorInput& input, double value) {
  if (std::isnan(input.lo) && std::isnan(input.hi)) return {};
  if (input.choice) {
    if (value == std::trunc(value) && value >= input.lo && value <= input.hi) return {};
    return std::string("steht nicht zur Wahl (") + input.choices + ")";
  }
  if (value == 0) return {};
  // What 0 does, where it is no slip but a value of its own.
  const std::string zero = input.zero ? std::string(" (") + input.zero + ")" : std::string();
  if (value < input.lo || (input.loOpen && value <= input.lo))
    return std::string(input.loOpen ? "nicht größer als " : "kleiner als ") + QorValueText(input.lo, input.unit) + zero;
  if (value > input.hi) return "größer als " + QorValueText(input.hi, input.unit) + zero;
  return {};
}

const QorModulusKind* QorModulusKindOf(const std::string& group) {
  // DIN EN 1996-1-1/NA NDP 3.7.2: KE by the unit kind. The groups of the
  // masonry-unit library and the usual short names of the unit norms.
  // The smallest φ∞ of each kind by DIN 1053-1 Table 2 and by EN
  // 1996-1-1 Table 3.8: see kLeastCreep.
  static const QorModulusKind kClay{"Ziegel", 950.0, 1250.0, 0.5, 0.5},
      kCalciumSilicate{"Kalksandstein", 800.0, 1250.0, 1.0, 1.0}, kAerated{"Porenbeton", 500.0, 650.0, 0.2, 0.5},
      kLightweight{"Leichtbeton", 800.0, 1100.0, 1.5, 1.0}, kConcrete{"Beton", 2050.0, 2700.0, 1.0, 1.0};
  // Clay units of DIN 105 / DIN V 105-100, calcium silicate units of DIN
  // 106, aerated concrete units of DIN 4165, lightweight concrete units of
  // DIN 18151 / DIN 18152 and concrete units of DIN 18153; the longer of two
  // designations that begin alike first ("VHLz" before "V").
  static const std::pair<const char*, const QorModulusKind*> kGroups[] = {
      {"VHLz", &kClay},         {"VMz", &kClay},          {"KHLz", &kClay},         {"HLz", &kClay},        {"KMz", &kClay},
      {"Mz", &kClay},           {"KS", &kCalciumSilicate}, {"PP", &kAerated},      {"PB", &kAerated},
      {"Hbl", &kLightweight},   {"Vbl", &kLightweight},   {"Hbn", &kConcrete},    {"Vbn", &kConcrete},
      {"Vn", &kConcrete},       {"Vm", &kConcrete},       {"V", &kLightweight}};
  // The designation as a person may type it: letter case aside, with or
  // without a blank or hyphen before what follows it ("PP2", "PP 2",
  // "pp-2", "KS L", "KSL", "hlz a/b"). What follows is a number, a mark or
  // a suffix of at most two letters (the clay units' "A", "W", the
  // calcium silicate units' "L", "XL"); a longer word is no designation
  // ("Vollziegel" is no "V").
  size_t start = 0;
  while (start < group.size() && (group[start] == ' ' || group[start] == '-')) ++start;
  auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  for (const auto& [name, kind] : kGroups) {
    const size_t length = std::char_traits<char>::length(name);
    if (group.size() - start < length) continue;
    bool same = true;
    for (size_t i = 0; i < length && same; ++i) same = lower(group[start + i]) == lower(name[i]);
    if (!same) continue;
    size_t rest = start + length, letters = 0;
    while (rest + letters < group.size() && letter(group[rest + letters])) ++letters;
    if (letters <= 2) return kind;
  }
  return nullptr;
}

std::string QorModulusBreach(double modulus, double fk, const std::string& group) {
  if (!(modulus > 0) || !(fk > 0)) return {};
  const QorModulusKind* kind = QorModulusKindOf(group);
  const double least = kind ? kind->least : kLeastModulusFactor, most = kind ? kind->most : kMostModulusFactor;
  const std::string of = kind ? std::string(" (") + kind->name + ", KE " + Number(kind->least) + " bis " +
                                    Number(kind->most) + ")"
                              : std::string();
  if (modulus < least * fk)
    return "kleiner als " + Number(least) + "·fk = " + QorValueText(least * fk, "MN/m²") + of;
  if (modulus > most * fk) return "größer als " + Number(most) + "·fk = " + QorValueText(most * fk, "MN/m²") + of;
  return {};
}

std::string QorCreepBreach(double phi, const std::string& group, int norm) {
  if (phi == 0) return {};
  const bool en = norm == 35;
  const QorModulusKind* kind = QorModulusKindOf(group);
  const double least = kind ? (en ? kind->leastCreepEn : kind->leastCreepDin) : en ? kLeastCreepEn : kLeastCreep;
  if (phi >= least) return {};
  const char* table = en ? "EN 1996-1-1 Tabelle 3.8" : "DIN 1053-1 Tabelle 2, DIN EN 1996-1-1/NA";
  return "kleiner als " + Number(least) + " (" + (kind ? std::string(kind->name) + ", " : std::string()) + "φ∞ ab " +
         Number(least) + " nach " + table + ")";
}

namespace {

// The section and key of a key that may stand in a material child.
void SplitKey(const std::string& section, const std::string& key, std::string* inSection, std::string* inKey) {
  const std::string::size_type slash = key.rfind('/');
  *inSection = slash == std::string::npos ? section : key.substr(0, slash);
  *inKey = slash == std::string::npos ? key : key.substr(slash + 1);
}

// The symbol a page shows beside an input in its symbol column (the
// masonry wall's verified storey, storeys and DIN material; the wall
// details' bearing pressure and partial area); empty for an input shown
// without one.
const char* WallPageSymbol(const std::string& section, const std::string& key) {
  static const std::pair<const char*, const char*> kNago[] = {
      {"hoehe", "h"}, {"dicke", "t"}, {"breite", "b"}, {"nseitig", "n"}, {"abst", "abst"}};
  static const std::pair<const char*, const char*> kStorey[] = {
      {"wand_hoehe", "h"},      {"wand_dicke", "t"},      {"wand_breite", "b"},     {"decke_l_spannw", "ll"},
      {"decke_r_spannw", "lr"}, {"decke_l_dicke", "dl"},  {"decke_r_dicke", "dr"},  {"decke_l_breite", "bl"},
      {"decke_r_breite", "br"}};
  static const std::pair<const char*, const char*> kMate[] = {
      {"gesteinsart", "GA"}, {"steinart", "SA"},        {"gueteklasse", "GK"},  {"moertel", "M"},
      {"moertelgruppe", "MG"}, {"mauergewicht", "Mgw"}, {"putzgewicht", "Pgw"}};
  auto in = [&key](const auto& table) -> const char* {
    for (const auto& [own, page] : table)
      if (key == own) return page;
    return "";
  };
  // The wall details' bearing-pressure page with its load and pad pop-ups,
  // the partial-area page, the load grids of lintel, flat lintel, ring beam
  // and reinforced masonry.
  static const std::pair<const char*, const char*> kPres[] = {
      {"dw", "d"},     {"hw", "h"},      {"gamma_w", "γ"},  {"putz", "pg"},         {"bl", "bl"},
      {"ll", "ll"},    {"tl", "tl"},     {"a1", "a1"},      {"pauf", "A"},          {"paufg", "Agk"},
      {"paufq", "Aqk"}, {"pl", "Ll"},    {"plg", "Llgk"},   {"plq", "Llqk"},        {"beta", "beta"},
      {"kissen_l_inp", "l"}, {"kissen_b_inp", "b"}, {"kissen_h_inp", "h"}};
  static const std::pair<const char*, const char*> kTfpr[] = {
      {"dw", "d"}, {"ll", "l1"}, {"bl", "b1"}, {"al", "a1"}, {"el", "e"}, {"paufg", "Agk"}, {"paufq", "Aqk"}};
  static const std::pair<const char*, const char*> kLintelLoads[] = {
      {"gw", "γSt"}, {"gq", "q"}, {"ggk", "ggk"}, {"gqk", "gqk"}};
  static const std::pair<const char*, const char*> kRingBeamLoads[] = {{"q", "qwk"}};
  static const std::pair<const char*, const char*> kBemaLoads[] = {
      {"n", "N"}, {"q", "Q"}, {"m", "M"}, {"ng", "Ngk"}, {"nq", "Nqk"},
      {"qg", "Vgk"}, {"qq", "Vqk"}, {"mg", "Mgk"}, {"mq", "Mqk"}};
  if (section == "pres") return in(kPres);
  if (section == "tfpr") return in(kTfpr);
  if (section == "stur" || section == "flas") return in(kLintelLoads);
  if (section == "riba") return in(kRingBeamLoads);
  if (section == "bema") return in(kBemaLoads);
  if (section == "nago") return in(kNago);
  if (section == "geso" || section == "gesu") return in(kStorey);
  if (section == "mate") return in(kMate);
  return "";
}

}  // namespace

std::string QorMessageName(const std::string& section, const std::string& key, int norm) {
  std::string inSection, inKey;
  SplitKey(section, key, &inSection, &inKey);
  std::string caption = QorInputCaption(inSection, inKey, norm);
  // An input the table does not name is named as the document stores it,
  // for whoever edits the file.
  if (caption.empty()) return "Attribut \"" + key + "\" der Datei";
  // The symbol the page shows beside the caption, where the caption does
  // not end in it already (a symbol that is also the key included).
  const bool partialSafety = norm == 10 || norm == 15 || norm == 35 || norm == 36;
  std::string symbol = BeamPageSymbol(inSection, inKey, partialSafety);
  if (symbol.empty()) symbol = WallPageSymbol(inSection, inKey);
  const std::string tail = " " + symbol;
  if (!symbol.empty() && !(caption.size() >= tail.size() && caption.ends_with(tail))) caption += tail;
  return caption;
}

namespace {

// A choice whose list starts above 0 holds 0 only where nobody has chosen
// yet (a new position's default).
bool Unchosen(const QorInput& input, double value) { return input.choice && value == 0 && input.lo > 0; }

}  // namespace

std::string QorRangeMessage(const std::string& section, const std::string& key, int norm, double value) {
  std::string inSection, inKey;
  SplitKey(section, key, &inSection, &inKey);
  const QorInput* input = QorFindInput(inSection, inKey, norm);
  if (!input) return {};
  // A quantity that must be positive is missing at 0 or below: the input
  // checks' own rules say so ("… nicht definiert").
  if (!input->choice && value < 0 && (input->lo > 0 || input->loOpen)) return {};
  // A choice nobody has made is missing, as every other value not entered.
  if (Unchosen(*input, value)) return QorMessageName(section, key, norm) + " nicht definiert";
  const std::string breach = QorRangeBreach(*input, value);
  if (breach.empty()) return {};
  return QorMessageName(section, key, norm) + " = " + QorValueText(value, input->choice ? "" : input->unit) + " " +
         breach;
}

bool QorEcSolidUnitGroup(const std::string& group) { return group == "Mz" || group == "KS"; }

bool QorWadeEngineReads(std::string_view section, std::string_view key, int norm, const QorWadeEntryView& entry) {
  const unsigned family = QorNormFamily(norm);
  const bool eurocode = family == kQorNormEc, din1 = family == kQorNormDin1;
  auto number = [&entry](const char* k) { return entry.number ? entry.number(k) : std::numeric_limits<double>::quiet_NaN(); };
  auto on = [&number](const char* k) {
    const double v = number(k);
    return !std::isnan(v) && v != 0;
  };
  auto positive = [&number](const char* k) { return number(k) > 0; };
  auto in = [&key](std::initializer_list<const char*> keys) {
    for (const char* k : keys)
      if (key == k) return true;
    return false;
  };
  const bool lintel = section == "stur" || section == "flas";
  const bool bearing = section == "pres", partialArea = section == "tfpr";
  // The members whose pages offer masonry only.
  const bool alwaysMasonry = section == "bema" || bearing || partialArea;
  if (section == "woel") {
    if (in({"pd", "agk", "aqk", "yd"})) return on("md");
    if (in({"pe", "egk", "eqk", "ye", "xe"})) return on("me");
    return true;
  }
  if (lintel && key == "gw") return on("mg");
  if (lintel && in({"gq", "ggk", "gqk"})) return !on("mg");
  // Masonry by the record's kind under the Eurocode, by the DIN grid's
  // (1 where the entry holds none) under the other norms; the entry is
  // asked only by the rules that depend on it.
  auto masonry = [&] {
    if (alwaysMasonry) return true;
    if (eurocode) return number("mateEC/art") == 1;
    const double dinKind = number("imat");
    return std::isnan(dinKind) || dinKind == 1;
  };
  const std::string_view::size_type slash = key.find('/');
  if (slash != std::string_view::npos) {
    const std::string_view record = key.substr(0, slash), field = key.substr(slash + 1);
    if (record != "mateEC" && record != "mateEC2") return true;
    // The underpinning's record where an underpinning is entered.
    if (bearing && record == "mateEC2" && !(positive("unter_l_inp") && positive("unter_h_inp"))) return false;
    if (field == "fkBeton" || field == "fkStahl" || field.starts_with("gamma_")) return false;
    if (field == "E") return bearing && record == "mateEC" && norm == 35;
    if (field == "art") return !alwaysMasonry;
    if (field == "fk") return masonry();
    if (field == "fvk0") return !bearing && !partialArea && masonry();
    // fbt,cal bounds the shear of a member's units; a plate's shear across
    // it takes no bound but under the EN without annex.
    if (field == "fbtcal")
      return !bearing && !partialArea && !(section == "bema" && on("ksp") && norm != 35) && masonry();
    return true;
  }
  // The DIN grid's strain switch: the Eurocode's unit group sets the
  // strain under the Eurocodes.
  if (in({"kd2", "kde"})) return !eurocode && masonry();
  if (bearing) {
    if (key == "tl") return false;
    if (in({"pauf", "pl"})) return din1;
    if (in({"paufg", "paufq", "plg", "plq"})) return !din1;
    if (in({"sigma0", "fk", "ma", "mg", "ksf", "sigma0u"})) return !eurocode;
    if (key == "betar") return !eurocode && !positive("sigma0");
    if (key == "betaru") return !eurocode && !positive("sigma0u");
    // The underpinning's masonry is named where it carries: with its
    // length, height and strength; the pad's width and grade with the pad.
    if (in({"fku", "mau", "mgu", "ksfu"}))
      return !eurocode && positive("unter_l_inp") && positive("unter_h_inp") &&
             (positive("sigma0u") || positive("betaru"));
    if (in({"kissen_b_inp", "kissen_name"})) return positive("kissen_l_inp") && positive("kissen_h_inp");
    return true;
  }
  if (partialArea) {
    // The DIN masonry's class, mortar and units name it and find its
    // table value under the DIN norms only.
    if (in({"sfk", "ma", "mg", "ksf"})) return !eurocode;
    if (key == "sigma0") return !eurocode && (din1 || !positive("fk"));
    // Its name reads the class "sfk", or the strength where the entry holds
    // no class.
    if (key == "fk") return !eurocode && (!din1 || !positive("sigma0") || std::isnan(number("sfk")));
    return true;
  }
  if (!eurocode && in({"fk", "ksf", "ma", "mgruppe"})) return masonry();
  return true;
}

bool QorWandEngineReads(std::string_view section, std::string_view key, int norm, bool simplified,
                        const QorWandPositionView& position) {
  const unsigned family = QorNormFamily(norm);
  const bool eurocode = family == kQorNormEc, global = family == kQorNormDin1;
  auto number = [&position](const std::string& path) {
    return position.number ? position.number(path) : std::numeric_limits<double>::quiet_NaN();
  };
  auto on = [&number](const std::string& path) {
    const double v = number(path);
    return !std::isnan(v) && v != 0;
  };
  auto in = [&key](std::initializer_list<const char*> keys) {
    for (const char* k : keys)
      if (key == k) return true;
    return false;
  };
  auto starts = [&key](std::string_view head) { return key.starts_with(head); };
  if (section == "steu") {
    // The partial safety factors of the control page are DIN 1053-100's:
    // the Eurocode engine takes the annex's, DIN 1053-1 none. The display
    // switches of the sketches and result graphics are the plug-in's.
    if (starts("teil_")) return family == kQorNormDin100;
    if (starts("skizze") || starts("ausg_") || starts("schriftgrad")) return false;
    return true;
  }
  if (section == "fireEC") return eurocode;
  if (section == "nago") {
    if (key == "abst") return number("nago/nseitig") >= 3;
    if (key == "gamma") return global && !simplified;
    if (key == "eta" || key == "scheibe") return family == kQorNormDin100;
    if (key == "beta") return !eurocode;
    if (starts("mateEC/")) return eurocode && key != "mateEC/EDecke";
    if (!starts("mate/")) return true;
    if (eurocode) return false;
    // The DIN masonry: its weights, class and mortar; σ0 under DIN 1053-1,
    // fk under DIN 1053-100; natural stone (DIN 1053-100 with prescribed
    // masonry) by its quality class and the stone's strength, artificial
    // units by their class and type.
    const bool natural = !global && number("steu/eignung") == 1 && number("nago/mate/gesteinsart") == 0;
    // Under the design kind "Bemessung" the engine designs what the page
    // hides: the unit strength class (artificial units) or the stone
    // strength (natural stone); the entered one, σ0 and fk are not read.
    // A choice beyond every list (which the engine refuses) as none of them.
    auto whole = [&number](const std::string& path) {
      const double v = number(path);
      return std::isnan(v) ? 0 : std::fabs(v) < 1e6 ? static_cast<int>(v) : -1;
    };
    if (!eurocode &&
        !QorDinDesignStrengths(norm, std::isnan(number("steu/berart")) ? 1 : whole("steu/berart"),
                               whole("steu/eignung"), natural, whole("nago/mate/moertel"),
                               whole("nago/mate/moertelgruppe"), whole("nago/mate/steinart"),
                               whole("nago/mate/gueteklasse"))
             .empty() &&
        (natural ? in({"mate/fbk", "mate/fk"}) : in({"mate/festigkeit", "mate/sigma0", "mate/fk"})))
      return false;
    if (key == "mate/sigma0") return global;
    if (key == "mate/fk") return !global;
    if (key == "mate/gesteinsart") return !global && number("steu/eignung") == 1;
    if (in({"mate/gueteklasse", "mate/fbk"})) return natural;
    // Natural stone has no unit strength class or unit type: a shear wall's
    // shear limit takes the stone strength and the smallest share.
    if (key == "mate/steinart" || key == "mate/festigkeit") return !natural;
    return true;
  }
  if (section == "hobe") {
    // The switches themselves are read always.
    if (key.ends_with("_vorhanden")) return true;
    if (in({"wind_druckbeiwert", "wind_sogbeiwert"})) return eurocode && on("hobe/wind_vorhanden");
    if (key == "wind_formfaktor") return !eurocode && on("hobe/wind_vorhanden");
    if (starts("wind_")) return on("hobe/wind_vorhanden");
    if (starts("erd_")) return on("hobe/erd_vorhanden") && number("nago/geschossart") == 2;
    if (starts("allg_")) return on("hobe/allg_vorhanden") && !simplified;
    if (starts("scheibe_")) return eurocode && !simplified;
    return true;
  }
  const bool above = section == "geso";
  if (!above && section != "gesu") return true;
  const std::string storey(section);
  const bool wall = number(storey + "/wand_hoehe") > 0;
  if (in({"wand_dicke", "wand_breite"})) return wall;
  // Of a neighbour's material only its weights (with its wall) and, under
  // the Eurocodes, its slabs' modulus.
  if (starts("mateEC/"))
    return eurocode && (key == "mateEC/EDecke" || (wall && in({"mateEC/gWall", "mateEC/gStucco"})));
  if (starts("mate/")) return !eurocode && wall && in({"mate/mauergewicht", "mate/putzgewicht"});
  const bool byArea = number(storey + "/last_ermittlung") == 0;
  for (const char side : {'l', 'r'}) {
    const bool present = on(storey + "/decke_" + side + "_vorhanden");
    const std::string slab = std::string("decke_") + side + "_";
    if (starts(slab) && key != slab + "vorhanden") return present;
    for (const char kind : {'g', 'q'}) {
      if (key == std::string("last_genau_") + kind + side) return present && byArea;
      if (key == std::string("last_nahe_") + kind + side) return present && !byArea;
    }
  }
  // The fixed-end moments: the storey below's only through its wall; one
  // moment under the global safety concept, its two parts under the others
  // (whose reader takes the one as the permanent part's default).
  if (in({"last_voll", "last_vollg", "last_vollq"})) return (above || wall) && (key == "last_voll" || !global);
  return true;
}

const char* QorBasementMethodOutside(int norm, double h, double t, double he, double p, QorBasementBreach* breach) {
  constexpr double kEps = 1e-9;
  const unsigned family = QorNormFamily(norm);
  const char* clause = family == kQorNormDin1     ? "DIN 1053-1 8.1.2.3"
                       : family == kQorNormDin100 ? "DIN 1053-100, wie DIN 1053-1 8.1.2.3"
                                                  : "DIN EN 1996-3/NA 4.5";
  // The fill at most as high as the wall (DIN 1053-1), 1.15 h under the
  // German annex to EN 1996-3.
  const double fill = (family == kQorNormEc ? 1.15 : 1.0) * h;
  QorBasementBreach b{nullptr, 0, 0, false, clause};
  if (h > 2.60 + kEps) b = {"hoehe", h, 2.60, true, clause};
  else if (t < 0.24 - kEps) b = {"dicke", t, 0.24, false, clause};
  else if (he > fill + kEps) b = {"erd_hoehe", he, fill, true, clause};
  else if (p > 5.0 + kEps) b = {"erd_auflast", p, 5.0, true, clause};
  if (breach) *breach = b;
  return b.key;
}
