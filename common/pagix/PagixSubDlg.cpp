#include "PagixSubDlg.h"

#include <BaseData.h>
#include <HostPaths.h>
#include <ImportValSources.h>
#include <PagixSubData.h>
#include <ProgressDlg.h>
#include <RegSettings.h>
#include <VarDef.h>
#include <linguor.h>

#include <cstdlib>
#include <iterator>

#include "PagixTexts.h"

IMPLEMENT_DYNAMIC(CPagixSubDlg, CDialog)

namespace pagixsubdlg {

using namespace pagixcmd;

// One child control sits in the template: the command button at the top right; the editor is
// created in OnInitDialog instead.
const QOR_DLGITEM kSubDlgItems[] = {
    {IDC_PAGIX_COMMAND, "Button", "", 385, 0, 14, 12, BS_PUSHBUTTON | BS_BITMAP | WS_TABSTOP, 0},
};
const QOR_DLGTEMPLATE kSubDlgTemplate = {IDD_PAGIX_SUBDLG, "", 0, 0, 400, 250, WS_CHILD | DS_CONTROL, 0,
                                         "MS Sans Serif", 8, kSubDlgItems, std::size(kSubDlgItems)};
AfxDialogTemplateRegistrar s_subDlgTemplate(AfxGetStaticModuleState(), kSubDlgTemplate);

// Zero entries are separators; the other ids must match the bitmap order of IDR_PAGIX_TOOLBAR1.
// RunCommand handles them all.
const UINT kFirstBar[] = {0,         kCut,       kCopy,      kPaste,   kUndo,      kRedo,        0,
                          kSearch,   kReplace,   0,          kNewTable, kChangeTable, 0,         kSettings,
                          kFormulaOverview, 0,   kCalculate, 0,        kFormula,   kBold,        kItalic,
                          kUnderline, kSubscript, kSuperscript, kSymbolFont, 0,   kInsertMenu,  0,
                          kHelp};
// The three box ids are plain buttons here; CreateBox later turns them into separators with a
// combo box on top.
const UINT kSecondBar[] = {0,         kStyleBox, 0,        kHeightBox, 0,       kAlignLeft, kAlignCentre,
                           kAlignRight, kJustify, 0,       kLineSpacing, kNumbering, kBullets, kIndent,
                           kOutdent,  0,         kZoomBox, 0,          kMacros, kLoadTakeOver, kCalculateAndOpen};
AfxToolBarRegistrar s_firstBar(AfxGetStaticModuleState(), IDR_PAGIX_TOOLBAR1, kFirstBar);
AfxToolBarRegistrar s_secondBar(AfxGetStaticModuleState(), IDR_PAGIX_TOOLBAR2, kSecondBar);

// Alt+0..5 and Alt+6..9 map to two separate id ranges, kStyleStandard+0..5 and
// kStyleHeading6+0..3; RunCommand turns both into style numbers 0..9.
const ACCEL kKeys[] = {
    {FVIRTKEY | FNOINVERT, VK_F1, kHelp},
    {FVIRTKEY | FNOINVERT, VK_F3, kFindNext},
    {FVIRTKEY | FALT | FNOINVERT, VK_F3, kReplaceAgain},
    {FVIRTKEY | FNOINVERT, VK_F5, kCalculate},
    {FVIRTKEY | FSHIFT | FNOINVERT, VK_F5, kRecalculateWithInput},
    {FVIRTKEY | FNOINVERT, VK_F9, kToggleFormula},
    {FVIRTKEY | FCONTROL | FNOINVERT, VK_RETURN, kPageBreak},
    {FVIRTKEY | FALT | FNOINVERT, '0', kStyleStandard},
    {FVIRTKEY | FALT | FNOINVERT, '1', kStyleStandard + 1},
    {FVIRTKEY | FALT | FNOINVERT, '2', kStyleStandard + 2},
    {FVIRTKEY | FALT | FNOINVERT, '3', kStyleStandard + 3},
    {FVIRTKEY | FALT | FNOINVERT, '4', kStyleStandard + 4},
    {FVIRTKEY | FALT | FNOINVERT, '5', kStyleStandard + 5},
    {FVIRTKEY | FALT | FNOINVERT, '6', kStyleHeading6},
    {FVIRTKEY | FALT | FNOINVERT, '7', kStyleHeading6 + 1},
    {FVIRTKEY | FALT | FNOINVERT, '8', kStyleHeading6 + 2},
    {FVIRTKEY | FALT | FNOINVERT, '9', kStyleHeading6 + 3},
    {FVIRTKEY | FALT | FNOINVERT, 'M', kDatabaseImport},
    {FVIRTKEY | FALT | FNOINVERT, 'S', kSymbolWindow},
};
AfxAcceleratorRegistrar s_keys(AfxGetStaticModuleState(), IDR_PAGIX_ACCEL, kKeys);

// The tooltips of the two toolbars (40051, the progress window's text, is
// registered with the progress window).
const AFX_STRING_ENTRY kTipStrings[] = {
    {kCut, "[Strg-X] Ausschneiden"},
    {kCopy, "[Strg-C] Kopieren Zwischenablage"},
    {kPaste, "[Strg-V] Einfügen Zwischenablage"},
    {kUndo, "[Strg-Z] Zurück"},
    {kRedo, "Wiederherstellen"},
    {kSearch, "Suchen"},
    {kReplace, "Suchen und Ersetzen"},
    {kNewTable, "Neue Tabelle einfügen"},
    {kChangeTable, "Markierte Tabelle ändern"},
    {kSettings, "Einstellungen"},
    {kFormulaOverview, "Übersicht aller Formeln"},
    {kCalculate, "[F5] Dokument berechnen"},
    {kFormula, "[F9] Markierung Formel"},
    {kBold, "[Strg-F] Markierung Fett"},
    {kItalic, "[Strg-K] Markierung Kursiv"},
    {kUnderline, "[Strg-U] Markierung unterstrichen"},
    {kSubscript, "[Strg-+] Markierung tiefgestellt"},
    {kSuperscript, "[Strg-*] Markierung hochgestellt"},
    {kSymbolFont, "Sonderzeichen"},
    {kInsertMenu, "Einfügen"},
    {kHelp, "Öffnet die Onlinehilfe"},
    {kStyleBox, "Formatvorlage"},
    {kHeightBox, "Texthöhe"},
    {kAlignLeft, "[Strg-L] Absatz linksbündig"},
    {kAlignCentre, "[Strg-E] Absatz zentrisch"},
    {kAlignRight, "[Strg-R] Absatz rechtsbündig"},
    {kJustify, "Blocksatz"},
    {kLineSpacing, "Zeilenabstand"},
    {kNumbering, "Aufzählung"},
    {kBullets, "Stichpunkte"},
    {kIndent, "Einrücken"},
    {kOutdent, "Ausrücken"},
    {kZoomBox, "Ansicht zoomen"},
    {kMacros, "Öffnet den Dialog 'Visual Basic Scripting'"},
    {kLoadTakeOver, "Lastübernahme"},
    {kCalculateAndOpen, "Dokument berechnen und Ergebnisdokument öffnen"},
};
AfxStringTableRegistrar s_tipStrings(AfxGetStaticModuleState(), kTipStrings);

// Text heights in points, offered in the height box in this order; SetHeightFromBox indexes this
// array by the box selection, so the box and the array must stay in step.
const int kHeights[] = {6, 7, 8, 9, 10, 11, 12, 14, 16, 18, 20, 24, 36};
const char* const kZooms[] = {"50 %",  "60 %",  "70 %",  "75 %",  "80 %",  "85 %",  "90 %",  "95 %",  "100 %",
                              "105 %", "110 %", "115 %", "120 %", "125 %", "130 %", "140 %", "150 %", "200 %"};
constexpr int kDefaultZoomIndex = 9;   // "100 %" after "Seitenbreite"
constexpr int kIndentStep = 567;       // 1 cm in twips

// Alignment index (left, centre, right, justify) to the control's codes.
const WORD kAlignCodes[] = {PFA_LEFT, PFA_CENTER, PFA_RIGHT, PFA_JUSTIFY};
// Same order as kAlignCodes, so index i of one matches index i of the other in UpdateFormatState.
const UINT kAlignButtons[] = {kAlignLeft, kAlignCentre, kAlignRight, kJustify};
// These buttons get TBBS_CHECKBOX, so a click toggles them before RunCommand reads their state
// with IsButtonChecked.
const UINT kCheckButtons1[] = {kFormula, kBold, kItalic, kUnderline, kSubscript, kSuperscript, kSymbolFont};

}  // namespace pagixsubdlg

