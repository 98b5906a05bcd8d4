// The value import dialog (template 522) and its three button bitmaps.
#include "DlgImportVal.h"

#include <BaseData.h>
#include <DialogTexts.h>
#include <GridCtrl.h>
#include <DrawnIcons.h>
#include <HostPaths.h>
#include <TreePaths.h>
#include <VarDef.h>
#include <linguor.h>

#include <array>
#include <cstdlib>

namespace dlg_import_val {

constexpr UINT kStatic = 0xFFFF;   // frames without an id of their own
constexpr char kSection[] = "DlgImportVal";

const QOR_DLGITEM kItems[] = {
    {kStatic, "Button", "Bitte wählen Sie eine Position", 7, 7, 150, 140, BS_GROUPBOX, 0},
    {importval::IDC_POSITION_LIST, WC_LISTVIEWA, "", 14, 19, 136, 121,
     LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP, 0},
    {IDC_IMPORT_CHOOSE, "Button", "", 163, 40, 18, 18, BS_BITMAP | WS_TABSTOP, 0},
    {IDC_IMPORT_REMOVE, "Button", "", 163, 62, 18, 18, BS_BITMAP | WS_TABSTOP, 0},
    {IDC_IMPORT_CLEAR, "Button", "", 163, 84, 18, 18, BS_BITMAP | WS_TABSTOP, 0},
    {kStatic, "Button", "Werte durch 'Doppelklick' auswählen / entfernen", 187, 7, 206, 140, BS_GROUPBOX, 0},
    {importval::IDC_VALUE_TREE, WC_TREEVIEWA, "", 194, 19, 192, 121,
     TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP, 0},
    {kStatic, "Button", "Übernommene Werte", 7, 152, 386, 120, BS_GROUPBOX, 0},
    {IDC_IMPORT_GRID, GRIDCTRL_CLASSNAME, "", 14, 164, 372, 101, WS_BORDER | WS_TABSTOP, 0},
    {IDOK, "Button", "OK", 7, 279, 60, 14, BS_DEFPUSHBUTTON | WS_TABSTOP, 0},
    {IDCANCEL, "Button", "Abbrechen", 73, 279, 60, 14, WS_TABSTOP, 0},
    {importval::IDC_HELP_BUTTON, "Button", "Hilfe", 333, 279, 60, 14, WS_TABSTOP, 0},
};
const QOR_DLGTEMPLATE kTemplate = {IDD_IMPORT_VAL, "Wertübernahme", 0, 0, 400, 300,
                                   WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 0, "MS Sans Serif", 8,
                                   kItems, std::size(kItems)};
AfxDialogTemplateRegistrar s_template(AfxGetStaticModuleState(), kTemplate);

// The button pictures: a green plus (choose), a red minus (remove) and a
// dark red cross (remove all).
const DrawnIconPixels kChoosePixels = DrawIcon16(RGB(0, 128, 0), [](int x, int y) {
  return ((x >= 7 && x <= 8) && (y >= 2 && y <= 13)) || ((y >= 7 && y <= 8) && (x >= 2 && x <= 13));
});
const DrawnIconPixels kRemovePixels = DrawIcon16(RGB(192, 0, 0), [](int x, int y) { return (y >= 7 && y <= 8) && (x >= 2 && x <= 13); });
const DrawnIconPixels kClearPixels = DrawIcon16(RGB(128, 0, 0), [](int x, int y) {
  return x >= 2 && x <= 13 && y >= 2 && y <= 13 && (std::abs(x - y) <= 1 || std::abs(x + y - 15) <= 1);
});

const QOR_BITMAPRES kChooseBitmap = {kDrawnIconSide, kDrawnIconSide, 24, kChoosePixels.data()};
const QOR_BITMAPRES kRemoveBitmap = {kDrawnIconSide, kDrawnIconSide, 24, kRemovePixels.data()};
const QOR_BITMAPRES kClearBitmap = {kDrawnIconSide, kDrawnIconSide, 24, kClearPixels.data()};

struct BitmapRegistrar {
  BitmapRegistrar() {
    AFX_MODULE_STATE* module = AfxGetStaticModuleState();
    module->RegisterResource(RT_BITMAP, IDB_IMPORT_CHOOSE, &kChooseBitmap, sizeof kChooseBitmap);
    module->RegisterResource(RT_BITMAP, IDB_IMPORT_REMOVE, &kRemoveBitmap, sizeof kRemoveBitmap);
    module->RegisterResource(RT_BITMAP, IDB_IMPORT_CLEAR, &kClearBitmap, sizeof kClearBitmap);
  }
};
const BitmapRegistrar s_bitmaps;

CString Text(const char* text) { return importval::Translate(kSection, text); }

}  // namespace dlg_import_val

