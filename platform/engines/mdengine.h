// The wall-details calculation engines: textbook statics of the seven kinds
// of a wall-details position (arch action, lintel, flat lintel, ring beam,
// reinforced masonry, bearing pressure, partial-area pressure) under three
// norm families. They are stand-ins, not a certified design.
//
// An engine reads the position document: the root's "modulename" picks the
// kind (letter case ignored), "info"/"norm" the norm code, and the kind's
// section under "input" holds one "gruppe" per entry (a number with a
// formula is read through its double attribute). It replaces the root's
// "result" by a fresh one with "abbruch", "message", "nNode", "nElem", the
// printout as RTF bytes in "rtf", and one "gruppe" ("nr", "bez" and the
// result blocks) per entry under the kind's section element. An entry that
// cannot be computed gets no blocks; "abbruch" is then 1 and "message"
// names the entry and the value. docs/engines.md gives every formula with
// its clause, its units and worked examples.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

enum class MdFamily {
  A,  // norm code 9: DIN 1053-1/-3, permissible stresses, global safety
  B,  // norm code 10: DIN 1053-100, partial safety factors
  E,  // norm codes 35, 36 and the rest: DIN EN 1996-1-1 (and EN 1992-1-1)
};

// Runs one engine on the document. Returns at once when doc is no document;
// never throws.
void MdCalcRun(int doc, int flag, MdFamily family) noexcept;

// ---------------------------------------------------------------- internals

// An entry that cannot be computed: the reason names the value.
struct MdAbort {
  std::string reason;
};

// The abort for a support force below 0 kN: the member lifts off its
// bearing and has to be anchored.
MdAbort MdUplift(double force);

// Calls `observer` with the element and key of every value an engine reads
// through MdEntry from now on (an empty one: none, the default). The tests
// that set each value an engine reads take the values from here.
void MdObserveReads(std::function<void(int elem, const char* key)> observer);

// One input "gruppe" (or one of its material children). Reading a required
// value that is missing or not finite, or a size that is not above 0,
// throws MdAbort; so does reading a present value (Int too) whose text is
// no number ("3,95" is one, "abc" and "3.9x" are not), and a value outside
// the range the input table (common/materials/InputRanges.h) gives its key,
// or a choice outside its list.
//
// An entry of a wall-details kind read with the norm code its engine
// computes by (`norm`; a material child and an arch a lintel takes its loads
// from keep it) reads only the values that QorWadeEngineReads names for
// that code and the entry's switches, the same answer the input check
// judges by: reading any other throws MdAbort. A record of a masonry-wall
// position (below its "input": "nago", "geso", "nago/mate", ...) reads
// only the values QorWandEngineReads names for the position's norm code,
// module and switches, whatever norm the entry is made with.
class MdEntry {
 public:
  explicit MdEntry(int elem, int norm = 0) : m_elem(elem), m_norm(norm) {
    if (m_elem) FindReadScope();
  }
  int Elem() const { return m_elem; }
  int Norm() const { return m_norm; }
  bool Has(const char* key) const;
  // Whether the key is there with an empty text (blanks only): a number so
  // left reads as 0, a count or choice as missing (its default).
  bool Blank(const char* key) const;
  double Num(const char* key) const;                  // required, finite
  double Size(const char* key) const;                 // required, finite, > 0
  double NumOr(const char* key, double def) const;    // missing: def; not finite: abort
  int Int(const char* key, int def) const;
  std::string Str(const char* key) const;
  MdEntry Child(const char* name) const;              // element 0 when missing
  // The input a key holds as the entry's page names it ("lichte Weite",
  // "Belastung ständig"), for the messages of a value that cannot be
  // computed with; empty for a key the page shows under no label.
  std::string InputName(const char* key) const;
  // The key with the page's name of it in front: "lichte Weite ('lw')",
  // with the element it stands in where asked ("('lw' in 'gruppe')"), for
  // the messages that say what is wrong with a value.
  std::string Named(const char* key, bool withElement = false) const;
  // Where a value stands in the file: "Attribut 'key'", with its element
  // "Element 'el', Attribut 'key'".
  std::string FileKey(const char* key, bool withElement = false) const;

