#include "WandDlg.h"

#include "WandPreviewDlg.h"

#include <DrawnIcons.h>
#include <HostPaths.h>
#include <WandAlleBreitenDlg.h>
#include <WandDlgIds.h>
#include <linguor.h>
#include <qrdom.h>
#include <qwinshell.h>

#include <array>
#include <cstdlib>

namespace wand_dlg {

using namespace wandres;
constexpr char kSection[] = "WandDlg";

const QOR_DLGITEM kItems[] = {
    {IDC_WAND_FUNCTIONS, "Button", "Zusatzfunktionen", 393, 1, 76, 12, WS_TABSTOP, 0},
    {IDC_WAND_TAB, "SysTabControl32", "", 4, 3, 466, 176, WS_TABSTOP, 0},
    {IDC_WAND_FRAME, "Static", "", 7, 17, 455, 155, 0, 0, TRUE},
};
const QOR_DLGTEMPLATE kTemplate = {IDD_WAND_MAIN, "", 0, 0, 474, 182, WS_CHILD | DS_CONTROL, 0, "MS Sans Serif", 8,
                                   kItems, std::size(kItems)};
AfxDialogTemplateRegistrar s_template(AfxGetStaticModuleState(), kTemplate);

// The button's and the menu's pictures, drawn on the icon grid.
// A vertical arrow in the middle: pointing down (or up), shaft and head.
bool Arrow(int x, int y, bool down) {
  const int yy = down ? y : kDrawnIconSide - 1 - y;
  if (x >= 7 && x <= 8 && yy >= 2 && yy <= 9) return true;
  const int half = 14 - yy;   // the head narrows towards its tip
  return yy >= 9 && yy <= 14 && x >= 7 - half && x <= 8 + half;
}

const DrawnIconPixels kOuterWall = DrawIcon16(RGB(128, 64, 0), [](int x, int y) {
  return (x >= 6 && x <= 9 && y >= 1 && y <= 14) || (y == 4 && x >= 10 && x <= 14);
});
const DrawnIconPixels kAllWidths = DrawIcon16(RGB(0, 0, 160), [](int x, int y) {
  return (y == 7 || y == 8) ? (x >= 1 && x <= 14) : (std::abs(y - 7) <= 3 && (x == 1 + std::abs(2 * y - 15) / 2 ||
                                                                             x == 14 - std::abs(2 * y - 15) / 2));
});
const DrawnIconPixels kSaveBelow = DrawIcon16(RGB(0, 128, 0), [](int x, int y) { return Arrow(x, y, true) || (y == 15 && x >= 2 && x <= 13); });
const DrawnIconPixels kFunctions = DrawIcon16(RGB(0, 0, 0), [](int x, int y) { return x >= 2 && x <= 13 && (y == 3 || y == 7 || y == 11); });
const DrawnIconPixels kCopyDown = DrawIcon16(RGB(0, 0, 160), [](int x, int y) { return Arrow(x, y, true); });
const DrawnIconPixels kCopyUp = DrawIcon16(RGB(0, 0, 160), [](int x, int y) { return Arrow(x, y, false); });

const QOR_BITMAPRES kBitmaps[] = {
    {kDrawnIconSide, kDrawnIconSide, 24, kOuterWall.data()}, {kDrawnIconSide, kDrawnIconSide, 24, kAllWidths.data()},
    {kDrawnIconSide, kDrawnIconSide, 24, kSaveBelow.data()}, {kDrawnIconSide, kDrawnIconSide, 24, kFunctions.data()},
    {kDrawnIconSide, kDrawnIconSide, 24, kCopyDown.data()},  {kDrawnIconSide, kDrawnIconSide, 24, kCopyUp.data()},
};

struct BitmapRegistrar {
  BitmapRegistrar() {
    AFX_MODULE_STATE* module = AfxGetStaticModuleState();
    const UINT ids[] = {IDB_WAND_OUTER_WALL, IDB_WAND_ALL_WIDTHS, IDB_WAND_SAVE_BELOW,
                        IDB_WAND_FUNCTIONS,  IDB_WAND_COPY_DOWN,  IDB_WAND_COPY_UP};
    for (size_t i = 0; i < std::size(ids); ++i) module->RegisterResource(RT_BITMAP, ids[i], &kBitmaps[i], sizeof kBitmaps[i]);
  }
};
const BitmapRegistrar s_bitmaps;

// The tabs: caption (0: the variables page's own title) and help text.
struct TabInfo {
  const char* caption;
  const char* help;
};
const TabInfo kTabs[] = {
    {nullptr, "common_stdValDlg.rtf"},
    {"Steuerwerte", "WandSteuDlg.rtf"},
    {"Nachzuweisendes Geschoss", "WandNagoDlg.rtf"},
    {"Geschoss oberhalb", "WandGesoDlg.rtf"},
    {"Geschoss unterhalb", "WandGesuDlg.rtf"},
    {"Ergebnisse", "WandResuDlg.rtf"},
};

// The menu: command, text and picture, in menu order.
struct MenuCommand {
  UINT id;
  const char* text;
  UINT bitmap;
};
const MenuCommand kMenu[] = {
    {ID_WAND_ALL_WIDTHS, "Alle wirksamen Breiten setzen", IDB_WAND_ALL_WIDTHS},
    {ID_WAND_OUTER_WALL, "Als Außenwand ohne Kragdecken definieren", IDB_WAND_OUTER_WALL},
    {ID_WAND_COPY_DOWN, "Daten des Geschosses oberhalb (GESO) in das Geschoss unterhalb (GESU) kopieren",
     IDB_WAND_COPY_DOWN},
    {ID_WAND_COPY_UP, "Daten des Geschoss unterhalb (GESU) in das Geschoss oberhalb (GESO) kopieren", IDB_WAND_COPY_UP},
    {ID_WAND_SAVE_BELOW, "Speichern als Geschoss darunter", IDB_WAND_SAVE_BELOW},
};

CString Text(const char* text) { return WandText(kSection, text); }

}  // namespace wand_dlg

