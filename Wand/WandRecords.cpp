// Reading and writing of the masonry-wall input records. Each record lists
// its fields once, in document order (Visit); a reader, a writer and a parser
// binder walk that list, so the three can never disagree about keys or order.
#include "WandRecords.h"

#include <QORParser.h>
#include <DomHelpers.h>
#include <MasonryTables.h>
#include <qrdom.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace {

class RecordReader {
 public:
  explicit RecordReader(int elem) : m_elem(elem) {}

  void Int(const char* key, int& value) { value = QRDOM_GetInt(m_elem, key); }
  void Str(const char* key, CString& value) { value = QRDOM_GetString(m_elem, key); }
  void Dbl(const char* key, double& value) { value = QRDOM_GetDouble(m_elem, key); }
  void CD(const char* key, CDouble& value) { value.ReadData(m_elem, key); }
  // A switch with its own default when absent.
  void IntDef(const char* key, int& value, int def) { value = QRDOM_GetIntWithDefault(m_elem, key, def, 1); }
  // Read here, written by the base record.
  void ReadOnlyIntDef(const char* key, int& value, int def) { IntDef(key, value, def); }
  // A number with a constant default when absent; a stored formula is kept.
  void CDDef(const char* key, CDouble& value, double def) {
    if (QorHasAttr(m_elem, key)) {
      value.ReadData(m_elem, key);
    } else {
      value.Init();
      value.m_dValue = def;
    }
  }
  // A number that, when absent, is a copy of another one (formula included).
  void CDOr(const char* key, CDouble& value, const CDouble& source) {
    if (QorHasAttr(m_elem, key)) {
      value.ReadData(m_elem, key);
    } else {
      CQORParser* parser = value.m_pParser;
      value = source;
      value.m_pParser = parser;
    }
  }
  void WriteOnlyCD(const char*, CDouble&) {}
  // Stored 0 for the storey below; read as stored.
  void BelowZeroCD(const char* key, CDouble& value) { value.ReadData(m_elem, key); }
  // A double in the document, tenths in the record (formatted without
  // decimals, so 12.5 gives 125).
  void Tenths(const char* key, int& value) {
    double tenths = QRDOM_GetDouble(m_elem, key) * 10.0;
    // A damaged document's number stays within what the record can hold.
    if (!std::isfinite(tenths)) tenths = 0;
    tenths = std::clamp(tenths, double(INT_MIN), double(INT_MAX));
    CString text;
    text.Format("%.0f", tenths);
    value = static_cast<int>(std::strtol(text, nullptr, 10));
  }
  void Mate(WandMateRecord& mate) { mate.ReadData(m_elem); }
  void MateEC(WandMateEC& mate) { mate.ReadData(m_elem); }

 private:
  int m_elem;
};

class RecordWriter {
 public:
  RecordWriter(int elem, bool belowZero = false) : m_elem(elem), m_belowZero(belowZero) {}

  void Int(const char* key, int& value) { QRDOM_SetInt(m_elem, key, value); }
  void Str(const char* key, CString& value) { QRDOM_SetString(m_elem, key, value); }
  void Dbl(const char* key, double& value) { QRDOM_SetDouble(m_elem, key, value); }
  void CD(const char* key, CDouble& value) { value.WriteData(m_elem, key); }
  void IntDef(const char* key, int& value, int) { Int(key, value); }
  void ReadOnlyIntDef(const char*, int&, int) {}
  void CDDef(const char* key, CDouble& value, double) { CD(key, value); }
  void CDOr(const char* key, CDouble& value, const CDouble&) { CD(key, value); }
  void WriteOnlyCD(const char* key, CDouble& value) { CD(key, value); }
  void BelowZeroCD(const char* key, CDouble& value) {
    if (!m_belowZero) {
      CD(key, value);
      return;
    }
    CDouble zero(0.0);
    zero.WriteData(m_elem, key);
  }
  void Tenths(const char* key, int& value) { QRDOM_SetDouble(m_elem, key, value / 10.0); }
  void Mate(WandMateRecord& mate) { mate.WriteData(m_elem); }
  void MateEC(WandMateEC& mate) { mate.WriteData(m_elem, true); }

