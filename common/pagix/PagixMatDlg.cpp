/*
 * Fills a tree with every material object and every standard profile, each leaf tied to a raw
 * database key, and shows the values of the selected leaf in the grid with ticks. A selection
 * change first saves the ticks of the entry being left, as a bit mask stored under its lastPath in
 * the Pagix data. It then shows the new entry and restores the mask stored for that entry's path.
 * Since lastPath is a folder (category, subcategory and norm, or the profile series), all entries
 * of one folder share their ticks. BuildTable turns the ticked values into the RTF cells of a
 * five-column formula table.
 */
#include "PagixMatDlg.h"

#include "PagixTexts.h"

#include <MateHandler.h>
#include <PagixFormulas.h>
#include <StdProfile.h>
#include <TreePaths.h>
#include <linguor.h>
#include <qrdom.h>

#include <iterator>

IMPLEMENT_DYNAMIC(CPagixMatDlg, CDialog)

BEGIN_MESSAGE_MAP(CPagixMatDlg, CDialog)
  ON_NOTIFY(TVN_SELCHANGED, IDC_PAGIX_MAT_TREE, &CPagixMatDlg::OnSelChanged)
  ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace pagixmatdlg {

const QOR_DLGITEM kItems[] = {
    {0xFFFF, "Static",
     "Für den links gewählten Datenbankeintrag können auf der rechten Seite die gewünschten Werte aktiviert werden. "
     "Diese werden dann als Tabelle ins Dokument eingefügt.",
     7, 7, 386, 18, SS_LEFT, 0},
    {IDC_PAGIX_MAT_TREE, WC_TREEVIEW, "", 7, 30, 150, 162,
     TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP, 0},
    {IDC_PAGIX_MAT_GRID, GRIDCTRL_CLASSNAME, "", 163, 30, 230, 162, WS_BORDER | WS_TABSTOP, 0},
    {IDOK, "Button", "OK", 288, 200, 50, 14, BS_DEFPUSHBUTTON | WS_TABSTOP, 0},
    {IDCANCEL, "Button", "Abbrechen", 343, 200, 50, 14, BS_PUSHBUTTON | WS_TABSTOP, 0},
};
const QOR_DLGTEMPLATE kTemplate = {IDD_PAGIX_MAT, "Datenbank Import", 0, 0, 400, 220,
                                   WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, "MS Sans Serif", 8, kItems,
                                   std::size(kItems)};
AfxDialogTemplateRegistrar s_template(AfxGetStaticModuleState(), kTemplate);

// The pattern with each "%s" replaced by the next argument; a translation
// whose "%s" count differs from the original's falls back to the original.
CString FillPattern(const CString& translated, const char* original, std::initializer_list<CString> args) {
  // The lambda writes out only on success. A pattern fails when it holds more or fewer "%s" than
  // there are arguments. Example: "Profile\%s\%s" with S1 and P2 gives "Profile\S1\P2".
  auto fill = [&args](const CString& pattern, CString* out) {
    CString result;
    auto next = args.begin();
    int from = 0;
    for (;;) {
      const int at = pattern.Find("%s", from);
      if (at < 0) break;
      if (next == args.end()) return false;
      result += pattern.Mid(from, at - from) + *next++;
      from = at + 2;
    }
    if (next != args.end()) return false;
    *out = result + pattern.Mid(from);
    return true;
  };
  CString out;
  // When neither pattern fits the arguments, the result is empty.
  if (fill(translated, &out) || fill(original, &out)) return out;
  return CString();
}

// The tick mask is one unsigned value with bit i for item i, so items from index 32 on are never
// remembered.
constexpr int kRememberedValues = 32;

}  // namespace pagixmatdlg

CPagixMatDlg::CPagixMatDlg(CWnd* parent) : CDialog(IDD_PAGIX_MAT, parent) {}

CString CPagixMatDlg::Text(const char* text) const {
  return CString(LOC_Translate(qorpagix::kApp, qorpagix::kDictionary, "MatDlg", text));
}

void CPagixMatDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_PAGIX_MAT_TREE, m_Tree);
  DDX_Control(pDX, IDC_PAGIX_MAT_GRID, m_Grid);
}

BOOL CPagixMatDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  LOC_HWNDTranslate(qorpagix::kApp, qorpagix::kDictionary, "MatDlg", m_hWnd);
  // The grid is initialized before the first exchange, and the tree is filled before the last
  // selection is looked up by its path.
  m_Grid.InitGrid();
  ExchangeData(FALSE);
  FillMaterials();
  FillProfiles();
  if (m_pData) {
    HTREEITEM item = NULL;
    // The path joins lastPath and lastObj, which ShowEntry builds from the same translated names
    // the tree was filled with.
    SelectTreeItemByPath(&item, m_pData->lastPath + "\\" + m_pData->lastObj, &m_Tree, TRUE);
  }
  return TRUE;
}

void CPagixMatDlg::AddKey(const CString& path, const CString& key) {
  HTREEITEM item = NULL;
  // A key is stored only when its tree item exists, so the item data stay aligned with m_keys.
  if (!InsertTreeItemByPath(&item, path, &m_Tree, NULL, TRUE) || !item) return;
  m_keys.push_back(key);
  // The item data is the key's 1-based index: the first key gives 1, and 0 stays free for folders.
  m_Tree.SetItemData(item, static_cast<DWORD_PTR>(m_keys.size()));
}

void CPagixMatDlg::FillMaterials() {
  CMateHandler* mate = GetMateHandler();
  if (!mate) return;
  CStringArray kats, ukats, norms, objects;
  mate->GetKategorien(kats);
  for (INT_PTR k = 0; k < kats.GetSize(); ++k) {
    // Empty names are skipped at each of the four levels.
    if (kats[k].IsEmpty()) continue;
    mate->GetUnterkategorien(kats[k], ukats);
    for (INT_PTR u = 0; u < ukats.GetSize(); ++u) {
      if (ukats[u].IsEmpty()) continue;
      mate->GetNormen(kats[k], ukats[u], norms);
      for (INT_PTR n = 0; n < norms.GetSize(); ++n) {
        if (norms[n].IsEmpty()) continue;
        mate->GetObjekte(kats[k], ukats[u], norms[n], objects);
        // The tree shows translated category, subcategory and norm names, while the key keeps the
        // raw names that GetObjekt needs in ShowEntry.
        const CString folder = TranslateMate(kats[k]) + "\\" + TranslateMate(ukats[u]) + "\\" + TranslateMate(norms[n]);
        for (INT_PTR o = 0; o < objects.GetSize(); ++o) {
          if (objects[o].IsEmpty()) continue;
          AddKey(folder + "\\" + objects[o],
                 kats[k] + "\\" + ukats[u] + "\\" + norms[n] + "\\" + objects[o]);
        }
      }
    }
  }
}

void CPagixMatDlg::FillProfiles() {
  CStdProfile* profiles = GetStdProfile();
  if (!profiles) return;
  profiles->CheckUserProfile();
  CStringArray series, names;
  profiles->GetSeriesNames(series);
  for (INT_PTR s = 0; s < series.GetSize(); ++s) {
    profiles->GetProfileNames(series[s], names, -1);
    // The key's "Profile" prefix is what ShowEntry tests to tell a profile from a material.
    for (INT_PTR p = 0; p < names.GetSize(); ++p)
      AddKey(pagixmatdlg::FillPattern(Text("Profile\\%s\\%s"), "Profile\\%s\\%s", {series[s], names[p]}),
             "Profile\\" + series[s] + "\\" + names[p]);
  }
}

