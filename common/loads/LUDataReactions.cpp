// Reading the support reactions a source exported and turning them into the
// destination's axes and load kinds.
#include "LUData.h"

#include "LoadModuleKeys.h"

#include <linguor.h>
#include <qrdom.h>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <cctype>
#include <cstring>
#include <string>

#include <strings.h>

namespace ludata_reactions_cpp {

using namespace LoadModuleKeys;

// Folders nested deeper than this are damaged; their contents are skipped.
constexpr int kMaxFolderDepth = 64;
// Action numbers above this are no actions.
constexpr long kMaxActionNumber = 100000;

// SplitForceAndMoment keeps a split-off record only when one of its values passes this test, so
// magnitudes of 0.001 or less count as zero.
bool Significant(double v) { return std::fabs(v) > 0.001; }

// The German rule texts are the lookup keys in the translation catalogue under the LUDlg context.
CString TranslateChoice(const char* text) {
  return CString(LOC_Translate("QOR Eingabe", "borvik_i_common", "LUDlg", text));
}

// The integer of a text as the C library reads it, saturated: no number or
// one beyond the bound gives 0.
int ActionNumber(const char* text) {
  // For example, "12 kN" gives 12, while "-3", "abc" and "100001" all give 0.
  const long n = std::strtol(text, nullptr, 10);
  return n > 0 && n <= kMaxActionNumber ? static_cast<int>(n) : 0;
}

void SetValue(CDouble& target, double value) { CLUDataObj::SetConstant(target, value); }

// Direction codes of the rules.
enum Code { kNone, kX, kY, kZ, kMinusX, kMinusY };

// MapDirection indexes both tables by c, the record's current axis (iRichtg 0..2), and then by r,
// the direction the user chose (richtung 0..3). Choices holds the text offered for each r, and a
// nullptr entry is a direction the pair does not offer, which MapDirection leaves out of the list.
struct Rule {
  Code force[3][4];    // by c (0..2), then r (0..3)
  Code moment[3][4];
  const char* choices[4];
};

// These short aliases let the rule tables below read as grids.
constexpr Code N = kNone, X = kX, Y = kY, Z = kZ, MX = kMinusX, MY = kMinusY;

// For example, a roof record on axis 0 with richtung 2 gets MX, which puts it on the x axis with
// its values negated. Roof rules map no moments, so the moment axis stays as it is.
const Rule kRoofToColumn = {{{X, Y, MX, MY}, {N, N, N, N}, {Z, Z, Z, Z}},
                            {{N, N, N, N}, {N, N, N, N}, {N, N, N, N}},
                            {"Ah wirkt in x-Richtg der Stütze", "Ah wirkt in y-Richtg der Stütze",
                             "Ah wirkt in negativer x-Richtg der Stütze", "Ah wirkt in negativer y-Richtg der Stütze"}};
// There are only two choices, so richtung 2 or 3 gives N and leaves the force axis unchanged.
const Rule kRoofToBeam = {{{Y, MY, N, N}, {N, N, N, N}, {Z, Z, Z, Z}},
                          {{N, N, N, N}, {N, N, N, N}, {N, N, N, N}},
                          {"Ah wirkt in y-Richtg des Trägers", "Ah wirkt in negativer y-Richtg des Trägers", nullptr,
                           nullptr}};
const Rule kBeamToColumn = {{{X, Y, MX, MY}, {Y, X, MY, MX}, {Z, Z, Z, Z}},
                            {{X, Y, MX, MY}, {Y, X, MY, MX}, {Z, Z, Z, Z}},
                            {"Ax wirkt in x-Richtg der Stütze", "Ax wirkt in y-Richtg der Stütze",
                             "Ax wirkt in negativer x-Richtg der Stütze", "Ax wirkt in negativer y-Richtg der Stütze"}};
const Rule kBeamToBeam = {{{X, MY, MX, Y}, {Y, X, MY, MX}, {Z, Z, Z, Z}},
                          {{X, MY, MX, Y}, {Y, X, MY, MX}, {Z, Z, Z, Z}},
                          {"Ax wirkt in x-Richtg des Trägers", "Ax wirkt in y-Richtg des Trägers",
                           "Ax wirkt in negativer x-Richtg des Trägers", "Ax wirkt in negativer y-Richtg des Trägers"}};
const Rule kBeamToRoof = {{{N, N, N, N}, {Y, MY, N, N}, {Z, Z, Z, Z}},
                          {{N, N, N, N}, {N, N, N, N}, {N, N, N, N}},
                          {"Ay wirkt in hor. Richtg des Dachs", "Ay wirkt in negativer hor. Richtg des Dachs", nullptr,
                           nullptr}};
const Rule kColumnToBeam = {{{X, MY, MX, Y}, {Y, X, MY, MX}, {Z, Z, Z, Z}},
                            {{Y, X, MY, MX}, {X, MY, MX, Y}, {Z, Z, Z, Z}},
                            {"Ax wirkt in x-Richtg des Trägers", "Ax wirkt in y-Richtg des Trägers",
                             "Ax wirkt in negativer x-Richtg des Trägers",
                             "Ax wirkt in negativer y-Richtg des Trägers"}};
// Here the vertical force (row 2) becomes an x force, and both horizontal rows map to y.
const Rule kColumnToRoof = {{{Y, Y, MY, MY}, {Y, Y, MY, MY}, {X, X, X, X}},
                            {{N, N, N, N}, {N, N, N, N}, {N, N, N, N}},
                            {"Ax wirkt in hor. Richtg des Dachs", "Ay wirkt in hor. Richtg des Dachs",
                             "Ax wirkt in negativer hor. Richtg des Dachs",
                             "Ay wirkt in negativer hor. Richtg des Dachs"}};
const Rule kColumnToColumn = {{{X, Y, MX, MY}, {Y, MX, MY, MX}, {Z, Z, Z, Z}},
                              {{Y, X, MY, MX}, {X, Y, MX, MY}, {Z, Z, Z, Z}},
                              {"Ax wirkt in x-Richtg der Stütze", "Ax wirkt in y-Richtg der Stütze",
                               "Ax wirkt in negativer x-Richtg der Stütze",
                               "Ax wirkt in negativer y-Richtg der Stütze"}};

// Walls count as columns on either side. Any pair not listed, such as roof to roof or an unknown
// program, gives nullptr, and MapDirection then leaves records unchanged.
const Rule* FindRule(const CString& s, const CString& d) {
  const bool sColumnOrWall = s == kColumn || s == kWall;
  const bool dColumnOrWall = d == kColumn || d == kWall;
  if (s == kRoof && dColumnOrWall) return &kRoofToColumn;
  if (s == kRoof && d == kBeam) return &kRoofToBeam;
  if (s == kBeam && dColumnOrWall) return &kBeamToColumn;
  if (s == kBeam && d == kBeam) return &kBeamToBeam;
  if (s == kBeam && d == kRoof) return &kBeamToRoof;
  if (sColumnOrWall && d == kBeam) return &kColumnToBeam;
  if (sColumnOrWall && d == kRoof) return &kColumnToRoof;
  if (sColumnOrWall && dColumnOrWall) return &kColumnToColumn;
  return nullptr;
}

// Negates max, min, permanent, max-g and min-g, then puts max and min (and
// max-g and min-g) back in order.
void NegateFive(CDouble& max, CDouble& min, CDouble& g, CDouble& maxG, CDouble& minG) {
  // For example, max 5 and min -2 become -5 and 2 and are then swapped, giving max 2 and min -5.
  // The swap exchanges whole CDouble objects, and the !(>=) test also swaps when a value is NaN.
  for (CDouble* v : {&max, &min, &g, &maxG, &minG}) SetValue(*v, -v->m_dValue);
  if (!(max.m_dValue >= min.m_dValue)) std::swap(max, min);
  if (!(maxG.m_dValue >= minG.m_dValue)) std::swap(maxG, minG);
}

}  // namespace ludata_reactions_cpp


