// The masonry-wall data object: construction, defaults, assignment, the
// binding of every input number to the position's parser, the storey shift
// and the Eurocode material lookup.
#include "WandData.h"

#include "WandPreviewDlg.h"

#include <MasonryUnits.h>
#include <lapisdat.h>
#include <qrdom.h>

namespace {

const char* const kAnnotationKeys[] = {"var", "steu", "nago", "geso", "gesu", "resu"};

}  // namespace

bool IsWandPartialSafetyNorm(int norm) { return norm == 10 || norm == 15 || norm == 35 || norm == 36; }

void GetMateECValues(int group, int classIndex, int mortarIndex, WandMateEC& record) {
  CString groupName;
  CStringArray mortars, classes;
  bool known = group >= 0 && group < QRTONEMate_GetGrpsNo();
  if (known) GetMateGrpLists(group, groupName, mortars, classes);
  record.indexGrp = group;
  record.indexKlasse = classIndex;
  record.indexMrt = mortarIndex;
  record.nameGrp = groupName;
  record.nameKlasse = MateNameAt(classes, classIndex);
  record.nameMrt = MateNameAt(mortars, mortarIndex);
  // Values only for a combination the library reported.
  if (!known || record.nameKlasse.IsEmpty() || record.nameMrt.IsEmpty()) return;
  char text[kLapisTextSize] = {};
  double values[kLapisValueCount] = {};
  QRTONEMate_GetMaterialValues(group, classIndex, mortarIndex, text, values);
  record.fk = values[2];
  record.fvk0 = values[3];
  record.fbtcal = values[4];
  record.gWall = values[5];
  record.gStucco = values[6];
  record.phi = values[7];
  record.E = values[8];
  record.alphaT = values[9];
  record.iGrpFk = static_cast<int>(values[10]);
  record.iType = static_cast<int>(values[11]);
  record.Rohdichte = values[12];
}

// ---------------------------------------------------------------- construction

CWandData::CWandData() {
  TabAnnotation records[std::size(kAnnotationKeys)];
  for (size_t i = 0; i < std::size(kAnnotationKeys); ++i)
    records[i] = MakeTabAnnotation(static_cast<int>(i), kAnnotationKeys[i], "");
  InitAnnotations(static_cast<int>(std::size(kAnnotationKeys)), records);
  bPartialSafety = false;
  SetDefaults();
  m_bPlausibilityForm2 = true;
  QRTONEMate_Start("EC", 1);
  mateGroupCount = QRTONEMate_GetGrpsNo();
  GetMateECValues(0, 0, 0, mateEC);
}

CWandData::~CWandData() { SetDefaults(); }

void CWandData::SetDefaults() {
  CBaseData::SetDefaults();
  ResetInfoValues();
  m_nUnknownStoredNorm = kNoUnknownNorm;
  m_numbersThatAreNone.clear();

  steu.SetPositionDefaults();
  steu.eignung = 0;
  steu.schubnachweis = 0;
  steu.ausgabe_ausm = 0;
  steu.skizzeresult_ausm_kopf = steu.skizzeresult_ausm_fuss = steu.skizzeresult_ausm_mitte = 1;
  // A new position's partial safety factors are 0 (the reader's defaults
  // apply only to documents that lack them).
  for (CDouble* factor : {&steu.teil_g, &steu.teil_q, &steu.teil_a, &steu.teil_nm, &steu.teil_nc, &steu.teil_ns,
                          &steu.teil_am, &steu.teil_ac, &steu.teil_as})
    factor->Init();

  geso.CopyAll(WandGesXRecord(kWandStoreyAbove));
  gesu.CopyAll(WandGesXRecord(kWandStoreyBelow));
  WandMateEC keep = nago.mateEC;
  nago = WandNagoRecord();
  nago.mateEC = keep;
  hobe = WandHobeRecord();

  ausgVorgabe = 0;
  ausgUserVorgabe = 0;
  material = 1;
  system = 1;
  schnittgrChar = 0;
  schnittgrDesign = 1;
  bemessN = 1;
  bemessQ = 0;
  systemPlot = 1;
  gebrauchsT = 0;
  rating = 0;
  criteria = 0;
  nPutz = 2;
  results.Reset();
}