BEGIN_MESSAGE_MAP(CDlgImportVal, CDialog)
  ON_NOTIFY(LVN_ITEMCHANGED, importval::IDC_POSITION_LIST, &CDlgImportVal::OnPositionChanged)
  ON_NOTIFY(NM_DBLCLK, importval::IDC_VALUE_TREE, &CDlgImportVal::OnTreeDblClk)
  ON_BN_CLICKED(IDC_IMPORT_CHOOSE, &CDlgImportVal::OnChoose)
  ON_BN_CLICKED(IDC_IMPORT_REMOVE, &CDlgImportVal::OnRemove)
  ON_BN_CLICKED(IDC_IMPORT_CLEAR, &CDlgImportVal::OnClear)
  ON_BN_CLICKED(importval::IDC_HELP_BUTTON, &CDlgImportVal::OnHelp)
END_MESSAGE_MAP()

CDlgImportVal::CDlgImportVal(CWnd* parent) : CDialog(IDD_IMPORT_VAL, parent) { m_Grid.m_pDlg = this; }

void CDlgImportVal::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_IMPORT_CLEAR, m_btnClear);
  DDX_Control(pDX, IDC_IMPORT_REMOVE, m_btnRemove);
  DDX_Control(pDX, IDC_IMPORT_CHOOSE, m_btnChoose);
  DDX_Control(pDX, importval::IDC_VALUE_TREE, m_Tree);
  DDX_Control(pDX, importval::IDC_POSITION_LIST, m_List);
  DDX_Control(pDX, IDC_IMPORT_GRID, m_Grid);
}

void CDlgImportVal::SetBitmap(CButton& button, UINT bitmapId) {
  if (!button.m_hWnd) return;
  HANDLE image = ::LoadImageA(AfxGetResourceHandle(), MAKEINTRESOURCE(bitmapId), IMAGE_BITMAP, 0, 0,
                              LR_LOADTRANSPARENT | LR_LOADMAP3DCOLORS);
  button.SetBitmap(static_cast<HBITMAP>(image));
}

BOOL CDlgImportVal::OnInitDialog() {
  using dlg_import_val::kSection;
  CDialog::OnInitDialog();
  LOC_HWNDTranslate(qordlg::kApp, qordlg::kDictionary, kSection, m_hWnd);
  if (!m_strTitle.IsEmpty()) SetWindowText(LOC_Translate(qordlg::kApp, qordlg::kDictionary, kSection, m_strTitle));
  SetBitmap(m_btnChoose, IDB_IMPORT_CHOOSE);
  SetBitmap(m_btnRemove, IDB_IMPORT_REMOVE);
  SetBitmap(m_btnClear, IDB_IMPORT_CLEAR);
  CopyPositionValues();
  m_Grid.InitGrid();
  m_mapPositions.InitHashTable(513);
  m_mapItems.InitHashTable(513);
  importval::SetupPositionList(m_List, kSection);
  importval::FillPositionList(m_List, m_mapPositions, importval::SourceFolder(m_pData), CString(), m_pData);
  importval::SayWhenNoPositions(m_List, m_Tree, kSection);
  if (m_arChosen.GetSize() > 0) {
    const CString& last = m_arChosen[m_arChosen.GetSize() - 1].varPath;
    const int cut = last.Find('\\');
    SelectPosition(cut < 0 ? last : last.Left(cut));
  }
  UpdateValues(FALSE);
  return TRUE;
}