// The cached fields stay valid only while progModul and ProgModulDest keep their text. A change to
// either key refreshes every field on the next call.
const CLUDataObj::KeyFacts& CLUDataObj::Facts() const {
  using namespace ludata_reactions_cpp;
  // Asked for every value read: the keys are compared in place.
  auto same = [](const CString& a, const CString& b) {
    // This comparison is case-sensitive, and the length is checked first so that memcmp never
    // reads past the shorter string.
    return a.GetLength() == b.GetLength() &&
           std::memcmp(a.GetString(), b.GetString(), static_cast<size_t>(a.GetLength())) == 0;
  };
  if (m_factsValid && same(m_facts.source, progModul) && same(m_facts.dest, ProgModulDest)) return m_facts;
  KeyFacts& f = m_facts;
  f.source = progModul;
  f.dest = ProgModulDest;
  f.sourceProgram = Program(progModul);
  f.destProgram = Program(ProgModulDest);
  // The first six characters of the source key form the module, which the stage-column and
  // line-beam tests use.
  f.sourceModule = progModul.Left(6);
  f.zAxisWhole = WholeKeyIn(progModul, kZAxisModules, 4);
  f.maxMinValueWhole = WholeKeyIn(progModul, kMaxMinValueModules, 2);
  f.maxMinValueContained = ContainsAnyOf(progModul, kMaxMinValueModules, 2);
  f.stageColumn = progModul == kStageColumnModule || f.sourceModule == kStageColumnModule;
  f.rule = FindRule(f.sourceProgram, f.destProgram);
  f.sourceRoof = f.sourceProgram == kRoof;
  f.sourceBeam = f.sourceProgram == kBeam;
  f.sourceColumn = f.sourceProgram == kColumn;
  f.sourceWall = f.sourceProgram == kWall;
  f.destRoof = f.destProgram == kRoof;
  f.destBeam = f.destProgram == kBeam;
  f.destColumn = f.destProgram == kColumn;
  f.destWall = f.destProgram == kWall;
  f.lineBeamSource = WholeKeyIn(f.sourceModule, kLineBeamModules, 4);
  m_factsValid = true;
  return f;
}