// The section is "SubDlg"; runtime-built strings such as the headings are translated after
// formatting.
CString CPagixSubDlg::Text(const char* text) {
  return LOC_Translate(qorpagix::kApp, qorpagix::kDictionary, "SubDlg", text);
}

BEGIN_MESSAGE_MAP(CPagixSubDlg, CDialog)
  ON_WM_SIZE()
  ON_WM_SHOWWINDOW()
  ON_WM_MOUSEWHEEL()
  ON_BN_CLICKED(IDC_PAGIX_COMMAND, &CPagixSubDlg::OnCommandButton)
END_MESSAGE_MAP()

CPagixSubDlg::CPagixSubDlg() : CDialog(IDD_PAGIX_SUBDLG, NULL) {}

CPagixSubDlg::~CPagixSubDlg() = default;

CBaseData* CPagixSubDlg::GetPosition() const { return m_pData ? m_pData->m_pOwner : nullptr; }

// Whenever the bar has a parent, the box notification goes to it, and the bar reports it as
// handled whatever the parent answers. It falls back to the base class only without a parent.
BOOL CPagixSubDlg::CSecondToolBar::OnCommand(WPARAM wParam, LPARAM lParam) {
  // The boxes are children of the bar; their owner is the editor window.
  if (CWnd* parent = GetParent()) return parent->SendMessage(WM_COMMAND, wParam, lParam) != 0 || TRUE;
  return CToolBar::OnCommand(wParam, lParam);
}

void CPagixSubDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_PAGIX_COMMAND, m_btnCommand);
}

// ------------------------------------------------------------------ creation

BOOL CPagixSubDlg::OnInitDialog() {
  using namespace pagixsubdlg;
  // The window is translated right after base initialisation, before the editor and toolbars
  // exist, so only template controls are translated here.
  CDialog::OnInitDialog();
  LOC_HWNDTranslate(qorpagix::kApp, qorpagix::kDictionary, "SubDlg", m_hWnd);

  // The rectangle is only a placeholder; LayoutControls sizes the editor to the client area at
  // once.
  m_Editor.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL | ES_WANTRETURN | ES_NOHIDESEL | ES_AUTOHSCROLL |
                      ES_AUTOVSCROLL | ES_MULTILINE,
                  CRect(100, 100, 200, 200), this, IDC_PAGIX_EDITOR);
  m_Editor.NewDocument();
  LayoutControls();
  // The toolbars are created after the layout; CreateToolBars repositions the bars itself, and
  // later layouts do so too once the first bar exists.
  CreateToolBars();

  CToolBarCtrl& first = m_FirstToolBar.GetToolBarCtrl();
  for (UINT id : kCheckButtons1) m_FirstToolBar.SetButtonStyle(m_FirstToolBar.CommandToIndex(id), TBBS_CHECKBOX);
  for (UINT id : kAlignButtons) m_SecondToolBar.SetButtonStyle(m_SecondToolBar.CommandToIndex(id), TBBS_CHECKBOX);
  (void)first;
  // Calculate-and-open is disabled inside a position's input dialog; CalculateAndOpen also returns
  // early in that case.
  m_SecondToolBar.GetToolBarCtrl().EnableButton(kCalculateAndOpen, !m_bEmbedded);

  // Loaded once here; PreTranslateMessage uses the table only while the handle is non-NULL.
  m_hAccel = ::LoadAccelerators(AfxGetResourceHandle(), MAKEINTRESOURCE(IDR_PAGIX_ACCEL));
  if (m_bEmbedded && m_btnCommand.m_hWnd) m_btnCommand.ShowWindow(SW_HIDE);
  return TRUE;
}

