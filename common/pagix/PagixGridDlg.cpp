/*
 * Runs the table editor over m_Rows, which must be set before the dialog opens, since OnInitDialog
 * draws them. DrawTable is the hub. Every change (counts, total width, a border drag, a column
 * menu command or a loaded template) goes through a pagix_table function on m_Rows and then
 * redraws. The redraw also recomputes the width text and the row and column fields from the rows.
 * Picks in the sketch set m_nSelected, which Highlight uses for the style and the column menu, and
 * which the drag handler maps to a border index. PagixWriteTableRows turns the edited rows back
 * into RTF.
 */
#include "PagixGridDlg.h"

#include "PagixTableLayout.h"
#include "PagixTexts.h"

#include <HostPaths.h>
#include <afxdlgs.h>
#include <linguor.h>

#include <iterator>

IMPLEMENT_DYNAMIC(CPagixGridDlg, CDialog)

BEGIN_MESSAGE_MAP(CPagixGridDlg, CDialog)
  ON_BN_CLICKED(IDC_PAGIX_GRID_APPLY, &CPagixGridDlg::OnApplyCounts)
  ON_BN_CLICKED(IDC_PAGIX_GRID_APPLY_WIDTH, &CPagixGridDlg::OnApplyWidth)
  ON_BN_CLICKED(IDC_PAGIX_GRID_SAVE, &CPagixGridDlg::OnSaveTemplate)
  ON_BN_CLICKED(IDC_PAGIX_GRID_LOAD, &CPagixGridDlg::OnLoadTemplate)
  ON_BN_CLICKED(IDC_PAGIX_GRID_HELP, &CPagixGridDlg::OnHelp)
END_MESSAGE_MAP()

BEGIN_EVENTSINK_MAP(CPagixGridDlg, CDialog)
  ON_EVENT(CPagixGridDlg, IDC_PAGIX_GRID_SKETCH, 2, CPagixGridDlg::OnSketchDrag, VTS_R8 VTS_R8)
  ON_EVENT(CPagixGridDlg, IDC_PAGIX_GRID_SKETCH, 3, CPagixGridDlg::OnSketchPick,
           VTS_I4 VTS_R8 VTS_R8 VTS_BOOL VTS_BOOL)
  ON_EVENT(CPagixGridDlg, IDC_PAGIX_GRID_SKETCH, 7, CPagixGridDlg::OnSketchMenu, VTS_I4)
END_EVENTSINK_MAP()