// Returns true only for an element named "folder" whose desc matches auflager ignoring case. An
// empty desc never matches, even when auflager is empty.
bool CLUDataObj::MatchesSupport(int folder) const {
  using namespace ludata_reactions_cpp;
  if (!folder || CString(QRDOM_GetElementName(folder)) != "folder") return false;
  const CString desc = QRDOM_GetString(folder, "desc");
  return !desc.IsEmpty() && desc.CompareNoCase(auflager) == 0;
}

// Counts the folder itself plus every nested "folder" element below it. For example, a folder with
// two child folders, one of which has a child of its own, gives 4. A subtree deeper than
// kMaxFolderDepth adds 0.
INT_PTR CLUDataObj::CountSupportRecords(int folder, int depth) {
  using namespace ludata_reactions_cpp;
  if (depth > kMaxFolderDepth) return 0;
  INT_PTR count = 1;
  for (int child = QRDOM_FindFirstChild(folder, "folder"); child; child = QRDOM_FindNextChild(child, "folder"))
    count += CountSupportRecords(child, depth + 1);
  return count;
}

// The folder's values are read into m_workDef first. The record is stored only when a force or
// moment exceeds 0.001 and iEinw is not negative; ReadReactionAction sets -1 for whole-key sources
// that carry no number. After storing, the values and eccentricities are zeroed, but axis, action
// and load kind carry over to the child folders. When nothing is stored, the values just read stay
// in m_workDef.
void CLUDataObj::ReadSupportFolder(int folder, int depth) {
  using namespace ludata_reactions_cpp;
  if (depth > kMaxFolderDepth) return;
  for (int v = QRDOM_FindFirstChild(folder, "value"); v; v = QRDOM_FindNextChild(v, "value")) ReadReactionValue(v);
  LastDef& w = m_workDef;
  bool any = false;
  for (int i = 0; i < 5; ++i) any = any || std::fabs(w.Force(i).m_dValue) > 0.001 || std::fabs(w.Moment(i).m_dValue) > 0.001;
  if (any && w.iEinw >= 0) {
    m_lastDefs.Add(w);
    for (int i = 0; i < 5; ++i) {
      SetValue(w.Force(i), 0.0);
      SetValue(w.Moment(i), 0.0);
    }
    SetValue(w.ey, 0.0);
    SetValue(w.ez, 0.0);
  }
  // Each child's axis and action are read from its own desc before recursing, so the child's
  // values are stored under them.
  for (int child = QRDOM_FindFirstChild(folder, "folder"); child; child = QRDOM_FindNextChild(child, "folder")) {
    ReadFolderAxis(child);
    ReadReactionAction(child);
    ReadSupportFolder(child, depth + 1);
  }
}