// The second bar's boxes are created and filled only if that bar loaded; without it, the boxes
// keep no window handle, and every later use checks m_hWnd.
void CPagixSubDlg::CreateToolBars() {
  using namespace pagixsubdlg;
  const DWORD barStyle = WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP;
  if (m_FirstToolBar.CreateEx(this, TBSTYLE_FLAT, barStyle, CRect(0, 0, 0, 0), AFX_IDW_TOOLBAR) &&
      m_FirstToolBar.LoadToolBar(IDR_PAGIX_TOOLBAR1)) {
    m_FirstToolBar.ShowWindow(SW_SHOW);
    m_FirstToolBar.SetBarStyle(m_FirstToolBar.GetBarStyle() | CBRS_ALIGN_TOP | CBRS_TOOLTIPS);
  }
  if (m_SecondToolBar.CreateEx(this, TBSTYLE_FLAT, barStyle, CRect(0, 0, 0, 0), AFX_IDW_TOOLBAR) &&
      m_SecondToolBar.LoadToolBar(IDR_PAGIX_TOOLBAR2)) {
    // Each box replaces its button by a separator of that width in pixels.
    CreateBox(m_SecondToolBar.m_StyleBox, kStyleBox, 90, CBS_DROPDOWNLIST);
    CreateBox(m_SecondToolBar.m_HeightBox, kHeightBox, 40, CBS_DROPDOWN);
    CreateBox(m_SecondToolBar.m_ZoomBox, kZoomBox, 90, CBS_DROPDOWNLIST);

    CComboBox& styles = m_SecondToolBar.m_StyleBox;
    styles.AddString(Text("Standard"));
    // Style box entries 0..9 must match ApplyStyle's numbers: 0 "Standard", 1..9 the headings.
    for (int n = 1; n <= 9; ++n) {
      CString heading;
      heading.Format("Überschrift %d", n);
      styles.AddString(Text(heading));
    }
    styles.SetCurSel(0);
    for (int height : kHeights) {
      CString text;
      text.Format("%ld", static_cast<long>(height));
      m_SecondToolBar.m_HeightBox.AddString(text);
    }
    CComboBox& zoom = m_SecondToolBar.m_ZoomBox;
    // The page-width entry is index 0, so every fixed zoom sits one place after its position in
    // kZooms.
    zoom.AddString(Text("Seitenbreite"));
    for (const char* entry : kZooms) zoom.AddString(entry);
    int index = kDefaultZoomIndex;
    // The index stored on save by ExchangeData is read back here, with the default when none is
    // stored.
    CRegSettings::GetGlobal().GetInt("Pagix", "iZoom", &index, kDefaultZoomIndex);
    // A stored index the box does not have shows the default.
    if (zoom.SetCurSel(index) == CB_ERR) zoom.SetCurSel(kDefaultZoomIndex);

    m_SecondToolBar.ShowWindow(SW_SHOW);
    m_SecondToolBar.SetBarStyle(m_SecondToolBar.GetBarStyle() | CBRS_ALIGN_TOP | CBRS_TOOLTIPS);
  }
  RepositionBars(AFX_IDW_CONTROLBAR_FIRST, AFX_IDW_CONTROLBAR_LAST, 0);
}

// Turns the toolbar button with this id into a separator of the given width and lays a combo box
// of the same id over it. The box is a child of the bar, so its notifications pass through
// CSecondToolBar::OnCommand. Nothing happens if the bar lacks the id.
void CPagixSubDlg::CreateBox(CComboBox& box, UINT id, int width, DWORD style) {
  const int index = m_SecondToolBar.CommandToIndex(id);
  if (index < 0) return;
  m_SecondToolBar.SetButtonInfo(index, id, TBBS_SEPARATOR, width);
  CRect rect;
  m_SecondToolBar.GetItemRect(index, &rect);
  rect.top += 2;
  // Extending the rectangle downward gives the drop-down list room to open below the box.
  rect.bottom += 800;
  box.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_HASSTRINGS | CBS_AUTOHSCROLL | style, rect, &m_SecondToolBar, id);
  box.SetFont(GetFont());
}

void CPagixSubDlg::LayoutControls() {
  if (!m_hWnd) return;
  // The controls are registered with the resizer only once, on the first call where the editor
  // exists.
  if (m_Resizer.GetCount() == 0 && m_Editor.m_hWnd) {
    m_Resizer.Add(m_Editor.m_hWnd, 0, 0, 100, 100, 5, 50, -5, -5);
    if (m_btnCommand.m_hWnd) m_Resizer.Add(m_btnCommand.m_hWnd, 100, 0, 100, 0, -20, 0, 0, 20);
  }
  CRect client;
  GetClientRect(&client);
  m_Resizer.Resize(&client);
  if (m_FirstToolBar.m_hWnd) RepositionBars(AFX_IDW_CONTROLBAR_FIRST, AFX_IDW_CONTROLBAR_LAST, 0);
  CComboBox& zoom = m_SecondToolBar.m_ZoomBox;
  // Page-width zoom depends on the editor's width, so it is recalculated after each resize; fixed
  // percentages are left alone.
  if (zoom.m_hWnd && zoom.GetCurSel() == 0) ApplyZoom();
}