void CDlgImportVal::CopyPositionValues() {
  m_arChosen.RemoveAll();
  if (!m_pData) return;
  CVarDef& vardef = m_pData->m_VarDef;
  for (int i = 0; i < vardef.GetEntryCount(); ++i) {
    auto* entry = dynamic_cast<CVarDef::CVarDefImpVal*>(vardef.GetEntry(i));
    if (entry && !entry->impVal.varPath.IsEmpty()) m_arChosen.Add(entry->impVal);
  }
}

void CDlgImportVal::SelectPosition(const CString& name) {
  if (importval::SelectPositionRow(m_List, m_mapPositions, name) >= 0) FillTree(name + ".qrx");
}

void CDlgImportVal::UpdateValues(BOOL save) {
  if (save) {
    m_Grid.CopyValuesTo(m_arChosen);
    UpdateData(TRUE);
    return;
  }
  for (INT_PTR i = 0; i < m_arChosen.GetSize(); ++i) m_Grid.AddValue(m_arChosen[i]);
  UpdateData(FALSE);
}

void CDlgImportVal::FillTree(const CString& shownFile) {
  importval::FillValueTree(m_Tree, m_mapItems, m_arFileValues, importval::SourceFolder(m_pData), shownFile,
                           dlg_import_val::kSection);
  m_strShownFile = shownFile;
  for (INT_PTR i = 0; i < m_arChosen.GetSize(); ++i) {
    HTREEITEM item = NULL;
    if (!m_mapItems.Lookup(importval::PathKey(m_arChosen[i].varPath), item) || !item) continue;
    m_Tree.SetItemState(item, TVIS_BOLD, TVIS_BOLD);
    m_Tree.SelectItem(item);
  }
}

void CDlgImportVal::RefillTreeFromSelection() {
  const CString selected = importval::SingleSelectedPosition(m_List);
  if (!selected.IsEmpty()) FillTree(selected + ".qrx");
}

void CDlgImportVal::ChooseItem(HTREEITEM item) {
  if (!item) return;
  const CImportData::ImpVal* value = importval::ValueOfItem(m_Tree, item, m_arFileValues);
  if (!value) {
    for (HTREEITEM child = m_Tree.GetChildItem(item); child; child = m_Tree.GetNextSiblingItem(child))
      ChooseItem(child);
    return;
  }
  if (m_Tree.GetItemState(item, TVIS_BOLD) & TVIS_BOLD) return;
  m_Tree.SetItemState(item, TVIS_BOLD, TVIS_BOLD);
  CImportData::ImpVal chosen = *value;
  chosen.varName = importval::MakeVarName(m_strShownFile, value->varName);
  m_Grid.AddValue(chosen);
}

void CDlgImportVal::RemoveItem(HTREEITEM item) {
  if (!item) return;
  const CImportData::ImpVal* value = importval::ValueOfItem(m_Tree, item, m_arFileValues);
  if (!value) {
    for (HTREEITEM child = m_Tree.GetChildItem(item); child; child = m_Tree.GetNextSiblingItem(child))
      RemoveItem(child);
    return;
  }
  if (!(m_Tree.GetItemState(item, TVIS_BOLD) & TVIS_BOLD)) return;
  m_Tree.SetItemState(item, 0, TVIS_BOLD);
  m_Grid.RemoveValue(*value);
}

void CDlgImportVal::OnChoose() {
  ChooseItem(m_Tree.m_hWnd ? m_Tree.GetSelectedItem() : NULL);
  UpdateValues(TRUE);
}

void CDlgImportVal::OnRemove() {
  RemoveItem(m_Tree.m_hWnd ? m_Tree.GetSelectedItem() : NULL);
  UpdateValues(TRUE);
}

