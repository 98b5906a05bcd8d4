/*
 * Holds a position's load-combination settings (norm, mode, actions, load cases, safety factors
 * and generated combinations), reads and writes them as the "lastUeberlagerung" element of a
 * document, and drives a COMBINOR session that generates the combinations. Each object owns one
 * session, opened in the constructor and closed in the destructor. Most methods set the session's
 * norm, current group or variables before asking it for names, factors or results, so
 * GetCategoryNames and LoadDefaultFactors change the session's current group as a side effect.
 * Groups appear in two forms: the session's own group number, and an index into the filtered list
 * that GetGroupNames builds; m_GroupMap translates between the two. Data enters through ReadData,
 * Calc fills m_Results from the session, WriteData stores everything back, and StoreProtocols
 * keeps the generator's protocol texts in the document.
 */
#include "LKData.h"

#include <BaseData.h>
#include <combinor.h>
#include <linguor.h>
#include <qrdom.h>
#include <windows.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

const char kApp[] = "QOR Eingabe";
const char kDictionary[] = "borvik_i_common";
const char kSection[] = "LKDlg";

// Every dialog text of this file is looked up in section kSection of the kDictionary dictionary
// for kApp; the result is copied into a CString.
CString Translate(const char* text) { return CString(LOC_Translate(kApp, kDictionary, kSection, text)); }

// Linguor keeps a translation's printf conversions those of the source.
__attribute__((format_arg(1))) const char* TranslateFormat(const char* text) {
  // The format_arg attribute marks the result as carrying the conversions of text, so the "%d"
  // format used in CheckActionNumbers is checked against its arguments as a literal would be.
  return LOC_Translate(kApp, kDictionary, kSection, text);
}

// Session names of norms 0 to 5, indexed by m_nNorm; SetNorm hands the session no name for any
// other norm number, such as 7.
const char* const kNormNames[] = {"DIN 1055-100", "DIN 18800", "SIA 260:2003", "EC", "EC_NAD", "EC_NAF"};

// Category tables between the DIN-style numbering (0..11) and EC's (0..16).
const int kToEC[12] = {1, 3, 4, 5, 6, 7, 8, 11, 10, 12, 15, 16};
// kFromEC inverts kToEC, so for each DIN index k, kFromEC[kToEC[k]] == k (6 -> 8 -> 6). The EC
// indices 0, 2, 9, 13 and 14 are not in kToEC, so a round trip changes them, e.g. 9 -> 8 -> 10.
const int kFromEC[17] = {0, 0, 1, 1, 2, 3, 4, 5, 6, 8, 8, 7, 9, 11, 11, 10, 11};

// Generator verification index -> verification switch per norm (-1: the
// accidental switch F, -2: nothing).
const int kNachweisDIN[16] = {0, -1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 14, 15};
// The DIN 18800 table turns off generator indices 6 to 15 (-2) and sends indices 3, 4 and 5 to
// switches 14, 14 and 15.
const int kNachweis18800[16] = {0, -1, 3, 14, 14, 15, -2, -2, -2, -2, -2, -2, -2, -2, -2, -2};
const int kNachweisSIA[16] = {0, -1, 3, 4, 6, 7, 8, 9, 10, 11, 12, 13, 14, 14, 15, -2};
const int kNachweisEC[16] = {0, -1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 14, 14, 15, -2};

// The load duration classes 0..4 that GetLoadDurationClass returns and that indexKLED holds;
// GetLoadDurationNames translates them in this order.
const char* const kDurationNames[5] = {"ständig", "lang", "mittel", "kurz", "sehr kurz"};

// The kind word of a group number ("" for others).
const char* KindWord(int group) {
  // WriteData falls back to this word, chosen by indexGruppeHHHH, for an action description when
  // the session names no category.
  switch (group) {
    case 0:
    case 4:
      return "ständig";
    case 1:
    case 2:
      return "veränderlich";
    case 3:
      return "außergewöhnlich";
    default:
      return "";
  }
}

// blank adds one trailing space, so IntText(4, true) is "4 ", the form that the load case lists of
// BuildLoadCaseLists use.
CString IntText(int value, bool blank) {
  CString s;
  s.Format(blank ? "%d " : "%d", value);
  return s;
}

// Reads one "einwirkung" element with the group-number fallback.
CLKData::LK_EinwType ReadAction(int e) {
  CLKData::LK_EinwType a;
  a.einw = QRDOM_GetInt(e, "einw");
  a.title = QRDOM_GetString(e, "title");
  a.lastfaelle = QRDOM_GetString(e, "lastfaelle");
  a.indexGruppe = QRDOM_GetInt(e, "indexGruppe");
  a.indexGruppeHHHH = QRDOM_GetInt(e, "indexGruppeHHHH");
  a.indexKategorie = QRDOM_GetInt(e, "indexKategorie");
  a.indexKLED = QRDOM_GetInt(e, "indexKLED");
  a.einwNichtAufteilen = QRDOM_GetInt(e, "einwNichtAufteilen") != 0;
  a.lastfallMax = QRDOM_GetInt(e, "lastfallMax");
  a.lastfallMin = QRDOM_GetInt(e, "lastfallMin");
  a.alternativgruppe = QRDOM_GetInt(e, "alternativgruppe");
  a.desc = QRDOM_GetString(e, "desc");
  a.readonly = QRDOM_GetInt(e, "readonly") != 0;
  a.maxmin = QRDOM_GetInt(e, "maxmin");
  a.indexLuda = QRDOM_GetInt(e, "indexLuda");
  // Files that carry only indexGruppe get it copied: indexGruppe 2 with indexGruppeHHHH 0 reads as
  // 2 in both fields, while indexGruppe 0 leaves indexGruppeHHHH at 0.
  if (a.indexGruppeHHHH == 0 && a.indexGruppe > 0) a.indexGruppeHHHH = a.indexGruppe;
  return a;
}

void ClearPermanent(CLKData::LK_EinwType& a) {
  // Only actions whose indexGruppeHHHH is 0 are cleared: their category, alternative group,
  // no-split flag and duration class are reset to 0, whatever the file stored for them.
  if (a.indexGruppeHHHH != 0) return;
  a.indexKategorie = 0;
  a.alternativgruppe = 0;
  a.einwNichtAufteilen = FALSE;
  a.indexKLED = 0;
}

}  // namespace

// ---------------------------------------------------------------------------