 private:
  // The number a key holds (required, finite), before its range is judged.
  double Read(const char* key) const;
  // Aborts when the value lies outside the range the input table gives its
  // key (a choice outside its list), naming the input by its caption, the
  // value and the bound.
  void CheckRange(const char* key, double value) const;
  // Throws where the entry's engine does not read the value (see above).
  void CheckRead(const char* key) const;
  // Finds, once when the entry is made, the "gruppe" the element stands in
  // (itself or its record's parent), its kind's section and the record's
  // name, which every read's CheckRead asks for.
  void FindReadScope();

  int m_elem;
  int m_norm;
  int m_readEntry = 0;          // the "gruppe"; 0 where the element stands in none
  std::string m_readSection;    // its kind's section ("pres")
  std::string m_readRecord;     // "mateEC/" for a value of that record, else empty
  // A masonry-wall record: the position's "input", the norm code and
  // whether the module is an M1 (m_readSection and m_readRecord as above:
  // "nago", "mate/").
  int m_wallInput = 0;
  int m_wallNorm = 0;
  bool m_wallSimplified = false;
};

// The printout: paragraphs and label/value rows, written as RTF (cp1252 with
// \'xx escapes, \uN? beyond it, as the report library writes them).
//
// One notation for every engine's printout, the one the system's own texts
// use: numbers with a decimal point (MdNumber; labels write their constants
// the same way, "0.85·fk/1.5"), symbols as their letters (γ, ψ, σ, τ, μ, ξ,
// ε, ζ, η, β, Φ, λ), strains in ‰. A row's value stands at a tab stop
// beyond its label; a label longer than the stop moves the value to the
// next stop instead of wrapping the row.
class MdPrint {
 public:
  void Heading(const std::string& text);
  void Text(const std::string& text);
  void Row(const std::string& label, double value, int decimals, const std::string& unit);
  // A row whose value is a text ("keine").
  void Row(const std::string& label, const std::string& text);
  // A utilisation's row: as Row, its value as MdUtilisation writes it (one
  // above 1 never reads 1: 1.0003, not 1.000 beside "Nachweis nicht
  // erfüllt!").
  void UtilisationRow(const std::string& label, double value, int decimals, const std::string& unit = "");
  // The utilisation's row and whether the check is met ("Nachweis erfüllt"
  // followed by the condition it is met under, when one is given); a
  // utilisation that is negative or not finite aborts the entry (MdAbort).
  void Verdict(const std::string& label, double utilisation, const std::string& condition = "");
  // Keeps the last `paragraphs` paragraphs written with the paragraph that
  // follows them, on one page (a summing-up row with the rows it sums up).
  void KeepWithNext(size_t paragraphs);
  std::string Rtf() const;       // a whole RTF document
  std::string Fragment() const;  // the body as RTF text for another document
  // The letters an input page shows for the printout's own ones (lw, la, b,
  // h for the height, d for the effective depth), each pair (own, page's):
  // from here on row labels and the formulas passed through Symbols name
  // every input as its page does. Empty: the printout's own letters.
  using SymbolMap = std::vector<std::pair<std::string, std::string>>;
  void UseSymbols(SymbolMap symbols) { m_symbols = std::move(symbols); }
  std::string Symbols(const std::string& formula) const;

 private:
  // A row whose value is the number's text, with its unit.
  void NumberRow(const std::string& label, const std::string& number, const std::string& unit);

  std::string m_body;
  SymbolMap m_symbols;
  bool m_underHeading = false;  // no row since the last heading
  bool m_keepRow = false;       // the next row is kept with the paragraph after it
};