void CPagixSubDlg::OnSize(UINT nType, int cx, int cy) {
  CDialog::OnSize(nType, cx, cy);
  LayoutControls();
}

// The symbol window is destroyed with this window and marked as not created; m_bSymbolWanted is
// kept.
BOOL CPagixSubDlg::DestroyWindow() {
  if (m_SymbolDlg.m_hWnd) m_SymbolDlg.DestroyWindow();
  m_bSymbolCreated = FALSE;
  return CDialog::DestroyWindow();
}

// ------------------------------------------------------------------ messages

BOOL CPagixSubDlg::PreTranslateMessage(MSG* pMsg) {
  // A right click anywhere in this window or its children opens the context menu instead of
  // reaching the control.
  if (pMsg->message == WM_RBUTTONDOWN && m_Editor.m_hWnd &&
      (pMsg->hwnd == m_hWnd || ::IsChild(m_hWnd, pMsg->hwnd))) {
    // The coordinates are client coordinates of the clicked window; the short casts keep negative
    // values, and the conversion uses that window, not this dialog.
    POINT point = {static_cast<short>(LOWORD(pMsg->lParam)), static_cast<short>(HIWORD(pMsg->lParam))};
    ::ClientToScreen(pMsg->hwnd, &point);
    ShowContextMenu(point.x, point.y);
    return TRUE;
  }
  // Accelerators run before dialog handling, so F-keys and Alt-digits reach OnCommand as commands
  // even while the editor has focus.
  if (m_hAccel && ::TranslateAccelerator(m_hWnd, m_hAccel, pMsg)) return TRUE;
  return CDialog::PreTranslateMessage(pMsg);
}

BOOL CPagixSubDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  using namespace pagixcmd;
  const UINT id = LOWORD(wParam);
  const UINT code = HIWORD(wParam);
  // A non-zero lParam marks a notification from a combo box, not a toolbar or accelerator command
  // with the same id. Only CBN_SELCHANGE is acted on; other box notifications go to the base
  // class.
  if (lParam && (id == kStyleBox || id == kHeightBox || id == kZoomBox)) {
    if (code == CBN_SELCHANGE) {
      if (id == kStyleBox) {
        const int n = m_SecondToolBar.m_StyleBox.GetCurSel();
        if (n >= 0 && n <= 9) ApplyStyle(n);
      } else if (id == kHeightBox) {
        SetHeightFromBox();
      } else {
        ApplyZoom();
      }
      return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
  }
  // The editor's and command button's messages bypass RunCommand so that the message map's
  // ON_BN_CLICKED handler still runs.
  if (id == IDC_PAGIX_EDITOR || id == IDC_PAGIX_COMMAND) return CDialog::OnCommand(wParam, lParam);
  if (RunCommand(id)) return TRUE;
  return CDialog::OnCommand(wParam, lParam);
}

// Tooltip requests come in both ANSI and Unicode forms; EN_SELCHANGE from the editor refreshes the
// toolbar and box states.
BOOL CPagixSubDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  NMHDR* header = reinterpret_cast<NMHDR*>(lParam);
  if (header && (header->code == TTN_NEEDTEXTA || header->code == TTN_NEEDTEXTW))
    return OnToolTipText(header, pResult);
  if (header && header->code == EN_SELCHANGE && header->hwndFrom == m_Editor.m_hWnd) {
    UpdateFormatState();
    *pResult = 0;
    return TRUE;
  }
  return CDialog::OnNotify(wParam, lParam, pResult);
}

// The request names the command id, or, when TTF_IDISHWND is set, the tool's window handle, from
// which the control id is taken. The string resource with that id is loaded, up to 256 characters,
// and translated. An unknown id yields an empty tip. The tip window is raised so other windows do
// not cover it.
BOOL CPagixSubDlg::OnToolTipText(NMHDR* pNMHDR, LRESULT* pResult) {
  UINT id = static_cast<UINT>(pNMHDR->idFrom);
  const UINT flags = pNMHDR->code == TTN_NEEDTEXTA ? reinterpret_cast<TOOLTIPTEXTA*>(pNMHDR)->uFlags
                                                   : reinterpret_cast<TOOLTIPTEXTW*>(pNMHDR)->uFlags;
  if (flags & TTF_IDISHWND) id = static_cast<UINT>(::GetDlgCtrlID(reinterpret_cast<HWND>(pNMHDR->idFrom)));
  CString text;
  if (id != 0) {
    char buffer[257] = "";
    if (::LoadStringA(AfxGetResourceHandle(), id, buffer, 256) > 0) text = Text(buffer);
  }
  QorSetToolTipText(pNMHDR, text);
  ::SetWindowPos(pNMHDR->hwndFrom, HWND_TOP, 0, 0, 0, 0, SWP_NOACTIVATE | SWP_NOSIZE | SWP_NOMOVE);
  *pResult = 0;
  return TRUE;
}

// The symbol window follows this window's visibility: it is shown again if still wanted and hidden
// while this window is hidden.
void CPagixSubDlg::OnShowWindow(BOOL bShow, UINT nStatus) {
  CDialog::OnShowWindow(bShow, nStatus);
  if (bShow && m_bSymbolWanted)
    ShowSymbolDialog();
  else if (!bShow && m_bSymbolCreated && m_SymbolDlg.m_hWnd)
    m_SymbolDlg.ShowWindow(SW_HIDE);
  if (m_Editor.m_hWnd) m_Editor.Invalidate();
  Invalidate();
}

