#include "QORGridCtrl.h"
#include "QORGridLook.h"

#include <qwinbase.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <type_traits>

namespace {

// What enabling or disabling a cell keeps of its state: the focus mark and
// the fixed marks, so that a heading cell stays a heading (its default cell,
// colours and font are chosen by them).
UINT KeptState(UINT state) { return state & (GVIS_FOCUSED | GVIS_FIXED | GVIS_FIXEDROW | GVIS_FIXEDCOL); }

using qorgrid::kGrey;
using qorgrid::kWhite;
const COLORREF kGreyText = RGB(128, 128, 128);
const COLORREF kBlack = RGB(0, 0, 0);
// The text of a formula cell whose text is no number.
const COLORREF kNoNumberText = RGB(255, 0, 0);
using qorgrid::kCentredFormat;
const UINT kAlignBase = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS;

LONGLONG Key(int row, int col) { return static_cast<LONGLONG>(row) * 65536 + col; }

// Copies a face name into a LOGFONT field: at most 31 bytes, never cutting a
// UTF-8 sequence.
void CopyFaceName(char (&dest)[32], const char* face) {
  size_t n = face ? QorUtf8CutLength(face, strnlen(face, 35), 31) : 0;
  if (n) std::memcpy(dest, face, n);
  dest[n] = '\0';
}

}  // namespace

IMPLEMENT_DYNCREATE(CQORGridCtrl, CGridCtrl)

BEGIN_MESSAGE_MAP(CQORGridCtrl, CGridCtrl)
  ON_WM_SETFOCUS()
  ON_WM_KILLFOCUS()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONUP()
  ON_WM_RBUTTONDOWN()
  ON_WM_SHOWWINDOW()
  ON_WM_SIZE()
  ON_WM_DESTROY()
END_MESSAGE_MAP()

CQORGridCtrl::CQORGridCtrl() : CGridCtrl(0, 0, 0, 0) {
  SetSingleClickEdit(TRUE);
  SetHandleTabKey(true);
  m_mapCellInfo.InitHashTable(1023);
}

CQORGridCtrl::~CQORGridCtrl() {
  LeaveLinks();
  // The window first: an editor that ends while it goes still finds its records.
  if (m_hWnd) DestroyWindow();
  if (m_GroupHeader.m_hWnd) m_GroupHeader.DestroyWindow();
  POSITION pos = m_mapCellInfo.GetStartPosition();
  while (pos) {
    LONGLONG key;
    cellInfo* info;
    m_mapCellInfo.GetNextAssoc(pos, key, info);
    delete info;
  }
  m_mapCellInfo.RemoveAll();
}

void CQORGridCtrl::LeaveLinks() {
  for (CQORGridCtrl* partner : m_arLinkedGrids) {
    if (!partner || partner == this) continue;
    auto& list = partner->m_arLinkedGrids;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
  }
  m_arLinkedGrids.clear();
}

void CQORGridCtrl::AddLinkedGrid(CQORGridCtrl* grid) {
  if (grid) m_arLinkedGrids.push_back(grid);
}

void CQORGridCtrl::OnDestroy() {
  LeaveLinks();
  CGridCtrl::OnDestroy();
}

// ------------------------------------------------------------- records

CQORGridCtrl::cellInfo* CQORGridCtrl::FindInfo(int row, int col) const {
  if (!IsValid(row, col)) return NULL;
  cellInfo* info = NULL;
  return m_mapCellInfo.Lookup(Key(row, col), info) ? info : NULL;
}

CQORGridCtrl::cellInfo* CQORGridCtrl::FindInfo(int row, int col, preDefCellType type) const {
  cellInfo* info = FindInfo(row, col);
  return info && info->type == type ? info : NULL;
}

const CQORGridCtrl::cellInfo* CQORGridCtrl::GetCellInfo(int row, int col) const { return FindInfo(row, col); }

void CQORGridCtrl::RemoveInfo(int row, int col) {
  cellInfo* info = NULL;
  LONGLONG key = Key(row, col);
  if (m_mapCellInfo.Lookup(key, info)) {
    m_mapCellInfo.RemoveKey(key);
    delete info;
  }
}