IMPLEMENT_DYNCREATE(CWandDlg, CMainDlgBase)

BEGIN_MESSAGE_MAP(CWandDlg, CMainDlgBase)
  ON_WM_SIZE()
  ON_NOTIFY(TCN_SELCHANGE, wandres::IDC_WAND_TAB, &CWandDlg::OnSelchangeTab)
  ON_BN_CLICKED(wandres::IDC_WAND_FUNCTIONS, &CWandDlg::OnFunctions)
END_MESSAGE_MAP()

CWandDlg::CWandDlg(CWnd* parent) : CMainDlgBase(wandres::IDD_WAND_MAIN, parent) {
  m_data.SetMainDlg(this);
  m_VarDefDlg.SetData(&m_data);
  m_SteuDlg.SetData(&m_data);
  m_NagoDlg.SetData(&m_data);
  m_GesuDlg.SetData(&m_data);
  m_GesoDlg.SetData(&m_data);
  m_ResuDlg.SetData(&m_data);
  // The results page lists the data object's result items.
  m_ResuDlg.SetResultLists(&m_data.results);
}

CWandDlg::~CWandDlg() {
  m_bInDestructor = true;
  // An object deleted while its window lives takes the window with it
  // (PostNcDestroy then finds the destructor running and deletes nothing).
  if (m_hWnd && ::IsWindow(m_hWnd)) DestroyWindow();
  // The data object goes first (members end in reverse order): the
  // variables page lets go of it now, while it still exists.
  m_VarDefDlg.SetData(nullptr);
  // A preview window that stays lets go of the data object now.
  WandPreviewForgetData(m_data);
  m_data.SetMainDlg(nullptr);
  if (m_hFunctionsBitmap) ::DeleteObject(m_hFunctionsBitmap);
}

void CWandDlg::PostNcDestroy() {
  CMainDlgBase::PostNcDestroy();
  if (m_bSelfDelete && !m_bInDestructor) delete this;
}

void CWandDlg::DoDataExchange(CDataExchange* pDX) {
  CMainDlgBase::DoDataExchange(pDX);
  DDX_Control(pDX, wandres::IDC_WAND_TAB, m_Tab);
  DDX_Control(pDX, wandres::IDC_WAND_FUNCTIONS, m_btnFunctions);
}