 private:
  int m_elem;
  bool m_belowZero;
};

// Points every number at one parser.
class ParserBinder {
 public:
  explicit ParserBinder(CQORParser* parser) : m_parser(parser) {}

  void Int(const char*, int&) {}
  void Str(const char*, CString&) {}
  void Dbl(const char*, double&) {}
  void CD(const char*, CDouble& value) { value.m_pParser = m_parser; }
  void IntDef(const char*, int&, int) {}
  void ReadOnlyIntDef(const char*, int&, int) {}
  void CDDef(const char*, CDouble& value, double) { CD(nullptr, value); }
  void CDOr(const char*, CDouble& value, const CDouble&) { CD(nullptr, value); }
  void WriteOnlyCD(const char*, CDouble& value) { CD(nullptr, value); }
  void BelowZeroCD(const char*, CDouble& value) { CD(nullptr, value); }
  void Tenths(const char*, int&) {}
  void Mate(WandMateRecord& mate) { mate.BindParser(m_parser); }
  void MateEC(WandMateEC&) {}

 private:
  CQORParser* m_parser;
};

}  // namespace

// ---------------------------------------------------------------- WandMateEC

template <class V> void WandMateEC::Visit(V& v) {
  v.Int("indexGrp", indexGrp);
  v.Str("nameGrp", nameGrp);
  v.Str("nameKlasse", nameKlasse);
  v.Str("nameMrt", nameMrt);
  v.Int("indexKlasse", indexKlasse);
  v.Int("indexMrt", indexMrt);
  v.Dbl("fk", fk);
  v.Dbl("fvk0", fvk0);
  v.Dbl("fbtcal", fbtcal);
  v.Dbl("gWall", gWall);
  v.Dbl("gStucco", gStucco);
  v.Dbl("phi", phi);
  v.Dbl("E", E);
  v.Dbl("alphaT", alphaT);
  v.Int("iGrpFk", iGrpFk);
  v.Int("iType", iType);
  v.Dbl("Rohdichte", Rohdichte);
  v.Dbl("EDecke", EDecke);
}

void WandMateEC::ReadData(int parent) {
  int elem = parent ? QRDOM_FindFirstChild(parent, "mateEC") : 0;
  if (!elem) return;
  RecordReader reader(elem);
  Visit(reader);
}

void WandMateEC::WriteData(int parent, bool addNew) {
  if (!parent) return;
  int elem = addNew ? QRDOM_AddChildElement(parent, "mateEC") : QorFindOrAddChild(parent, "mateEC");
  if (!elem) return;
  RecordWriter writer(elem);
  Visit(writer);
}

// ---------------------------------------------------------------- WandMateRecord

template <class V> void WandMateRecord::Visit(V& v) {
  v.Tenths("festigkeit", festigkeit);
  v.Int("norm", norm);
  v.Int("betonguete", betonguete);
  v.Int("steinart", steinart);
  v.Int("gesteinsart", gesteinsart);
  v.Int("gueteklasse", gueteklasse);
  v.CD("fbk", fbk);
  v.Int("moertel", moertel);
  v.Int("moertelgruppe", moertelgruppe);
  v.Int("din105_1bis4", din105_1bis4);
  v.Int("din106_1", din106_1);
  v.CD("fk", fk);
  v.CDOr("sigma0", sigma0, fk);
  v.CD("mauergewicht", mauergewicht);
  v.CD("putzgewicht", putzgewicht);
  v.CD("endkriechzahl", endkriechzahl);
  v.Int("endkriechzahl_idx", endkriechzahl_idx);
  v.Int("fug40", fug40);
}

void WandMateRecord::ReadData(int parent) {
  int elem = parent ? QRDOM_FindFirstChild(parent, "mate") : 0;
  if (!elem) return;
  RecordReader reader(elem);
  Visit(reader);
}

