// Reading and writing a masonry-wall position: the common parts through the
// position data object, then the sections of "input". Reading also brings
// older documents up to date and resolves the Eurocode material names of a
// position taken over through the model exchange; writing completes the
// verified storey's DIN material and lists its Eurocode material per strength
// class when the engine is to choose the class.
#include "WandData.h"

#include "WandPreviewDlg.h"

#include <MasonryTables.h>
#include <MasonryUnits.h>
#include <TextHelpers.h>
#include <lapisdat.h>
#include <pictora.h>
#include <plotwerk2d.h>
#include <DomHelpers.h>
#include <qrdom.h>
#include <InputRanges.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

// Older documents stored the final creep number as ten times its value.
void ConvertCreepNumber(WandMateRecord& mate) {
  const double stored = mate.endkriechzahl.m_dValue;
  const struct {
    double stored;
    int index;
    double value;
  } kOld[] = {{10, 0, 1.0}, {15, 1, 1.5}, {20, 2, 2.0}};
  for (const auto& old : kOld) {
    if (stored != old.stored) continue;
    mate.endkriechzahl_idx = old.index;
    mate.endkriechzahl = old.value;
    return;
  }
}

// The record elements of the input and the code the messages give each
// ("input/nago/mate" is the verified storey's material).
struct NotedRecord {
  const char* element;
  const char* code;
};
const NotedRecord kNotedRecords[] = {
    {"steu", "STEU"}, {"nago", "NAGE"}, {"geso", "GESO"}, {"gesu", "GESU"}, {"hobe", "HOBE"}, {"fireEC", "NAGE"}};

// A text read as a number of the position that is none: its input named as
// its page names it, where the input table names it, and where it stands in
// the file for whoever edits that; else as the file's attribute alone.
CString UnreadableNumberText(const QorUnreadableNumber& n, int norm) {
  const char* what = n.integer ? "ganze Zahl" : "Zahl";
  CString text;
  for (const NotedRecord& r : kNotedRecords) {
    const std::string own = std::string("input/") + r.element;
    if (n.element != own && !n.element.starts_with(own + "/")) continue;
    // A material child: "mate", "mateEC" (the verified storey's one level
    // deeper).
    std::string key = n.attribute;
    const std::string child = n.element.substr(std::min(n.element.size(), own.size() + 1));
    if (!child.empty()) key = child.substr(0, child.find('/')) + "/" + key;
    const std::string name = QorMessageName(r.element, key, norm);
    if (name.starts_with("Attribut ")) break;
    text.Format("%s %s: \"%s\" ist keine %s (in der Datei: Element \"%s\", Attribut \"%s\")", r.code, name.c_str(),
                n.text.c_str(), what, n.element.c_str(), n.attribute.c_str());
    return text;
  }
  text.Format("Element \"%s\", Attribut \"%s\": \"%s\" ist keine %s", n.element.c_str(), n.attribute.c_str(),
              n.text.c_str(), what);
  return text;
}

}  // namespace

// ---------------------------------------------------------------- reading