void CLUDataObj::ReadFolderAxis(int folder) {
  using namespace ludata_reactions_cpp;
  // zAxisWhole forces axis 2 on every call, even for an invalid element or another source kind. A
  // desc of "x-x", "y-y" or "z-z" then overrides it, and any other desc keeps the axis.
  if (Facts().zAxisWhole) m_workDef.iRichtg = 2;
  if (!folder || std::strcmp(QRDOM_GetElementName(folder), "folder") != 0 || m_iSourceKind != 1) return;
  const char* desc = QRDOM_GetString(folder, "desc");
  if (std::strcmp(desc, "x-x") == 0) m_workDef.iRichtg = 0;
  else if (std::strcmp(desc, "y-y") == 0) m_workDef.iRichtg = 1;
  else if (std::strcmp(desc, "z-z") == 0) m_workDef.iRichtg = 2;
}

void CLUDataObj::ReadReactionValue(int value) {
  using namespace ludata_reactions_cpp;
  if (!value || std::strcmp(QRDOM_GetElementName(value), "value") != 0) return;
  const char* desc = QRDOM_GetString(value, "desc");
  if (!desc || !*desc) return;
  LastDef& w = m_workDef;
  const char* unit = QRDOM_GetString(value, "unit");
  bool moment = false;
  // The unit picks iLastTyp and the slot set: kN gives 10 with force slots, kNm gives 10 with
  // moment slots, kN/m gives 0 with force slots, and kNm/m gives 13 with moment slots. Any other
  // unit keeps iLastTyp and uses force slots. The kind is set even when m_iSourceKind is not 1.
  if (std::strcmp(unit, "kN") == 0) {
    w.iLastTyp = 10;
  } else if (std::strcmp(unit, "kNm") == 0) {
    w.iLastTyp = 10;
    moment = true;
  } else if (std::strcmp(unit, "kN/m") == 0) {
    w.iLastTyp = 0;
  } else if (std::strcmp(unit, "kNm/m") == 0) {
    w.iLastTyp = 13;
    moment = true;
  }
  if (m_iSourceKind != 1) return;
  double val = QRDOM_GetDouble(value, "val");
  // A non-finite value is stored as 0.
  if (!std::isfinite(val)) val = 0.0;
  auto slot = [&w, moment](int i) -> CDouble& { return moment ? w.Moment(i) : w.Force(i); };
  // With maxMinValueContained, every value lands in slot 0 first, so a "min" value fills both slot
  // 0 and slot 1. The tests are independent: "max (g)" fills slots 0 and 2, and "(max-g)" does not
  // contain "(g)".
  if (Facts().maxMinValueContained) SetValue(slot(0), val);
  if (strncasecmp(desc, "max", 3) == 0) SetValue(slot(0), val);
  else if (strncasecmp(desc, "min", 3) == 0) SetValue(slot(1), val);
  if (std::strstr(desc, "(g)")) SetValue(slot(2), val);
  if (std::strstr(desc, "(max-g)")) SetValue(slot(3), val);
  if (std::strstr(desc, "(min-g)")) SetValue(slot(4), val);
}

void CLUDataObj::ReadReactionAction(int folder) {
  using namespace ludata_reactions_cpp;
  if (!folder || std::strcmp(QRDOM_GetElementName(folder), "folder") != 0 || m_iSourceKind != 1) return;
  const char* stored = QRDOM_GetString(folder, "desc");
  if (!stored || !*stored) return;
  std::string t = stored;
  // Only the lowercased copy is used for matching, so "Extremal" is found too.
  for (char& c : t) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  LastDef& w = m_workDef;
  if (t.find("extremal") != std::string::npos) {
    w.iEinw = 0;
    w.EinwDesc = t.c_str();
    return;
  }
  std::string number;
  // Other sources take the number before the first colon: "3: Wind" gives 3, and no colon gives no
  // number. Whole-key sources first set iEinw to -1 and take the text after the first "ew": "ew
  // 12" gives " 12", which strtol reads as 12.
  if (!Facts().maxMinValueWhole) {
    const size_t colon = t.find(':');
    if (colon != std::string::npos) number = t.substr(0, colon);
  } else {
    w.iEinw = -1;
    w.EinwDesc = t.c_str();
    const size_t ew = t.find("ew");
    if (ew != std::string::npos) number = t.substr(ew + 2);
  }
  int n = ActionNumber(number.c_str());
  // Without a number, a non-whole-key source keeps the previous iEinw and EinwDesc.
  if (n <= 0) return;
  // MapStageNumber may return -1, which stops ReadSupportFolder from storing the record.
  if (Facts().stageColumn && n != 1) n = MapStageNumber(n);
  w.iEinw = n;
  // The stored description keeps its original case, unlike the "extremal" case, which stores
  // lowercase.
  w.EinwDesc = stored;
}