const char* const CLKData::LK_SicherheitsbeiwerteType::kFactorNames[kFactorCount] = {
    "gamma_g_guenstig", "gamma_g_unguenstig", "gamma_q_guenstig", "gamma_q_unguenstig",
    "gamma_g_sup",      "gamma_g_inf",        "gamma_a",          "gamma_g_stb1",
    "gamma_g_stb2",     "gamma_g_stb3",       "gamma_g_dst1",     "gamma_g_dst2",
    "gamma_g_dst3",     "gamma_q_dst1",       "gamma_q_dst2",     "gamma_q_dst3",
    "gamma_g_1",        "gamma_g_2",          "gamma_g_3",        "gamma_q_1",
    "gamma_q_2",        "gamma_q_3",          "gamma_e0g_1",      "gamma_e0g_2",
    "gamma_e0g_3"};

// Searches the kFactorCount names linearly. The returned reference points into factors, so
// assigning through it changes the stored factor. An unknown name throws std::invalid_argument
// carrying that name.
double& CLKData::LK_SicherheitsbeiwerteType::Factor(const char* name) {
  for (int i = 0; i < kFactorCount; ++i)
    if (strcmp(kFactorNames[i], name) == 0) return factors[i];
  throw std::invalid_argument(name);
}

// Only variable actions (indexGruppe 1 or 2) with an index in 0..11 are converted; all others stay
// as they are. Example: DIN index 6 becomes EC index kToEC[6] = 8.
void CLKData::LK_EinwType::MapCategoryToEC() {
  if ((indexGruppe == 1 || indexGruppe == 2) && indexKategorie >= 0 && indexKategorie <= 11)
    indexKategorie = kToEC[indexKategorie];
}

// Same guard, with the EC range 0..16: EC index 8 becomes kFromEC[8] = 6.
void CLKData::LK_EinwType::MapCategoryFromEC() {
  if ((indexGruppe == 1 || indexGruppe == 2) && indexKategorie >= 0 && indexKategorie <= 16)
    indexKategorie = kFromEC[indexKategorie];
}

// The session lives as long as the object, and every COMBINOR call of this class goes to
// m_hSession.
CLKData::CLKData() { m_hSession = COMBINOR_StartSession(); }

CLKData::~CLKData() { COMBINOR_CloseSession(m_hSession); }

// ---- norm -----------------------------------------------------------------

void CLKData::SetNorm(int norm) {
  const int old = m_nNorm;
  m_nNorm = norm;
  // The remap depends on the old norm. Only a change from 0, 4 or 5 to 3 converts categories to
  // EC, and only a change from 3 to 0, 4 or 5 converts them back; any other change, such as 2 to
  // 3, leaves indexKategorie untouched.
  const bool dinStyle = old == 0 || old == 4 || old == 5;
  for (INT_PTR i = 0; i < m_Einwirkungen.GetSize(); ++i) {
    LK_EinwType& a = m_Einwirkungen[i];
    if (dinStyle && norm == 3) a.MapCategoryToEC();
    if (old == 3 && (norm == 0 || norm == 4 || norm == 5)) a.MapCategoryFromEC();
  }
  // Marking the object as in use is what lets WriteData and StoreProtocols write anything at all.
  m_bInUse = true;
  if (norm >= 0 && norm <= 5) COMBINOR_SetNorm(m_hSession, kNormNames[norm]);
}

void CLKData::ChangeNorm(int norm) {
  // Unlike SetNorm, a call with the current norm does nothing, so categories are never remapped
  // twice.
  if (norm == m_nNorm) return;
  SetNorm(norm);
  for (INT_PTR i = 0; i < m_Einwirkungen.GetSize(); ++i) {
    LK_EinwType& a = m_Einwirkungen[i];
    // Norms 3 and 4 recompute the duration class from the group and the already remapped category,
    // and norm 7 drops every category. The results are removed because they were generated under
    // the old norm.
    if (m_nNorm == 3 || m_nNorm == 4) a.indexKLED = GetLoadDurationClass(a.indexGruppeHHHH, a.indexKategorie);
    if (m_nNorm == 7) a.indexKategorie = 0;
  }
  m_Results.RemoveAll();
}

void CLKData::HandNormVariable() {
  // The snow height goes to the session as at least 1.0, so a stored 0.4 is passed as 1.0.
  if (m_nNorm == 2) COMBINOR_SetVariable(m_hSession, "h", std::max(m_dSchneeHoehe, 1.0));
  if (m_nNorm >= 3 && m_nNorm <= 5) COMBINOR_SetVariable(m_hSession, "psi2_kran", m_dPsi2Kran);
}