void CWandData::NoteNumbersThatAreNone(int doc, int input) {
  // What the reading noted: texts that are no number at all; and whether it
  // met a number those notes do not cover (a text that is a number beyond
  // any value, or more texts that are none than the notes hold), which only
  // a look at the records' numbers finds.
  const bool lookAgain = QorQrdomNumbersToLookAtAgain(doc);
  std::vector<QorUnreadableNumber> notes = QorQrdomTakeUnreadableNumbers(doc);
  std::erase_if(notes, IsBlankDisplaySwitchNote);
  auto noted = [&notes](const std::string& element, const std::string& attribute) {
    for (const QorUnreadableNumber& n : notes)
      if (n.element == element && n.attribute == attribute) return true;
    return false;
  };
  // The numbers the records read whose text is a number beyond any value
  // ("nan", "inf", "1e400"): read, they would become 0 or a value no engine
  // can take, and either would be written back as if entered.
  auto walk = [&](auto& record, const char* element) {
    const int elem = lookAgain ? QRDOM_FindFirstChild(input, element) : 0;
    if (!elem) return;
    VisitWandValues(record, [&](const CString& key, double value) {
      // Checked where it was read: a value read as a finite number other
      // than 0 stood as a number (a text that is none reads as 0, a number
      // beyond any value as itself), and a formula's value is its own. Only
      // the others are looked at in the file again.
      if (std::isfinite(value) && value != 0) return;
      std::string path = std::string("input/") + element;
      std::string attribute = key.GetString();
      int at = QorKeyElement(elem, &path, &attribute);
      // The verified storey's Eurocode material stands one level deeper.
      if (key.Left(7) == "mateEC/" && std::string(element) == "nago") {
        at = at ? QRDOM_FindFirstChild(at, "mateEC") : 0;
        path += "/mateEC";
      }
      CString text;
      if (!at || !QorNumberTextIsNone(at, attribute.c_str(), &text) || noted(path, attribute)) return;
      notes.push_back({path, attribute, text.GetString(), false});
    });
  };
  walk(steu, "steu");
  // The sketches' font sizes, numbers of the control record's common part.
  if (const int elem = QRDOM_FindFirstChild(input, "steu"))
    for (const char* attribute : {"schriftgrad2d", "schriftgrad3d"}) {
      CString text;
      if (!QorNumberTextIsNone(elem, attribute, &text) || noted("input/steu", attribute)) continue;
      notes.push_back({"input/steu", attribute, text.GetString(), false});
    }
  walk(nago, "nago");
  walk(geso, "geso");
  walk(gesu, "gesu");
  walk(hobe, "hobe");
  m_numbersThatAreNone.clear();
  for (const QorUnreadableNumber& n : notes) {
    // The results are no input: the next calculation replaces them.
    const std::string top = n.element.substr(0, n.element.find('/'));
    // The variables are named by the base part's reading.
    if (top == "result" || top == "results" || IsVariableNumberNote(n)) continue;
    m_numbersThatAreNone.push_back(n);
    CString text = UnreadableNumberText(n, m_nNorm);
    // A backslash would nest the message in the plausibility list.
    text.Replace('\\', '/');
    m_unreadableNumbers.Add(text);
  }
}

void CWandData::ResolveExchangedMaterial(WandMateEC& record, const CStringArray& groupNames) const {
  int group = FindNoCase(&groupNames, &record.nameGrp);
  if (group < 0) group = QRTONEMate_GetGrpsNo() - 1;
  record.indexGrp = group;
  record.indexKlasse = -1;
  if (group < 0) return;   // a library without groups
  CString groupName;
  CStringArray mortars, classes;
  GetMateGrpLists(group, groupName, mortars, classes);
  record.indexKlasse = FindNoCase(&classes, &record.nameKlasse);
}