// Walks the action list and counts actions in two classes. With m_iEinwModusHHHH set, the classes
// are group 1 and group 2. Otherwise only group-1 actions count, and those with alternativgruppe
// -1 go into the second class. n from 2 to 6 picks the (n-1)th action of the first class, n from 7
// to 13 picks the (n-6)th of the second, and 14 picks the first group-3 action. For example, n=3
// gives the second first-class action, and -1 means no match.
int CLUDataObj::MapStageNumber(int n) const {
  using namespace ludata_reactions_cpp;
  int c1 = 0, c2 = 0;
  for (INT_PTR i = 0; i < m_lkData.m_Einwirkungen.GetSize(); ++i) {
    const CLKData::LK_EinwType& a = m_lkData.m_Einwirkungen[i];
    const int g = a.indexGruppeHHHH;
    if (m_iEinwModusHHHH) {
      c1 += g == 1;
      c2 += g == 2;
    } else if (g == 1) {
      if (a.alternativgruppe == -1) ++c2;
      else ++c1;
    }
    if (n == 14 && g == 3) return a.einw;
    if ((n < 7 && c1 == n - 1) || (n >= 7 && n <= 13 && c2 == n - 6)) return a.einw;
  }
  return -1;
}

void CLUDataObj::ReadSlabFolderValue(int /*folder*/) {
  using namespace ludata_reactions_cpp;
  // A slab's folder values are read only under a condition that never holds
  // (a slab source is no member source): nothing is read.
}

// Each stored record with a moment above 0.01 becomes moment-only in place. If it also had a force
// above 0.01, a force-only copy is collected and appended after the loop, since Add inside the
// loop could move the array that r refers to. Records without a moment stay untouched. For
// example, force 0.005 with moment 5 loses its force and yields no copy.
void CLUDataObj::SplitForceAndMoment() {
  using namespace ludata_reactions_cpp;
  std::vector<LastDef> forces;
  // When this is set, the moment records are moved to axis 2.
  const bool zAxis = FirstCharsIn(progModul, 6, kZAxisModules, 4);
  for (INT_PTR i = 0; i < m_lastDefs.GetSize(); ++i) {
    LastDef& r = m_lastDefs[i];
    bool hasMoment = false, hasForce = false;
    for (int k = 0; k < 5; ++k) {
      hasMoment = hasMoment || std::fabs(r.Moment(k).m_dValue) > 0.01;
      hasForce = hasForce || std::fabs(r.Force(k).m_dValue) > 0.01;
    }
    if (!hasMoment) continue;
    LastDef force = r;
    for (int k = 0; k < 5; ++k) SetValue(r.Force(k), 0.0);
    if (zAxis) r.iRichtg = 2;
    if (hasForce) {
      for (int k = 0; k < 5; ++k) SetValue(force.Moment(k), 0.0);
      forces.push_back(force);
    }
  }
  for (LastDef& f : forces) {
    bool significant = false;
    // The copies' moments were already zeroed, so this test effectively checks the forces against
    // 0.001.
    for (int k = 0; k < 5; ++k) significant = significant || Significant(f.Force(k).m_dValue) || Significant(f.Moment(k).m_dValue);
    if (significant) m_lastDefs.Add(f);
  }
}

