// The input records of a masonry-wall position: the control record with the
// partial safety factors, the storeys above and below the wall, the storey to
// verify, the horizontal loads, the DIN masonry material and the Eurocode
// masonry material from the masonry-unit library. The fields carry the names
// of their document keys. Every record is a plain value type: the data
// object, the dialogs' working copies and the storey shift copy them.
//
// Reading and writing: each record lists its fields once, in document order;
// a reader, a writer and a parser binder walk that list. A few fields are
// encoded or defaulted:
// - "festigkeit" is a double in the document (12.5) and held in tenths (125);
// - the partial safety factors read as their defaults when absent, and a
//   formula stored with them is read back, as for every other number;
// - "sigma0" of a material that has none copies "fk", formula included;
// - the permanent share of the full storey load and of the general horizontal
//   load defaults to the whole load (documents from before the split);
// - the storey below always stores its bearing loads "last_auflg" and
//   "last_auflq" as 0.
#pragma once

#include <CDouble.h>
#include <SteuRecord.h>
#include <afx.h>

#include <functional>
#include <vector>

class CQORParser;

// Storey kinds of the two neighbouring storeys (not stored).
constexpr int kWandStoreyAbove = 5;
constexpr int kWandStoreyBelow = 7;

// Written for a material that stores no "sigma0": absence marker.
constexpr double kWandSigma0Missing = -0.123456789;

// Masonry material from the masonry-unit library (element "mateEC"). Its
// numbers are plain values in the document.
struct WandMateEC {
  int indexGrp = 0;
  CString nameGrp, nameKlasse, nameMrt;
  int indexKlasse = 0;
  int indexMrt = 0;
  double fk = 0, fvk0 = 0, fbtcal = 0, gWall = 0, gStucco = 0, phi = 0, E = 0, alphaT = 0;
  int iGrpFk = 0, iType = 0;
  double Rohdichte = 0, EDecke = 0;

  // The first child "mateEC" of the element; none leaves the record as it is.
  void ReadData(int parent);
  // Into the first child "mateEC" (added when there is none), or always into
  // a new child when `addNew` is set.
  void WriteData(int parent, bool addNew = false);
  template <class V> void Visit(V& v);
};

// Masonry material to the DIN norms (element "mate").
struct WandMateRecord {
  int festigkeit = 0;   // unit strength in tenths
  int norm = 0, betonguete = 0, steinart = 0, gesteinsart = 0, gueteklasse = 0;
  CDouble fbk;
  int moertel = 0, moertelgruppe = 0, din105_1bis4 = 0, din106_1 = 0;
  CDouble fk, sigma0, mauergewicht, putzgewicht, endkriechzahl;
  int endkriechzahl_idx = 0;   // final creep number 1.0, 1.5, 2.0 as 0, 1, 2
  int fug40 = 0;

  // The child "mate" of the element; none leaves the record as it is.
  void ReadData(int parent);
  // Finds or adds the child "mate".
  void WriteData(int parent);
  void BindParser(CQORParser* parser);
  // The strength data that a storey shift carries from one storey to the
  // next ("festigkeit" ... "sigma0"); weights and creep stay.
  void TakeStrength(const WandMateRecord& other);
  template <class V> void Visit(V& v);
};

// Control options (a SteuRecord) and the nine partial safety factors.
class WandSteuRecord : public SteuRecord {
 public:
  WandSteuRecord() : SteuRecord("steu") {}

  int eignung = 0;
  int schubnachweis = 0;
  int ausgabe_ausm = 0;
  int skizzeresult_ausm_kopf = 0, skizzeresult_ausm_fuss = 0, skizzeresult_ausm_mitte = 0;
  CDouble teil_g, teil_q, teil_a, teil_nm, teil_nc, teil_ns, teil_am, teil_ac, teil_as;

  // SteuRecord's reader, then the masonry-wall fields of the same element;
  // the sketch switches take their own defaults (2D on, 3D off).
  void ReadData(int inputElement);
  void WriteData(int inputElement);
  void BindParser(CQORParser* parser);
  template <class V> void Visit(V& v);
};

// The stored fields of a storey above or below the wall.
struct WandGesXFields {
  CDouble wand_hoehe, wand_hoehe_SAVE, wand_dicke, wand_breite;
  int decke_l_vorhanden = 0;
  CDouble decke_l_spannw, decke_l_dicke, decke_l_breite;
  int decke_l_ende = 0;
  int decke_r_vorhanden = 0;
  CDouble decke_r_spannw, decke_r_dicke, decke_r_breite;
  int decke_r_ende = 0;
  int wand_einspannung = 0;
  int last_ermittlung = 0;
  CDouble last_genau_gl, last_genau_gr, last_genau_ql, last_genau_qr;
  CDouble last_nahe_gl, last_nahe_gr, last_nahe_ql, last_nahe_qr;
  CDouble last_auflg, last_auflq;
  CDouble last_voll, last_vollg, last_vollq;
  WandMateRecord mate;
  WandMateEC mateEC;
  int ringbalken = 0;
  CDouble h_ringbalken, daemmung;
};