void CDlgImportVal::OnClear() {
  m_Grid.RemoveAllValues();
  UpdateValues(TRUE);
  RefillTreeFromSelection();
}

void CDlgImportVal::OnTreeDblClk(NMHDR* /*pNMHDR*/, LRESULT* pResult) {
  if (pResult) *pResult = 0;
  HTREEITEM item = m_Tree.m_hWnd ? m_Tree.GetSelectedItem() : NULL;
  RemoveItem(item);
  ChooseItem(item);
  UpdateValues(TRUE);
}

void CDlgImportVal::OnPositionChanged(NMHDR* /*pNMHDR*/, LRESULT* pResult) {
  if (pResult) *pResult = 0;
  RefillTreeFromSelection();
}

void CDlgImportVal::OnHelp() { ShellOpenInProgDir(dlg_import_val::Text("help\\Lastübernahme Einzelwerte.pdf")); }

void CDlgImportVal::OnOK() {
  UpdateValues(TRUE);
  if (m_pData) {
    CVarDef& vardef = m_pData->m_VarDef;
    auto chosenIndex = [this](const CString& path) {
      for (INT_PTR i = 0; i < m_arChosen.GetSize(); ++i)
        if (m_arChosen[i].varPath.CompareNoCase(path) == 0) return i;
      return static_cast<INT_PTR>(-1);
    };
    auto impValAt = [&vardef](int index) { return dynamic_cast<CVarDef::CVarDefImpVal*>(vardef.GetEntry(index)); };
    // Entries of values no longer chosen go; the insertion point follows the
    // last one kept, or stands just before one removed after it.
    int insertAt = -1;
    for (int i = 0; i < vardef.GetEntryCount();) {
      CVarDef::CVarDefImpVal* entry = impValAt(i);
      if (!entry) {
        ++i;
        continue;
      }
      if (chosenIndex(entry->impVal.varPath) >= 0) {
        insertAt = i++;
        continue;
      }
      vardef.RemoveEntry(i);
      insertAt = i - 1;
    }
    // The kept entries take their chosen values.
    for (int i = 0; i < vardef.GetEntryCount(); ++i) {
      CVarDef::CVarDefImpVal* entry = impValAt(i);
      const INT_PTR at = entry ? chosenIndex(entry->impVal.varPath) : -1;
      if (at >= 0) entry->impVal = m_arChosen[at];
    }
    auto hasEntry = [&](const CString& path) {
      for (int i = 0; i < vardef.GetEntryCount(); ++i) {
        CVarDef::CVarDefImpVal* entry = impValAt(i);
        if (entry && entry->impVal.varPath.CompareNoCase(path) == 0) return true;
      }
      return false;
    };
    // The others are inserted one after the other at the insertion point.
    bool first = true;
    for (INT_PTR c = 0; c < m_arChosen.GetSize(); ++c) {
      if (hasEntry(m_arChosen[c].varPath)) continue;
      if (first) {
        first = false;
        bool anyImpVal = false;
        for (int i = 0; i < vardef.GetEntryCount() && !anyImpVal; ++i) anyImpVal = impValAt(i) != NULL;
        CVarDef::CVarDefEntry* head = vardef.GetEntry(0);
        if (!anyImpVal && vardef.GetEntryCount() > 0 && !(head && head->type == CVarDef::kHeader)) {
          auto* header = new CVarDef::CVarDefHeader;
          header->title = dlg_import_val::Text("Lastübernahmen");
          insertAt = vardef.AddEntry(header);
        }
      }
      auto* entry = new CVarDef::CVarDefImpVal;
      entry->impVal = m_arChosen[c];
      if (insertAt < 0 || insertAt >= vardef.GetEntryCount() - 1)
        insertAt = vardef.AddEntry(entry);
      else
        insertAt = vardef.InsertEntry(insertAt + 1, entry);
    }
    m_pData->UpdateVariables();
  }
  EndDialog(IDOK);
}