// Only Ctrl+wheel over an existing editor is handled here; the box then shows the editor's current
// zoom. For example, 100 finds "100 %"; 133 finds no entry, so the selection is cleared and "133
// %" is written into the box text.
BOOL CPagixSubDlg::OnMouseWheel(UINT nFlags, short zDelta, CPoint pt) {
  if (!(nFlags & MK_CONTROL) || !m_Editor.m_hWnd) return CDialog::OnMouseWheel(nFlags, zDelta, pt);
  CString text;
  text.Format("%ld %%", static_cast<long>(m_Editor.GetZoomPercent()));
  CComboBox& zoom = m_SecondToolBar.m_ZoomBox;
  if (zoom.m_hWnd) {
    const int index = zoom.FindStringExact(-1, text);
    zoom.SetCurSel(index);
    if (index == CB_ERR) zoom.SetWindowText(text);
  }
  return TRUE;
}

void CPagixSubDlg::OnCommandButton() {
  if (CWnd* main = AfxGetMainWnd()) main->SendMessage(WM_COMMAND, 40032, 0);
}

// ------------------------------------------------------------------ commands

BOOL CPagixSubDlg::IsButtonChecked(UINT id) const {
  // The first bar is used when it knows the id, otherwise the second; a bar without a window
  // reports unchecked.
  CToolBar& bar = m_FirstToolBar.CommandToIndex(id) >= 0 ? const_cast<CFirstToolBar&>(m_FirstToolBar)
                                                           : static_cast<CToolBar&>(const_cast<CSecondToolBar&>(m_SecondToolBar));
  if (!bar.m_hWnd) return FALSE;
  return bar.GetToolBarCtrl().IsButtonChecked(static_cast<int>(id));
}

void CPagixSubDlg::CheckButton(UINT id, BOOL check) {
  CToolBar& bar = m_FirstToolBar.m_hWnd && m_FirstToolBar.CommandToIndex(id) >= 0
                      ? static_cast<CToolBar&>(m_FirstToolBar)
                      : static_cast<CToolBar&>(m_SecondToolBar);
  if (bar.m_hWnd && bar.CommandToIndex(id) >= 0) bar.GetToolBarCtrl().CheckButton(static_cast<int>(id), check);
}

// Returns FALSE, both without an editor and for ids outside these tables, so OnCommand passes them
// to the base class.
BOOL CPagixSubDlg::RunCommand(UINT id) {
  using namespace pagixcmd;
  if (!m_Editor.m_hWnd) return FALSE;
  // Style accelerators trace as follows: kStyleStandard+3 gives style 3, and kStyleHeading6+2
  // gives 2+6, style 8.
  if (id >= kStyleStandard && id <= kStyleStandard + 5) {
    ApplyStyle(static_cast<int>(id - kStyleStandard));
    return TRUE;
  }
  if (id >= kStyleHeading6 && id <= kStyleHeading6 + 3) {
    ApplyStyle(static_cast<int>(id - kStyleHeading6) + 6);
    return TRUE;
  }
  switch (id) {
    case kCut: m_Editor.Cut(); break;
    case kCopy: m_Editor.Copy(); break;
    case kPaste: m_Editor.Paste(); break;
    case kUndo: m_Editor.Undo(); break;
    case kRedo: m_Editor.Redo(); break;
    case kSearch: OnSearch(); break;
    case kReplace: OnReplace(); break;
    case kNewTable: OnNewTable(); break;
    case kChangeTable: OnChangeTable(); break;
    case kSettings: OnSettings(); break;
    case kFormulaOverview: OnFormulaOverview(); break;
    case kMacros: OnMacros(); break;
    case kFindNext: OnFindNext(); break;
    case kReplaceAgain: OnReplaceAgain(); break;
    case kDatabaseImport: OnDatabaseImport(); break;
    case kCalculate: CalculateDocument(); break;
    // F9 flips the formula button and then falls through, so the member and editor colour follow
    // the new button state exactly as after a click.
    case kToggleFormula:
      CheckButton(kFormula, !IsButtonChecked(kFormula));
      [[fallthrough]];
    case kFormula:
      m_bFormulaColour = IsButtonChecked(kFormula);
      m_Editor.SetFormulaColour(m_bFormulaColour);
      break;
    case kBold: SetCharEffect(CFM_BOLD, CFE_BOLD, IsButtonChecked(kBold)); break;
    case kItalic: SetCharEffect(CFM_ITALIC, CFE_ITALIC, IsButtonChecked(kItalic)); break;
    case kUnderline: SetCharEffect(CFM_UNDERLINE, CFE_UNDERLINE, IsButtonChecked(kUnderline)); break;
    // Subscript and superscript exclude each other: switching one on unchecks the other. The
    // effect is always written with both mask bits, so switching off clears both.
    case kSubscript:
    case kSuperscript: {
      const BOOL on = IsButtonChecked(id);
      const DWORD effect = on ? (id == kSubscript ? CFE_SUBSCRIPT : CFE_SUPERSCRIPT) : 0;
      if (on) CheckButton(id == kSubscript ? kSuperscript : kSubscript, FALSE);
      m_bSubscript = (effect & CFE_SUBSCRIPT) != 0;
      m_bSuperscript = (effect & CFE_SUPERSCRIPT) != 0;
      SetCharEffect(CFM_SUBSCRIPT | CFM_SUPERSCRIPT, effect, TRUE);
      break;
    }
    case kSymbolFont:
      m_bSymbolFont = IsButtonChecked(kSymbolFont);
      // The symbol-font button switches the font between "Symbol" and "Arial"; UpdateFormatState
      // checks for "Symbol" when reading back.
      m_Editor.SetFontName(m_bSymbolFont ? "Symbol" : "Arial", FALSE);
      m_Editor.SetFocus();
      break;
    case kAlignLeft: SetAlignmentIndex(0); break;
    case kAlignCentre: SetAlignmentIndex(1); break;
    case kAlignRight: SetAlignmentIndex(2); break;
    case kJustify: SetAlignmentIndex(3); break;
    case kLineSpacing: ShowLineSpacingMenu(); break;
    case kNumbering: ShowNumberingMenu(); break;
    case kBullets:
      // The bullet button toggles: numbering 1 goes to 0, any other value, including a numbered
      // list, goes to 1.
      ApplyNumbering(m_nNumbering == 1 ? 0 : 1, 227);
      break;
    // One step is kIndentStep twips; outdenting below zero is clamped in Indent.
    case kIndent: Indent(pagixsubdlg::kIndentStep); break;
    case kOutdent: Indent(-pagixsubdlg::kIndentStep); break;
    case kPageBreak: InsertPageBreak(); break;
    case kInsertMenu: {
      POINT point = {};
      ::GetCursorPos(&point);
      ShowInsertMenu(point.x, point.y);
      break;
    }
    case kSymbolWindow: ShowSymbolDialog(); break;
    case kRecalculateWithInput: RecalculateWithInput(); break;
    case kLoadTakeOver: TakeOverLoads(); break;
    case kCalculateAndOpen: CalculateAndOpen(); break;
    case kHelp: ShowHelp(); break;
    default: return FALSE;
  }
  return TRUE;
}