void CQORGridCtrl::RemoveInfoOutside() {
  std::vector<LONGLONG> outside;
  for (POSITION pos = m_mapCellInfo.GetStartPosition(); pos;) {
    LONGLONG key = 0;
    cellInfo* info = NULL;
    m_mapCellInfo.GetNextAssoc(pos, key, info);
    if (!IsValid(info->row, info->col)) outside.push_back(key);
  }
  for (LONGLONG key : outside) {
    cellInfo* info = NULL;
    m_mapCellInfo.Lookup(key, info);
    m_mapCellInfo.RemoveKey(key);
    delete info;
  }
}

// ---------------------------------------------------------- kinds, formats

CQORGridCtrl::preDefCellType CQORGridCtrl::GetCellType(int row, int col) {
  cellInfo* info = FindInfo(row, col);
  return info ? info->type : CT_TEXT;
}

CQORGridCtrl::preDefCellType CQORGridCtrl::SetCellType(int row, int col, preDefCellType type) {
  if (!IsValid(row, col)) return CT_TEXT;
  if (type < 0 || type == 8 || type > CT_RICH) return GetCellType(row, col);
  CRuntimeClass* needed = RUNTIME_CLASS(CGridCell);
  switch (type) {
    case CT_CHECK: needed = RUNTIME_CLASS(CGridCellCheck); break;
    case CT_COMBO:
    case CT_COMBOLIST: needed = RUNTIME_CLASS(CGridCellCombo); break;
    case CT_BUTTON: needed = RUNTIME_CLASS(CGridCellButton); break;
    case CT_RADIO: needed = RUNTIME_CLASS(CQORGridCellRadio); break;
    case CT_RICH: needed = RUNTIME_CLASS(CQORGridCellRich); break;
    default: break;
  }
  CGridCellBase* cell = GetCell(row, col);
  if (cell && cell->GetRuntimeClass() != needed && CGridCtrl::SetCellType(row, col, needed)) {
    if (type == CT_CHECK || type == CT_RADIO) {
      SetItemState(row, col, GetItemState(row, col) | GVIS_READONLY);
      SetItemBkColour(row, col, kGrey);
    } else if (type == CT_BUTTON) {
      SetItemState(row, col, GetItemState(row, col) | GVIS_READONLY);
      SetItemFormat(row, col, kCentredFormat);
      SetItemBkColour(row, col, CLR_DEFAULT);
    }
  }
  if (type == CT_TEXT) {
    RemoveInfo(row, col);
    return CT_TEXT;
  }
  cellInfo* info = FindInfo(row, col);
  if (!info) {
    info = new cellInfo(row, col);
    m_mapCellInfo.SetAt(Key(row, col), info);
  }
  info->type = type;
  if (type == CT_INT) {
    info->strInputFormat = info->strDisplayFormat = "%ld";
    info->inputFormat = info->displayFormat = CGridNumberFormat("%ld", false);
  } else if (type == CT_DOUBLE || type == CT_CDOUBLE) {
    if (info->strDisplayFormat.IsEmpty() || !info->displayFormat.IsValid()) {
      info->strDisplayFormat = "%lg";
      info->displayFormat = CGridNumberFormat("%lg", true);
    }
    if (info->strInputFormat.IsEmpty() || !info->inputFormat.IsValid()) {
      info->strInputFormat = "%lf";
      info->inputFormat = CGridNumberFormat("%lf", true);
    }
    if (type == CT_CDOUBLE && !info->pCDouble) info->pCDouble = new CDouble();
  } else if (type == CT_COMBO || type == CT_COMBOLIST) {
    if (CGridCellCombo* combo = CellAs<CGridCellCombo>(row, col))
      combo->SetStyle(type == CT_COMBO ? CBS_DROPDOWN : CBS_DROPDOWNLIST);
  }
  return type;
}