void WandMateRecord::WriteData(int parent) {
  if (!parent) return;
  int elem = QorFindOrAddChild(parent, "mate");
  if (!elem) return;
  RecordWriter writer(elem);
  Visit(writer);
}

void WandMateRecord::BindParser(CQORParser* parser) {
  ParserBinder binder(parser);
  Visit(binder);
}

void WandMateRecord::TakeStrength(const WandMateRecord& other) {
  festigkeit = other.festigkeit;
  norm = other.norm;
  betonguete = other.betonguete;
  steinart = other.steinart;
  gesteinsart = other.gesteinsart;
  gueteklasse = other.gueteklasse;
  fbk = other.fbk;
  moertel = other.moertel;
  moertelgruppe = other.moertelgruppe;
  din105_1bis4 = other.din105_1bis4;
  din106_1 = other.din106_1;
  fk = other.fk;
  sigma0 = other.sigma0;
}

// ---------------------------------------------------------------- WandSteuRecord

template <class V> void WandSteuRecord::Visit(V& v) {
  v.Int("eignung", eignung);
  v.Int("schubnachweis", schubnachweis);
  v.CDDef("teil_g", teil_g, 1.35);
  v.CDDef("teil_q", teil_q, 1.5);
  v.CDDef("teil_a", teil_a, 1.0);
  v.CDDef("teil_nm", teil_nm, 1.5);
  v.CDDef("teil_nc", teil_nc, 1.5);
  v.CDDef("teil_ns", teil_ns, 1.15);
  v.CDDef("teil_am", teil_am, 1.3);
  v.CDDef("teil_ac", teil_ac, 1.3);
  v.CDDef("teil_as", teil_as, 1.0);
  v.ReadOnlyIntDef("skizze2d", skizze2d, 1);
  v.ReadOnlyIntDef("skizze3d", skizze3d, 0);
  v.IntDef("ausgabe_ausm", ausgabe_ausm, 0);
  v.IntDef("skizzeresult_ausm_kopf", skizzeresult_ausm_kopf, 0);
  v.IntDef("skizzeresult_ausm_fuss", skizzeresult_ausm_fuss, 0);
  v.IntDef("skizzeresult_ausm_mitte", skizzeresult_ausm_mitte, 0);
}

void WandSteuRecord::ReadData(int inputElement) {
  int elem = inputElement ? QRDOM_FindFirstChild(inputElement, m_strElementName) : 0;
  if (!elem) return;
  SteuRecord::ReadData(inputElement);
  RecordReader reader(elem);
  Visit(reader);
}

void WandSteuRecord::WriteData(int inputElement) {
  if (!inputElement) return;
  SteuRecord::WriteData(inputElement);
  int elem = QorFindOrAddChild(inputElement, m_strElementName);
  if (!elem) return;
  RecordWriter writer(elem);
  Visit(writer);
}

void WandSteuRecord::BindParser(CQORParser* parser) {
  ParserBinder binder(parser);
  Visit(binder);
}

// ---------------------------------------------------------------- WandGesXRecord

template <class V> void WandGesXRecord::Visit(V& v) {
  v.CD("wand_hoehe", wand_hoehe);
  v.WriteOnlyCD("wand_hoehe_SAVE", wand_hoehe_SAVE);
  v.CD("wand_dicke", wand_dicke);
  v.CD("wand_breite", wand_breite);
  v.Int("decke_l_vorhanden", decke_l_vorhanden);
  v.CD("decke_l_spannw", decke_l_spannw);
  v.CD("decke_l_dicke", decke_l_dicke);
  v.CD("decke_l_breite", decke_l_breite);
  v.Int("decke_l_ende", decke_l_ende);
  v.Int("decke_r_vorhanden", decke_r_vorhanden);
  v.CD("decke_r_spannw", decke_r_spannw);
  v.CD("decke_r_dicke", decke_r_dicke);
  v.CD("decke_r_breite", decke_r_breite);
  v.Int("decke_r_ende", decke_r_ende);
  v.Int("wand_einspannung", wand_einspannung);
  v.Int("last_ermittlung", last_ermittlung);
  v.CD("last_genau_gl", last_genau_gl);
  v.CD("last_genau_gr", last_genau_gr);
  v.CD("last_genau_ql", last_genau_ql);
  v.CD("last_genau_qr", last_genau_qr);
  v.CD("last_nahe_gl", last_nahe_gl);
  v.CD("last_nahe_gr", last_nahe_gr);
  v.CD("last_nahe_ql", last_nahe_ql);
  v.CD("last_nahe_qr", last_nahe_qr);
  v.BelowZeroCD("last_auflg", last_auflg);
  v.BelowZeroCD("last_auflq", last_auflq);
  v.CD("last_voll", last_voll);
  v.CDOr("last_vollg", last_vollg, last_voll);
  v.CD("last_vollq", last_vollq);
  v.Mate(mate);
  v.MateEC(mateEC);
  v.Int("ringbalken", ringbalken);
  v.CD("h_ringbalken", h_ringbalken);
  v.CD("daemmung", daemmung);
}