// The mask bits pick which effects change; with on FALSE the effect bits are written as 0, which
// clears them. Only the bold, italic and underline members are updated here.
void CPagixSubDlg::SetCharEffect(DWORD mask, DWORD effect, BOOL on) {
  if (mask & CFM_BOLD) m_bBold = on;
  if (mask & CFM_ITALIC) m_bItalic = on;
  if (mask & CFM_UNDERLINE) m_bUnderline = on;
  m_Editor.SetEffects(mask, on ? effect : 0, FALSE);
  m_Editor.SetFocus();
}

// index must be 0..3 because it indexes kAlignCodes without a check. UpdateFormatState afterwards
// refreshes the four alignment buttons so only the chosen one stays checked.
void CPagixSubDlg::SetAlignmentIndex(int index) {
  m_nAlignment = index;
  m_Editor.SetAlignment(pagixsubdlg::kAlignCodes[index]);
  m_Editor.SetFocus();
  UpdateFormatState();
}

// The editor's paragraph styles are numbered one higher than the box entries: n 0 sets style 1.
// UpdateFormatState undoes this with abs(style) - 1.
void CPagixSubDlg::ApplyStyle(int n) {
  if (n < 0 || n > 9 || !m_Editor.m_hWnd) return;
  m_nStyle = n;
  if (m_SecondToolBar.m_StyleBox.m_hWnd) m_SecondToolBar.m_StyleBox.SetCurSel(n);
  m_Editor.SetParagraphStyle(n + 1);
  m_Editor.SetFocus();
}

void CPagixSubDlg::SetHeightFromBox() {
  const int index = m_SecondToolBar.m_HeightBox.GetCurSel();
  if (index < 0 || index >= static_cast<int>(std::size(pagixsubdlg::kHeights))) return;
  // Points are converted to twips by multiplying by 20: a selected 12 sets 240.
  m_Editor.SetFontSize(pagixsubdlg::kHeights[index] * 20, FALSE);
  m_Editor.SetFocus();
}

void CPagixSubDlg::ShowLineSpacingMenu() {
  CMenu menu;
  menu.CreatePopupMenu();
  const char* const texts[] = {"1 - facher Zeilenabstand", "1.5 - facher Zeilenabstand", "2 - facher Zeilenabstand"};
  // Items have ids 1..3 for spacing codes 0..2, and the current code is ticked. The menu returns
  // the chosen id; 0 means dismissed and changes nothing.
  for (UINT k = 1; k <= 3; ++k)
    menu.AppendMenu(MF_STRING | (m_nLineSpacing == static_cast<int>(k) - 1 ? MF_CHECKED : 0), k,
                    Text(texts[k - 1]));
  POINT point = {};
  ::GetCursorPos(&point);
  const UINT k = menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RETURNCMD | TPM_NONOTIFY, point.x, point.y, this);
  if (k < 1 || k > 3) return;
  m_nLineSpacing = static_cast<int>(k) - 1;
  m_Editor.SetLineSpacing(static_cast<BYTE>(k - 1));
}

void CPagixSubDlg::ShowNumberingMenu() {
  CMenu menu;
  menu.CreatePopupMenu();
  const char* const texts[] = {"Keine Numerierung",    "(1, 2, 3, 4, ...)",    "(a, b, c, d, ...)",
                               "(A, B, C, D, ...)",    "(i, ii, iii, iv, ...)", "(I, II, III, IV, ...)"};
  for (UINT k = 1; k <= 6; ++k) {
    // "Keine Numerierung" is ticked both with no numbering and with bullets (code 1), because the
    // menu lists only numbering codes 2..6 as items 2..6.
    const bool ticked = k == 1 ? (m_nNumbering == 0 || m_nNumbering == 1) : m_nNumbering == static_cast<int>(k);
    menu.AppendMenu(MF_STRING | (ticked ? MF_CHECKED : 0), k, Text(texts[k - 1]));
  }
  POINT point = {};
  ::GetCursorPos(&point);
  const UINT k = menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RETURNCMD | TPM_NONOTIFY, point.x, point.y, this);
  if (k < 1 || k > 6) return;
  // Item 1 maps to code 0; items 2..6 pass their id as the numbering code.
  ApplyNumbering(k == 1 ? 0 : static_cast<int>(k), 567);
}