void CLKData::LoadDefaultFactors() {
  LK_SicherheitsbeiwerteType& sb = m_Sicherheitsbeiwerte;
  // The rows are rebuilt from the session. SetNorm with the current norm remaps nothing but makes
  // the session use m_nNorm again.
  sb.kombinationsbeiwerte.RemoveAll();
  SetNorm(m_nNorm);
  COMBINOR_SetVariable(m_hSession, "GInfFactor", m_dGInfFactor);
  const int groups = COMBINOR_GetNumOfLastGruppen(m_hSession);
  int group = 0;
  while (group < groups && COMBINOR_GetLastGruppeType(m_hSession, group) != 1) ++group;
  const CString name = COMBINOR_GetLastGruppe(m_hSession, group < groups ? group : groups - 1);
  COMBINOR_SetLastGruppe(m_hSession, name);
  const int categories = COMBINOR_GetNumOfLastKat(m_hSession);
  for (int k = 0; k < categories; ++k) {
    LK_SicherheitsbeiwerteType::LK_KombinatationsbeiwerteType row;
    row.name = COMBINOR_GetLastKat(m_hSession, k);
    COMBINOR_GetPsi(m_hSession, group, k, &row.psi0, &row.psi1, &row.psi2);
    sb.kombinationsbeiwerte.Add(row);
  }
  double g[2] = {0.0, 0.0};
  // Both values are reset before each request, so no value from the previous call stays in g.
  auto gamma = [&](int kind, int index) {
    g[0] = g[1] = 0.0;
    COMBINOR_GetGamma(m_hSession, kind, index, &g[0], &g[1]);
  };
  // The first value of each pair goes to the _guenstig, _inf and _stb names, the second to
  // _unguenstig, _sup and _dst. Kind 0, index 6 feeds both gamma_g_inf/sup here and
  // gamma_g_stb1/dst1 in the loop.
  gamma(0, 0);
  sb.Factor("gamma_g_guenstig") = g[0];
  sb.Factor("gamma_g_unguenstig") = g[1];
  gamma(1, 0);
  sb.Factor("gamma_q_guenstig") = g[0];
  sb.Factor("gamma_q_unguenstig") = g[1];
  gamma(0, 6);
  sb.Factor("gamma_g_inf") = g[0];
  sb.Factor("gamma_g_sup") = g[1];
  gamma(3, 1);
  sb.Factor("gamma_a") = g[0];
  static const char* const kStb[] = {"gamma_g_stb1", "gamma_g_stb2", "gamma_g_stb3"};
  static const char* const kDst[] = {"gamma_g_dst1", "gamma_g_dst2", "gamma_g_dst3"};
  static const char* const kQDst[] = {"gamma_q_dst1", "gamma_q_dst2", "gamma_q_dst3"};
  static const char* const kG[] = {"gamma_g_1", "gamma_g_2", "gamma_g_3"};
  static const char* const kQ[] = {"gamma_q_1", "gamma_q_2", "gamma_q_3"};
  // For i = 0..2, indices 6+i and 9+i give the three numbered sets; for example, i = 1 reads kind
  // 0, index 7 for gamma_g_stb2/dst2 and index 10 for gamma_g_2. The q sets keep only the second
  // value of each pair.
  for (int i = 0; i < 3; ++i) {
    gamma(0, 6 + i);
    sb.Factor(kStb[i]) = g[0];
    sb.Factor(kDst[i]) = g[1];
    gamma(1, 6 + i);
    sb.Factor(kQDst[i]) = g[1];
    gamma(0, 9 + i);
    sb.Factor(kG[i]) = g[1];
    gamma(1, 9 + i);
    sb.Factor(kQ[i]) = g[1];
  }
  // These three factors are fixed here and not requested from the session.
  sb.Factor("gamma_e0g_1") = 1.2;
  sb.Factor("gamma_e0g_2") = 1.1;
  sb.Factor("gamma_e0g_3") = 1.0;
}

int CLKData::GetGroupNames(CStringArray& names) {
  names.RemoveAll();
  m_GroupMap.RemoveAll();
  const int groups = COMBINOR_GetNumOfLastGruppen(m_hSession);
  for (int i = 0; i < groups; ++i) {
    const CString name = COMBINOR_GetLastGruppe(m_hSession, i);
    const int type = COMBINOR_GetLastGruppeType(m_hSession, i);
    // A group is listed only when its type is allowed: type 2 needs m_bMitAlternativLasten, types
    // 5 and 6 need their show flags, mode 1 hides types 2 to 4, and groups without a name are
    // dropped. Example: types [1, 2, 1] without alternative loads list groups 0 and 2, giving
    // m_GroupMap {0, 2}.
    if (type == 2 && !m_bMitAlternativLasten) continue;
    if (type == 5 && !m_bShowGroupType5) continue;
    if (type == 6 && !m_bShowGroupType6) continue;
    if (m_nModus == 1 && (type == 2 || type == 3 || type == 4)) continue;
    if (name.IsEmpty()) continue;
    names.Add(name);
    m_GroupMap.Add(i);
  }
  // Returns the session's count of all groups, not the number of names listed.
  return groups;
}

void CLKData::GetCategoryNames(const char* groupName, CStringArray& names) {
  names.RemoveAll();
  // Makes the named group the session's current one; later calls such as COMBINOR_GetNumOfLastKat
  // in GetLoadDurationClass then count that group's categories.
  COMBINOR_SetLastGruppe(m_hSession, groupName);
  const int n = COMBINOR_GetNumOfLastKat(m_hSession);
  for (int k = 0; k < n; ++k) names.Add(CString(COMBINOR_GetLastKat(m_hSession, k)));
}

int CLKData::FindGroupIndex(int groupNumber) const {
  // Inverse of GetGroupNumber: with m_GroupMap {0, 2}, group 2 is at list index 1, and group 1,
  // which is not listed, gives -1.
  if (groupNumber < 0) return -1;
  for (INT_PTR i = 0; i < m_GroupMap.GetSize(); ++i)
    if (m_GroupMap[i] == groupNumber) return static_cast<int>(i);
  return -1;
}

int CLKData::GetGroupNumber(int listIndex) const {
  return listIndex >= 0 && listIndex < m_GroupMap.GetSize() ? m_GroupMap[listIndex] : -1;
}

int CLKData::GetLoadDurationClass(int group, int c) {
  // Norm 1 and groups 0 and 4 give class 0, and group 3 gives 4. For norms 0, 2, 4 and 5, category
  // 2 gives 1, categories 3, 5, 6 and 7 give 3, and the rest give 2; norm 3 gives 3 for categories
  // 8 and 11. Example: norm 0, group 1, category 5 gives 3. The count checked is that of the
  // session's current group.
  if (m_nNorm == 1 || c > COMBINOR_GetNumOfLastKat(m_hSession) || group == 0 || group == 4) return 0;
  if (group == 3) return 4;
  if (m_nNorm == 0 || m_nNorm == 2 || m_nNorm == 4 || m_nNorm == 5) {
    if (c == 2) return 1;
    if (c == 3 || c == 5 || c == 6 || c == 7) return 3;
    return 2;
  }
  if (m_nNorm == 3) return c == 8 || c == 11 ? 3 : 2;
  return 2;
}

bool CLKData::IsSpecialCategory(int c) {
  // Category 8 is special under norm 3 and category 6 under norms 0, 2 and 4; norm 5 and all other
  // norms have no special category.
  if (m_nNorm == 1 || c > COMBINOR_GetNumOfLastKat(m_hSession)) return false;
  if (m_nNorm == 3) return c == 8;
  if (m_nNorm == 0 || m_nNorm == 2 || m_nNorm == 4) return c == 6;
  return false;
}

void CLKData::GetLoadDurationNames(CStringArray& names) {
  names.RemoveAll();
  // The order follows kDurationNames, so row k names duration class k.
  for (const char* n : kDurationNames) names.Add(Translate(n));
}

// ---- actions and load cases -----------------------------------------------