void CPagixMatDlg::ExchangeData(BOOL save) {
  if (!save) {
    m_Grid.ExchangeData(FALSE);
    UpdateData(FALSE);
    return;
  }
  m_Grid.ExchangeData(TRUE);
  // With no entry shown there is no path to store the ticks under, but the grid's ticks are still
  // read back.
  if (!m_pData || m_pData->lastPath.IsEmpty() || m_pData->lastObj.IsEmpty()) return;
  unsigned mask = 0;
  // Example: items 0 and 2 ticked give mask 5. The map keeps the mask as a pointer-sized value.
  for (INT_PTR i = 0; i < m_Grid.m_Items.GetSize() && i < pagixmatdlg::kRememberedValues; ++i)
    if (m_Grid.m_Items[i].active) mask |= 1u << i;
  m_pData->pathChecks.SetAt(m_pData->lastPath, reinterpret_cast<void*>(static_cast<intptr_t>(static_cast<int>(mask))));
}

void CPagixMatDlg::OnSelChanged(NMHDR* pNMHDR, LRESULT* pResult) {
  *pResult = 0;
  // The ticks of the entry being left are saved first, while lastPath still names its folder;
  // ShowEntry then overwrites lastPath.
  if (m_hSelected) ExchangeData(TRUE);
  m_hSelected = reinterpret_cast<NMTREEVIEW*>(pNMHDR)->itemNew.hItem;
  ShowEntry(m_hSelected);
}

void CPagixMatDlg::ShowEntry(HTREEITEM item) {
  // The grid is emptied first, so an entry that cannot be shown leaves an empty grid.
  m_Grid.m_Items.RemoveAll();
  m_Grid.ExchangeData(FALSE);
  m_bRtfValues = FALSE;
  if (!m_pData) return;
  const DWORD_PTR data = item ? m_Tree.GetItemData(item) : 0;
  // Folders carry 0. Clearing lastPath and lastObj makes the next save store nothing for them.
  if (data == 0 || data > m_keys.size()) {
    m_pData->lastPath.Empty();
    m_pData->lastObj.Empty();
    return;
  }
  const CString& key = m_keys[data - 1];
  CStringArray parts;
  // Splits the key at each backslash, keeping empty parts.
  for (int from = 0;;) {
    const int slash = key.Find('\\', from);
    parts.Add(key.Mid(from, slash < 0 ? key.GetLength() - from : slash - from));
    if (slash < 0) break;
    from = slash + 1;
  }

  if (parts[0] == "Profile" && parts.GetSize() >= 3) {
    CStdProfile* profiles = GetStdProfile();
    const CString series = parts[1];
    CString name = parts[2];
    // A profile name that contains backslashes is rebuilt from the remaining parts:
    // "Profile\S\A\B" gives series S and name "A\B".
    for (INT_PTR i = 3; i < parts.GetSize(); ++i) name += "\\" + parts[i];
    int s = -1, p = -1;
    if (profiles) profiles->FindProfile(series, name, &s, &p);
    if (s < 0 || p < 0) return;
    CStringArray names, symbols, units;
    CArray<double, double> values;
    profiles->GetSectionValueTable(s, p, names, symbols, values, units);
    m_pData->lastPath = pagixmatdlg::FillPattern(Text("Profile\\%s"), "Profile\\%s", {series});
    m_pData->lastObj = name;
    m_strHeading = pagixmatdlg::FillPattern(Text("Querschnittswerte für %s - %s"), "Querschnittswerte für %s - %s",
                                            {series, name});
    m_bRtfValues = TRUE;
    for (INT_PTR i = 0; i < names.GetSize(); ++i) {
      CPagixMatGrid::CImportItem entry;
      entry.desc = Text(names[i]);
      entry.varName = i < symbols.GetSize() ? symbols[i] : CString();
      entry.unit = i < units.GetSize() ? units[i] : CString();
      // Millimetre values get one decimal, all others two, so 12.345 mm shows as 12.3. A value
      // missing from the table shows as zero.
      entry.value.Format("%.*lf", entry.unit == "mm" ? 1 : 2, i < values.GetSize() ? values[i] : 0.0);
      m_Grid.m_Items.Add(entry);
    }
  } else if (parts.GetSize() == 4) {
    CMateHandler* mate = GetMateHandler();
    if (!mate) return;
    const CMateObj object = mate->GetObjekt(parts[0], parts[1], parts[2], parts[3]);
    m_pData->lastPath = TranslateMate(parts[0]) + "\\" + TranslateMate(parts[1]) + "\\" + TranslateMate(parts[2]);
    m_pData->lastObj = parts[3];
    m_strHeading = TranslateMate(parts[1]) + " - " + TranslateMate(parts[2]) + " - " + parts[3];
    // Each property element gives one grid line; a missing attribute becomes empty text.
    for (int element : object.GetPropertyElements()) {
      auto text = [element](const char* attr) {
        const char* value = QRDOM_GetString(element, attr);
        return CString(value ? value : "");
      };
      CPagixMatGrid::CImportItem entry;
      entry.desc = TranslateMate(text("Name"));
      entry.varName = text("Kurzname");
      entry.value = text("Wert01");
      entry.unit = text("Einheit");
      m_Grid.m_Items.Add(entry);
    }
  } else {
    return;
  }

  void* stored = nullptr;
  // A path never stored gives mask 0, so no item is ticked.
  const int mask = m_pData->pathChecks.Lookup(m_pData->lastPath, stored)
                       ? static_cast<int>(reinterpret_cast<intptr_t>(stored))
                       : 0;
  for (INT_PTR i = 0; i < m_Grid.m_Items.GetSize(); ++i)
    m_Grid.m_Items[i].active = i < pagixmatdlg::kRememberedValues && (static_cast<unsigned>(mask) >> i & 1u);
  m_Grid.ExchangeData(FALSE);
}

