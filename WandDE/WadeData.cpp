// The wall-details data object: construction, assignment, the binding of
// every entry value to the position's parser, and the reading and writing of
// the position's input ("steu" and one section per verification kind).
#include "WadeData.h"

#include "dialogs/WadePreviewDlg.h"
#include "WadeSections.h"

#include <HostPaths.h>
#include <InputRanges.h>
#include <lapisdat.h>
#include <DomHelpers.h>
#include <qrdom.h>
#include <qwinfile.h>
#include <qwinpath.h>

#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

const char* const kAnnotationKeys[] = {"var", "steu", "woel", "stur", "flas", "riba", "bema", "pres", "tfpr", "resu"};

template <class Item> void WriteSection(int input, const char* key, WadeEntryList<Item>& list) {
  int section = QorFindOrAddChild(input, key);
  if (!section) return;
  QRDOM_SetInt(section, "active", list.active);
  QRDOM_DeleteAllElements(section, "gruppe");
  for (Item& entry : list.entries) entry.WriteData(QRDOM_AddChildElement(section, "gruppe"));
}

template <class Item> void BindAll(WadeEntryList<Item>& list, CQORParser* parser) {
  for (Item& entry : list.entries) entry.BindParser(parser);
}

// The copied entries' numbers are bound to the target's parser: the source
// (a dialog's working copy, say) may be gone while the target lives on.
template <class Item>
void CopyList(WadeEntryList<Item>& target, const WadeEntryList<Item>& source, CQORParser* parser) {
  target.Clear();
  target.active = source.active;
  for (const Item& entry : source.entries) {
    target.entries.push_back(entry);
    target.entries.back().BindParser(parser);
  }
}

template <class Item> void TakeOverSketchSwitches(WadeEntryList<Item>& list, const SteuRecord& steu) {
  for (Item& entry : list.entries) {
    entry.skizze2d = steu.skizze2d;
    entry.skizze3d = steu.skizze3d;
  }
}

// The source position of an arch copy: a plain file name in the current
// folder. A name with a folder, a drive or "." / ".." names no source.
CString SourcePositionPath(const CString& posname) {
  if (!QorIsPlainFileName(posname) || posname.Find(':') >= 0) return CString();
  // The current folder through the growing-buffer query, so a deep folder
  // is not cut at 260 bytes.
  CString path = GetCurrentDir();
  if (path.IsEmpty() || path[path.GetLength() - 1] != '\\') path += "\\";
  return path + posname + ".qrx";
}

// The kinds of entries as the position's sections hold them, with the code
// and the words their messages name them by.
struct NotedKind {
  const char* section;
  const char* code;
  const char* kindWords;
};
const NotedKind kNotedKinds[] = {{"woel", "WOEL", "in Gewölbe"},          {"stur", "STUR", "in Sturz"},
                                 {"flas", "FLAS", "in Flachsturz"},       {"riba", "RIBA", "in Ringbalken"},
                                 {"bema", "BEMA", "in Bewehrtes Mauerwerk"},        {"pres", "PRES", "in Auflagerpressung"},
                                 {"tfpr", "TFPR", "in Teilflächenpressung"}};

// The element of `path` below the root ("input/stur/gruppe/mateEC"), its
// "gruppe" the entry-th of its name; 0 when there is none.
int ElementAt(int root, const std::string& path, int entry) {
  int elem = root;
  for (size_t from = 0; elem && from < path.size();) {
    const size_t slash = std::min(path.find('/', from), path.size());
    const std::string name = path.substr(from, slash - from);
    elem = QRDOM_FindFirstChild(elem, name.c_str());
    if (name == "gruppe")
      for (int n = 0; elem && n < entry; ++n) elem = QRDOM_FindNextChild(elem, "gruppe");
    from = slash + 1;
  }
  return elem;
}

}  // namespace

CString WadeSourcePositionPath(const CString& posname) { return SourcePositionPath(posname); }

bool IsWadePartialSafetyNorm(int norm) { return norm == 10 || norm == 15 || norm == 35 || norm == 36; }

int WadeComputedNorm(const CString& module, int norm) {
  return module.CompareNoCase("M9") == 0 && norm != 15 ? 10 : norm;
}

// ---------------------------------------------------------------- construction