void CLKData::BuildActionTitles(CStringArray& titles) {
  titles.RemoveAll();
  CStringArray groups;
  GetGroupNames(groups);
  for (INT_PTR i = 0; i < m_Einwirkungen.GetSize(); ++i) {
    const LK_EinwType& a = m_Einwirkungen[i];
    CString group, category;
    // indexGruppe is used as a list index into the filtered names, not as a session group number.
    // Category 0 is never named, nor is any category in mode 1: action 2 gives "2: group,
    // category" with a category and "2: group" without one.
    if (a.indexGruppe >= 0 && a.indexGruppe < groups.GetSize()) {
      group = groups[a.indexGruppe];
      CStringArray categories;
      // Each call makes this action's group the session's current group.
      GetCategoryNames(group, categories);
      if (a.indexKategorie > 0 && a.indexKategorie < categories.GetSize() && m_nModus != 1)
        category = categories[a.indexKategorie];
    }
    CString title;
    if (category.IsEmpty()) {
      title.Format("%d: %s", a.einw, static_cast<const char*>(Translate(group)));
    } else {
      title.Format("%d: %s, %s", a.einw, static_cast<const char*>(Translate(group)),
                   static_cast<const char*>(Translate(category)));
    }
    titles.Add(title);
  }
}

bool CLKData::CreateDefaultActions() {
  // Mode 1 always replaces the actions; the other modes create them only when there are none yet.
  if (m_nModus != 1 && m_Einwirkungen.GetSize() > 0) return false;
  for (INT_PTR i = 0; i < m_Lastfaelle.GetSize(); ++i) {
    // Only actions 1 to 3 are created, so a load case that refers to a higher action is refused
    // with a message.
    if (m_Lastfaelle[i].einw > 3) {
      AfxMessageBox(Translate("vereinfachte Kombinationsregeln können nicht generiert werden, da "
                              "EinwirkungsNr. > 3 vorhanden"));
      return false;
    }
  }
  m_Einwirkungen.RemoveAll();
  // a is reused: action 3 keeps action 2's group numbers (1) and then gets category 6 (0 under
  // norm 7), duration class 3 and the no-split flag. Action 1 keeps the default-constructed
  // values.
  LK_EinwType a;
  a.einw = 1;
  m_Einwirkungen.Add(a);
  a.einw = 2;
  a.indexGruppe = a.indexGruppeHHHH = 1;
  a.indexKLED = 2;
  m_Einwirkungen.Add(a);
  a.einw = 3;
  a.indexKategorie = m_nNorm == 7 ? 0 : 6;
  a.indexKLED = 3;
  a.einwNichtAufteilen = TRUE;
  m_Einwirkungen.Add(a);
  // Fills the lastfaelle texts of the new actions from the load cases.
  BuildLoadCaseLists();
  return true;
}

void CLKData::BuildLoadCaseLists() {
  m_LastfallTexts.RemoveAll();
  for (INT_PTR i = 0; i < m_Lastfaelle.GetSize(); ++i) {
    const LK_LastfallType& lc = m_Lastfaelle[i];
    // A load case without a positive action number belongs to no action.
    if (lc.einw <= 0) continue;
    // m_LastfallTexts is indexed by action number, and index 0 stays empty. Load cases (lf 1,
    // action 2) and (lf 4, action 2) give m_LastfallTexts[2] = "1 , 4 ".
    if (lc.einw >= m_LastfallTexts.GetSize()) m_LastfallTexts.SetSize(lc.einw + 1);
    CString& text = m_LastfallTexts[lc.einw];
    if (!text.IsEmpty()) text += ", ";
    text += IntText(lc.lf, true);
  }
  // Every index from 1 to the highest action number gets an action: with load cases only for
  // action 3, actions 1 and 2 are added with empty texts unless they already exist. Only the first
  // action with a given number receives the text.
  for (INT_PTR a = 1; a < m_LastfallTexts.GetSize(); ++a) {
    bool found = false;
    for (INT_PTR i = 0; i < m_Einwirkungen.GetSize() && !found; ++i) {
      if (m_Einwirkungen[i].einw == a) {
        m_Einwirkungen[i].lastfaelle = m_LastfallTexts[a];
        found = true;
      }
    }
    if (!found) {
      LK_EinwType row;
      row.einw = static_cast<int>(a);
      row.lastfaelle = m_LastfallTexts[a];
      m_Einwirkungen.Add(row);
    }
  }
  if (!m_bRemoveUnusedActions) return;
  // Walks backwards so that RemoveAt does not shift rows not yet visited. An action stays only
  // when a load case names its number, which also drops actions just added with empty texts.
  for (INT_PTR i = m_Einwirkungen.GetSize() - 1; i >= 0; --i) {
    bool used = false;
    for (INT_PTR k = 0; k < m_Lastfaelle.GetSize() && !used; ++k)
      used = m_Lastfaelle[k].einw == m_Einwirkungen[i].einw;
    if (!used) m_Einwirkungen.RemoveAt(i);
  }
}

// Action 0 and numbers beyond the highest action of any load case give an empty text.
CString CLKData::GetLoadCaseText(int action) const {
  return action >= 1 && action < m_LastfallTexts.GetSize() ? m_LastfallTexts[action] : CString();
}

// Returns a copy of the first action with that number, or a default-constructed one when none has
// it; changing the result leaves m_Einwirkungen unchanged.
CLKData::LK_EinwType CLKData::GetAction(int action) const {
  for (INT_PTR i = 0; i < m_Einwirkungen.GetSize(); ++i)
    if (m_Einwirkungen[i].einw == action) return m_Einwirkungen[i];
  return LK_EinwType();
}

bool CLKData::CheckActionNumbers() {
  for (INT_PTR i = 0; i < m_Einwirkungen.GetSize(); ++i) {
    const int n = m_Einwirkungen[i].einw;
    // Numbers of 0 or below are not checked and may repeat. The first repeated positive number is
    // reported, and the check stops there.
    if (n <= 0) continue;
    for (INT_PTR k = i + 1; k < m_Einwirkungen.GetSize(); ++k) {
      if (m_Einwirkungen[k].einw == n) {
        CString text;
        text.Format(TranslateFormat("Einwirkung %d ist mehrfach definiert worden"), n);
        AfxMessageBox(text);
        return false;
      }
    }
  }
  return true;
}

bool CLKData::HasActionOfKind2() const {
  // Only actions with positive numbers count; the kind checked is indexGruppeHHHH.
  for (INT_PTR i = 0; i < m_Einwirkungen.GetSize(); ++i)
    if (m_Einwirkungen[i].einw > 0 && m_Einwirkungen[i].indexGruppeHHHH == 2) return true;
  return false;
}