BOOL CWandDlg::OnInitDialog() {
  CMainDlgBase::OnInitDialog();
  LOC_HWNDTranslate(wandres::kApp, wandres::kDictionary, wand_dlg::kSection, m_hWnd);
  m_VarDefDlg.Create(IDD_DLG_VARDEF, this);
  m_SteuDlg.Create(wandres::IDD_WAND_STEU, this);
  m_NagoDlg.Create(wandres::IDD_WAND_NAGO, this);
  m_GesuDlg.Create(wandres::IDD_WAND_GESU, this);
  m_GesoDlg.Create(wandres::IDD_WAND_GESO, this);
  m_ResuDlg.Create(IDD_COMMON_RESULTS, this);
  for (int i = 0; i < static_cast<int>(std::size(wand_dlg::kTabs)); ++i) {
    const CString caption = wand_dlg::kTabs[i].caption ? wand_dlg::Text(wand_dlg::kTabs[i].caption)
                                                       : CString(LOC_Translate(wandres::kApp, wandres::kDictionary,
                                                                               wand_dlg::kSection, GetVortextTitle()));
    m_Tab.InsertItem(i, caption);
  }
  m_hFunctionsBitmap = ::LoadBitmap(AfxFindResourceHandle(MAKEINTRESOURCE(wandres::IDB_WAND_FUNCTIONS), RT_BITMAP),
                                    MAKEINTRESOURCE(wandres::IDB_WAND_FUNCTIONS));
  m_btnFunctions.SendMessage(BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(m_hFunctionsBitmap));
  LayoutPages();
  return FALSE;
}

CWnd* CWandDlg::PageOfTab(int tab) {
  switch (tab) {
    case kTabVarDef: return &m_VarDefDlg;
    case kTabSteu: return &m_SteuDlg;
    case kTabNago: return &m_NagoDlg;
    case kTabGeso: return &m_GesoDlg;
    case kTabGesu: return &m_GesuDlg;
    case kTabResults: return &m_ResuDlg;
    default: return nullptr;
  }
}