CWadeData::CWadeData() {
  SetDefaults();
  graph2D = nullptr;
  graph3D = nullptr;
  graphResult = nullptr;
  mainDialog = nullptr;
  previewDialog = nullptr;
  lastSketchSection = 0;
  m_bPlausibilityForm2 = true;

  TabAnnotation records[std::size(kAnnotationKeys)];
  for (size_t i = 0; i < std::size(kAnnotationKeys); ++i)
    records[i] = MakeTabAnnotation(static_cast<int>(i), kAnnotationKeys[i], "");
  InitAnnotations(static_cast<int>(std::size(kAnnotationKeys)), records);

  QRTONEMate_Start("EC", 1);
  masonryGroupCount = QRTONEMate_GetGrpsNo();
}

CWadeData::~CWadeData() { SetDefaults(); }

void CWadeData::ForgetWindows(const CWadeDlg* mainDlg, const CWadePreviewDlg* preview) {
  if (mainDlg && mainDialog == mainDlg) mainDialog = nullptr;
  if (preview && previewDialog == preview) {
    previewDialog = nullptr;
    graph2D = nullptr;
    graph3D = nullptr;
    graphResult = nullptr;
  }
}

CWadeData& CWadeData::operator=(const CWadeData& other) {
  if (this == &other) return *this;
  m_Parser = other.m_Parser;

  mainDialog = other.mainDialog;
  previewDialog = other.previewDialog;
  graph2D = other.graph2D;
  graph3D = other.graph3D;
  graphResult = other.graphResult;
  bPartialSafety = other.bPartialSafety;
  steu = other.steu;
  eignung = other.eignung;
  schubnachweis = other.schubnachweis;

  CopyList(woel, other.woel, &m_Parser);
  CopyList(stur, other.stur, &m_Parser);
  CopyList(flas, other.flas, &m_Parser);
  CopyList(riba, other.riba, &m_Parser);
  CopyList(bema, other.bema, &m_Parser);
  CopyList(pres, other.pres, &m_Parser);
  CopyList(tfpr, other.tfpr, &m_Parser);

  CopyInfoValues(other);
  numbersThatAreNone = other.numbersThatAreNone;

  resultLists.strResultText = other.resultLists.strResultText;
  resultLists.items = other.resultLists.items;
  return *this;
}

void CWadeData::UpdateVariables() {
  CBaseData::UpdateVariables();
  BindAll(woel, &m_Parser);
  BindAll(stur, &m_Parser);
  BindAll(flas, &m_Parser);
  BindAll(riba, &m_Parser);
  BindAll(bema, &m_Parser);
  BindAll(pres, &m_Parser);
  BindAll(tfpr, &m_Parser);
}

bool CWadeData::UpdateNormFlag() {
  bPartialSafety = IsWadePartialSafetyNorm(m_nNorm);
  return bPartialSafety;
}

// ---------------------------------------------------------------- reading