// A number of the printout and of its texts: `decimals` places after a
// decimal point whatever the locale, "-" for a value that is not finite,
// and no "-0.000" for a value that rounds to zero.
std::string MdNumber(double value, int decimals);
// A utilisation of the printout and of its texts: as MdNumber, but one above
// 1 never reads 1 (QorUtilisationText: the decimals it needs to read above 1).
std::string MdUtilisation(double value, int decimals);

// Writes the result blocks of one output "gruppe"; a value that is not
// finite is left out, like a value the engine does not compute.
class MdOut {
 public:
  explicit MdOut(int gruppe) : m_gruppe(gruppe) {}
  int Gruppe() const { return m_gruppe; }
  int Block(const char* name);
  void Set(int elem, const char* key, double value);
  // A block with its values in document order.
  using Values = std::vector<std::pair<const char*, double>>;
  void WriteBlock(const char* name, const Values& values);

 private:
  int m_gruppe;
};

// What every kind needs to compute one entry.
struct MdCalc {
  MdFamily family = MdFamily::B;
  int norm = 10;
  double zeta = 0.85;  // long-term factor on fk (family E: 1.0 for norm code 35)
  int input = 0;       // the "input" element
  MdPrint* print = nullptr;
};

// What the loads of a family are, for the printout's labels: the design
// values of the partial safety concept, the characteristic (working) loads
// of the global safety concept.
const char* MdLoadKind(MdFamily family);

// The printout's note that plate shear (across a wall or plate) takes no
// upper limit from the units, with the clause of the family that says so;
// and the note that the EN without its annex (norm code 35) knows one rule
// for every shear, plate shear included.
const char* MdPlateShearNote(MdFamily family);
extern const char* const kMdPlateShearOneRule;

// The name of an entry's material as its page shows it: the Eurocode
// record's group, class and mortar (or concrete) and its steel, the DIN
// entries' material and steel texts; without any, the kind ("Mauerwerk
// (ohne Bezeichnung)", "Beton (ohne Bezeichnung)").
std::string MdMaterialName(const MdCalc& c, const MdEntry& e, const char* ecName = "mateEC");

// The masonry of a DIN material as its input page names it: the kind (0
// by suitability test, 1 prescribed masonry, any other value unnamed),
// the unit type (0 solid, 1 perforated, 2 hollow block), the strength class
// (0: none chosen; by suitability test the masonry's class) and the mortar
// (type 0 normal, 1 thin bed, 2 light; group 0 to 4 I to IIIa, light 0
// LM21, 1 LM36).
std::string MdDinMasonryName(int kind, int unitType, double strengthClass, int mortarType, int mortarGroup);

// A Eurocode masonry record as its grid names it: the masonry group, the
// unit strength class and the mortar ("HLz A/B, Festigkeitsklasse 10, NM
// III"); empty when the record names none. A name that contradicts the
// masonry-unit library's entry the record's indices pick, or a class that
// is no number above 0, throws MdAbort naming both (QorLapisNameBreach).
std::string MdEcMasonryName(const MdEntry& ec);

// The masonry-unit library's values for a Eurocode masonry record, by the
// record's group, class and mortar ("indexGrp", "indexKlasse", "indexMrt"),
// as the material grid filled them in: the printout marks each strength of
// the record as the library's value or as entered (a person may overwrite
// them after the pick). Where the library cannot be opened or holds no
// values for the record's indices, nothing is said of where a value comes
// from.
class MdEcLibrary {
 public:
  // The positions of the library's material values.
  enum Value { kFk = 2, kFvk0 = 3, kFbtcal = 4, kE = 8 };
  explicit MdEcLibrary(const MdEntry& ec);
  // Whether the value is the library's (above 0) for the record.
  bool Holds(Value which, double value) const;
  // " (Bibliothekswert)", " (Eingabe)", or "" where the library gave nothing.
  std::string Mark(Value which, double value) const;
  // The line that names the library and its record, printed above the
  // first row that it marks, by the library's name as its user knows it
  // (not its data file): "Bibliothekswert: Mauersteinbibliothek Lapisdat,
  // HLz A/B, Festigkeitsklasse 10, NM III; fk nach DIN EN 1996-3/NA Tabelle
  // NA.D.1".
  std::string Line() const;