void CPagixMatDlg::OnOK() {
  // Stores the final ticks in the Pagix data before the dialog ends.
  ExchangeData(TRUE);
  m_keys.clear();
  CDialog::OnOK();
}

void CPagixMatDlg::OnCancel() {
  m_keys.clear();
  CDialog::OnCancel();
}

void CPagixMatDlg::OnDestroy() {
  // Item data are indices into the keys; none is read after this.
  m_hSelected = NULL;
  m_keys.clear();
  CDialog::OnDestroy();
}

void CPagixMatDlg::BuildTable(int* rows, CStringArray& texts) const {
  texts.RemoveAll();
  *rows = 0;
  int active = 0;
  // The ticks are counted first; with none, rows stays 0 and texts stays empty.
  for (INT_PTR i = 0; i < m_Grid.m_Items.GetSize(); ++i) active += m_Grid.m_Items[i].active ? 1 : 0;
  if (active == 0) return;
  // Descriptions and the heading are plain text; a material's name, value
  // and unit too, a profile's symbols and units are RTF already.
  auto plain = [](const CString& text) { return PagixTextToRtf(text); };
  auto value = [this](const CString& text) { return m_bRtfValues ? text : PagixTextToRtf(text); };
  const CString heading = plain(m_strHeading);
  // Several ticks get a bold heading row padded to five cells; a single tick puts the heading in
  // front of its description instead. Example: 3 ticks give 4 rows and 20 texts, while 1 tick
  // gives 1 row and 5 texts.
  if (active > 1) {
    texts.Add("\\b " + heading + "\\b0");
    for (int c = 1; c < 5; ++c) texts.Add("");
  }
  for (INT_PTR i = 0; i < m_Grid.m_Items.GetSize(); ++i) {
    const CPagixMatGrid::CImportItem& item = m_Grid.m_Items[i];
    if (!item.active) continue;
    texts.Add(active == 1 ? heading + " - " + plain(item.desc) : plain(item.desc));
    CString cell;
    // Five cells per row, matching kPagixMatTableWidths: description, symbol in colour table entry
    // 2, "=", right-aligned value, and the bracketed unit, after which colour 0 is restored.
    cell.Format("\\cf%ld %s", 2L, value(item.varName).GetString());
    texts.Add(cell);
    texts.Add("=");
    texts.Add("\\qr " + value(item.value));
    texts.Add("\\qr [" + value(item.unit) + "]\\cf0 ");
  }
  *rows = active == 1 ? 1 : active + 1;
}