bool WandGesXRecord::ChangeLoadMode(int mode, CString* uncarried) {
  if (uncarried) uncarried->Empty();
  if (mode == last_ermittlung) return true;
  bool all = true;
  const struct {
    char side;
    int present, end;
    CDouble& span;
    CDouble& areaG;
    CDouble& areaQ;
    CDouble& lineG;
    CDouble& lineQ;
  } sides[] = {
      {'l', decke_l_vorhanden, decke_l_ende, decke_l_spannw, last_genau_gl, last_genau_ql, last_nahe_gl, last_nahe_ql},
      {'r', decke_r_vorhanden, decke_r_ende, decke_r_spannw, last_genau_gr, last_genau_qr, last_nahe_gr, last_nahe_qr},
  };
  for (const auto& s : sides) {
    // The loads of an absent slab are read by nobody: they stay as they are.
    if (!s.present) continue;
    const double perMetre = GetSlabSupportShare(s.end) * s.span.GetValue();
    if (mode == 1) {
      s.lineG = s.areaG.GetValue() * perMetre;
      s.lineQ = s.areaQ.GetValue() * perMetre;
    } else if (perMetre > 0.0) {
      s.areaG = s.lineG.GetValue() / perMetre;
      s.areaQ = s.lineQ.GetValue() / perMetre;
    } else {
      if (s.lineG.GetValue() != 0.0 || s.lineQ.GetValue() != 0.0) {
        all = false;
        if (uncarried) *uncarried += s.side;
      }
      s.areaG = 0.0;
      s.areaQ = 0.0;
    }
  }
  last_ermittlung = mode;
  return all;
}

void WandGesXRecord::ReadData(int inputElement, const char* section) {
  int elem = inputElement ? QRDOM_FindFirstChild(inputElement, section) : 0;
  if (!elem) return;
  RecordReader reader(elem);
  Visit(reader);
}

void WandGesXRecord::WriteData(int inputElement, const char* section) {
  if (!inputElement) return;
  int elem = QorFindOrAddChild(inputElement, section);
  if (!elem) return;
  RecordWriter writer(elem, CString(section) == "gesu");
  Visit(writer);
}

void WandGesXRecord::BindParser(CQORParser* parser) {
  ParserBinder binder(parser);
  Visit(binder);
}

// ---------------------------------------------------------------- WandNagoRecord

template <class V> void WandNagoRecord::Visit(V& v) {
  // A position without the storey kind reads as none (-1), not as a top
  // storey: the plausibility list refuses it and no engine computes it.
  v.IntDef("geschossart", geschossart, -1);
  v.CD("hoehe", hoehe);
  v.CD("dicke", dicke);
  v.CD("breite", breite);
  v.Int("ausschnitt", ausschnitt);
  v.Int("nseitig", nseitig);
  v.CD("abst", abst);
  v.CD("gamma", gamma);
  v.CD("eta", eta);
  v.CD("beta", beta);
  v.Int("vereinfacht", vereinfacht);
  v.Int("flaechig", flaechig);
  v.Int("pfeiler", pfeiler);
  v.Int("auflagerkrafteinleitung", auflagerkrafteinleitung);
  v.CD("a", a);
  v.Int("stossfuge", stossfuge);
  v.CD("hu", hu);
  v.CD("lu", lu);
  v.CD("lol", lol);
  v.Int("mauerwerk", mauerwerk);
  v.Int("scheibe", scheibe);
  v.Mate(mate);
}