CWandData& CWandData::operator=(const CWandData& other) {
  if (this == &other) return *this;
  m_Parser = other.m_Parser;
  mainDlg = other.mainDlg;
  previewDlg = other.previewDlg;
  bPartialSafety = other.bPartialSafety;
  steu = other.steu;
  geso = other.geso;
  gesu = other.gesu;
  nago = other.nago;
  hobe = other.hobe;
  ausgVorgabe = other.ausgVorgabe;
  ausgUserVorgabe = other.ausgUserVorgabe;
  material = other.material;
  system = other.system;
  schnittgrChar = other.schnittgrChar;
  schnittgrDesign = other.schnittgrDesign;
  bemessN = other.bemessN;
  bemessQ = other.bemessQ;
  systemPlot = other.systemPlot;
  gebrauchsT = other.gebrauchsT;
  rating = other.rating;
  criteria = other.criteria;
  nPutz = other.nPutz;
  mateEC = other.mateEC;
  CopyInfoValues(other);
  m_nUnknownStoredNorm = other.m_nUnknownStoredNorm;
  m_numbersThatAreNone = other.m_numbersThatAreNone;
  results = other.results;
  return *this;
}

void CWandData::UpdateVariables() {
  CBaseData::UpdateVariables();
  steu.BindParser(&m_Parser);
  geso.BindParser(&m_Parser);
  gesu.BindParser(&m_Parser);
  nago.BindParser(&m_Parser);
  hobe.BindParser(&m_Parser);
}

void CWandData::ReadResults(int doc) {
  int root = doc ? QRDOM_GetRootElement(doc) : 0;
  try {
    CBaseData::ReadResults(doc);
  } catch (...) {
    // The masonry-wall results stand apart from a faulty common part.
    if (bReadResultItems) ReadResultItems(root);
    throw;
  }
  if (bReadResultItems) ReadResultItems(root);
}

bool CWandData::UpdateNormFlag() {
  bPartialSafety = IsWandPartialSafetyNorm(m_nNorm);
  return bPartialSafety;
}

bool CWandData::IsShearWall() const {
  return bPartialSafety && !IsWandEurocodeNorm(m_nNorm) && nago.scheibe == 1;
}

void CWandData::StartInNorm(int norm) {
  m_nNorm = norm;
  m_nUnknownStoredNorm = kNoUnknownNorm;   // written as chosen
  if (norm == 9 || norm == 10) m_nLKNorm = 0;
  else if (norm == 36) m_nLKNorm = 4;
  else if (norm == 35) m_nLKNorm = 3;
  else if (norm == 15) m_nLKNorm = 2;
  m_LKData.SetNorm(m_nLKNorm);
  UpdateNormFlag();
}

void CWandData::StartNewPosition(int norm) {
  SetDefaults();
  StartInNorm(norm);
  // Units of artificial stone: the material dialog allows them under every
  // norm and design kind (natural stone it turns into artificial where the
  // norm has none, which would change a new position on its first OK).
  for (WandMateRecord* m : {&nago.mate, &geso.mate, &gesu.mate}) m->gesteinsart = 1;
  // The method follows the module, as the reader sets it (else the first OK
  // writes it anew); the simplified method knows only the line loads at the
  // supports.
  if (m_strModuleName.Left(2).CompareNoCase("M1") == 0) {
    nago.vereinfacht = 1;
    geso.ChangeLoadMode(1);
    gesu.ChangeLoadMode(1);
  }
}

int CWandData::NewPositionNorm() {
  int norm = 0;
  if (!NormOfUserFamily(10, 35, 0, 36, &norm) || norm == 0) norm = 10;
  return norm;
}

bool CWandData::CheckInput(CStringArray& /*messages*/, int /*flag*/) { return true; }

bool CWandData::ShiftStoreyDown() {
  geso.CopyAll(gesu);
  geso.kind = kWandStoreyAbove;
  geso.wand_hoehe = nago.hoehe;
  geso.wand_hoehe_SAVE = nago.hoehe;
  geso.wand_dicke = nago.dicke;
  geso.wand_breite = nago.breite;
  geso.mate.TakeStrength(nago.mate);
  nago.hoehe = gesu.wand_hoehe;
  nago.dicke = gesu.wand_dicke;
  nago.breite = gesu.wand_breite;
  nago.mate.TakeStrength(gesu.mate);
  return true;
}