 private:
  bool m_known = false;
  double m_values[15] = {};
  std::string m_record;
};

// The table a DIN masonry strength is read from by its norm code (9: σ0 of
// DIN 1053-1, any other: fk of DIN 1053-100), kind and mortar type.
std::string MdDinStrengthTable(int norm, int kind, int mortarType);

// The partial factors the design strengths divide by (the "/1.5" of their
// rows), each with its source, as the printout's line above them: masonry
// γM = 1.50 (DIN 1053-100 8.9.1 under family B; DIN EN 1996-1-1/NA NDP
// 2.4.3 under family E, norm code 35 EN 1996-1-1 2.4.3), concrete γc = 1.50
// (DIN 1045-1 Tabelle 2 under family B; DIN EN 1992-1-1/NA Tabelle 2.1DE
// under family E, norm code 35 Tabelle 2.1N; `eurocode` takes the Eurocode's
// whatever the family, for the bearing's pad of DIN EN 1992-1-1 6.7).
std::string MdGammaMLine(const MdCalc& c);
std::string MdGammaCLine(const MdCalc& c, bool eurocode = false);

// Whether an entered DIN masonry strength (MN/m²: the compressive strength
// βR or fk, or with `sigma0` the base value σ0) is the table's value for
// its kind, class and mortar (to 0.0005 MN/m², the grid's three decimals),
// as the material grid fills it in; else it was typed.
bool MdDinStrengthFromTable(int norm, int kind, double strengthClass, int mortarType, int mortarGroup, double value,
                            bool sigma0);

// The unit type of a Eurocode masonry record, from the masonry group its
// page shows ("nameGrp"; the record holds no other sign of it): the groups
// of solid units of the masonry-unit library ("Mz", "KS": DIN EN
// 1996-3/NA table NA.D.3, units of group 1 of DIN EN 1996-1-1 3.1.1) are
// solid, its perforated groups ("HLz A/B", "HLz W", "KS L") perforated;
// any other group (the user's own masonry) is unknown and taken as
// perforated or hollow, the safe side of every rule that depends on it.
// `text` says, for the printout, what the type was taken from.
struct MdEcUnitType {
  bool solid = false;
  std::string text;
};
MdEcUnitType MdEcUnitTypeOf(const MdEntry& ec);

// The unit strength class a Eurocode record names ("nameKlasse", the class
// its material dialog shows); 0 when it names none.
double MdEcUnitClass(const MdEntry& ec);
// The record gives no unit type (solid, perforated, hollow): where it holds
// no fbt,cal the smallest share of the unit strength that the annex gives,
// that of hollow blocks, is taken (DIN EN 1996-1-1/NA NDP 3.6.2 (3)): the
// smallest fbt,cal gives the smallest fvlt, on the safe side whatever the
// units are.
constexpr double kMdEcFbtShareUnknownUnit = 0.020;
// fbt,cal of a Eurocode masonry record for the upper limit fvlt of its
// shear strength: the record's own value (`entered` true), else
// kMdEcFbtShareUnknownUnit times the unit strength class it names. With
// neither the clause forms no fvlt, and a shear strength without it could
// exceed the units' tensile limit: MdAbort naming fbt,cal.
double MdEcFbtcal(const MdEntry& ec, bool* entered);
// The unit strength class of a DIN masonry under `key` that the upper limit
// of its shear strength is formed from (max τ = 0.014/0.012/0.010·βNSt of
// DIN 1053-1 6.9.5, fbt,cal = 0.032/0.026/0.020·fst of DIN 1053-100 9.9.5;
// natural stone's stone strength): without one the clause gives no limit,
// MdAbort naming the value and `what` the shear needs.
double MdShearUnitClass(const MdEntry& e, const char* key, const char* what = "die Steinfestigkeitsklasse");
// The printout's line above a fbt,cal formed as a share of the unit
// strength class: the clause that gives the share, and where the smallest
// share is taken (unitType -1) why: the Eurocode record holds no fbt,cal,
// DIN 1053-100 natural stone has no unit type of the clause.
std::string MdFbtcalShareNote(MdFamily family, int unitType);