bool CWandData::ReadDocument(int doc) {
  SetDefaults();
  CBaseData::ReadData(doc);
  m_nUnknownStoredNorm = kNoUnknownNorm;
  if (m_nNorm != 9 && m_nNorm != 10 && m_nNorm != 15 && m_nNorm != 35 && m_nNorm != 36) {
    m_nUnknownStoredNorm = m_nNorm;
    m_nNorm = kNormOfAnUnknownCode;
  }
  int root = doc ? QRDOM_GetRootElement(doc) : 0;
  int input = root ? QRDOM_FindFirstChild(root, "input") : 0;
  if (!input) return false;

  steu.ReadData(input);
  geso.ReadData(input, "geso");
  gesu.ReadData(input, "gesu");
  nago.ReadData(input);
  hobe.ReadData(input);

  if (int ausg = QRDOM_FindFirstChild(input, "ausg")) {
    ausgVorgabe = QRDOM_GetInt(ausg, "vorgabe");
    if (int user = QRDOM_FindFirstChild(ausg, "user")) ausgUserVorgabe = QRDOM_GetInt(user, "vorgabe");
  }
  if (int ausgEC = QRDOM_FindFirstChild(input, "ausgEC")) {
    material = QRDOM_GetInt(ausgEC, "material");
    system = QRDOM_GetInt(ausgEC, "system");
    schnittgrChar = QRDOM_GetInt(ausgEC, "schnittgrChar");
    schnittgrDesign = QRDOM_GetInt(ausgEC, "schnittgrDesign");
    bemessN = QRDOM_GetInt(ausgEC, "bemessN");
    bemessQ = QRDOM_GetInt(ausgEC, "bemessQ");
    systemPlot = QRDOM_GetInt(ausgEC, "systemPlot");
    gebrauchsT = QRDOM_GetInt(ausgEC, "gebrauchsT");
  }
  if (int fireEC = QRDOM_FindFirstChild(input, "fireEC")) {
    rating = QRDOM_GetInt(fireEC, "rating");
    criteria = QRDOM_GetInt(fireEC, "criteria");
    nPutz = QRDOM_GetInt(fireEC, "nPutz");
  }

  // A position from the model exchange names its materials; the indices are
  // this library's.
  if (m_bBIMCenter) {
    CStringArray groupNames;
    for (int group = 0; group < mateGroupCount; ++group) {
      CString name;
      CStringArray mortars, classes;
      GetMateGrpLists(group, name, mortars, classes);
      groupNames.Add(name);
    }
    for (WandMateEC* record : {&nago.mateEC, &geso.mateEC, &gesu.mateEC})
      ResolveExchangedMaterial(*record, groupNames);
  }

  mateEC.ReadData(QRDOM_FindFirstChild(input, "mateEC"));

  if (QRDOM_GetDouble(root, "version") < kWandVersionCreepIndex)
    for (WandMateRecord* mate : {&geso.mate, &gesu.mate, &nago.mate}) ConvertCreepNumber(*mate);

  nago.vereinfacht = m_strModuleName == "M1" ? 1 : 0;

  UpdateVariables();
  CWandPreviewDlg::RestoreView3D(previewDlg);

  // A template becomes a new position: it starts in the norm a new position
  // of the settings' family starts in. Results it holds of another norm are
  // no longer its own: they are out of date, as after a change of the norm
  // on the control page.
  // Texts of its numbers that are none, each named as its page names it: a
  // calculation refuses the position while they stand.
  NoteNumbersThatAreNone(doc, input);

  if (m_bIsTemplate) {
    const int norm = NewPositionNorm();
    if (norm != m_nNorm || m_nUnknownStoredNorm != kNoUnknownNorm) {
      StartInNorm(norm);   // a new position writes its norm
      if (int info = QRDOM_FindFirstChild(root, "info")) CFingerPrint().WriteAttr(info, "input_fingerprint");
    }
  }
  return UpdateNormFlag();
}

// ---------------------------------------------------------------- writing

std::vector<WandMateEC> CWandData::EngineMaterials() const {
  std::vector<WandMateEC> list;
  if (steu.berart != 0) {
    list.push_back(nago.mateEC);
    return list;
  }
  const WandMateEC& own = nago.mateEC;
  if (own.indexGrp < 0 || own.indexGrp >= QRTONEMate_GetGrpsNo()) return list;
  CString groupName;
  CStringArray mortars, classes;
  GetMateGrpLists(own.indexGrp, groupName, mortars, classes);
  // Only the classes the library gives a strength for with this mortar: its
  // tables leave some open (strength 0), and the first written is the one a
  // later read takes as the position's own.
  for (int i = 0; i < classes.GetSize(); ++i) {
    WandMateEC one = own;
    GetMateECValues(own.indexGrp, i, own.indexMrt, one);
    if (!(one.fk > 0)) continue;
    one.gWall = own.gWall;
    one.gStucco = own.gStucco;
    one.EDecke = own.EDecke;
    list.push_back(one);
  }
  return list;
}