bool CLUDataObj::MapDirection(LastDef& record) {
  using namespace ludata_reactions_cpp;
  const Rule* rule = static_cast<const Rule*>(Facts().rule);
  // The choice list is rebuilt whenever the rule changes and cleared when there is no rule. Null
  // choices are skipped, so roof-to-beam lists two.
  if (!rule || rule != m_pChoicesRule) {
    m_directionChoices.RemoveAll();
    m_pChoicesRule = rule;
    if (rule)
      for (const char* choice : rule->choices)
        if (choice) m_directionChoices.Add(TranslateChoice(choice));
  }
  if (!rule) return true;
  const int c = record.iRichtg, r = richtung;
  // An out-of-range axis or direction leaves the record unchanged, and the method always returns
  // true.
  if (c < 0 || c > 2 || r < 0 || r > 3) return true;
  const Code force = rule->force[c][r];
  const Code moment = rule->moment[c][r];
  // For example, beam-to-column with iRichtg 0 and richtung 2: force MX keeps axis 0 and negates
  // the five force values, then moment MX sets moment axis 0. Since the force axis is now 0, the
  // moments are negated too.
  switch (force) {
    case kX: record.iRichtg = 0; break;
    case kY: record.iRichtg = 1; break;
    case kZ: record.iRichtg = 2; break;
    case kMinusX:
    case kMinusY:
      record.iRichtg = force == kMinusX ? 0 : 1;
      NegateFive(record.Amax, record.Amin, record.Ag, record.AmaxG, record.AminG);
      break;
    case kNone: break;
  }
  switch (moment) {
    case kX: record.iRichtgM = 0; break;
    case kY: record.iRichtgM = 1; break;
    case kZ: record.iRichtgM = 2; break;
    case kMinusX:
    case kMinusY: {
      const int axis = moment == kMinusX ? 0 : 1;
      record.iRichtgM = axis;
      // The force axis was already updated by the switch above, so the order of the two switches
      // decides whether the moments are negated.
      if (record.iRichtg == axis) NegateFive(record.Mmax, record.Mmin, record.Mg, record.MmaxG, record.MminG);
      break;
    }
    case kNone: break;
  }
  return true;
}

bool CLUDataObj::SetLoadType(LastDef& record) {
  using namespace ludata_reactions_cpp;
  // The pair's programs, compared once per pair of keys.
  const KeyFacts& facts = Facts();
  const bool sRoof = facts.sourceRoof, sBeam = facts.sourceBeam, sColumn = facts.sourceColumn,
             sWall = facts.sourceWall;
  const bool dRoof = facts.destRoof, dBeam = facts.destBeam, dColumn = facts.destColumn, dWall = facts.destWall;
  // This scales only the five force values, never the moments. A factor of magnitude 0.001 or less
  // leaves them unchanged.
  auto scale = [&record](double x) {
    if (std::fabs(x) <= 0.001) return;
    for (int i = 0; i < 5; ++i) SetValue(record.Force(i), record.Force(i).m_dValue * x);
  };
  // Later tests override earlier ones. For example, wall-to-beam with richtung 0 gives 13 and with
  // richtung 1 gives 10. Beam-to-beam with streckenLast set and e=2 halves the forces and gives
  // 13. The method always returns true.
  int kind = 10;
  if (sRoof) {
    if (dBeam || dWall) {
      if (einzelLast == 0) {
        kind = 13;
      } else {
        scale(e);
        kind = 10;
      }
    } else if (dColumn) {
      scale(e);
      kind = 10;
    }
  }
  // These pairs reset the kind to 10; roof sources are not affected.
  if ((sBeam && (dColumn || dWall || dRoof)) || (sColumn && (dBeam || dRoof)) || (sColumn && (dColumn || dWall)) ||
      (sWall && (dColumn || dWall)))
    kind = 10;
  if (sWall && dBeam) kind = richtung == 0 || richtung == 2 ? 13 : richtung == 1 || richtung == 3 ? 10 : kind;
  if (sWall && dRoof) kind = 13;
  // Line-beam sources going to a beam take precedence over the beam-to-beam branch.
  if (facts.lineBeamSource && dBeam) {
    if (einzelLast == 0) {
      kind = 13;
    } else {
      scale(e);
      kind = 10;
    }
  } else if (sBeam && dBeam) {
    if (streckenLast == 0) {
      kind = 10;
    } else {
      scale(e <= 0.0001 ? 0.0 : 1.0 / e);   // a factor of 0 leaves the values
      kind = 13;
    }
  }
  record.iLastTyp = kind;
  return true;
}

void CLUDataObj::MapReaction(LastDef& record) {
  using namespace ludata_reactions_cpp;
  record.xa = xa;
  record.xl = xl;
  // The direction is mapped before the load kind is set, and both return values are ignored.
  MapDirection(record);
  SetLoadType(record);
}

void CLUDataObj::GetDirectionChoices(CStringArray& choices) {
  using namespace ludata_reactions_cpp;
  // A default record is mapped only to refresh the choice list for the current pair; the record
  // itself is then discarded.
  LastDef fresh;
  MapDirection(fresh);
  choices.Copy(m_directionChoices);
}

bool CLUDataObj::IsBeamTarget() const {
  using namespace ludata_reactions_cpp;
  const CString s = Program(progModul);
  return Program(ProgModulDest) == kBeam &&
         (s == kRoof || FirstCharsIn(progModul, 6, kLineBeamModules, 4) || s == kBeam);
}