void WandNagoRecord::ReadData(int inputElement) {
  int elem = inputElement ? QRDOM_FindFirstChild(inputElement, "nago") : 0;
  if (!elem) return;
  RecordReader reader(elem);
  Visit(reader);
  mateEC.ReadData(QRDOM_FindFirstChild(elem, "mateEC"));
}

void WandNagoRecord::WriteData(int inputElement, const std::vector<WandMateEC>* classes) {
  if (!inputElement) return;
  int elem = QorFindOrAddChild(inputElement, "nago");
  if (!elem) return;
  RecordWriter writer(elem);
  Visit(writer);
  int container = QRDOM_AddChildElement(elem, "mateEC");
  if (!container) return;
  if (!classes) {
    mateEC.WriteData(container, true);
    return;
  }
  for (WandMateEC one : *classes) one.WriteData(container, true);
}

void WandNagoRecord::BindParser(CQORParser* parser) {
  ParserBinder binder(parser);
  Visit(binder);
}

// ---------------------------------------------------------------- WandHobeRecord

template <class V> void WandHobeRecord::Visit(V& v) {
  v.Int("wind_vorhanden", wind_vorhanden);
  v.CD("wind_staudruck", wind_staudruck);
  v.CD("wind_formfaktor", wind_formfaktor);
  v.CD("wind_belabreite", wind_belabreite);
  v.CD("wind_unterkante", wind_unterkante);
  v.CD("wind_druckbeiwert", wind_druckbeiwert);
  v.CD("wind_sogbeiwert", wind_sogbeiwert);
  v.Int("erd_vorhanden", erd_vorhanden);
  v.CD("erd_hoehe", erd_hoehe);
  v.CD("erd_gewicht", erd_gewicht);
  v.CD("erd_auflast", erd_auflast);
  v.CD("erd_auflastg", erd_auflastg);
  v.CD("erd_auflastq", erd_auflastq);
  v.CD("erd_beiwert", erd_beiwert);
  v.Int("allg_vorhanden", allg_vorhanden);
  v.CD("allg_horiz", allg_horiz);
  v.CDOr("allg_horizg", allg_horizg, allg_horiz);
  v.CD("allg_horizq", allg_horizq);
  v.CD("allg_angriff", allg_angriff);
  v.CD("scheibe_G", scheibe_G);
  v.CD("scheibe_Gz", scheibe_Gz);
  v.CD("scheibe_Q", scheibe_Q);
  v.CD("scheibe_Qz", scheibe_Qz);
  v.CD("scheibe_Wd", scheibe_Wd);
  v.CD("scheibe_Wdz", scheibe_Wdz);
  v.CD("scheibe_Ws", scheibe_Ws);
  v.CD("scheibe_Wsz", scheibe_Wsz);
}

void WandHobeRecord::ReadData(int inputElement) {
  int elem = inputElement ? QRDOM_FindFirstChild(inputElement, "hobe") : 0;
  if (!elem) return;
  RecordReader reader(elem);
  Visit(reader);
}

void WandHobeRecord::WriteData(int inputElement) {
  if (!inputElement) return;
  int elem = QorFindOrAddChild(inputElement, "hobe");
  if (!elem) return;
  RecordWriter writer(elem);
  Visit(writer);
}

void WandHobeRecord::BindParser(CQORParser* parser) {
  ParserBinder binder(parser);
  Visit(binder);
}

// ---------------------------------------------------------------- numbers

namespace {

// Hands every entered formula number to the visit, with its key.
class NumberWalker {
 public:
  NumberWalker(const WandNumberVisit& visit, const CString& prefix) : m_visit(visit), m_prefix(prefix) {}