void CWandData::WriteData(int doc) {
  // The document is in today's layout whatever the catalogue knows of the
  // program, so a later read takes the right keys (and converts nothing).
  int root = WriteBaseInLayout(doc, kWandLayoutVersion);
  if (!root) return;
  if (m_nUnknownStoredNorm != kNoUnknownNorm && m_nNorm == kNormOfAnUnknownCode)
    if (int info = QRDOM_FindFirstChild(root, "info")) QRDOM_SetInt(info, "norm", m_nUnknownStoredNorm);

  // Design by the tables: the verified storey's strengths from its unit and
  // mortar.
  if (steu.berart == 0) {
    WandMateRecord& m = nago.mate;
    double unit = m.gesteinsart != 0 ? m.festigkeit / 10.0 : m.fbk.GetValue();
    int mortar = m.gesteinsart != 0 ? m.moertel : 0;
    double sigma0 = GetMauerwerkSigma0(m_nNorm, steu.eignung, unit, mortar, m.moertelgruppe, m.gesteinsart,
                                       m.gueteklasse, nullptr);
    double fk = GetMauerwerkDruckfestigkeit(m_nNorm, steu.eignung, unit, mortar, m.moertelgruppe, m.gesteinsart,
                                            m.gueteklasse, nullptr);
    m.sigma0.Init();
    m.sigma0.m_dValue = sigma0;
    m.fk.Init();
    m.fk.m_dValue = fk;
  }

  int input = QorFindOrAddChild(root, "input");
  if (!input) return;
  steu.WriteData(input);
  geso.WriteData(input, "geso");
  gesu.WriteData(input, "gesu");
  std::vector<WandMateEC> materials = EngineMaterials();
  nago.WriteData(input, &materials);
  hobe.WriteData(input);

  if (int ausg = QorFindOrAddChild(input, "ausg")) {
    QRDOM_SetInt(ausg, "vorgabe", ausgVorgabe);
    if (int user = QorFindOrAddChild(ausg, "user")) QRDOM_SetInt(user, "vorgabe", ausgUserVorgabe);
  }
  if (int ausgEC = QorFindOrAddChild(input, "ausgEC")) {
    QRDOM_SetInt(ausgEC, "material", material);
    QRDOM_SetInt(ausgEC, "system", system);
    QRDOM_SetInt(ausgEC, "schnittgrChar", schnittgrChar);
    QRDOM_SetInt(ausgEC, "schnittgrDesign", schnittgrDesign);
    QRDOM_SetInt(ausgEC, "bemessN", bemessN);
    QRDOM_SetInt(ausgEC, "bemessQ", bemessQ);
    QRDOM_SetInt(ausgEC, "systemPlot", systemPlot);
    QRDOM_SetInt(ausgEC, "gebrauchsT", gebrauchsT);
  }
  if (int fireEC = QorFindOrAddChild(input, "fireEC")) {
    QRDOM_SetInt(fireEC, "rating", rating);
    QRDOM_SetInt(fireEC, "criteria", criteria);
    QRDOM_SetInt(fireEC, "nPutz", nPutz);
  }
  // The position's own Eurocode material, in the container the reader takes
  // it from (a save must not lose it).
  if (int container = QRDOM_AddChildElement(input, "mateEC")) mateEC.WriteData(container, true);

  KeepNumbersThatAreNone(root);

  if (bWriteWallPicture) WriteWallPicture(doc);
}

void CWandData::KeepNumbersThatAreNone(int root) {
  for (const QorUnreadableNumber& n : m_numbersThatAreNone) {
    // The element by its path below the root.
    int elem = root;
    for (size_t from = 0; elem && from < n.element.size();) {
      const size_t slash = std::min(n.element.find('/', from), n.element.size());
      elem = QRDOM_FindFirstChild(elem, n.element.substr(from, slash - from).c_str());
      from = slash + 1;
    }
    // Changed since: the value entered stays.
    QorKeepNumberText(elem, n.attribute.c_str(), n.text.c_str());
  }
}

void CWandData::WriteWallPicture(int doc) {
  // Beside the position document; a document without a folder gets none (the
  // process's current folder is nobody's to write into).
  CString path = doc ? QRDOM_GetCompleteFileName(doc) : "";
  int slash = std::max(path.ReverseFind('\\'), path.ReverseFind('/'));
  if (slash < 0) return;
  PICTORA_HANDLE picture = Pictora_Create2D(600, 400, 1);
  if (!picture) return;
  pictureGraph = Pictora_GetPlotwerk2DPtr(picture);
  if (pictureGraph) {
    bDrawToPicture = true;
    Draw2D(0);
    bDrawToPicture = false;
    pictureGraph->SaveEmf(path.Left(slash + 1) + "wand.emf");
  }
  pictureGraph = nullptr;
  Pictora_Destroy(picture);
}