bool CWadeData::ReadDocument(int doc) {
  SetDefaults();
  CBaseData::ReadData(doc);
  int root = doc ? QRDOM_GetRootElement(doc) : 0;
  int input = root ? QRDOM_FindFirstChild(root, "input") : 0;
  if (!input) return false;

  steu.ReadData(input);
  if (int steuElement = QRDOM_FindFirstChild(input, steu.m_strElementName)) {
    eignung = QRDOM_GetInt(steuElement, "eignung");
    schubnachweis = QRDOM_GetInt(steuElement, "schubnachweis");
  }

  const double version = m_dVersion;
  ReadWadeSection(input, "woel", woel, [](WadeWoelItem& e, int g) { e.ReadData(g); });
  ReadWadeSection(input, "stur", stur, [version](WadeSturItem& e, int g) { e.ReadData(g, version); });
  ReadWadeSection(input, "flas", flas, [version](WadeFlasItem& e, int g) { e.ReadData(g, version); });
  ReadWadeSection(input, "riba", riba, [version](WadeRibaItem& e, int g) { e.ReadData(g, version); });
  ReadWadeSection(input, "bema", bema, [version](WadeBemaItem& e, int g) { e.ReadData(g, version); });
  ReadWadeSection(input, "pres", pres, [version](WadePresItem& e, int g) { e.ReadData(g, version); });
  ReadWadeSection(input, "tfpr", tfpr, [version](WadeTfprItem& e, int g) { e.ReadData(g, version); });

  // Older documents kept the output switches of the sketches only once.
  if (version < kWadeVersionEntrySketches) {
    TakeOverSketchSwitches(woel, steu);
    TakeOverSketchSwitches(stur, steu);
    TakeOverSketchSwitches(flas, steu);
    TakeOverSketchSwitches(riba, steu);
    TakeOverSketchSwitches(bema, steu);
    TakeOverSketchSwitches(pres, steu);
    TakeOverSketchSwitches(tfpr, steu);
  }

  if (m_nNorm != 9 && m_nNorm != 10 && m_nNorm != 15 && m_nNorm != 35 && m_nNorm != 36) m_nNorm = 9;

  // A position keeps the kind of its module; lintels and flat lintels also
  // keep their copied arches.
  if (IsModule("M6") || IsModule("M7")) woel.Clear();
  if (!IsModule("M4")) flas.Clear();
  if (!IsModule("M5")) stur.Clear();
  if (!IsModule("M6")) riba.Clear();
  if (!IsModule("M7")) bema.Clear();
  if (!IsModule("M8")) pres.Clear();
  if (!IsModule("M9")) tfpr.Clear();
  // The code a partial-area position asked for: its own, or the one an
  // earlier reading kept when it turned it into 10.
  int asked = m_nNorm;
  if (IsModule("M9") && m_nNorm == 10)
    if (int section = QRDOM_FindFirstChild(input, "tfpr")) {
      int kept = QRDOM_GetIntWithDefault(section, "normwahl", 0, 1);
      if (kept == 9 || kept == 35 || kept == 36) asked = kept;
    }
  m_nNorm = WadeComputedNorm(m_strModuleName, m_nNorm);
  normAsked = asked != m_nNorm ? asked : 0;

  UpdateVariables();
  CWadePreviewDlg::RestoreView3D(previewDialog);

  // Texts of its numbers that are none, each named as its page names it: a
  // calculation refuses the position while they stand.
  NoteNumbersThatAreNone(doc, input);

  // A template becomes a new position: it starts in the norm a new position
  // of the settings' family starts in (a partial-area position computed by
  // DIN 1053-100 and asking for it). Results it holds of another norm are no
  // longer its own: they are out of date, as after a change of the norm on
  // the control page.
  if (m_bIsTemplate) {
    const int norm = NewPositionNorm();
    const int computed = WadeComputedNorm(m_strModuleName, norm);
    const int askedNow = norm != computed ? norm : 0;
    if (computed != m_nNorm || askedNow != normAsked) {
      StartInNorm(norm);
      m_nNorm = computed;
      normAsked = askedNow;
      if (int info = QRDOM_FindFirstChild(root, "info")) CFingerPrint().WriteAttr(info, "input_fingerprint");
    }
  }

  return UpdateNormFlag();
}