bool CLKData::HasActionOfKind3() const {
  for (INT_PTR i = 0; i < m_Einwirkungen.GetSize(); ++i)
    if (m_Einwirkungen[i].einw > 0 && m_Einwirkungen[i].indexGruppeHHHH == 3) return true;
  return false;
}

bool CLKData::HasActionInGroup4() const {
  for (INT_PTR i = 0; i < m_Einwirkungen.GetSize(); ++i) {
    const LK_EinwType& a = m_Einwirkungen[i];
    // Unlike the two checks above, this one tests the list index indexGruppe for 4 and only
    // requires indexGruppeHHHH not to be negative.
    if (a.einw > 0 && a.indexGruppeHHHH >= 0 && a.indexGruppe == 4) return true;
  }
  return false;
}

// ---- document element -----------------------------------------------------

void CLKData::ReadData(int parent) {
  if (!parent) return;
  // The norm is set to 1 before the element is looked up, so a parent without "lastUeberlagerung"
  // leaves norm 1 and every other member as it was.
  m_nNorm = 1;
  const int lk = QRDOM_FindFirstChild(parent, "lastUeberlagerung");
  if (!lk) return;
  m_nModus = QRDOM_GetInt(lk, "modus");
  m_nNorm = QRDOM_GetIntWithDefault(lk, "lknorm", 0, 0);
  m_nVersion = QRDOM_GetIntWithDefault(lk, "version", 0, 0);
  m_bNachweisMitGammaInf = QRDOM_GetIntWithDefault(lk, "nachweisMitGammaInf", 1, 1) != 0;
  // The current flags are passed as the defaults for these two attributes.
  m_bMitAlternativLasten = QRDOM_GetIntWithDefault(lk, "mitAlternativLasten", m_bMitAlternativLasten, 1) != 0;
  m_bMitAlternativGruppen =
      QRDOM_GetIntWithDefault(lk, "mitAlternativGruppen", m_bMitAlternativGruppen, 1) != 0;
  m_dSchneeHoehe = QRDOM_GetDouble(lk, "schneeHoehe");
  m_dPsi2Kran = 0.77;   // the stored value is not read
  m_dGInfFactor = QRDOM_GetDoubleWithDefault(lk, "GInfFactor", 1.0, 0);
  // Reads the stored factors; WriteData later replaces them with the session's factors.
  ReadSicherheitsbeiwerte(parent);

  m_Lastfaelle.RemoveAll();
  const int lcs = QRDOM_FindFirstChild(lk, "lastfaelle");
  for (int e = QRDOM_FindFirstChild(lcs, "lastfall"); e; e = QRDOM_FindNextChild(e, "lastfall"))
    m_Lastfaelle.Add({QRDOM_GetInt(e, "lf"), QRDOM_GetInt(e, "einw")});

  m_Einwirkungen.RemoveAll();
  const int actions = QRDOM_FindFirstChild(lk, "einwirkungen");
  for (int e = QRDOM_FindFirstChild(actions, "einwirkung"); e; e = QRDOM_FindNextChild(e, "einwirkung")) {
    LK_EinwType a = ReadAction(e);
    // Files older than version 1 store the old group number in indexGruppeHHHH: 0 or less becomes
    // 0, 1..5 becomes 1, 6..12 becomes 2, 13 becomes 3, 14 becomes 4, and larger values stay.
    // Example: old 9 becomes group 2.
    if (m_nVersion < 1) {
      const int h = a.indexGruppeHHHH;
      int group = h;
      if (h <= 0) group = 0;
      else if (h <= 5) group = 1;
      else if (h <= 12) group = 2;
      else if (h == 13) group = 3;
      else if (h == 14) group = 4;
      a.indexGruppeHHHH = group;
      // Without alternative loads, groups 3 and 4 get list indices 2 and 3, and a group-2 action
      // is only reported, keeping its stored indexGruppe.
      if (m_bMitAlternativLasten) {
        a.indexGruppe = group;
      } else if (group == 0 || group == 1) {
        a.indexGruppe = group;
      } else if (group == 3 || group == 4) {
        a.indexGruppe = group - 1;
      } else if (group == 2) {
        AfxMessageBox("Beim Konvertieren der Einwirkungen ist ein Fehler mit einer alternativen "
                      "Einwirkung aufgetreten");
      }
      if (m_nNorm == 1) {
        a.indexKategorie = 0;
      } else {
        // Old categories 1..9 are renumbered, e.g. old 4 becomes 6; norm 1 and group 4 keep no
        // category.
        static const int kOld[10] = {0, 0, 1, 2, 6, 7, 8, 9, 10, 11};
        if (a.indexKategorie >= 1 && a.indexKategorie <= 9) a.indexKategorie = kOld[a.indexKategorie];
      }
      if (group == 4) a.indexKategorie = 0;
    }
    ClearPermanent(a);
    m_Einwirkungen.Add(a);
  }
  // A file without actions gets the default ones, subject to CreateDefaultActions' own checks and
  // messages.
  if (m_Einwirkungen.GetSize() == 0) CreateDefaultActions();

  m_Results.RemoveAll();
  const int results = QRDOM_FindFirstChild(lk, "results");
  for (int e = QRDOM_FindFirstChild(results, "result"); e; e = QRDOM_FindNextChild(e, "result")) {
    LK_ResultType r;
    r.art = QRDOM_GetString(e, "art");
    r.regel = QRDOM_GetString(e, "regel");
    r.regelUser = QRDOM_GetString(e, "regelUser");
    r.desc = QRDOM_GetString(e, "desc");
    m_Results.Add(r);
  }
}

void CLKData::ReadActions(int parent) {
  // Reads only the actions, without ReadData's version conversion, and replaces the current
  // actions even when the file has none.
  m_Einwirkungen.RemoveAll();
  const int lk = QRDOM_FindFirstChild(parent, "lastUeberlagerung");
  const int actions = QRDOM_FindFirstChild(lk, "einwirkungen");
  for (int e = QRDOM_FindFirstChild(actions, "einwirkung"); e; e = QRDOM_FindNextChild(e, "einwirkung")) {
    LK_EinwType a = ReadAction(e);
    ClearPermanent(a);
    m_Einwirkungen.Add(a);
  }
}