namespace pagixgriddlg {

const QOR_DLGITEM kItems[] = {
    {IDC_PAGIX_GRID_SKETCH, QOR_PLOTWERK2D_CLASS, "", 7, 7, 286, 120, WS_BORDER, 0},
    {0xFFFF, "Static", "Anzahl Spalten", 7, 136, 55, 8, SS_LEFT, 0},
    {IDC_PAGIX_GRID_COLS, "Edit", "", 64, 134, 30, 12, ES_AUTOHSCROLL | ES_NUMBER | WS_BORDER | WS_TABSTOP, 0},
    {0xFFFF, "Static", "Anzahl Zeilen", 100, 136, 50, 8, SS_LEFT, 0},
    {IDC_PAGIX_GRID_ROWS, "Edit", "", 152, 134, 30, 12, ES_AUTOHSCROLL | ES_NUMBER | WS_BORDER | WS_TABSTOP, 0},
    {IDC_PAGIX_GRID_APPLY, "Button", "Jetzt ändern", 193, 133, 100, 14, BS_PUSHBUTTON | WS_TABSTOP, 0},
    {IDC_PAGIX_GRID_WIDTH_TEXT, "Static", "", 7, 156, 120, 8, SS_LEFT, 0},
    {IDC_PAGIX_GRID_NEW_WIDTH, "Edit", "", 128, 154, 30, 12, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 0},
    {IDC_PAGIX_GRID_WIDTH_MODE, "ComboBox", "", 7, 170, 120, 60, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 0},
    {IDC_PAGIX_GRID_APPLY_WIDTH, "Button", "Gesamtbreite jetzt ändern", 193, 153, 100, 14,
     BS_PUSHBUTTON | WS_TABSTOP, 0},
    {IDC_PAGIX_GRID_SAVE, "Button", "Als Vorlage speichern", 7, 192, 90, 14, BS_PUSHBUTTON | WS_TABSTOP, 0},
    {IDC_PAGIX_GRID_LOAD, "Button", "Tabellenvorlage laden", 100, 192, 90, 14, BS_PUSHBUTTON | WS_TABSTOP, 0},
    {IDOK, "Button", "Einfügen", 7, 212, 60, 14, BS_DEFPUSHBUTTON | WS_TABSTOP, 0},
    {IDCANCEL, "Button", "Abbrechen", 70, 212, 60, 14, BS_PUSHBUTTON | WS_TABSTOP, 0},
    {IDC_PAGIX_GRID_HELP, "Button", "Hilfe", 233, 212, 60, 14, BS_PUSHBUTTON | WS_TABSTOP, 0},
};
const QOR_DLGTEMPLATE kTemplate = {IDD_PAGIX_GRID, "Tabelle", 0, 0, 300, 232, WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                   0, "MS Sans Serif", 8, kItems, std::size(kItems)};
AfxDialogTemplateRegistrar s_template(AfxGetStaticModuleState(), kTemplate);

// The order of these entries gives the combo indices that DDX_CBIndex exchanges as m_nWidthMode.
const char* const kModes[] = {"Alle gleichmäßig", "Erste Spalte ändern", "Letzte Spalte ändern"};
// The highlight colour as the control takes it (0x4040C0).
constexpr COLORREF kHighlight = 4210880;

// Both template file dialogs start in this folder under the common data directory.
CString TemplateFolder() { return GetCommonDataDir() + "\\vorlagen\\Tabellenvorlagen\\"; }

}  // namespace pagixgriddlg

CPagixGridDlg::CPagixGridDlg(CWnd* parent) : CDialog(IDD_PAGIX_GRID, parent) {}

CString CPagixGridDlg::Text(const char* text) const {
  return CString(LOC_Translate(qorpagix::kApp, qorpagix::kDictionary, "GridDlg", text));
}

void CPagixGridDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_PAGIX_GRID_WIDTH_TEXT, m_strWidthText);
  DDX_Text(pDX, IDC_PAGIX_GRID_NEW_WIDTH, m_dNewWidth);
  DDX_CBIndex(pDX, IDC_PAGIX_GRID_WIDTH_MODE, m_nWidthMode);
  DDX_Text(pDX, IDC_PAGIX_GRID_COLS, m_nCols);
  DDX_Text(pDX, IDC_PAGIX_GRID_ROWS, m_nRows);
  DDX_Control(pDX, IDC_PAGIX_GRID_SKETCH, m_Sketch);
}

BOOL CPagixGridDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  LOC_HWNDTranslate(qorpagix::kApp, qorpagix::kDictionary, "GridDlg", m_hWnd);
  // The modes are added before UpdateData(FALSE), because DDX_CBIndex can select m_nWidthMode only
  // among entries that already exist.
  if (CComboBox* modes = static_cast<CComboBox*>(GetDlgItem(IDC_PAGIX_GRID_WIDTH_MODE))) {
    for (const char* mode : pagixgriddlg::kModes) modes->AddString(Text(mode));
  }
  UpdateData(FALSE);
  m_nSelected = 0;
  m_Sketch.EnablePositionEvents(TRUE);
  DrawTable();
  m_Sketch.SetZoomWindow(0, 0, 0, 0);
  return TRUE;
}

int CPagixGridDlg::FirstRowColumns() const {
  return m_Rows.IsEmpty() ? 0 : static_cast<int>(m_Rows[0].cellRight.GetSize());
}