void CQORGridCtrl::SetCellFormat(int row, int col, LPCTSTR inputFormat, LPCTSTR displayFormat, double factor) {
  cellInfo* info = FindInfo(row, col);
  if (!info || (info->type != CT_INT && info->type != CT_DOUBLE && info->type != CT_CDOUBLE)) return;
  bool floating = info->type != CT_INT;
  CGridNumberFormat input(inputFormat, floating), display(displayFormat, floating);
  if (!input.IsValid() || !display.IsValid()) return;   // the cell keeps its formats
  info->strInputFormat = inputFormat;
  info->strDisplayFormat = displayFormat;
  info->inputFormat = input;
  info->displayFormat = display;
  info->dFactor = factor != 0.0 && std::isfinite(factor) ? factor : 1.0;
}

void CQORGridCtrl::SetCellTypeFormat(int row, int col, preDefCellType type, LPCTSTR displayFormat) {
  SetCellType(row, col, type);
  if (displayFormat && *displayFormat) SetCellFormat(row, col, "%lf", displayFormat, 1.0);
  bool left = type == CT_TEXT || type == CT_COMBO || type == CT_COMBOLIST || type == CT_RICH;
  SetCellAlign(row, col, left ? 0 : 1);
}

// ------------------------------------------------------------------ values

CString CQORGridCtrl::GetText(int row, int col) {
  EndEditing();
  if (FindInfo(row, col)) return CString();
  return GetItemText(row, col);
}

CString CQORGridCtrl::SetText(int row, int col, LPCTSTR text) {
  CString previous = GetText(row, col);
  SetItemText(row, col, text);
  return previous;
}