// Partial safety factors of the entry: 1.35 and 1.5 where the entry holds 0;
// family A works with characteristic totals and has none. The printout
// names the factors (families B and E).
struct MdGamma {
  double g = 1.0, q = 1.0;
};
// Under family E only an arch entry's page (M3) shows the factors; the
// other pages hide them, and the engine takes the annex's 1.35 and 1.5.
MdGamma MdGammas(const MdCalc& c, const MdEntry& e, bool shownUnderEurocode = false);

// Whether the load-combination protocols of the position (the partial and
// combination factors and the combination rules of its combination norm,
// "lknorm": 0 DIN 1055-100, 1 DIN 18800, 2 SIA 260, 3 EC, 4 EC_NAD, 5
// EC_NAF) belong in its result document: only when that norm is the one the
// engine forms its design loads by. The global safety concept (family A)
// has no partial factors; family B follows DIN 1055-100, family E the
// Eurocode (EN 1990 and its annexes). The engine writes the answer into
// "result" as "lkProtokolle" (0 or 1), which the report entry reads.
bool MdCombinationProtocolsApply(MdFamily family, int lknorm);

// Mortar values by mortar type ("ma": 0 normal, 1 thin bed, 2 light) and
// group ("mgruppe": I, II, IIa, III, IIIa; light: LM21, LM36), MN/m²:
// the reduced initial shear strength σ0HS of DIN 1053-1 Table 5 and fvk0 of
// DIN 1053-100 Table 5 (equal to DIN EN 1996-1-1/NA, NDP 3.6.2(3)).
// Abort for a combination outside the tables.
double MdSigma0HS(int ma, int group);
double MdFvk0(int ma, int group);

// The slenderness of a wall held at its head and foot by flat-bearing solid
// slabs, shared by the masonry-wall and the wall-details engines where
// their clauses are the same.
// ρ2 (β of the DIN norms) by the wall thickness t (m): 0.75 for t ≤ 17.5
// cm, 0.90 up to 25 cm, 1.00 beyond (DIN 1053-1 6.7.2, DIN 1053-100 8.7.2,
// DIN EN 1996-1-1/NA NCI to 5.5.1.2, DIN EN 1996-3/NA); the bounds compared
// in mm to 0.01 mm, so that an entered 0.175 m is the first band.
double MdRho2ByThickness(double t);
// The reduction factor at mid-height of DIN EN 1996-1-1 6.1.2.2 with the
// German annex's Φm in place of the informative Annex G (DIN EN
// 1996-1-1/NA NDP to 6.1.2.2 (2)), for a wall of thickness t and effective
// height hef (m) whose first-order eccentricity at mid-height is e = |Mmd|/Nmd:
// em = e + einit with einit = hef/450 (5.5.1.1 (4)), the creep eccentricity
// ek = 0.002 φ∞ (hef/t) √(t em) (6.8), 0 for hef/t ≤ 15 (6.1.2.2 (2), λc),
// emk = max(em + ek, 0.05 t) (6.6), Φm = 1.14 (1 − 2 emk/t) − 0.024 hef/t ≤
// 1 − 2 emk/t.
struct MdMidHeight {
  double em = 0, ek = 0, emk = 0, phi = 0;
};
MdMidHeight MdPhiMidAnnex(double t, double hef, double e, double phiInf);
// Φm of the informative Annex G of DIN EN 1996-1-1, the EN's own rule where
// no national annex replaces it (norm code 35): Φm = A1·exp(−u²/2), A1 = 1 −
// 2 emk/t, u = (λ − 0.063)/(0.73 − 1.17 emk/t), λ = (hef/t)·√(fk/E), with
// emk as MdPhiMidAnnex forms it. Soft units (a small E) get a smaller Φm
// than the German annex's formula gives them.
double MdPhiMidAnnexG(double t, double hef, double emk, double fk, double E);
// Its terms, for a printout that retraces it: A1, λ, u and Φm.
struct MdAnnexG {
  double a1 = 0, lambda = 0, u = 0, phi = 0;
};
MdAnnexG MdPhiMidAnnexGTerms(double t, double hef, double emk, double fk, double E);