void CPagixGridDlg::DrawTable() {
  // With no rows there is nothing to draw: the sketch is emptied, and the width text and the
  // counts keep their values.
  if (m_Rows.IsEmpty()) {
    m_Sketch.Clear();
    m_Sketch.Refresh();
    return;
  }
  // Reads the fields first, so the UpdateData(FALSE) below writes back the wanted width and mode
  // as the user typed them, not older member values. The counts read here are replaced from the
  // rows.
  UpdateData(TRUE);
  pagix_table::DrawTable(m_Sketch, m_Rows);
  // The number goes in place of the pattern's "%.1lf"; a translation that
  // lost it falls back to the original text.
  CString number;
  // Example: a total of 16.04 cm gives "16.0", so the text reads "Aktuell: 16.0 cm ändern auf:".
  number.Format("%.1lf", pagix_table::TotalWidthCm(m_Rows));
  m_strWidthText = Text("Aktuell: %.1lf cm ändern auf:");
  if (m_strWidthText.Replace("%.1lf", number) != 1) {
    m_strWidthText = "Aktuell: %.1lf cm ändern auf:";
    m_strWidthText.Replace("%.1lf", number);
  }
  // The row field counts only live rows; the column field shows the first row's cell count.
  m_nRows = pagix_table::LiveRowCount(m_Rows);
  m_nCols = FirstRowColumns();
  UpdateData(FALSE);
  m_Sketch.Refresh();
}

void CPagixGridDlg::Highlight() {
  m_Sketch.SetElementStyle(m_nSelected, pagixgriddlg::kHighlight, 1, 1);
  // The column menu is offered only for elements 1 up to the first row's column count. Each
  // command is the column plus 1000, 2000 or 3000: column 3 gives 1003 (delete), 2003 (insert
  // left) and 3003 (insert right), which come back through OnSketchMenu.
  if (m_nSelected >= 1 && m_nSelected <= FirstRowColumns()) {
    m_Sketch.AddMenuItem(Text("Spalte löschen"), m_nSelected + 1000, TRUE, FALSE);
    m_Sketch.AddMenuItem(Text("Spalte einfügen LINKS"), m_nSelected + 2000, TRUE, FALSE);
    m_Sketch.AddMenuItem(Text("Spalte einfügen RECHTS"), m_nSelected + 3000, TRUE, FALSE);
  }
}

void CPagixGridDlg::OnSketchPick(long element, double, double, BOOL, BOOL) {
  m_nSelected = static_cast<int>(element);
  // Redraws before highlighting, so the picked element's style and menu items are set on the
  // current drawing.
  DrawTable();
  Highlight();
}

void CPagixGridDlg::OnSketchDrag(double dx, double) {
  const int n = FirstRowColumns();
  // Only elements above the column count and below twice it are dragged, as border m_nSelected -
  // n. With 4 columns, elements 5, 6 and 7 become borders 1, 2 and 3. The vertical motion is
  // ignored.
  if (m_nSelected <= n || m_nSelected >= 2 * n) return;
  // Nothing is redrawn when DragBorder refuses the move.
  if (!pagix_table::DragBorder(m_Rows, m_nSelected - n, dx)) return;
  DrawTable();
  Highlight();
}

void CPagixGridDlg::OnSketchMenu(long command) {
  // A command the table code does not apply leaves the drawing as it is.
  if (pagix_table::ApplyColumnCommand(m_Rows, static_cast<int>(command))) DrawTable();
}

void CPagixGridDlg::OnApplyCounts() {
  // Failed validation or an empty table leaves everything unchanged.
  if (!UpdateData(TRUE) || m_Rows.IsEmpty()) return;
  pagix_table::ApplyCounts(m_Rows, m_nRows, m_nCols);
  DrawTable();
}

void CPagixGridDlg::OnApplyWidth() {
  if (!UpdateData(TRUE) || m_Rows.IsEmpty()) return;
  const int refused = pagix_table::ChangeTotalWidth(m_Rows, m_dNewWidth, m_nWidthMode);
  // A return of 1 or 2 names the column too narrow for the change; the table is redrawn in every
  // case.
  if (refused == 1) MessageBox(Text("Die erste Spalte ist zu schmal für die gewünschte Änderung"), NULL, MB_OK | MB_ICONEXCLAMATION);
  if (refused == 2) MessageBox(Text("Die letzte Spalte ist zu schmal für die gewünschte Änderung"), NULL, MB_OK | MB_ICONEXCLAMATION);
  DrawTable();
}