int CQORGridCtrl::GetInt(int row, int col) {
  EndEditing();
  cellInfo* info = FindInfo(row, col, CT_INT);
  if (!info) return 0;
  long long value = 0;
  if (!info->inputFormat.ScanInt(GetItemText(row, col), &value)) return 0;
  return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

int CQORGridCtrl::SetInt(int row, int col, int value) {
  cellInfo* info = FindInfo(row, col, CT_INT);
  if (!info) return 0;
  int previous = GetInt(row, col);
  SetItemText(row, col, info->displayFormat.PrintInt(value));
  return previous;
}

double CQORGridCtrl::GetDouble(int row, int col) {
  EndEditing();
  cellInfo* info = FindInfo(row, col, CT_DOUBLE);
  if (!info) return 0.0;
  CString text = GetItemText(row, col);
  text.Replace(',', '.');
  double value = 0.0;
  if (!info->inputFormat.ScanDouble(text, &value)) value = 0.0;
  return value / info->dFactor;
}

double CQORGridCtrl::SetDouble(int row, int col, double value) {
  cellInfo* info = FindInfo(row, col, CT_DOUBLE);
  if (!info) return 0.0;
  double previous = GetDouble(row, col);
  SetItemText(row, col, info->displayFormat.PrintDouble(value * info->dFactor));
  return previous;
}

CDouble CQORGridCtrl::GetCDouble(int row, int col) {
  EndEditing();
  cellInfo* info = FindInfo(row, col, CT_CDOUBLE);
  if (!info || !info->pCDouble) return CDouble();
  return *info->pCDouble;
}

void CQORGridCtrl::SetUnderline(int row, int col, BOOL underline) {
  const LOGFONT* current = GetItemFont(row, col);
  if (!current || (current->lfUnderline != 0) == (underline != 0)) return;
  LOGFONT lf = *current;
  lf.lfUnderline = underline ? 1 : 0;
  SetItemFont(row, col, &lf);
}

CDouble CQORGridCtrl::SetCDouble(int row, int col, const CDouble& value) {
  cellInfo* info = FindInfo(row, col, CT_CDOUBLE);
  if (!info || !info->pCDouble) return CDouble();
  CDouble previous = GetCDouble(row, col);
  *info->pCDouble = value;
  ShowCDouble(row, col, *info);
  return previous;
}

void CQORGridCtrl::ShowCDouble(int row, int col, cellInfo& info) {
  CDouble& value = *info.pCDouble;
  const double shown = value.GetValue();
  SetUnderline(row, col, value.m_bConst ? FALSE : TRUE);
  // A text that is no number reads as 0: the cell shows the text as it was
  // typed, in red, rather than a 0 that looks like a value.
  if (value.IsNoNumber()) {
    SetItemText(row, col, value.m_strFormula);
    SetItemFgColour(row, col, kNoNumberText);
    return;
  }
  if (GetItemFgColour(row, col) == kNoNumberText) SetItemFgColour(row, col, IsCellEnabled(row, col) ? kBlack : kGreyText);
  SetItemText(row, col, info.displayFormat.PrintDouble(shown));
}

BOOL CQORGridCtrl::IsNoNumberCell(int row, int col) {
  cellInfo* info = FindInfo(row, col, CT_CDOUBLE);
  return info && info->pCDouble && info->pCDouble->IsNoNumber();
}

CQORGridCtrl* FindNoNumberCell(CWnd* page, const CString& formula, int& row, int& col) {
  if (!page || !page->m_hWnd) return nullptr;
  for (HWND child = ::GetWindow(page->m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
    auto* grid = dynamic_cast<CQORGridCtrl*>(CWnd::FromHandlePermanent(child));
    if (!grid) continue;
    for (int r = 0; r < grid->GetRowCount(); ++r)
      for (int c = 0; c < grid->GetColumnCount(); ++c)
        if (grid->GetCellType(r, c) == CQORGridCtrl::CT_CDOUBLE && grid->IsNoNumberCell(r, c) &&
            grid->GetCDouble(r, c).m_strFormula == formula) {
          row = r;
          col = c;
          return grid;
        }
  }
  return nullptr;
}

BOOL CQORGridCtrl::GetCheck(int row, int col) { return GetBoxState<CGridCellCheck>(row, col, CT_CHECK); }

BOOL CQORGridCtrl::SetCheck(int row, int col, BOOL check) {
  return SetBoxState<CGridCellCheck>(row, col, CT_CHECK, check);
}

BOOL CQORGridCtrl::GetRadio(int row, int col) { return GetBoxState<CQORGridCellRadio>(row, col, CT_RADIO); }

BOOL CQORGridCtrl::SetRadio(int row, int col, BOOL radio) {
  return SetBoxState<CQORGridCellRadio>(row, col, CT_RADIO, radio);
}

bool CQORGridCtrl::IsComboCell(int row, int col) {
  preDefCellType type = GetCellType(row, col);
  return type == CT_COMBO || type == CT_COMBOLIST;
}

CString CQORGridCtrl::GetComboText(int row, int col) {
  EndEditing();
  if (!IsComboCell(row, col)) return CString();
  return GetItemText(row, col);
}

CString CQORGridCtrl::SetComboText(int row, int col, LPCTSTR text) {
  if (!IsComboCell(row, col)) return CString();
  CString previous = GetComboText(row, col);
  SetItemText(row, col, text);
  return previous;
}

int CQORGridCtrl::GetComboIndex(int row, int col) {
  CGridCellCombo* cell = ComboCell(row, col);
  if (!cell) return -1;
  CString text = GetComboText(row, col);
  const CStringArray& options = cell->GetOptions();
  int found = -1;
  for (INT_PTR i = 0; i < options.GetSize(); ++i)
    if (options[i] == text) found = static_cast<int>(i);
  return found;
}

int CQORGridCtrl::SetComboIndex(int row, int col, int index) {
  CGridCellCombo* cell = ComboCell(row, col);
  if (!cell) return -1;
  int previous = GetComboIndex(row, col);
  const CStringArray& options = cell->GetOptions();
  if (index >= 0 && index < options.GetSize())
    SetItemText(row, col, options[index]);
  else if (index == -1)
    SetItemText(row, col, "");
  return previous;
}

int CQORGridCtrl::GetComboOptions(int row, int col, CStringArray& options) {
  options.RemoveAll();
  CGridCellCombo* cell = ComboCell(row, col);
  if (!cell) return 0;
  for (INT_PTR i = 0; i < cell->GetOptions().GetSize(); ++i) options.Add(cell->GetOptions()[i]);
  return static_cast<int>(options.GetSize());
}

void CQORGridCtrl::SetComboOptions(int row, int col, const CStringArray& options) {
  if (CGridCellCombo* cell = ComboCell(row, col)) cell->SetOptions(options);
}

void CQORGridCtrl::SetComboOptions(int row, int col, const CStringArray* options) {
  if (options) SetComboOptions(row, col, *options);
}

CString CQORGridCtrl::GetButtonText(int row, int col) {
  EndEditing();
  return FindInfo(row, col, CT_BUTTON) ? GetItemText(row, col) : CString();
}

CString CQORGridCtrl::SetButtonText(int row, int col, LPCTSTR text) {
  if (!FindInfo(row, col, CT_BUTTON)) return CString();
  CString previous = GetButtonText(row, col);
  SetItemText(row, col, text);
  return previous;
}

CString CQORGridCtrl::GetRichText(int row, int col) {
  EndEditing();
  return FindInfo(row, col, CT_RICH) ? GetItemText(row, col) : CString();
}

CString CQORGridCtrl::SetRichText(int row, int col, LPCTSTR text) {
  if (SetCellType(row, col, CT_RICH) != CT_RICH) return CString();
  CString previous = GetRichText(row, col);
  SetItemText(row, col, text);
  return previous;
}

void CQORGridCtrl::SetRichHeaderText(int row, int col, LPCTSTR text) {
  if (SetCellType(row, col, CT_RICH) != CT_RICH) return;
  SetItemState(row, col, GetItemState(row, col) | GVIS_FIXED | GVIS_FIXEDROW);
  CGridDefaultCell* fixedRow = GetDefaultCell(TRUE, FALSE);
  SetItemBkColour(row, col, fixedRow->GetBackClr());
  SetItemFgColour(row, col, fixedRow->GetTextClr());
  SetItemFormat(row, col, kCentredFormat);
  SetItemText(row, col, text);
}

// ----------------------------------------------------------------- Ex forms

namespace {
// The Ex getters: read the cell into *value (with onlyEnabled, an enabled
// cell only) and answer *value; `none` without a target.
template <class T, class Read>
T ReadEx(CQORGridCtrl& grid, int row, int col, T* value, BOOL onlyEnabled, std::type_identity_t<T> none, Read read) {
  if (!value) return none;
  if (!onlyEnabled || grid.IsCellEnabled(row, col)) *value = read();
  return *value;
}

// The Ex setters: with onlyEnabled a disabled cell is emptied, else a given
// value is written.
template <class T, class Write>
void WriteEx(CQORGridCtrl& grid, int row, int col, const T* value, BOOL onlyEnabled, Write write) {
  if (onlyEnabled && !grid.IsCellEnabled(row, col))
    grid.SetItemText(row, col, "");
  else if (value)
    write(*value);
}
}  // namespace

int CQORGridCtrl::GetIntEx(int row, int col, int* value, BOOL onlyEnabled) {
  return ReadEx(*this, row, col, value, onlyEnabled, 0, [&] { return GetInt(row, col); });
}

double CQORGridCtrl::GetDoubleEx(int row, int col, double* value, BOOL onlyEnabled) {
  return ReadEx(*this, row, col, value, onlyEnabled, 0.0, [&] { return GetDouble(row, col); });
}

int CQORGridCtrl::GetCheckEx(int row, int col, int* value, BOOL onlyEnabled) {
  return ReadEx(*this, row, col, value, onlyEnabled, 0, [&] { return GetCheck(row, col); });
}

bool CQORGridCtrl::GetCheckEx(int row, int col, bool* value, BOOL onlyEnabled) {
  return ReadEx(*this, row, col, value, onlyEnabled, false, [&] { return GetCheck(row, col) != 0; });
}

int CQORGridCtrl::GetRadioEx(int row, int col, int* value, BOOL onlyEnabled) {
  return ReadEx(*this, row, col, value, onlyEnabled, 0, [&] { return GetRadio(row, col); });
}

bool CQORGridCtrl::GetRadioEx(int row, int col, bool* value, BOOL onlyEnabled) {
  return ReadEx(*this, row, col, value, onlyEnabled, false, [&] { return GetRadio(row, col) != 0; });
}

int CQORGridCtrl::GetComboIndexEx(int row, int col, int* value, BOOL onlyEnabled) {
  return ReadEx(*this, row, col, value, onlyEnabled, -1, [&] { return GetComboIndex(row, col); });
}

CString CQORGridCtrl::GetComboTextEx(int row, int col, CString* value, BOOL onlyEnabled) {
  return ReadEx(*this, row, col, value, onlyEnabled, CString(), [&] { return GetComboText(row, col); });
}

CString CQORGridCtrl::GetTextEx(int row, int col, CString* value, BOOL onlyEnabled) {
  return ReadEx(*this, row, col, value, onlyEnabled, CString(), [&] { return GetText(row, col); });
}

CDouble CQORGridCtrl::GetCDoubleEx(int row, int col, CDouble* value, BOOL onlyEnabled) {
  return ReadEx(*this, row, col, value, onlyEnabled, CDouble(), [&] { return GetCDouble(row, col); });
}

CDouble CQORGridCtrl::GetCDoubleEx(int row, int col, CDouble oldValue) {
  return IsCellEnabled(row, col) ? GetCDouble(row, col) : oldValue;
}

void CQORGridCtrl::SetIntEx(int row, int col, const int* value, BOOL onlyEnabled) {
  WriteEx(*this, row, col, value, onlyEnabled, [&](const int& v) { SetInt(row, col, v); });
}

void CQORGridCtrl::SetDoubleEx(int row, int col, const double* value, BOOL onlyEnabled) {
  WriteEx(*this, row, col, value, onlyEnabled, [&](const double& v) { SetDouble(row, col, v); });
}

void CQORGridCtrl::SetComboTextEx(int row, int col, const CString* value, BOOL onlyEnabled) {
  WriteEx(*this, row, col, value, onlyEnabled, [&](const CString& v) { SetComboText(row, col, v); });
}

void CQORGridCtrl::SetTextEx(int row, int col, const CString* value, BOOL onlyEnabled) {
  WriteEx(*this, row, col, value, onlyEnabled, [&](const CString& v) { SetText(row, col, v); });
}

void CQORGridCtrl::SetCDoubleEx(int row, int col, const CDouble* value, BOOL onlyEnabled) {
  WriteEx(*this, row, col, value, onlyEnabled, [&](const CDouble& v) { SetCDouble(row, col, v); });
}

CDouble CQORGridCtrl::SetCDoubleEx(int row, int col, CDouble* value, BOOL clear) {
  if (IsCellEnabled(row, col)) return value ? SetCDouble(row, col, *value) : CDouble();
  if (clear) SetItemText(row, col, "");
  return CDouble();
}

void CQORGridCtrl::SetCheckEx(int row, int col, const int* value, BOOL onlyEnabled) {
  if ((!onlyEnabled || IsCellEnabled(row, col)) && value) SetCheck(row, col, *value);
}

void CQORGridCtrl::SetCheckEx(int row, int col, const bool* value, BOOL onlyEnabled) {
  if ((!onlyEnabled || IsCellEnabled(row, col)) && value) SetCheck(row, col, *value ? TRUE : FALSE);
}

void CQORGridCtrl::SetRadioEx(int row, int col, const int* value, BOOL onlyEnabled) {
  if ((!onlyEnabled || IsCellEnabled(row, col)) && value) SetRadio(row, col, *value);
}

void CQORGridCtrl::SetRadioEx(int row, int col, const bool* value, BOOL onlyEnabled) {
  if ((!onlyEnabled || IsCellEnabled(row, col)) && value) SetRadio(row, col, *value ? TRUE : FALSE);
}

int CQORGridCtrl::SetComboIndexEx(int row, int col, int index, BOOL onlyEnabled) {
  if (onlyEnabled && !IsCellEnabled(row, col)) return 0;
  return SetComboIndex(row, col, index);
}

// ------------------------------------------------------------ change tests

BOOL CQORGridCtrl::IsIntChanged(int row, int col, int oldValue, BOOL onlyEnabled) {
  if (onlyEnabled && !IsCellEnabled(row, col)) return FALSE;
  int now;
  switch (GetCellType(row, col)) {
    case CT_CHECK: now = GetCheck(row, col); break;
    case CT_COMBO:
    case CT_COMBOLIST: now = GetComboIndex(row, col); break;
    case CT_RADIO: now = GetRadio(row, col); break;
    default: now = GetInt(row, col); break;
  }
  return now != oldValue;
}

BOOL CQORGridCtrl::IsDoubleChanged(int row, int col, double oldValue, BOOL onlyEnabled) {
  return IsCDoubleChanged(row, col, CDouble(oldValue), onlyEnabled);
}

BOOL CQORGridCtrl::IsCDoubleChanged(int row, int col, CDouble oldValue, BOOL onlyEnabled) {
  if (onlyEnabled && !IsCellEnabled(row, col)) return FALSE;
  CDouble now = GetCellType(row, col) == CT_DOUBLE ? CDouble(GetDouble(row, col)) : GetCDouble(row, col);
  return oldValue == now ? FALSE : TRUE;
}

BOOL CQORGridCtrl::IsTextChanged(int row, int col, CString oldValue, BOOL onlyEnabled) {
  if (onlyEnabled && !IsCellEnabled(row, col)) return FALSE;
  return GetText(row, col) != oldValue;
}

// -------------------------------------------------------------- appearance

void CQORGridCtrl::SetCellAlign(int row, int col, int align) {
  static const UINT kAlign[] = {DT_LEFT, DT_CENTER, DT_RIGHT};
  if (align < 0 || align > 2) return;
  SetItemFormat(row, col, kAlignBase | kAlign[align]);
}

void CQORGridCtrl::SetTextCentered(int row, int col, LPCTSTR text) {
  SetItemFormat(row, col, kCentredFormat);
  SetItemText(row, col, text);
}

void CQORGridCtrl::SetCellColors(int row, int col, COLORREF text, COLORREF back) {
  SetItemFgColour(row, col, text);
  SetItemBkColour(row, col, back);
}

void CQORGridCtrl::SetCellTextColor(int row, int col, COLORREF text) { SetItemFgColour(row, col, text); }

void CQORGridCtrl::SetCellFont(int row, int col, LPCTSTR face, BOOL italic, BOOL underline, int height, int weight) {
  if (!IsValid(row, col)) return;
  LOGFONT lf = *GetItemFont(row, col);
  CopyFaceName(lf.lfFaceName, face);
  lf.lfItalic = italic ? 1 : 0;
  lf.lfUnderline = underline ? 1 : 0;
  if (height != -1) lf.lfHeight = height;
  lf.lfWeight = weight;
  SetItemFont(row, col, &lf);
}

void CQORGridCtrl::SetCellFontStyle(int row, int col, BOOL underline, BOOL italic, BOOL bold) {
  if (!IsValid(row, col)) return;
  LOGFONT lf = *GetItemFont(row, col);
  lf.lfUnderline = underline ? 1 : 0;
  lf.lfItalic = italic ? 1 : 0;
  lf.lfWeight = bold ? FW_BOLD : FW_NORMAL;
  SetItemFont(row, col, &lf);
}

CString CQORGridCtrl::SetSymbolText(int row, int col, LPCTSTR text, BOOL symbol) {
  SetCellFont(row, col, symbol ? "Symbol" : "Verdana", FALSE, FALSE, -1, FW_NORMAL);
  return SetText(row, col, text);
}

void CQORGridCtrl::SetSymbolTextCentered(int row, int col, LPCTSTR text, BOOL symbol) {
  SetCellFont(row, col, symbol ? "Symbol" : "Verdana", FALSE, FALSE, -1, FW_NORMAL);
  SetTextCentered(row, col, text);
}

// ------------------------------------------------------ enabling, read-only

void CQORGridCtrl::EnableCell(int row, int col, BOOL enable) {
  if (!IsValid(row, col)) return;
  preDefCellType type = GetCellType(row, col);
  if (type == CT_CHECK || type == CT_BUTTON || type == CT_RADIO) {
    SetCellReadOnly(row, col, !enable);
    return;
  }
  SetItemBkColour(row, col, enable ? kWhite : kGrey);
  SetItemFgColour(row, col, enable ? kBlack : kGreyText);
  SetItemState(row, col, KeptState(GetItemState(row, col)) | (enable ? 0 : GVIS_READONLY));
}

void CQORGridCtrl::EnableCellEx(int row, int col, BOOL enable, BOOL clear) {
  EnableCell(row, col, enable);
  if (!enable && clear) SetItemText(row, col, "");
}

void CQORGridCtrl::EnableColumn(int col, BOOL enable) {
  for (int r = std::max(0, m_nLayoutFixedRows); r < GetRowCount(); ++r)
    if (FindInfo(r, col)) EnableCell(r, col, enable);
  Invalidate();
}

void CQORGridCtrl::EnableRow(int row, BOOL enable) {
  for (int c = std::max(0, m_nLayoutFixedCols); c < GetColumnCount(); ++c)
    if (FindInfo(row, c)) EnableCell(row, c, enable);
  Invalidate();
}

void CQORGridCtrl::ColourFixedText(BOOL enable) {
  COLORREF text = enable ? kBlack : kGreyText;
  for (BOOL fixedRow : {TRUE, FALSE})
    for (BOOL fixedCol : {TRUE, FALSE})
      if (fixedRow || fixedCol) {
        GetDefaultCell(fixedRow, fixedCol)->SetTextClr(text);
        if (m_GroupHeader.m_hWnd) m_GroupHeader.GetDefaultCell(fixedRow, fixedCol)->SetTextClr(text);
      }
}

void CQORGridCtrl::EnableGrid(BOOL enable) {
  ColourFixedText(enable);
  for (int r = GetFixedRowCount(); r < GetRowCount(); ++r)
    for (int c = GetFixedColumnCount(); c < GetColumnCount(); ++c)
      if (!FindInfo(r, c)) EnableCell(r, c, enable);
  if (m_hWnd) EnableWindow(enable);
  InvalidateGrid(TRUE);
}

void CQORGridCtrl::EnableGridEx(int keyColumns, BOOL enable) {
  ColourFixedText(enable);
  for (int r = GetFixedRowCount(); r < GetRowCount(); ++r)
    for (int c = GetFixedColumnCount(); c < GetColumnCount(); ++c)
      if (FindInfo(r, c) || c < keyColumns) EnableCell(r, c, enable);
  if (enable)
    for (int c = GetFixedColumnCount(); c < keyColumns && c < GetColumnCount(); ++c) SetColumnReadOnly(c, TRUE);
  if (m_hWnd) EnableWindow(enable);
  InvalidateGrid(TRUE);
}

void CQORGridCtrl::SetCellReadOnly(int row, int col, BOOL readOnly) {
  if (!IsValid(row, col)) return;
  preDefCellType type = GetCellType(row, col);
  if (type == CT_CHECK) {
    if (CGridCellCheck* cell = CellAs<CGridCellCheck>(row, col)) cell->SetDisabled(readOnly);
  } else if (type == CT_RADIO) {
    if (CQORGridCellRadio* cell = CellAs<CQORGridCellRadio>(row, col)) cell->SetDisabled(readOnly);
  } else if (type == CT_BUTTON) {
    SetItemBkColour(row, col, CLR_DEFAULT);
    SetItemFgColour(row, col, readOnly ? kGreyText : kBlack);
    SetItemState(row, col, KeptState(GetItemState(row, col)) | GVIS_READONLY);
  } else {
    SetItemBkColour(row, col, readOnly ? kGrey : kWhite);
    SetItemState(row, col, KeptState(GetItemState(row, col)) | (readOnly ? GVIS_READONLY : 0));
  }
}

void CQORGridCtrl::SetColumnReadOnly(int col, BOOL readOnly) {
  for (int r = std::max(0, m_nLayoutFixedRows); r < GetRowCount(); ++r) SetCellReadOnly(r, col, readOnly);
}

BOOL CQORGridCtrl::IsCellEnabled(int row, int col) {
  if (!IsValid(row, col)) return FALSE;
  preDefCellType type = GetCellType(row, col);
  if (type == CT_CHECK) {
    CGridCellCheck* cell = CellAs<CGridCellCheck>(row, col);
    return cell && !cell->GetDisabled();
  }
  if (type == CT_RADIO) {
    CQORGridCellRadio* cell = CellAs<CQORGridCellRadio>(row, col);
    return cell && !cell->GetDisabled();
  }
  return (GetItemState(row, col) & GVIS_READONLY) ? FALSE : TRUE;
}