// A storey above or below the wall (element "geso" or "gesu").
struct WandGesXRecord : WandGesXFields {
  explicit WandGesXRecord(int storeyKind = kWandStoreyAbove) : kind(storeyKind) {}
  WandGesXRecord(const WandGesXRecord&) = default;
  // Copies every field; the target keeps its storey kind.
  WandGesXRecord& operator=(const WandGesXRecord& other) {
    if (this != &other) WandGesXFields::operator=(other);
    return *this;
  }
  // Copies every field, the storey kind included.
  void CopyAll(const WandGesXRecord& other) {
    WandGesXFields::operator=(other);
    kind = other.kind;
  }

  int kind;   // kWandStoreyAbove or kWandStoreyBelow

  // Switches the way the slab loads are entered ("last_ermittlung": 0 area
  // loads on the slabs, 1 line loads at the supports) and carries the loads
  // of the way in use into the fields of the new one, so the calculation
  // keeps its loads: a slab's support line load is its share of the area
  // load times its span (the whole load for a free far end, half for a
  // hinged one, 3/8 for a fixed one). A line load on a slab without span has
  // no area load: those sides are left out of `uncarried` ('l', 'r') and
  // their area loads become 0. Returns false when such a load was dropped.
  bool ChangeLoadMode(int mode, CString* uncarried = nullptr);

  // The element of the given name ("geso" or "gesu") under "input".
  void ReadData(int inputElement, const char* section);
  // Finds or adds the element; its "mateEC" is always a new child.
  void WriteData(int inputElement, const char* section);
  void BindParser(CQORParser* parser);
  template <class V> void Visit(V& v);
};

// The storey to verify (element "nago").
struct WandNagoRecord {
  int geschossart = 0;   // 0 top storey, 1 intermediate storey, 2 basement
  CDouble hoehe, dicke, breite;
  int ausschnitt = 0, nseitig = 0;
  CDouble abst, gamma, eta, beta;
  int vereinfacht = 0;   // 1: simplified method (module "M1")
  int flaechig = 0, pfeiler = 0, auflagerkrafteinleitung = 0;
  CDouble a;
  int stossfuge = 0;
  CDouble hu, lu, lol;
  int mauerwerk = 0, scheibe = 0;
  WandMateRecord mate;
  WandMateEC mateEC;

  // The element "nago" under "input": its attributes, "mate", and the
  // Eurocode material from the first "mateEC" inside the container "mateEC".
  void ReadData(int inputElement);
  // Finds or adds "nago"; the container "mateEC" is always a new child and
  // holds the record's Eurocode material, or `classes` when given (one
  // material per strength class, for the engine to choose from).
  void WriteData(int inputElement, const std::vector<WandMateEC>* classes = nullptr);
  void BindParser(CQORParser* parser);
  template <class V> void Visit(V& v);
};

// Horizontal loads (element "hobe"): wind, earth pressure, a general
// horizontal load and the in-plane loads. A new record has no loads and the
// usual wind geometry (lower edge 1.0, pressure 0.8, suction -0.5).
struct WandHobeRecord {
  int wind_vorhanden = 0;
  CDouble wind_staudruck, wind_formfaktor, wind_belabreite;
  CDouble wind_unterkante = 1.0, wind_druckbeiwert = 0.8, wind_sogbeiwert = -0.5;
  int erd_vorhanden = 0;
  CDouble erd_hoehe, erd_gewicht, erd_auflast, erd_auflastg, erd_auflastq, erd_beiwert;
  int allg_vorhanden = 0;
  CDouble allg_horiz, allg_horizg, allg_horizq, allg_angriff;
  CDouble scheibe_G, scheibe_Gz, scheibe_Q, scheibe_Qz, scheibe_Wd, scheibe_Wdz, scheibe_Ws, scheibe_Wsz;

  void ReadData(int inputElement);
  void WriteData(int inputElement);
  void BindParser(CQORParser* parser);
  template <class V> void Visit(V& v);
};

// Every formula number of a record that a person enters, its DIN
// material's included, with its document key ("mate/fk" for the
// material's); the written-only copy of a wall height is left out.
using WandNumberVisit = std::function<void(const CString& key, CDouble& value)>;
void VisitWandNumbers(WandSteuRecord& record, const WandNumberVisit& visit);
void VisitWandNumbers(WandNagoRecord& record, const WandNumberVisit& visit);
void VisitWandNumbers(WandGesXRecord& record, const WandNumberVisit& visit);
void VisitWandNumbers(WandHobeRecord& record, const WandNumberVisit& visit);

// Every number a record writes (whole numbers, plain and formula numbers;
// the written-only ones left out), its materials' included, with its
// document key ("mate/fk", "mateEC/fk"; the verified storey's Eurocode
// material too) and its value as the document holds it.
using WandValueVisit = std::function<void(const CString& key, double value)>;
void VisitWandValues(WandSteuRecord& record, const WandValueVisit& visit);
void VisitWandValues(WandNagoRecord& record, const WandValueVisit& visit);
void VisitWandValues(WandGesXRecord& record, const WandValueVisit& visit);
void VisitWandValues(WandHobeRecord& record, const WandValueVisit& visit);