// A numbered or bulleted paragraph gets a first-line offset equal to tab; numbering 0 sets the
// offset back to 0.
void CPagixSubDlg::ApplyNumbering(int numbering, WORD tab) {
  m_nNumbering = numbering;
  m_Editor.SetNumbering(static_cast<WORD>(numbering), 0x200, tab);
  m_Editor.SetIndent(0, numbering ? tab : 0);
  UpdateFormatState();
}

// The text is stored first, then delta is added to the start indent last read by
// UpdateFormatState. Example: 300 - 567 = -267, clamped to 0.
void CPagixSubDlg::Indent(int delta) {
  ExchangeData(TRUE);
  m_nStartIndent += delta;
  if (m_nStartIndent < 0) m_nStartIndent = 0;
  if (m_nOffset < 0) m_nOffset = 0;
  m_Editor.SetIndent(m_nStartIndent, m_nOffset);
}

// With nothing selected, as after typing a value, the box's edit text is used. Example:
// "Seitenbreite" with an editor rectangle 975 pixels wide gives 975 / 650 * 100 = 150 %; a typed
// "300" is outside 11..249 and ignored.
void CPagixSubDlg::ApplyZoom() {
  CComboBox& zoom = m_SecondToolBar.m_ZoomBox;
  if (!zoom.m_hWnd || !m_Editor.m_hWnd) return;
  CString text;
  const int index = zoom.GetCurSel();
  if (index >= 0)
    zoom.GetLBText(index, text);
  else
    zoom.GetWindowText(text);
  int percent = 0;
  // The entry was added translated, so it is compared with the translated text, not the German
  // literal.
  if (text == Text("Seitenbreite")) {
    CRect rect;
    m_Editor.GetRect(&rect);
    percent = static_cast<int>((rect.right - rect.left) / 650.0 * 100);
  } else {
    percent = atoi(text);
    if (percent <= 10 || percent >= 250) return;
  }
  m_Editor.SetZoomPercent(percent);
}

void CPagixSubDlg::ShowHelp() {
  if (!IsWindowVisible()) return;
  ShellOpenInExeDir("qr-pagix.chm", "H_ufig_gestellte_Fragen.htm");
}

// ------------------------------------------------------------------ format state

void CPagixSubDlg::UpdateFormatState() {
  using namespace pagixcmd;
  // Each member changes only when the editor reports the property as uniform over the selection
  // (its mask bit). Toolbar buttons are only updated once the first bar exists.
  if (!m_Editor.m_hWnd) return;
  DWORD mask = 0, effects = 0;
  COLORREF colour = 0;
  CString face;
  LONG height = 0;
  m_Editor.GetCharFormat(&mask, &effects, &colour, NULL, &face, &height, FALSE);
  const bool bars = m_FirstToolBar.m_hWnd != NULL;
  if (mask & CFM_BOLD) m_bBold = (effects & CFE_BOLD) != 0;
  if (mask & CFM_ITALIC) m_bItalic = (effects & CFE_ITALIC) != 0;
  if (mask & CFM_UNDERLINE) m_bUnderline = (effects & CFE_UNDERLINE) != 0;
  if (mask & (CFM_SUBSCRIPT | CFM_SUPERSCRIPT)) {
    m_bSubscript = (effects & CFE_SUBSCRIPT) != 0;
    m_bSuperscript = (effects & CFE_SUPERSCRIPT) != 0;
  }
  if (bars) {
    CheckButton(kBold, m_bBold);
    CheckButton(kItalic, m_bItalic);
    CheckButton(kUnderline, m_bUnderline);
    CheckButton(kSubscript, m_bSubscript);
    CheckButton(kSuperscript, m_bSuperscript);
  }
  if (mask & CFM_FACE) {
    m_bSymbolFont = face == "Symbol";
    if (bars) CheckButton(kSymbolFont, m_bSymbolFont);
  }
  if (m_SecondToolBar.m_HeightBox.m_hWnd) {
    CString text;
    // Without a uniform size the height box is emptied; otherwise twips are shown as points, e.g.
    // 240 shows "12".
    if (mask & CFM_SIZE) text.Format("%ld", static_cast<long>(height / 20));
    m_SecondToolBar.m_HeightBox.SetCurSel(-1);
    m_SecondToolBar.m_HeightBox.SetWindowText(text);
  }
  if (mask & CFM_COLOR) {
    // The formula button counts as on when the selection's colour equals the editor's formula
    // colour.
    m_bFormulaColour = colour == m_Editor.formulaColour;
    if (bars) CheckButton(kFormula, m_bFormulaColour);
  }

  DWORD paraMask = 0;
  WORD alignment = 0, numbering = 0;
  LONG startIndent = 0, offset = 0, spacing = 0;
  BYTE rule = 0;
  SHORT style = 0;
  m_Editor.GetParaFormat(&paraMask, &alignment, NULL, NULL, &numbering, NULL, NULL, &startIndent, &offset, NULL, NULL,
                         &rule, &spacing, NULL, &style);
  m_nNumbering = (paraMask & PFM_NUMBERING) ? numbering : 0;
  if (bars) CheckButton(kBullets, m_nNumbering == 1);
  // -1 stays when the alignment is mixed or matches none of the four codes, which leaves every
  // alignment button unchecked.
  m_nAlignment = -1;
  if (paraMask & PFM_ALIGNMENT) {
    for (int i = 0; i < 4; ++i)
      if (pagixsubdlg::kAlignCodes[i] == alignment) m_nAlignment = i;
  }
  if (bars)
    for (int i = 0; i < 4; ++i) CheckButton(pagixsubdlg::kAlignButtons[i], m_nAlignment == i);
  // A mixed style gives -1, which clears the style box selection.
  m_nStyle = (paraMask & PFM_STYLE) ? std::abs(static_cast<int>(style)) - 1 : -1;
  if (m_SecondToolBar.m_StyleBox.m_hWnd) m_SecondToolBar.m_StyleBox.SetCurSel(m_nStyle);
  m_nStartIndent = (paraMask & PFM_STARTINDENT) ? startIndent : 0;
  m_nOffset = (paraMask & PFM_OFFSET) ? offset : 0;
  if (paraMask & PFM_LINESPACING)
    m_nLineSpacing = spacing != 0 ? static_cast<int>(spacing / 10) - 2 : 0;
  else
    m_nLineSpacing = 255;
}