void CWadeData::NoteNumbersThatAreNone(int doc, int input) {
  // What the reading noted: texts that are no number, whole numbers that
  // are none.
  std::vector<QorUnreadableNumber> notes = QorQrdomTakeUnreadableNumbers(doc);
  std::erase_if(notes, IsBlankDisplaySwitchNote);
  std::set<std::pair<std::string, std::string>> wholeNumbers, named;
  for (const QorUnreadableNumber& n : notes)
    if (n.integer) wholeNumbers.insert({n.element, n.attribute});
  numbersThatAreNone.clear();
  auto note = [&](const CString& text, const std::string& element, const std::string& attribute,
                  const CString& stored, int entry) {
    CString message(text);
    // A backslash would nest the message in the plausibility list.
    message.Replace('\\', '/');
    m_unreadableNumbers.Add(message);
    numbersThatAreNone.push_back({element, attribute, stored.GetString(), entry});
    named.insert({element, attribute});
  };
  // A number of an entry, named by caption and symbol as the page shows it
  // (its key "mateEC/fk" for a material's), with the entry's name.
  auto entryText = [&](const NotedKind& kind, const std::string& key, const CString& stored, bool whole,
                       const CString& name, const std::string& path, const std::string& attribute) {
    CString text;
    text.Format("%s %s: \"%s\" %s %s \"%s\" (in der Datei: Element \"%s\", Attribut \"%s\")", kind.code,
                QorMessageName(kind.section, key, m_nNorm).c_str(), stored.GetString(),
                TranslateData(whole ? "ist keine ganze Zahl" : "ist keine Zahl").GetString(),
                TranslateData(kind.kindWords).GetString(), name.GetString(), path.c_str(), attribute.c_str());
    return text;
  };
  // Every number of every entry.
  auto walk = [&](auto& list, const NotedKind& kind) {
    const int section = QRDOM_FindFirstChild(input, kind.section);
    int gruppe = section ? QRDOM_FindFirstChild(section, "gruppe") : 0;
    for (size_t i = 0; i < list.entries.size() && gruppe; ++i, gruppe = QRDOM_FindNextChild(gruppe, "gruppe")) {
      VisitWadeValues(list.entries[i], [&](const CString& key, double) {
        std::string path = std::string("input/") + kind.section + "/gruppe";
        std::string attribute = key.GetString();
        const int at = QorKeyElement(gruppe, &path, &attribute);
        if (!at) return;
        const bool whole = wholeNumbers.count({path, attribute}) > 0;
        CString stored;
        double value = 0;
        if (!QorNumberTextIsNone(at, attribute.c_str(), &stored)) {
          if (!whole || !QorQrdomReadNumber(at, attribute.c_str(), &value) || value == std::trunc(value)) return;
          stored = QRDOM_GetString(at, attribute.c_str());
        }
        note(entryText(kind, key.GetString(), stored, whole, list.entries[i].name, path, attribute), path, attribute,
             stored, static_cast<int>(i));
      });
    }
  };
  walk(woel, kNotedKinds[0]);
  walk(stur, kNotedKinds[1]);
  walk(flas, kNotedKinds[2]);
  walk(riba, kNotedKinds[3]);
  walk(bema, kNotedKinds[4]);
  walk(pres, kNotedKinds[5]);
  walk(tfpr, kNotedKinds[6]);
  // The control record's numbers: its font sizes, and what the reading
  // noted of it and of anything else, by caption where the input table
  // names it, else by element and attribute.
  if (const int elem = QRDOM_FindFirstChild(input, "steu"))
    for (const char* attribute : {"schriftgrad2d", "schriftgrad3d"}) {
      CString stored;
      if (!QorNumberTextIsNone(elem, attribute, &stored) || named.count({"input/steu", attribute})) continue;
      notes.push_back({"input/steu", attribute, stored.GetString(), false});
    }
  for (const QorUnreadableNumber& n : notes) {
    // The results are no input: the next calculation replaces them.
    const std::string top = n.element.substr(0, n.element.find('/'));
    // The variables are named by the base part's reading.
    if (top == "result" || top == "results" || IsVariableNumberNote(n) || named.count({n.element, n.attribute}))
      continue;
    named.insert({n.element, n.attribute});
    // An entry's number the walk does not reach (a choice stored in two
    // attributes): in the first entry whose attribute holds the text.
    bool ofAnEntry = false;
    for (const NotedKind& kind : kNotedKinds) {
      const std::string own = std::string("input/") + kind.section + "/gruppe";
      if (n.element != own && !n.element.starts_with(own + "/")) continue;
      const std::string child = n.element.substr(std::min(n.element.size(), own.size() + 1));
      const int section = QRDOM_FindFirstChild(input, kind.section);
      int entry = 0, index = 0;
      for (int g = section ? QRDOM_FindFirstChild(section, "gruppe") : 0; g; g = QRDOM_FindNextChild(g, "gruppe"), ++index) {
        const int at = child.empty() ? g : QRDOM_FindFirstChild(g, child.c_str());
        if (at && n.text == QRDOM_GetString(at, n.attribute.c_str())) {
          entry = index;
          break;
        }
      }
      const int gruppe = ElementAt(QRDOM_GetRootElement(doc), own, entry);
      const std::string key = child.empty() ? n.attribute : child + "/" + n.attribute;
      note(entryText(kind, key, n.text.c_str(), n.integer, QRDOM_GetString(gruppe, "name"), n.element, n.attribute),
           n.element, n.attribute, n.text.c_str(), entry);
      ofAnEntry = true;
      break;
    }
    if (ofAnEntry) continue;
    const char* what = n.integer ? "ist keine ganze Zahl" : "ist keine Zahl";
    const std::string name = n.element == "input/steu" ? QorMessageName("steu", n.attribute, m_nNorm) : std::string();
    CString text;
    if (!name.empty() && !name.starts_with("Attribut "))
      text.Format("STEU %s: \"%s\" %s (in der Datei: Element \"%s\", Attribut \"%s\")", name.c_str(), n.text.c_str(),
                  TranslateData(what).GetString(), n.element.c_str(), n.attribute.c_str());
    else
      text.Format("Element \"%s\", Attribut \"%s\": \"%s\" %s", n.element.c_str(), n.attribute.c_str(), n.text.c_str(),
                  TranslateData(what).GetString());
    note(text, n.element, n.attribute, n.text.c_str(), 0);
  }
}