void CLKData::ReadSicherheitsbeiwerte(int parent) {
  const int lk = QRDOM_FindFirstChild(parent, "lastUeberlagerung");
  const int sb = QRDOM_FindFirstChild(lk, "sicherheitsbeiwerte");
  if (!lk || !sb) return;
  LK_SicherheitsbeiwerteType& s = m_Sicherheitsbeiwerte;
  // The rows are replaced only when the element exists. Each of the kFactorCount factors is then
  // read by its name from kFactorNames.
  s.kombinationsbeiwerte.RemoveAll();
  for (int e = QRDOM_FindFirstChild(sb, "kombinationsbeiwerte"); e;
       e = QRDOM_FindNextChild(e, "kombinationsbeiwerte")) {
    LK_SicherheitsbeiwerteType::LK_KombinatationsbeiwerteType row;
    row.name = QRDOM_GetString(e, "name");
    row.psi0 = QRDOM_GetDouble(e, "psi0");
    row.psi1 = QRDOM_GetDouble(e, "psi1");
    row.psi2 = QRDOM_GetDouble(e, "psi2");
    s.kombinationsbeiwerte.Add(row);
  }
  for (int i = 0; i < LK_SicherheitsbeiwerteType::kFactorCount; ++i)
    s.factors[i] = QRDOM_GetDouble(sb, LK_SicherheitsbeiwerteType::kFactorNames[i]);
}

void CLKData::WriteSicherheitsbeiwerte(int parent) {
  const int lk = QRDOM_FindFirstChild(parent, "lastUeberlagerung");
  if (!lk) return;
  // Any earlier element is removed first so that the document holds one set; this needs the
  // "lastUeberlagerung" element that WriteData has just added.
  QRDOM_DeleteAllElements(lk, "sicherheitsbeiwerte");
  const int sb = QRDOM_AddChildElement(lk, "sicherheitsbeiwerte");
  const LK_SicherheitsbeiwerteType& s = m_Sicherheitsbeiwerte;
  for (INT_PTR i = 0; i < s.kombinationsbeiwerte.GetSize(); ++i) {
    const auto& row = s.kombinationsbeiwerte[i];
    const int e = QRDOM_AddChildElement(sb, "kombinationsbeiwerte");
    QRDOM_SetString(e, "name", row.name);
    QRDOM_SetDouble(e, "psi0", row.psi0);
    QRDOM_SetDouble(e, "psi1", row.psi1);
    QRDOM_SetDouble(e, "psi2", row.psi2);
  }
  for (int i = 0; i < LK_SicherheitsbeiwerteType::kFactorCount; ++i)
    QRDOM_SetDouble(sb, LK_SicherheitsbeiwerteType::kFactorNames[i], s.factors[i]);
}

void CLKData::WriteData(int parent) {
  // Nothing is written until SetNorm has marked the object as in use, and the old element is then
  // replaced as a whole.
  if (!parent || !m_bInUse) return;
  QRDOM_DeleteAllElements(parent, "lastUeberlagerung");
  const int lk = QRDOM_AddChildElement(parent, "lastUeberlagerung");
  QRDOM_SetInt(lk, "modus", m_nModus);
  QRDOM_SetInt(lk, "lknorm", m_nNorm);
  // Written as 2, so reading this file again skips the pre-version-1 conversion.
  QRDOM_SetInt(lk, "version", 2);
  QRDOM_SetInt(lk, "nachweisMitGammaInf", m_bNachweisMitGammaInf ? 1 : 0);
  QRDOM_SetInt(lk, "mitAlternativLasten", m_bMitAlternativLasten ? 1 : 0);
  QRDOM_SetInt(lk, "mitAlternativGruppen", m_bMitAlternativGruppen ? 1 : 0);
  QRDOM_SetDouble(lk, "schneeHoehe", m_dSchneeHoehe);
  QRDOM_SetDouble(lk, "psi2_kran", m_dPsi2Kran);
  QRDOM_SetDouble(lk, "GInfFactor", m_dGInfFactor);

  // The order matters: the norm variables and titles are set before LoadDefaultFactors replaces
  // the factors with the session's, and only then are the factors written.
  HandNormVariable();
  CStringArray titles;
  BuildActionTitles(titles);
  for (INT_PTR i = 0; i < m_Einwirkungen.GetSize() && i < titles.GetSize(); ++i)
    m_Einwirkungen[i].title = titles[i];
  LoadDefaultFactors();
  WriteSicherheitsbeiwerte(parent);

  CStringArray groups;
  GetGroupNames(groups);
  for (INT_PTR i = 0; i < m_Einwirkungen.GetSize(); ++i) {
    LK_EinwType& a = m_Einwirkungen[i];
    CString category;
    if (a.indexGruppe >= 0 && a.indexGruppe < groups.GetSize() && a.indexKategorie >= 0 && m_nModus != 1) {
      CStringArray categories;
      GetCategoryNames(groups[a.indexGruppe], categories);
      if (a.indexKategorie < categories.GetSize()) category = categories[a.indexKategorie];
    }
    // The description is "number: category" when the session names a category, otherwise "number:
    // kind word" by indexGruppeHHHH, otherwise the bare number. Example: action 2 of group 1
    // without a category becomes "2: veränderlich".
    if (category.IsEmpty()) category = KindWord(a.indexGruppeHHHH);
    if (category.IsEmpty()) {
      a.desc = IntText(a.einw, false);
    } else {
      a.desc.Format("%d: %s", a.einw, static_cast<const char*>(category));
    }
  }

  int container = 0;
  for (INT_PTR i = 0; i < m_Lastfaelle.GetSize(); ++i) {
    const LK_LastfallType& lc = m_Lastfaelle[i];
    if (lc.lf <= 0 || lc.einw <= 0) continue;
    // Containers are created on first use, so no empty "lastfaelle" or "results" element is
    // written. Load cases whose number or action is 0 or below are dropped.
    if (!container) container = QRDOM_AddChildElement(lk, "lastfaelle");
    const int e = QRDOM_AddChildElement(container, "lastfall");
    QRDOM_SetInt(e, "lf", lc.lf);
    QRDOM_SetInt(e, "einw", lc.einw);
  }
  // The "einwirkungen" element appears whenever actions exist, even if every one of them is
  // skipped for a non-positive number. A negative alternative group is set to 0 in the member
  // itself, not only in the file.
  if (m_Einwirkungen.GetSize() > 0) {
    const int actions = QRDOM_AddChildElement(lk, "einwirkungen");
    for (INT_PTR i = 0; i < m_Einwirkungen.GetSize(); ++i) {
      LK_EinwType& a = m_Einwirkungen[i];
      if (a.einw <= 0) continue;
      if (a.alternativgruppe < 0) a.alternativgruppe = 0;
      const int e = QRDOM_AddChildElement(actions, "einwirkung");
      QRDOM_SetInt(e, "einw", a.einw);
      QRDOM_SetString(e, "title", a.title);
      QRDOM_SetString(e, "lastfaelle", a.lastfaelle);
      QRDOM_SetInt(e, "indexGruppe", a.indexGruppe);
      QRDOM_SetInt(e, "indexGruppeHHHH", a.indexGruppeHHHH);
      QRDOM_SetInt(e, "indexKategorie", a.indexKategorie);
      QRDOM_SetInt(e, "indexKLED", a.indexKLED);
      QRDOM_SetInt(e, "einwNichtAufteilen", a.einwNichtAufteilen ? 1 : 0);
      QRDOM_SetInt(e, "lastfallMax", a.lastfallMax);
      QRDOM_SetInt(e, "lastfallMin", a.lastfallMin);
      QRDOM_SetInt(e, "alternativgruppe", a.alternativgruppe);
      QRDOM_SetString(e, "desc", a.desc);
      QRDOM_SetInt(e, "readonly", a.readonly ? 1 : 0);
      QRDOM_SetInt(e, "maxmin", a.maxmin);
      QRDOM_SetInt(e, "indexLuda", a.indexLuda);
    }
  }
  container = 0;
  for (INT_PTR i = 0; i < m_Results.GetSize(); ++i) {
    const LK_ResultType& r = m_Results[i];
    if (!container) container = QRDOM_AddChildElement(lk, "results");
    const int e = QRDOM_AddChildElement(container, "result");
    QRDOM_SetString(e, "art", r.art);
    QRDOM_SetString(e, "regel", r.regel);
    QRDOM_SetString(e, "regelUser", r.regelUser);
    // desc is written only when set; Calc does not fill it.
    if (!r.desc.IsEmpty()) QRDOM_SetString(e, "desc", r.desc);
  }
}