void CWandDlg::LayoutPages() {
  if (!m_Tab.m_hWnd || !::IsWindow(m_Tab.m_hWnd)) return;
  HWND frame = ::GetDlgItem(m_hWnd, wandres::IDC_WAND_FRAME);
  if (m_Resize.GetCount() == 0) {
    m_Resize.Add(m_Tab.m_hWnd, 0, 0, 100, 100, 2, 2, -2, -2);
    m_Resize.Add(frame, 0, 0, 100, 100, 4, 23, -4, -4);
  }
  RECT client;
  GetClientRect(&client);
  m_Resize.Resize(&client);
  RECT rc;
  if (!GetWindowRectInParent(m_hWnd, frame, &rc)) return;
  for (int tab = kTabVarDef; tab <= kTabResults; ++tab) {
    CWnd* page = PageOfTab(tab);
    if (page && page->m_hWnd && ::IsWindow(page->m_hWnd))
      page->SetWindowPos(NULL, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

void CWandDlg::OnSize(UINT nType, int cx, int cy) {
  CMainDlgBase::OnSize(nType, cx, cy);
  LayoutPages();
}

void CWandDlg::OnSelchangeTab(NMHDR* /*pNMHDR*/, LRESULT* pResult) {
  ShowCurrentPage();
  if (pResult) *pResult = 0;
}

BOOL CWandDlg::UpdateData(BOOL save) {
  if (!m_hWnd || !::IsWindow(m_hWnd)) return FALSE;
  const BOOL result = CMainDlgBase::UpdateData(save);
  m_VarDefDlg.UpdateEditor(save);
  m_SteuDlg.UpdateData(save);
  m_NagoDlg.UpdateData(save);
  m_GesuDlg.UpdateData(save, TRUE);
  m_GesoDlg.UpdateData(save, TRUE);
  m_ResuDlg.UpdateData(save);
  return result;
}

void CWandDlg::ShowHelp(const char* helpName) {
  TYPE_SHOWRTFTIP callback = GetShowRtfTipCallback();
  if (callback) callback(LOC_Translate(wandres::kApp, wandres::kDictionary, wand_dlg::kSection, helpName));
}

void CWandDlg::ShowCurrentPage() {
  if (!m_Tab.m_hWnd || !::IsWindow(m_Tab.m_hWnd)) return;
  m_ResuDlg.SetActive(FALSE);
  const bool resultsWereShown = m_ResuDlg.m_hWnd && m_ResuDlg.IsWindowVisible();
  const int tab = m_Tab.GetCurSel();
  CWandPreviewDlg* preview = m_data.GetPreviewDlg();
  if (resultsWereShown && tab != kTabResults && preview) preview->SelectTab(preview->GetTabBeforeResults(), true);

  for (int page : {kTabVarDef, kTabSteu, kTabNago, kTabGesu, kTabGeso}) {
    const bool selected = page == tab;
    if (selected) ShowHelp(wand_dlg::kTabs[page].help);
    CWnd* window = PageOfTab(page);
    if (window->m_hWnd) window->ShowWindow(selected ? SW_SHOW : SW_HIDE);
    const BOOL save = selected ? FALSE : TRUE;
    switch (page) {
      case kTabVarDef: m_VarDefDlg.UpdateEditor(save); break;
      case kTabSteu: m_SteuDlg.UpdateData(save); break;
      case kTabNago: m_NagoDlg.UpdateData(save); break;
      case kTabGesu: m_GesuDlg.UpdateData(save, TRUE); break;
      case kTabGeso: m_GesoDlg.UpdateData(save, TRUE); break;
    }
  }
  if (m_ResuDlg.m_hWnd) {
    m_ResuDlg.ShowWindow(tab == kTabResults ? SW_SHOW : SW_HIDE);
    m_ResuDlg.UpdateData(tab == kTabResults ? FALSE : TRUE);
  }

  if (tab != kTabResults || resultsWereShown) {
    if (m_data.selectedResultCode != -1) {
      m_data.selectedResultCode = -1;
      m_data.RefreshDrafts(0);
      m_data.Draw2D(0);
      m_data.Draw3D(0);
    }
    m_ResuDlg.SetActive(TRUE);
    if (!resultsWereShown || tab == kTabResults) return;
  } else {
    // The results tab opens: the sketch pictures of the output, then the
    // calculation (the engine runs only when the input changed). The
    // pictures and their names in "steu" only for a calculation that is
    // due: a person who only looks at the results of a calculated position
    // changes none of its values and makes nothing due.
    if (m_data.m_hDoc) m_data.WriteData(m_data.m_hDoc);
    const bool due = !m_data.m_hDoc || m_data.IsCalcNeeded();
    const bool eurocode = IsWandEurocodeNorm(m_data.m_nNorm);
    if (due) m_data.steu.skizze2d_datei.Empty();
    if (due && m_data.steu.skizze2d && !eurocode && preview) {
      preview->SelectTab(1, false);
      m_data.RefreshDrafts(0);
      if (m_data.graph2D) m_data.GetDraftFileName2D(m_data.steu.skizze2d_datei, m_data.graph2D, TRUE);
    }
    if (due) m_data.steu.skizze3d_datei.Empty();
    if (due && m_data.steu.skizze3d && !eurocode && preview) {
      preview->SelectTab(0, false);
      m_data.RefreshDrafts(0);
      if (m_data.graph3D) m_data.GetDraftFileName3D(m_data.steu.skizze3d_datei, m_data.graph3D, TRUE);
    }
    if (preview) preview->SelectTab(3, false);
    if (m_data.graphResult) ShowCalculatingText(m_data.graphResult);
    const CalcState state = m_data.Calculate(FALSE, TRUE);
    if (state.bNoResult || state.bCancelled) SelectTab(kTabNago, &m_Tab);
    if (state.bResultOk || !m_data.IsCalcNeeded()) m_ResuDlg.FillTree(TRUE);
    else m_ResuDlg.RefreshTree();
    ShowHelp(wand_dlg::kTabs[kTabResults].help);
    m_ResuDlg.SetActive(TRUE);
  }
  m_data.lastDrawnResultCode = -1;
  m_data.RefreshDrafts(0);
}

void CWandDlg::GotoPickTarget(const WandPickTarget& target) {
  if (target.tab < 0) return;
  SelectTab(target.tab, &m_Tab);
  CQORGridCtrl* grid = nullptr;
  switch (target.grid) {
    case WandPickGrid::NagoGeometry: grid = &m_NagoDlg.m_Grid01; break;
    case WandPickGrid::GesoWall: grid = m_GesoDlg.m_pGrid1; break;
    case WandPickGrid::GesoSlab: grid = m_GesoDlg.m_pGrid2; break;
    case WandPickGrid::GesuWall: grid = m_GesuDlg.m_pGrid1; break;
    case WandPickGrid::GesuSlab: grid = m_GesuDlg.m_pGrid2; break;
    default: break;
  }
  if (grid && grid->m_hWnd) grid->GotoCell(target.row, target.column);
}

// ------------------------------------------------------------ host actions

// Reads a new document into the data object and fills every page from it;
// then, for any document, the start tab, the preview's 2D view, the
// variables and the current page. A document 0 is held but not read.
int CWandDlg::HostSetData(int doc) {
  CWandData& data = m_data;
  CWandPreviewDlg* preview = data.GetPreviewDlg();
  // The pages filled and the start tabs picked below draw the preview's
  // sketch once, at the end.
  CBaseData::CDraftsHold hold(data);
  if (doc != m_hDoc) {
    m_hDoc = doc;
    if (doc) {
      data.m_hDoc = doc;
      data.ReadData(doc);
    }
    m_VarDefDlg.UpdateEditor(FALSE);
    m_SteuDlg.UpdateControls();
    m_NagoDlg.UpdateData(FALSE);
    m_NagoDlg.UpdateControls();
    m_GesuDlg.UpdateData(FALSE, TRUE);
    m_GesoDlg.UpdateData(FALSE, TRUE);
    m_ResuDlg.UpdateData(FALSE);
  }
  SelectTab(data.GetStartTab(kTabNago), &m_Tab);
  if (preview) preview->SelectTab(1, true);
  data.m_VarDef.CheckImportedValues();
  m_VarDefDlg.UpdateEditor(FALSE);
  data.UpdateVariables();
  ShowCurrentPage();
  return 1;
}

CBaseData* CWandDlg::PagesData() {
  UpdateData(TRUE);
  return &m_data;
}

CString CWandDlg::NoNumberWords() const {
  return CString(LOC_Translate("QOR Eingabe", "borvik_i_wand", "WandData", "ist keine Zahl"));
}

// Writes the pages into the held document; another document is left alone.
// The host reads the pages to measure a change and to save them: that
// writes no wall picture beside the position (the output tabs, which read
// it, write it), so an edit cancelled before them leaves the folder as it
// was.
int CWandDlg::HostGetData(int doc) {
  if (doc != m_hDoc) return 1;
  UpdateData(TRUE);
  CWandData& data = m_data;
  const bool picture = data.bWriteWallPicture;
  data.bWriteWallPicture = false;
  data.WriteData(doc);
  data.bWriteWallPicture = picture;
  data.SetStartTab(m_Tab.GetCurSel());
  return 1;
}

// A new document with a default position. The defaults are written from a
// data object of its own: resetting the dialog's one would have the next
// "GetData" write an empty position over the user's input.
int CWandDlg::HostCreateEmptyDoc() {
  CWandData empty;
  empty.m_strProgName = m_data.m_strProgName;
  empty.m_strModuleName = m_data.m_strModuleName;
  // A norm the control page shows as chosen (0 would check no radio and be
  // calculated as the Eurocode).
  empty.StartNewPosition(CWandData::NewPositionNorm());
  const int doc = QRDOM_CreateDoc("");
  if (doc) empty.WriteData(doc);
  return doc;
}

int CWandDlg::HostAnnotation(CString* text, BOOL set, bool position) {
  if (!text) return 1;
  if (position) {
    if (set) m_strPosAnnotation = *text;
    else *text = m_strPosAnnotation;
    return 1;
  }
  const int tab = m_Tab.m_hWnd ? m_Tab.GetCurSel() : -1;
  if (set) m_data.SetAnnotation(tab, *text);
  else m_data.GetAnnotation(tab, *text);
  return 1;
}

// ------------------------------------------------------ additional functions

void CWandDlg::OnFunctions() {
  CMenu menu;
  if (!menu.CreatePopupMenu()) return;
  CBitmap bitmaps[std::size(wand_dlg::kMenu)];
  for (size_t i = 0; i < std::size(wand_dlg::kMenu); ++i) {
    const wand_dlg::MenuCommand& c = wand_dlg::kMenu[i];
    if (i > 0) menu.AppendMenu(MF_SEPARATOR);
    menu.AppendMenu(MF_STRING, c.id, wand_dlg::Text(c.text));
    bitmaps[i].LoadBitmap(c.bitmap);
    menu.SetMenuItemBitmaps(c.id, MF_BYCOMMAND, &bitmaps[i], &bitmaps[i]);
  }
  CRect button;
  m_btnFunctions.GetWindowRect(&button);
  const UINT command = menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RETURNCMD | TPM_NONOTIFY,
                                           (button.left + button.right) / 2, button.bottom, this);
  menu.DestroyMenu();
  RunFunction(command);
}

void CWandDlg::RunFunction(UINT command) {
  switch (command) {
    case wandres::ID_WAND_ALL_WIDTHS: {
      CWandAlleBreitenDlg dlg(this);
      dlg.SetData(&m_data);
      dlg.DoModal();
      UpdateData(FALSE);
      m_data.RefreshDrafts(0);
      break;
    }
    case wandres::ID_WAND_OUTER_WALL:
      if (AfxMessageBox(wand_dlg::Text("Sind sie sicher, daß Sie die nachzuweisende\nWand als Außenwand ohne "
                                       "Kragdecken\ndefinieren wollen?"),
                        MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
      m_data.geso.decke_l_vorhanden = 0;
      m_data.gesu.decke_l_vorhanden = 0;
      UpdateData(FALSE);
      m_data.RefreshDrafts(0);
      break;
    case wandres::ID_WAND_COPY_DOWN: CopyStorey(true); break;
    case wandres::ID_WAND_COPY_UP: CopyStorey(false); break;
    case wandres::ID_WAND_SAVE_BELOW: SaveAsStoreyBelow(); break;
    default: break;
  }
}

void CWandDlg::CopyStorey(bool down) {
  const char* question =
      down ? "Sind sie sicher, daß Sie die Daten des Geschosses oberhalb (GESO) in das\nGeschoss unterhalb (GESU) "
             "kopieren wollen?\n\nAchtung: Die Zusatzlasten werden nicht neu berechnet!"
           : "Sind sie sicher, daß Sie die Daten des Geschosses unterhalb (GESU) in das\nGeschoss oberhalb (GESO) "
             "kopieren wollen?\n\nAchtung: Die Zusatzlasten werden nicht neu berechnet!";
  if (AfxMessageBox(wand_dlg::Text(question), MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  if (CWandDlg* main = m_data.GetMainDlg()) main->UpdateData(TRUE);
  WandGesXRecord& target = down ? m_data.gesu : m_data.geso;
  target.CopyAll(down ? m_data.geso : m_data.gesu);
  target.kind = down ? kWandStoreyBelow : kWandStoreyAbove;
  UpdateData(FALSE);
  m_data.RefreshDrafts(0);
}

// The position becomes that of the storey below: the verified storey moves
// up, the storey below becomes the verified one. Saved under another name,
// the shifted position goes into the chosen file and the current one keeps
// its input.
void CWandDlg::SaveAsStoreyBelow() {
  CCurDir folder;
  if (AfxMessageBox(wand_dlg::Text("Die Daten des nachzuweisenden Geschosses (NAGO) werden\ngewandelt in Daten des "
                                   "Geschosses oberhalb (GESO) und\ndie Daten des Geschosses unterhalb (GESU) "
                                   "werden\ngewandelt in Daten des nachzuweisenden Geschosses (NAGO).\n\nSoll diese "
                                   "Aktion durchgeführt werden?"),
                    MB_YESNO | MB_ICONQUESTION) != IDYES)
    return;
  UpdateData(TRUE);
  m_data.ClearInputFingerprint();
  const CalcState state = m_data.Calculate(FALSE, FALSE);
  if (!state.bResultOk) {
    AfxMessageBox(wand_dlg::Text("Kopieraktion wurde noch nicht durchgeführt, da nicht gerechnet werden "
                                 "konnte.\nBitte wiederholen Sie den Vorgang."),
                  MB_OK | MB_ICONERROR);
    return;
  }
  CWandData backup;
  backup = m_data;
  // The storey below as the calculation left it in the document.
  const int root = m_data.m_hDoc ? QRDOM_GetRootElement(m_data.m_hDoc) : 0;
  const int input = root ? QRDOM_FindFirstChild(root, "input") : 0;
  if (input) m_data.gesu.ReadData(input, "gesu");
  m_data.ShiftStoreyDown();
  if (AfxMessageBox(wand_dlg::Text("Möchten Sie die neue Position unter einem anderen Namen speichern?"), MB_YESNO) ==
      IDYES) {
    CFileDialog save(FALSE, "*.qrx", NULL, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_NOCHANGEDIR,
                     "QR-BORVIK Position|*.qrx||", this);
    if (save.DoModal() == IDOK) {
      // The chosen folder counts: the path as the dialog gave it, handed
      // to the document and the opener as one name.
      const CString path = save.GetPathName();
      const int doc = QRDOM_CreateDoc(path);
      if (doc) {
        m_data.WriteData(doc);
        const int newRoot = QRDOM_GetRootElement(doc);
        QRDOM_SetString(newRoot, "progname", "WAND");
        QRDOM_SetString(newRoot, "modulename", m_data.m_strModuleName);
        const BOOL saved = QRDOM_SaveDocAs(doc, path);
        QRDOM_CloseDoc(doc);
        if (saved) ShellExecute(m_hWnd, "open", path, NULL, NULL, SW_SHOWNORMAL);
      }
    }
    m_data = backup;
  }
  UpdateData(FALSE);
  m_data.RefreshDrafts(0);
}