void CWadeData::KeepNumbersThatAreNone(int root) {
  for (const NumberThatIsNone& n : numbersThatAreNone)
    QorKeepNumberText(ElementAt(root, n.element, n.entry), n.attribute.c_str(), n.text.c_str());
}

int CWadeData::NewPositionNorm() {
  int norm = 0;
  if (!NormOfUserFamily(10, 36, 0, 36, &norm) || norm == 0) norm = 10;
  return norm;
}

void CWadeData::StartInNorm(int norm) {
  m_nNorm = norm;
  // The load combinations of the norm the position is computed by: a
  // partial-area position is computed by DIN 1053-100 unless it is SIA's.
  const int computed = IsModule("M9") && norm != 15 ? 10 : norm;
  if (computed == 9 || computed == 10) m_nLKNorm = 0;
  else if (computed == 15) m_nLKNorm = 2;
  else if (computed == 35 || computed == 36) m_nLKNorm = 3;
  m_LKData.SetNorm(m_nLKNorm);
  UpdateNormFlag();
}

// ---------------------------------------------------------------- writing

template <class Item> void CWadeData::CopySourceArches(std::vector<Item>& entries) {
  for (Item& entry : entries) {
    if (!entry.mg) continue;
    bool copied = false;
    // The arch section alone, read as a position reads it; a whole data
    // object would restart the masonry library and reset the sketch colours
    // of this position.
    WadeEntryList<WadeWoelItem> lookup;
    // The calculation is bound to the arch's position as to a load source.
    if (!SourcePositionPath(entry.posname).IsEmpty()) NoteSourcePositionRead(std::string(entry.posname.GetString()) + ".qrx");
    ReadPositionSection(SourcePositionPath(entry.posname), "woel", lookup,
                        [](WadeWoelItem& e, int g, double) { e.ReadData(g); });
    for (const WadeWoelItem& arch : lookup.entries) {
      if (arch.lfw != entry.nrw) continue;
      woel.entries.push_back(arch);
      copied = true;
      break;
    }
    // Only an entry that got its arch points at one.
    entry.woelidx = copied ? static_cast<int>(woel.entries.size()) - 1 : -1;
  }
}

void CWadeData::WriteData(int doc) {
  // The document is in today's layout whatever the catalogue knows of the
  // program, so a later read takes the right keys.
  int root = WriteBaseInLayout(doc, kWadeLayoutVersion);
  if (!root) return;
  int input = QorFindOrAddChild(root, "input");
  if (!input) return;

  if (!IsModule("M3")) woel.Clear();
  if (!IsModule("M4")) flas.Clear();
  if (!IsModule("M5")) stur.Clear();
  if (IsModule("M4")) CopySourceArches(flas.entries);
  if (IsModule("M5")) CopySourceArches(stur.entries);

  // Bearing widths are stored as entered under every norm. Widening a bearing
  // narrower than the wall to the wall thickness (as older versions did under
  // the old norm) overstated its capacity; the engine's printout says when a
  // stored width equals the wall thickness.

  steu.WriteData(input);
  int steuElement = QorFindOrAddChild(input, steu.m_strElementName);
  QRDOM_SetInt(steuElement, "eignung", eignung);
  QRDOM_SetInt(steuElement, "schubnachweis", schubnachweis);

  WriteSection(input, "woel", woel);
  WriteSection(input, "stur", stur);
  WriteSection(input, "flas", flas);
  WriteSection(input, "riba", riba);
  WriteSection(input, "bema", bema);
  WriteSection(input, "pres", pres);
  WriteSection(input, "tfpr", tfpr);
  if (int section = IsModule("M9") ? QRDOM_FindFirstChild(input, "tfpr") : 0) {
    if (normAsked != 0 && normAsked != m_nNorm)
      QRDOM_SetInt(section, "normwahl", normAsked);
    else
      QRDOM_DeleteAttr(section, "normwahl");
  }
  KeepNumbersThatAreNone(root);
}