void CPagixGridDlg::OnSaveTemplate() {
  if (!UpdateData(TRUE)) return;
  // Only column counts from 1 up to the first row's columns are saved. Other values return without
  // a message, e.g. 7 with a 5-column first row.
  if (m_nCols <= 0 || m_nCols > FirstRowColumns()) return;
  CCurDir keep;
  const CString folder = pagixgriddlg::TemplateFolder();
  CFileDialog dlg(FALSE, "*.ttp", NULL, OFN_HIDEREADONLY | OFN_NOCHANGEDIR,
                  Text("QR-Pagix Tabellenvorlagen|*.ttp||"), this);
  dlg.m_ofn.lpstrInitialDir = folder.GetString();
  if (dlg.DoModal() != IDOK) return;
  const CString path = dlg.GetPathName();
  // An existing file is overwritten only after Yes; GetFileAttributes fails for a path that does
  // not exist.
  if (GetFileAttributes(path) != INVALID_FILE_ATTRIBUTES &&
      MessageBox(Text("Die angegebene Datei existiert bereits. Überschreiben?"), NULL, MB_YESNO | MB_ICONQUESTION) !=
          IDYES)
    return;
  pagix_table::SaveTemplate(path, m_nCols, m_nRows, m_Rows);
}

void CPagixGridDlg::OnLoadTemplate() {
  CCurDir keep;
  const CString folder = pagixgriddlg::TemplateFolder();
  CFileDialog dlg(TRUE, "*.ttp", NULL, OFN_HIDEREADONLY | OFN_NOCHANGEDIR, Text("QR-Pagix Tabellenvorlagen|*.ttp||"),
                  this);
  dlg.m_ofn.lpstrInitialDir = folder.GetString();
  if (dlg.DoModal() != IDOK) return;
  int columns = 0, rows = 0;
  // A failed load returns before any field changes.
  if (!pagix_table::LoadTemplate(dlg.GetPathName(), m_Rows, &columns, &rows)) return;
  // The file's counts go into the fields, but DrawTable then recomputes them from the loaded rows,
  // unless those are empty.
  m_nCols = columns;
  m_nRows = rows;
  UpdateData(FALSE);
  DrawTable();
}

void CPagixGridDlg::OnHelp() { ShellOpenInExeDir("qr-pagix.chm", "/Tabellen.htm"); }

void CPagixGridDlg::OnOK() {
  // Closes only when every field validates; m_Rows already holds every edit made so far.
  if (!UpdateData(TRUE)) return;
  EndDialog(IDOK);
}

void PagixWriteTableRows(const CArray<COleRichEditCtrl::CRtfTableRow, const COleRichEditCtrl::CRtfTableRow&>& rows,
                         CString& rtf, const char* anchor, bool fromEnd) {
  // Rows are written from the last to the first. With rows in text order, each replacement changes
  // only text behind the rows still to be written, so their start and end offsets stay valid.
  // Example: a row at 10..30 replaced by 25 characters shifts all text behind it by 5.
  for (INT_PTR r = rows.GetSize() - 1; r >= 0; --r) {
    const COleRichEditCtrl::CRtfTableRow& row = rows[r];
    CString text;
    // A deleted row keeps empty text, so its old range is cut out of the RTF.
    if (!row.deleted) row.ToRtf(text);
    // A row whose range lies outside the current text is skipped.
    if (row.start >= 0 && row.end >= row.start && row.end <= rtf.GetLength()) {
      rtf = rtf.Left(row.start) + text + rtf.Mid(row.end);
    } else if (row.start < 0 && !row.deleted) {
      int at = -1;
      if (fromEnd) {
        // CString::ReverseFind takes a single character, so the last occurrence of the anchor
        // string is searched in a std::string copy.
        const std::string s = rtf.GetString();
        const size_t found = s.rfind(anchor);
        at = found == std::string::npos ? -1 : static_cast<int>(found);
      } else {
        at = rtf.Find(anchor);
      }
      // When the anchor is not found, the row is appended at the end of the text.
      if (at < 0) at = rtf.GetLength();
      rtf.Insert(at, text);
    }
  }
}