  void Int(const char*, int&) {}
  void Str(const char*, CString&) {}
  void Dbl(const char*, double&) {}
  void CD(const char* key, CDouble& value) { m_visit(m_prefix + key, value); }
  void IntDef(const char*, int&, int) {}
  void ReadOnlyIntDef(const char*, int&, int) {}
  void CDDef(const char* key, CDouble& value, double) { CD(key, value); }
  void CDOr(const char* key, CDouble& value, const CDouble&) { CD(key, value); }
  void WriteOnlyCD(const char*, CDouble&) {}
  void BelowZeroCD(const char* key, CDouble& value) { CD(key, value); }
  void Tenths(const char*, int&) {}
  void Mate(WandMateRecord& mate) {
    NumberWalker inner(m_visit, m_prefix + "mate/");
    mate.Visit(inner);
  }
  void MateEC(WandMateEC&) {}

 private:
  const WandNumberVisit& m_visit;
  CString m_prefix;
};

template <class Record> void WalkNumbers(Record& record, const WandNumberVisit& visit) {
  NumberWalker walker(visit, CString());
  record.Visit(walker);
}

}  // namespace

void VisitWandNumbers(WandSteuRecord& record, const WandNumberVisit& visit) { WalkNumbers(record, visit); }
void VisitWandNumbers(WandNagoRecord& record, const WandNumberVisit& visit) { WalkNumbers(record, visit); }
void VisitWandNumbers(WandGesXRecord& record, const WandNumberVisit& visit) { WalkNumbers(record, visit); }
void VisitWandNumbers(WandHobeRecord& record, const WandNumberVisit& visit) { WalkNumbers(record, visit); }

// ---------------------------------------------------------------- values

namespace {

// Hands every number a record writes (whole numbers, plain and formula
// numbers) to the visit, with its key and its value as written (the unit
// strength in whole classes).
class ValueWalker {
 public:
  ValueWalker(const WandValueVisit& visit, const CString& prefix) : m_visit(visit), m_prefix(prefix) {}

  void Int(const char* key, int& value) { m_visit(m_prefix + key, value); }
  void Str(const char*, CString&) {}
  void Dbl(const char* key, double& value) { m_visit(m_prefix + key, value); }
  void CD(const char* key, CDouble& value) { m_visit(m_prefix + key, value.GetValue()); }
  void IntDef(const char* key, int& value, int) { Int(key, value); }
  void ReadOnlyIntDef(const char*, int&, int) {}
  void CDDef(const char* key, CDouble& value, double) { CD(key, value); }
  void CDOr(const char* key, CDouble& value, const CDouble&) { CD(key, value); }
  void WriteOnlyCD(const char*, CDouble&) {}
  void BelowZeroCD(const char* key, CDouble& value) { CD(key, value); }
  void Tenths(const char* key, int& value) { m_visit(m_prefix + key, value / 10.0); }
  void Mate(WandMateRecord& mate) {
    ValueWalker inner(m_visit, m_prefix + "mate/");
    mate.Visit(inner);
  }
  void MateEC(WandMateEC& mate) {
    ValueWalker inner(m_visit, m_prefix + "mateEC/");
    mate.Visit(inner);
  }

 private:
  const WandValueVisit& m_visit;
  CString m_prefix;
};

template <class Record> void WalkValues(Record& record, const WandValueVisit& visit) {
  ValueWalker walker(visit, CString());
  record.Visit(walker);
}

}  // namespace

void VisitWandValues(WandSteuRecord& record, const WandValueVisit& visit) { WalkValues(record, visit); }
void VisitWandValues(WandNagoRecord& record, const WandValueVisit& visit) {
  WalkValues(record, visit);
  ValueWalker(visit, CString()).MateEC(record.mateEC);
}
void VisitWandValues(WandGesXRecord& record, const WandValueVisit& visit) { WalkValues(record, visit); }
void VisitWandValues(WandHobeRecord& record, const WandValueVisit& visit) { WalkValues(record, visit); }