// ------------------------------------------------------------------ data

BOOL CPagixSubDlg::ExchangeData(BOOL save) {
  // Without windows there is nothing to exchange; the result is TRUE in every path.
  if (!m_hWnd || !m_Editor.m_hWnd) return TRUE;
  if (save) {
    UpdateData(TRUE);
    if (!m_pData) return TRUE;
    long start = 0, end = 0;
    m_Editor.GetSel(start, end);
    // Selecting all shows the text length; a text ending at 0 or 1 counts as empty. The user's
    // selection is then restored.
    m_Editor.SetSel(0, -1);
    long allStart = 0, allEnd = 0;
    m_Editor.GetSel(allStart, allEnd);
    m_pData->SetEmpty(allStart == 0 && allEnd <= 1);
    m_Editor.SetSel(start, end);
    m_Editor.GetRtf(m_pData->GetText(), FALSE);
    if (m_SecondToolBar.m_ZoomBox.m_hWnd)
      CRegSettings::GetGlobal().SetInt("Pagix", "iZoom", m_SecondToolBar.m_ZoomBox.GetCurSel());
    return TRUE;
  }

  // Only data in mode 1 carries text to load; otherwise the editor starts a new document.
  if (!m_pData || m_pData->GetMode() != 1) {
    m_Editor.NewDocument();
  } else {
    m_Editor.SetRtf(m_pData->GetText(), FALSE);
  }
  if (m_pData && m_pData->converted) {
    // A text converted from the variable definitions is normalised by
    // streaming it out and in again, then calculated once.
    CTextChunks normal;
    m_Editor.GetRtf(normal, FALSE);
    m_Editor.SetRtf(normal, FALSE);
    CalculateDocument();
    m_pData->converted = 0;
  }
  // With data, import values are refreshed and the text is calculated again, even right after the
  // converted case.
  if (m_pData) {
    m_pData->RefreshImportValues();
    CalculateDocument();
  }
  ApplyZoom();
  m_Editor.Invalidate();
  // UpdateData(FALSE) runs last, after the text and zoom are in place.
  UpdateData(FALSE);
  return TRUE;
}

// The selection is saved before and restored after, because streaming the text out and back in
// replaces it. The progress window lives in its own block, so it is gone before the selection,
// zoom, save and import steps run. It advances four steps, one per stage, and the calculation runs
// even if that window cannot be created.
void CPagixSubDlg::CalculateDocument() {
  if (!m_pData || !m_Editor.m_hWnd) return;
  long start = 0, end = 0;
  m_Editor.GetSel(start, end);
  {
    CProgressDlg progress(IDS_PROGRESS_CALC_DOCUMENT);
    const BOOL shown = progress.Create(this);
    if (shown) {
      progress.SetRange(0, 4);
      progress.SetStep(1);
      progress.StepIt();
    }
    CTextChunks& text = m_pData->GetText();
    m_Editor.GetRtf(text, FALSE);
    if (shown) progress.StepIt();
    CalculatePagixDocument(text, &m_Editor.formulaColour, m_pData);
    if (shown) progress.StepIt();
    m_Editor.SetRtf(text, FALSE);
    if (shown) {
      progress.StepIt();
      progress.DestroyWindow();
    }
  }
  m_Editor.SetSel(start, end);
  ApplyZoom();
  // The calculated text is saved into the data before TakeOverCommands reads the editor's command
  // list.
  ExchangeData(TRUE);
  TakeOverCommands();
  m_Editor.Invalidate();
}

// Each editor command is split at '|'; only entries of exactly three parts whose first is "LT" in
// any case are used. For example, "lt|a|b" gives path "a" and name "b", while "LT|a" or "LT|a|b|c"
// is skipped.
void CPagixSubDlg::TakeOverCommands() {
  CBaseData* position = GetPosition();
  if (!position) return;
  // Copy: adding a value may recalculate and reload the commands.
  CStringArray commands;
  commands.Copy(m_Editor.commands);
  for (int i = 0; i < commands.GetSize(); ++i) {
    CStringArray parts;
    const CString& entry = commands[i];
    int from = 0;
    while (true) {
      const int bar = entry.Find('|', from);
      parts.Add(bar < 0 ? entry.Mid(from) : entry.Mid(from, bar - from));
      if (bar < 0) break;
      from = bar + 1;
    }
    if (parts.GetSize() != 3 || parts[0].CompareNoCase("LT") != 0) continue;
    CImportData::ImpVal value;
    value.varPath = parts[1];
    value.varName = parts[2];
    // The source opens only as a plain file name of the project folder
    // (the value's own rule); a value whose source is missing keeps 0.
    value.Update();
    AddImportValue(position, value);
  }
}

// Steps: store the text, write the position to its document, ask for input values, reload the data
// (which calculates), then calculate once more.
void CPagixSubDlg::RecalculateWithInput() {
  ExchangeData(TRUE);
  CBaseData* position = GetPosition();
  if (position && position->m_hDoc) position->WriteData(position->m_hDoc);
  AskInputValues(TRUE, m_pData);
  ExchangeData(FALSE);
  CalculateDocument();
}

// The text is stored before the position opens its output, so the output reflects the current
// editor text.
void CPagixSubDlg::CalculateAndOpen() {
  if (m_bEmbedded) return;
  ExchangeData(TRUE);
  if (CBaseData* position = GetPosition()) position->OpenOutput();
}