// ---- generation -----------------------------------------------------------

void CLKData::SetModus(int modus) {
  // An out-of-range mode is reported but still stored.
  if (modus < 1 || modus > 3) AfxMessageBox(Translate("CLKData::SetModus unzulässiger Modus vorgegeben"));
  m_nModus = modus;
}

bool CLKData::Calc() {
  // A locked object or a missing session generates nothing.
  if (m_bLocked || !m_hSession) return false;
  std::vector<CString> labels(256);   // grows past 256 as needed
  CStringArray groups;
  // Builds m_GroupMap, which GetGroupNumber needs further down.
  GetGroupNames(groups);
  COMBINOR_ClearLFEW(m_hSession);
  COMBINOR_SetNoGammaPsi(m_hSession, m_bNoGammaPsi ? TRUE : FALSE);
  const int groupCount = COMBINOR_GetNumOfLastGruppen(m_hSession);
  bool accidental = false;
  int loadCases = 0;
  int generated = 0;

  // Mode 3 hands the load cases over as they are, skipping those with action 0. Each action goes
  // over with its session group (0 when beyond the last group), its category (0 when outside that
  // group's range) and a flag that only group 0 takes from m_bNachweisMitGammaInf.
  if (m_nModus == 3) {
    for (INT_PTR i = 0; i < m_Lastfaelle.GetSize(); ++i) {
      const LK_LastfallType& lc = m_Lastfaelle[i];
      if (lc.einw == 0) continue;
      COMBINOR_SetLastfall(m_hSession, lc.lf, lc.einw);
      ++loadCases;
    }
    for (INT_PTR i = 0; i < m_Einwirkungen.GetSize(); ++i) {
      LK_EinwType& a = m_Einwirkungen[i];
      if (a.einw <= 0 || a.indexGruppeHHHH < 0) continue;
      int group = a.indexGruppeHHHH;
      const int flag = group == 0 ? (m_bNachweisMitGammaInf ? 1 : 0) : 1;
      if (groupCount > 0 && group > groupCount - 1) group = 0;
      COMBINOR_SetLastGruppe(m_hSession, COMBINOR_GetLastGruppe(m_hSession, group));
      int category = a.indexKategorie;
      const int categories = COMBINOR_GetNumOfLastKat(m_hSession);
      if (categories > 0 && (category < 0 || category >= categories)) category = 0;
      COMBINOR_DefEinw(m_hSession, a.einw, group, category, flag);
      a.lastfallMax = a.lastfallMin = 0;
      // indexGruppeHHHH is rebuilt from the list index after it was used, so it holds the session
      // group number for the next run.
      a.indexGruppeHHHH = GetGroupNumber(a.indexGruppe);
      if (a.indexGruppeHHHH == 3) accidental = true;
    }
  } else {
    // The other modes generate their own load cases, numbered from 1 in action order: one for an
    // action at list index 0, and a max/min pair for any other. Actions A (index 0) and B (index
    // 1) give case 1 to A and cases 2 and 3 to B, with generated = 3.
    std::vector<std::pair<int, int>> cases;   // (load case, action)
    for (INT_PTR i = 0; i < m_Einwirkungen.GetSize(); ++i) {
      LK_EinwType& a = m_Einwirkungen[i];
      if (a.einw <= 0 || a.indexGruppeHHHH < 0) continue;
      const int n = generated + 1;
      // Keeps room for index n + 1: at n = 255, the size of 256 doubles to 512.
      if (static_cast<size_t>(n + 1) >= labels.size()) labels.resize(labels.size() * 2);
      a.lastfallMax = n;
      if (a.indexGruppe == 0) {
        a.lastfallMin = 0;
        labels[n] = "(" + a.lastfaelle + ")";
        cases.push_back({n, a.einw});
        generated = n;
      } else {
        labels[n] = "(max " + a.lastfaelle + ")";
        labels[n + 1] = "(min " + a.lastfaelle + ")";
        a.lastfallMin = n + 1;
        cases.push_back({n, a.einw});
        cases.push_back({n + 1, a.einw});
        generated = n + 1;
      }
      a.indexGruppeHHHH = GetGroupNumber(a.indexGruppe);
    }
    for (const auto& [lc, action] : cases) COMBINOR_SetLastfall(m_hSession, lc, action);
    loadCases = static_cast<int>(cases.size());
    for (INT_PTR i = 0; i < m_Einwirkungen.GetSize(); ++i) {
      const LK_EinwType& a = m_Einwirkungen[i];
      if (a.einw <= 0) continue;
      // The switch uses the group number just rebuilt: groups 1 and 2 go to session group 2, group
      // 3 also marks an accidental action, and any other group defines nothing.
      switch (a.indexGruppeHHHH) {
        case 0:
          COMBINOR_DefEinw(m_hSession, a.einw, 0, 0, m_bNachweisMitGammaInf ? 1 : 0);
          break;
        case 1:
        case 2:
          COMBINOR_DefEinw(m_hSession, a.einw, 2, a.indexKategorie, 0);
          break;
        case 3:
          COMBINOR_DefEinw(m_hSession, a.einw, 3, a.indexKategorie, 0);
          accidental = true;
          break;
        default:
          break;
      }
    }
  }

  // These checks run only after the actions were handed to the session; without load cases, no
  // message is shown.
  if (loadCases == 0) return false;
  bool anyAction = false;
  for (INT_PTR i = 0; i < m_Einwirkungen.GetSize(); ++i) anyAction = anyAction || m_Einwirkungen[i].einw > 0;
  if (!anyAction) {
    AfxMessageBox(Translate("Es ist keine Einwirkung definiert worden"));
    return false;
  }
  if (!CheckActionNumbers()) return false;

  // User variables go to the session in pairs; surplus names or values are ignored.
  for (INT_PTR i = 0; i < m_VarNames.GetSize() && i < m_VarValues.GetSize(); ++i)
    COMBINOR_SetVariable(m_hSession, m_VarNames[i], m_VarValues[i]);
  HandNormVariable();
  COMBINOR_SetVariable(m_hSession, "GInfFactor", m_dGInfFactor);

  // Norms outside 0..5 have no table, and every verification is then switched off.
  const int* table = nullptr;
  if (m_nNorm == 0 || m_nNorm == 4 || m_nNorm == 5) table = kNachweisDIN;
  if (m_nNorm == 1) table = kNachweis18800;
  if (m_nNorm == 2) table = kNachweisSIA;
  if (m_nNorm == 3) table = kNachweisEC;
  // Entries of -1 take f, which the second switch sets when an accidental action exists, and the
  // third switch sets on its own. Example for norm 1: generator index 3 follows switch 14, and
  // index 6 is off.
  const bool f = (m_bNachweis[1] && accidental) || m_bNachweis[2];
  for (int i = 0; i < 16; ++i) {
    const int sw = table ? table[i] : -2;
    COMBINOR_EnableNachweis(m_hSession, i, sw == -1 ? f : sw >= 0 ? m_bNachweis[sw] : FALSE);
  }

  if (!COMBINOR_Calc(m_hSession)) return false;

  m_Results.RemoveAll();
  const int count = COMBINOR_GetNumOfKombi(m_hSession);
  const int factorCount = COMBINOR_GetNumOfFaktoren(m_hSession);
  // One result per combination: regelUser starts as a copy of regel, and factors are read only
  // when m_bReadFactors is set.
  m_Results.SetSize(count);
  for (int j = 0; j < count; ++j) {
    LK_ResultType& r = m_Results[j];
    r.art = COMBINOR_GetKombiTypStr(m_hSession, j);
    r.regel = COMBINOR_GetKombiStr(m_hSession, j);
    r.regelUser = r.regel;
    if (m_bReadFactors) {
      r.factors.SetSize(factorCount);
      if (factorCount > 0) COMBINOR_GetKombi(m_hSession, j, r.factors.GetData());
    }
  }

  if (m_nModus != 3) {
    // One pass from left to right: a label that itself reads "(k)" is not
    // replaced again.
    for (INT_PTR j = 0; j < m_Results.GetSize(); ++j) {
      // Each "(n)" with 1 <= n <= generated becomes the label of load case n, so "1.35*(2)"
      // becomes "1.35*(max 1 , 4 )". Other brackets, n of 0 or above generated, and digit runs cut
      // off by the n <= 1000000 guard are copied unchanged.
      const std::string rule = static_cast<const char*>(m_Results[j].regel);
      std::string out;
      size_t i = 0;
      while (i < rule.size()) {
        if (rule[i] == '(') {
          size_t k = i + 1;
          long n = 0;
          while (k < rule.size() && rule[k] >= '0' && rule[k] <= '9' && n <= 1000000) n = n * 10 + (rule[k++] - '0');
          if (k > i + 1 && k < rule.size() && rule[k] == ')' && n >= 1 && n <= generated) {
            out += static_cast<const char*>(labels[n]);
            i = k + 1;
            continue;
          }
        }
        out += rule[i++];
      }
      m_Results[j].regelUser = out.c_str();
    }
  }
  return true;
}