// The kinds: each computes one entry, writes its blocks and its printout.
void MdArch(const MdCalc& c, const MdEntry& e, MdOut& out);
void MdBeam(const MdCalc& c, const MdEntry& e, MdOut& out);
void MdRingBeam(const MdCalc& c, const MdEntry& e, MdOut& out);
void MdReinforced(const MdCalc& c, const MdEntry& e, MdOut& out);
void MdBearing(const MdCalc& c, const MdEntry& e, MdOut& out);
void MdPartialArea(const MdCalc& c, const MdEntry& e, MdOut& out);

// Simply supported beam of span L under linear pieces and point loads
// (kN/m, kN; x in m from the left support, loads downwards).
class MdBeamLoads {
 public:
  explicit MdBeamLoads(double span) : m_span(span) {}
  double Span() const { return m_span; }
  // A linear piece from (x1, q1) to (x2, q2); parts outside the span go
  // straight into the nearer support.
  void Linear(double x1, double x2, double q1, double q2);
  void Uniform(double x1, double x2, double q) { Linear(x1, x2, q, q); }
  void Point(double x, double p);
  void Add(const MdBeamLoads& other, double factor);
  double Total() const;
  double ReactionLeft() const;
  double ReactionRight() const;
  double Moment(double x) const;
  // The largest moment and where it occurs.
  void MaxMoment(double* x, double* m) const;

 private:
  struct Piece {
    double x1, x2, q1, q2;
  };
  struct Point_ {
    double x, p;
  };
  double m_span;
  std::vector<Piece> m_pieces;
  std::vector<Point_> m_points;
};

// ---------------------------------------------------------------- run frame
// The parts of a run that every engine shares (the wall-details and the
// masonry-wall engines alike).

// The document a family computes a norm code by, for the printout's
// heading ("DIN 1053-1 (globales Sicherheitskonzept)", ...; family E with
// or without the German annex by the code).
const char* MdFamilyText(MdFamily family, int norm);
// The printout's line for a norm code that the family computes as another
// one: the norm chosen and the document computed by, both by name.
std::string MdNormPrintNote(MdFamily family, int norm);
// The name of a norm code ("DIN 1053-100" for 10, ...).
const char* MdNormName(int norm);
// The line for "message" and the printout when the family computes the norm
// code as another one ("" when it computes it as itself); sets the
// long-term factor ζ of family E (1.0 for norm code 35, else 0.85).
std::string MdNormNote(MdFamily family, int norm, double* zeta);
// Appends a line to a message text.
void MdAppendLine(std::string& text, const std::string& line);
// Replaces the root's "result" elements by one fresh "result".
int MdFreshResult(int root);
// The head of "result" ("abbruch", "message", "nNode" 0, "nElem", whether
// the load-combination protocols belong in the printout as "lkProtokolle",
// the printout as "rtf") and, with flag 1, the result document beside the
// position through the report library.
void MdFinishResult(int doc, int flag, MdFamily family, int result, int abbruch, const std::string& message,
                    int nElem, const MdPrint& print);

// Text helpers for the messages and the printout.
std::string MdFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));