// ---- protocols ------------------------------------------------------------

// The generator hands each protocol over as text, which is stored in
// "rtfFiles" as the bytes of an RTF file, so no file is written for it.
void CLKData::StoreProtocol(int root, bool gammaPsi, const char* attr) {
  // gammaPsi chooses which of the two generator texts is fetched; a null text stores nothing.
  const char* text = COMBINOR_ProtokollText(m_hSession, gammaPsi ? 1 : 0, gammaPsi ? 0 : 1);
  if (!text) return;
  int rtf = QRDOM_FindFirstChild(root, "rtfFiles");
  // Both protocols share one "rtfFiles" element, each under its own attribute; the length is the
  // text's strlen, without the terminating zero.
  if (!rtf) rtf = QRDOM_AddChildElement(root, "rtfFiles");
  QRDOM_SetBinData(rtf, attr, static_cast<int>(strlen(text)), text, 1);
}

void CLKData::StoreProtocols() {
  // Needs an owner document and an object that is in use.
  if (!m_bInUse || !m_pOwner) return;
  const int root = QRDOM_GetRootElement(m_pOwner->m_hDoc);
  if (!root) return;
  if (m_bGammaPsiProtocol) StoreProtocol(root, true, "lastueberlagerung_gammaPsi");
  if (m_bRulesProtocol) {
    // With m_bPassRulesBack set, the rules and kinds in m_Results go back to the session before
    // the rules protocol is fetched.
    if (m_bPassRulesBack) {
      COMBINOR_SetNumOfKombi(m_hSession, static_cast<int>(m_Results.GetSize()));
      for (INT_PTR i = 0; i < m_Results.GetSize(); ++i) {
        COMBINOR_SetKombiStr(m_hSession, static_cast<int>(i), m_Results[i].regel);
        COMBINOR_SetKombiTypStr(m_hSession, static_cast<int>(i), m_Results[i].art);
      }
    }
    StoreProtocol(root, false, "lastueberlagerung_kombRegeln");
  }
}
