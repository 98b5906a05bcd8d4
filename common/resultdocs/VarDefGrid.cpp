/*
 * Edits a position's list of variable definitions as a grid: row 0 is the column header, each row
 * r from 1 shows entry r-1 of the position's list, and one empty row after them takes a new entry.
 * ExchangeData copies in both directions between the cells and the list. UpdateValues stores the
 * cells, shows the recalculated values and then updates and redraws the position. The cell, combo,
 * button and menu hooks decide when a user action is stored, and reload the grid when the row
 * layout has to change. InitRowCells lays out each row's cells by the entry's kind, and
 * BuildContextMenu must run again whenever the row count or an entry's format changes.
 */
#include "VarDefGrid.h"

#include "VarDef.h"

#include <BaseData.h>
#include <DialogTexts.h>
#include <DlgImportVal.h>
#include <FileSystem.h>
#include <HostPaths.h>
#include <OutsidePrograms.h>
#include <afxdlgs.h>
#include <linguor.h>

#include <vector>

IMPLEMENT_DYNCREATE(CVarDefGrid, CQORGridCtrl)

namespace vardefgrid {

// Section under which every text of this grid is translated.
const char kSection[] = "VarDefGrid";

// Translates a fixed text of this grid; the result is shown as it is, not used as a format.
CString Translate(const char* text) { return LOC_Translate(qordlg::kApp, qordlg::kDictionary, kSection, text); }
// The translation keeps the text's placeholders, so it serves as a format.
__attribute__((format_arg(1))) const char* TranslateFormat(const char* text) {
  return LOC_Translate(qordlg::kApp, qordlg::kDictionary, kSection, text);
}

// The kind combo, in the order of the kind codes.
const char* const kKindNames[] = {"Variable",    "Überschrift",    "Berechnung",    "Freier Text",
                                  "Abbildung",   "Skizze",         "Wert Übernahme", "Summe Tabelle"};
// Unit choices of the unit combo; they are shown untranslated.
const char* const kUnits[] = {"m", "cm", "mm", "m²", "m³", "kN", "kN/cm²", "kN/m", "kN/m²", "kN/m³", "kNm", "°"};
// Relative widths of the six columns, in column order; the description column gets the largest
// share.
const int kRelWidths[] = {14, 37, 10, 10, 6, 8};
// Text heights offered in the context menu; height h is command kCmdHeightStandard + h, so 12 is
// command 25.
const int kTextHeights[] = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22};
// Paired by index with kFormatTexts: menu item b toggles bit kFormatBits[b] through command
// kCmdBold + b.
const int kFormatBits[] = {CVarDef::kBold,     CVarDef::kItalic, CVarDef::kUnderline,
                           CVarDef::kCentered, CVarDef::kRight,  CVarDef::kJustified};
const char* const kFormatTexts[] = {"Format\\Fett",       "Format\\Kursiv",      "Format\\Unterstrichen",
                                    "Format\\Zentriert",  "Format\\Rechtsbündig", "Format\\Blocksatz"};
// Display format of a picture or sketch size, so 12.5 is shown as "12.5 cm".
const char kSizeFormat[] = "%.1lf cm";

// The folder that the picture choice opens first: the program folder's
// "Abbildungen", worked out on first use.
CString& PictureFolder() {
  // Shared by every grid for the whole run, so a later picture choice opens the same folder again.
  static CString folder;
  return folder;
}
// Empties the shared folder on a test reset, so the next choice works it out again from the
// program folder.
const QorTestResetRegistrar s_resetPictureFolder([] { PictureFolder().Empty(); });

// How a cell of a row is set up.
enum CellState { kOn, kOff, kOffEmptied, kFixed };

// Reads a whole file of at most `limit` bytes. 0 read, 1 the file cannot
// be opened or read, 2 it is larger than the limit.
int ReadWholeFile(const CString& path, ULONGLONG limit, std::vector<BYTE>& bytes) {
  CFile file;
  // Denying writes while the file is read keeps its length from changing between GetLength and the
  // reads.
  if (!file.Open(path, CFile::modeRead | CFile::shareDenyWrite)) return 1;
  try {
    ULONGLONG length = file.GetLength();
    // Checked before allocating, so an oversized file never has its buffer reserved.
    if (length > limit) return 2;
    std::vector<BYTE> read(static_cast<size_t>(length));
    size_t done = 0;
    // Read may return fewer bytes than asked, so it loops until the buffer is full; a 0 before
    // that means the file ended early and counts as unreadable. An empty file skips the loop and
    // returns 0 with no bytes.
    while (done < read.size()) {
      UINT n = file.Read(read.data() + done, static_cast<UINT>(read.size() - done));
      if (n == 0) return 1;
      done += n;
    }
    // The caller's vector changes only on success; on 1 or 2 it keeps whatever it held.
    bytes.swap(read);
    return 0;
  } catch (CException* e) {
    e->Delete();
    return 1;
  }
}

// Tells the user a file was refused; the limit is shown in whole megabytes, 64 for the present
// kMaxPictureBytes.
void ReportTooLarge(const CString& name) {
  CString text;
  text.Format(TranslateFormat("Die Datei '%s' ist größer als %d MB und wird nicht übernommen."), name.GetString(),
              static_cast<int>(CVarDefGrid::kMaxPictureBytes / (1024 * 1024)));
  AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
}

// A folder of its own below the temporary folder; empty when none can be
// made.
CString MakeFreshFolder() {
  CString base = GetTempDir();
  if (base.IsEmpty()) return CString();
  // The counter makes two names differ even within one tick of GetTickCount.
  static unsigned s_counter = 0;
  // CreateDirectoryA fails on a folder that already exists, so a returned folder is always a new
  // one made by this call; after 100 failed names it gives up.
  for (int attempt = 0; attempt < 100; ++attempt) {
    CString folder;
    folder.Format("%s\\qor-sketch-%lu-%u", base.GetString(), static_cast<unsigned long>(GetTickCount()),
                  ++s_counter);
    if (CreateDirectoryA(folder, NULL)) return folder;
  }
  return CString();
}

// Turns the stored path of an imported value into a readable text, so "A\B" becomes "A - B".
CString PathShown(const CString& varPath) {
  CString shown = varPath;
  shown.Replace("\\", " - ");
  return shown;
}

}  // namespace vardefgrid


// Null when no position is set; every caller checks it before touching the list.
CVarDef* CVarDefGrid::List() const { return m_pData ? &m_pData->m_VarDef : nullptr; }

// ---------------------------------------------------------------- set-up

void CVarDefGrid::InitGrid() {
  // Six columns; ChangeRowCount(2) then leaves the header row and the single empty row for a new
  // entry.
  InitLayout(1, 6, 1, 0);
  for (int c = 0; c < 6; ++c) SetRelColumnWidth(c, vardefgrid::kRelWidths[c]);
  ChangeRowCount(2);
  AdjustColumnWidths();
}

// The row count has changed, so the menu's row ranges are registered anew.
void CVarDefGrid::InitRow(int row) {
  InitRowCells(row);
  BuildContextMenu();
}

void CVarDefGrid::InitRowCells(int row) {
  // Row 0 is the header and is never laid out here.
  if (row < 1 || row >= GetRowCount()) return;
  CStringArray kinds;
  for (const char* name : vardefgrid::kKindNames) kinds.Add(vardefgrid::Translate(name));
  SetCellTypeFormat(row, kColKind, CT_COMBOLIST, NULL);
  SetComboOptions(row, kColKind, kinds);
  CStringArray units;
  for (const char* unit : vardefgrid::kUnits) units.Add(unit);

  CVarDef* list = List();
  CVarDef::CVarDefEntry* entry = list ? list->GetEntry(row - 1) : nullptr;
  // A row without an entry, such as the empty last row, gets the Variable layout.
  int kind = entry ? entry->type : CVarDef::kVariable;

  // One cell: its kind, display format and state. A cell that stops being a
  // button loses the button's caption.
  auto setCell = [&](int col, preDefCellType type, const char* format, vardefgrid::CellState state) {
    // Drops the button caption so it does not stay visible as text in the new cell type.
    if (GetCellType(row, col) == CT_BUTTON && type != CT_BUTTON) SetItemText(row, col, "");
    SetCellTypeFormat(row, col, type, format);
    if (type == CT_COMBO) SetComboOptions(row, col, units);
    // Check boxes and buttons are switched by read-only instead of by enabling.
    if (state == vardefgrid::kOn) {
      if (type == CT_CHECK || type == CT_BUTTON)
        SetCellReadOnly(row, col, FALSE);
      else
        EnableCell(row, col, TRUE);
    } else if (state == vardefgrid::kFixed) {
      // A fixed cell cannot be edited but keeps black text, so a file name, sum or imported value
      // stays readable.
      SetCellReadOnly(row, col, TRUE);
      SetItemFgColour(row, col, RGB(0, 0, 0));
    } else {
      // kOffEmptied also clears the cell's text, while kOff keeps it.
      EnableCellEx(row, col, FALSE, state == vardefgrid::kOffEmptied);
    }
  };
  auto setButton = [&](int col, const char* text) {
    setCell(col, CT_BUTTON, NULL, vardefgrid::kOn);
    SetButtonText(row, col, vardefgrid::Translate(text));
  };

  // Only a header's text is shown in bold.
  int weight = kind == CVarDef::kHeader ? FW_BOLD : FW_NORMAL;
  switch (kind) {
    case CVarDef::kHeader:
    case CVarDef::kText:
      // A header or free text uses only the description; the other cells are emptied so no text of
      // an earlier kind remains.
      setCell(kColDesc, CT_TEXT, NULL, vardefgrid::kOn);
      setCell(kColName, CT_TEXT, NULL, vardefgrid::kOffEmptied);
      setCell(kColValue, CT_CDOUBLE, NULL, vardefgrid::kOffEmptied);
      setCell(kColUnit, CT_TEXT, NULL, vardefgrid::kOffEmptied);
      setCell(kColExport, CT_TEXT, NULL, vardefgrid::kFixed);
      break;
    case CVarDef::kFormula:
      setCell(kColDesc, CT_TEXT, NULL, vardefgrid::kOn);
      // A formula has no variable name; the cell is switched off but keeps its text.
      setCell(kColName, CT_TEXT, NULL, vardefgrid::kOff);
      setCell(kColValue, CT_CDOUBLE, NULL, vardefgrid::kOn);
      setCell(kColUnit, CT_COMBO, NULL, vardefgrid::kOn);
      setCell(kColExport, CT_TEXT, NULL, vardefgrid::kFixed);
      break;
    case CVarDef::kPicture:
    case CVarDef::kSkizze:
      // The file name is written only by the file choice, never typed.
      setCell(kColDesc, CT_TEXT, NULL, vardefgrid::kFixed);
      setButton(kColName, kind == CVarDef::kPicture ? "Datei wählen" : "Erstellen");
      // Width and height sit in the value and unit columns and are shown as centimetres.
      setCell(kColValue, CT_DOUBLE, NULL, vardefgrid::kOn);
      SetCellFormat(row, kColValue, "%lf", vardefgrid::kSizeFormat, 1.0);
      setCell(kColUnit, CT_DOUBLE, NULL, vardefgrid::kOn);
      SetCellFormat(row, kColUnit, "%lf", vardefgrid::kSizeFormat, 1.0);
      setCell(kColExport, CT_TEXT, NULL, vardefgrid::kFixed);
      break;
    case CVarDef::kImpVal:
      // Every cell of an imported value is fixed; it changes only through the button in the export
      // column.
      setCell(kColDesc, CT_TEXT, NULL, vardefgrid::kFixed);
      setCell(kColName, CT_TEXT, NULL, vardefgrid::kFixed);
      setCell(kColValue, CT_DOUBLE, NULL, vardefgrid::kFixed);
      setCell(kColUnit, CT_TEXT, NULL, vardefgrid::kFixed);
      setButton(kColExport, "Auswahl");
      break;
    case CVarDef::kTableSum:
      setCell(kColDesc, CT_TEXT, NULL, vardefgrid::kOn);
      setCell(kColName, CT_TEXT, NULL, vardefgrid::kOn);
      // The value of a table sum is computed, so it is shown but not edited.
      setCell(kColValue, CT_DOUBLE, NULL, vardefgrid::kFixed);
      setCell(kColUnit, CT_COMBO, NULL, vardefgrid::kOn);
      setCell(kColExport, CT_CHECK, NULL, vardefgrid::kOn);
      break;
    default:   // Variable, and a row without an entry
      setCell(kColDesc, CT_TEXT, NULL, vardefgrid::kOn);
      setCell(kColName, CT_TEXT, NULL, vardefgrid::kOn);
      setCell(kColValue, CT_CDOUBLE, NULL, vardefgrid::kOn);
      setCell(kColUnit, CT_COMBO, NULL, vardefgrid::kOn);
      setCell(kColExport, CT_CHECK, NULL, vardefgrid::kOn);
      break;
  }
  SetCellFont(row, kColDesc, "Arial", FALSE, FALSE, -1, weight);
  if (m_hWnd) Invalidate();
}

// Called with the selected row's entry, so the header row always names the columns for the kind of
// that row.
void CVarDefGrid::SetHeaderTexts(int index) {
  CVarDef* list = List();
  CVarDef::CVarDefEntry* entry = list ? list->GetEntry(index) : nullptr;
  if (!entry) return;
  const char* const variable[] = {"Typ", "Beschreibung (Rechte Maustaste für Formatierungen)", "Variable",
                                  "Wert/Formel", "Einheit", "Export"};
  const char* const header[] = {"Typ", "Überschrift (Rechte Maustaste für Formatierungen)", "-", "-", "-", "-"};
  const char* const formula[] = {"Typ", "Beschreibung (Rechte Maustaste für Formatierungen)", "-", "Formel", "-",
                                 "-"};
  const char* const text[] = {"Typ", "Text (Rechte Maustaste für Formatierungen)", "-", "-", "-", "-"};
  const char* const picture[] = {"Typ", "Dateiname", "-", "Breite", "Höhe", "-"};
  const char* const sketch[] = {"Typ", "-", "-", "Breite", "Höhe", "-"};
  const char* const imported[] = {"Typ", "Beschreibung (Rechte Maustaste für Formatierungen)", "Variable", "Wert",
                                  "Einheit", "Auswahl"};
  const char* const* texts = variable;
  // A table sum shares the labels of an imported value.
  switch (entry->type) {
    case CVarDef::kHeader: texts = header; break;
    case CVarDef::kFormula: texts = formula; break;
    case CVarDef::kText: texts = text; break;
    case CVarDef::kPicture: texts = picture; break;
    case CVarDef::kSkizze: texts = sketch; break;
    case CVarDef::kImpVal:
    case CVarDef::kTableSum: texts = imported; break;
    default: break;
  }
  for (int c = 0; c < 6 && c < GetColumnCount(); ++c)
    SetItemText(0, c, CString(texts[c]) == "-" ? CString("-") : vardefgrid::Translate(texts[c]));
  if (m_hWnd) Invalidate();
}

void CVarDefGrid::BuildContextMenu() {
  // Rebuilt from nothing, so items of removed rows do not stay behind.
  RemoveAllMenuItems();
  const int n = GetRowCount();
  // Delete and copy apply to every entry row, 1 to n-2; the last row n-1 is the empty new row.
  AddMenuItem(1, 0, n - 2, 6, vardefgrid::Translate("Zeile löschen"), kCmdDelete);
  AddMenuItem(1, 0, n - 2, 6, vardefgrid::Translate("Zeile kopieren"), kCmdCopy);
  // Moving up starts at row 2 and moving down ends at row n-3, since the first entry cannot rise
  // and the last cannot sink; with n = 5, up serves rows 2 and 3 and down rows 1 and 2.
  AddMenuItem(2, 1, n - 2, 6, "SeparatorUp", 0);
  AddMenuItem(2, 1, n - 2, 6, vardefgrid::Translate("Zeile nach oben schieben"), kCmdUp);
  AddMenuItem(2, 1, n - 2, 6, vardefgrid::Translate("Zeile an den Anfang schieben"), kCmdToStart);
  AddMenuItem(1, 0, n - 3, 6, "SeparatorDown", 0);
  AddMenuItem(1, 0, n - 3, 6, vardefgrid::Translate("Zeile nach unten schieben"), kCmdDown);
  AddMenuItem(1, 0, n - 3, 6, vardefgrid::Translate("Zeile ans Ende schieben"), kCmdToEnd);
  CVarDef* list = List();
  if (!list) return;
  for (int r = 1; r <= n - 2; ++r) {
    CVarDef::CVarDefEntry* entry = list->GetEntry(r - 1);
    if (!entry) continue;   // an empty slot has no format to change
    // Format and text height items belong to the description cell of each entry row; the last
    // argument marks the current setting.
    AddMenuItem(r, 1, r, 1, "SeparatorFormat", 0);
    for (int b = 0; b < 6; ++b)
      AddMenuItem(r, 1, r, 1, vardefgrid::Translate(vardefgrid::kFormatTexts[b]), kCmdBold + b, (entry->format & vardefgrid::kFormatBits[b]) != 0);
    AddMenuItem(r, 1, r, 1, vardefgrid::Translate("Schriftgrad\\Standard"), kCmdHeightStandard, entry->textHeight == 0);
    for (int height : vardefgrid::kTextHeights) {
      CString text;
      text.Format("%s\\%d", vardefgrid::Translate("Schriftgrad").GetString(), height);
      AddMenuItem(r, 1, r, 1, text, kCmdHeightStandard + height, entry->textHeight == height);
    }
    int kind = entry->type;
    // Only kinds with a numeric value get the decimal places menu, on the value column.
    if (kind == CVarDef::kVariable || kind == CVarDef::kFormula || kind == CVarDef::kImpVal ||
        kind == CVarDef::kTableSum) {
      AddMenuItem(r, 3, r, 3, "SeparatorDigits", 0);
      AddMenuItem(r, 3, r, 3, vardefgrid::Translate("Nachkommastellen\\Keine"), kCmdDigitsFirst, entry->digits == 0);
      for (int d = 1; d <= kMaxDigits; ++d) {
        CString text;
        text.Format("%s\\%d", vardefgrid::Translate("Nachkommastellen").GetString(), d);
        AddMenuItem(r, 3, r, 3, text, kCmdDigitsFirst + d, entry->digits == d);
      }
    }
  }
}

// ---------------------------------------------------------------- data

BOOL CVarDefGrid::ExchangeData(BOOL save) {
  CVarDef* list = List();
  if (!list) return TRUE;
  if (!save) {
    // Shrinking to the header row first and then growing to the entry count plus the empty row
    // lets every data row be laid out again below.
    ChangeRowCount(1);
    ChangeRowCount(list->GetEntryCount() + 2);
    // Recalculated before loading, so the value cells show current results.
    list->Recalculate();
    for (int i = 0; i < list->GetEntryCount(); ++i) {
      const int r = i + 1;
      InitRowCells(r);
      CVarDef::CVarDefEntry* entry = list->GetEntry(i);
      // An empty slot shows no kind (-1) and keeps its cells blank.
      SetComboIndex(r, kColKind, entry ? entry->type : -1);
      if (!entry) continue;
      switch (entry->type) {
        case CVarDef::kVariable: {
          auto* e = static_cast<CVarDef::CVarDefVariable*>(entry);
          SetText(r, kColDesc, e->desc);
          SetText(r, kColName, e->varName);
          SetCDouble(r, kColValue, e->val);
          SetComboText(r, kColUnit, e->unit);
          SetCheck(r, kColExport, e->bExported);
          break;
        }
        case CVarDef::kHeader:
          SetText(r, kColDesc, static_cast<CVarDef::CVarDefHeader*>(entry)->title);
          break;
        case CVarDef::kFormula: {
          auto* e = static_cast<CVarDef::CVarDefFormula*>(entry);
          SetText(r, kColDesc, e->desc);
          SetCDouble(r, kColValue, e->val);
          SetComboText(r, kColUnit, e->unit);
          break;
        }
        case CVarDef::kText:
          SetText(r, kColDesc, static_cast<CVarDef::CVarDefText*>(entry)->text);
          break;
        case CVarDef::kPicture: {
          auto* e = static_cast<CVarDef::CVarDefPicture*>(entry);
          SetText(r, kColDesc, e->fileName);
          SetDouble(r, kColValue, e->dWidth);
          SetDouble(r, kColUnit, e->dHeight);
          break;
        }
        case CVarDef::kSkizze: {
          auto* e = static_cast<CVarDef::CVarDefSkizze*>(entry);
          SetDouble(r, kColValue, e->dWidth);
          SetDouble(r, kColUnit, e->dHeight);
          break;
        }
        case CVarDef::kImpVal: {
          auto* e = static_cast<CVarDef::CVarDefImpVal*>(entry);
          // The stored path is shown in a readable form; the imported value's cells are fixed, so
          // this text is never stored back.
          SetText(r, kColDesc, vardefgrid::PathShown(e->impVal.varPath));
          SetText(r, kColName, e->impVal.varName);
          SetDouble(r, kColValue, e->impVal.value);
          SetText(r, kColUnit, e->impVal.unit);
          break;
        }
        case CVarDef::kTableSum: {
          auto* e = static_cast<CVarDef::CVarDefTableSum*>(entry);
          SetText(r, kColDesc, e->desc);
          SetText(r, kColName, e->varName);
          SetDouble(r, kColValue, e->val);
          SetComboText(r, kColUnit, e->unit);
          SetCheck(r, kColExport, e->bExported);
          break;
        }
        default: break;
      }
    }
    BuildContextMenu();
    return TRUE;
  }

  const int rows = GetRowCount();
  // Row 0 and the empty last row hold no entry, so 5 rows give 3 entries; if a kind was already
  // picked in the last row, it is stored as a fourth.
  int count = rows - 2;
  if (rows >= 2 && GetComboIndex(rows - 1, kColKind) >= 0) count = rows - 1;
  if (count < 0) count = 0;
  // SetCount and SetEntryType make the list match the rows and the picked kinds before each entry
  // is read by its kind.
  list->SetCount(count);
  for (int i = 0; i < count; ++i) {
    const int r = i + 1;
    list->SetEntryType(i, GetComboIndex(r, kColKind));
    CVarDef::CVarDefEntry* entry = list->GetEntry(i);
    if (!entry) continue;
    switch (entry->type) {
      case CVarDef::kVariable: {
        auto* e = static_cast<CVarDef::CVarDefVariable*>(entry);
        e->desc = GetText(r, kColDesc);
        e->varName = GetText(r, kColName);
        e->val = GetCDouble(r, kColValue);
        e->unit = GetComboText(r, kColUnit);
        e->bExported = GetCheck(r, kColExport) ? 1 : 0;
        break;
      }
      case CVarDef::kHeader:
        static_cast<CVarDef::CVarDefHeader*>(entry)->title = GetText(r, kColDesc);
        break;
      case CVarDef::kFormula: {
        auto* e = static_cast<CVarDef::CVarDefFormula*>(entry);
        e->desc = GetText(r, kColDesc);
        e->val = GetCDouble(r, kColValue);
        e->unit = GetComboText(r, kColUnit);
        break;
      }
      case CVarDef::kText:
        static_cast<CVarDef::CVarDefText*>(entry)->text = GetText(r, kColDesc);
        break;
      case CVarDef::kPicture: {
        auto* e = static_cast<CVarDef::CVarDefPicture*>(entry);
        e->fileName = GetText(r, kColDesc);
        e->dWidth = GetDouble(r, kColValue);
        e->dHeight = GetDouble(r, kColUnit);
        break;
      }
      case CVarDef::kSkizze: {
        auto* e = static_cast<CVarDef::CVarDefSkizze*>(entry);
        e->dWidth = GetDouble(r, kColValue);
        e->dHeight = GetDouble(r, kColUnit);
        break;
      }
      case CVarDef::kTableSum: {
        auto* e = static_cast<CVarDef::CVarDefTableSum*>(entry);
        e->desc = GetText(r, kColDesc);
        e->varName = GetText(r, kColName);
        e->val = GetDouble(r, kColValue);
        e->unit = GetComboText(r, kColUnit);
        e->bExported = GetCheck(r, kColExport) ? 1 : 0;
        break;
      }
      // The save path writes nothing into an imported value, even though its cells show it.
      default:   // an imported value changes only through the take-over dialog
        break;
    }
  }
  // Recalculated after storing, so formulas and sums see every new cell value.
  list->Recalculate();
  if (m_hWnd) Invalidate();
  return TRUE;
}

void CVarDefGrid::ShowValues() {
  CVarDef* list = List();
  if (!list) return;
  // Bounded by both counts, so a list longer than the grid does not touch rows that do not exist.
  for (int i = 0; i < list->GetEntryCount() && i + 1 < GetRowCount(); ++i) {
    CVarDef::CVarDefEntry* entry = list->GetEntry(i);
    if (!entry) continue;
    const int r = i + 1;
    if (entry->type == CVarDef::kVariable)
      SetCDouble(r, kColValue, static_cast<CVarDef::CVarDefVariable*>(entry)->val);
    else if (entry->type == CVarDef::kFormula)
      SetCDouble(r, kColValue, static_cast<CVarDef::CVarDefFormula*>(entry)->val);
    else if (entry->type == CVarDef::kTableSum)
      SetDouble(r, kColValue, static_cast<CVarDef::CVarDefTableSum*>(entry)->val);
  }
  if (m_hWnd) Invalidate();
}

// Store first, then show the results of the recalculation, then let the position take the new
// variables and redraw its 2D, 3D and draft views.
void CVarDefGrid::UpdateValues() {
  if (!m_pData) return;
  ExchangeData(TRUE);
  ShowValues();
  m_pData->UpdateVariables();
  m_pData->Draw2D(0);
  m_pData->Draw3D(0);
  m_pData->RefreshDrafts(0);
}

// ---------------------------------------------------------------- hooks

void CVarDefGrid::OnCellSelecting(int row, int col) {
  CQORGridCtrl::OnCellSelecting(row, col);
  CVarDef* list = List();
  // Only rows that hold an entry adapt the header and their layout; the empty new row does not.
  if (!list || row < 1 || row > list->GetEntryCount()) return;
  SetHeaderTexts(row - 1);
  InitRowCells(row);
}

// Picking a kind changes the entry's type: storing creates the new kind, reloading lays the row
// out for it, and the cursor goes back to the kind cell.
void CVarDefGrid::OnComboSelected(int row, int col, int index) {
  if (col != kColKind) return;
  UpdateValues();
  ExchangeData(FALSE);
  GotoCell(row, kColKind);
}

void CVarDefGrid::OnCellChanged(int row, int col, preDefCellType type) {
  CVarDef* list = List();
  if (!list || row < 1) return;
  const int kind = GetComboIndex(row, kColKind);
  // In the empty last row a change counts only once a kind is picked; AddRow then supplies a new
  // empty row before storing.
  if (row == GetRowCount() - 1) {
    if (kind < 0) return;
    AddRow();
    UpdateValues();
    return;
  }
  CVarDef::CVarDefEntry* entry = list->GetEntry(row - 1);
  if (!entry) {
    if (kind >= 0) UpdateValues();
    return;
  }
  // The kind combo differs from the stored type, so the whole grid is stored.
  if (kind != entry->type) {
    UpdateValues();
    return;
  }
  bool changed = false;
  // Each check compares only the edited column with the stored value, so storing and redrawing
  // happen only on a real change.
  auto textDiffers = [&](int c, const CString& stored) { return col == c && GetText(row, c) != stored; };
  auto unitDiffers = [&](const CString& stored) { return col == kColUnit && GetComboText(row, kColUnit) != stored; };
  // Compares both the number and the text of a CDouble, so an edited formula that gives the same
  // number still counts as a change.
  auto valueDiffers = [&](const CDouble& stored) {
    if (col != kColValue) return false;
    CDouble shown = GetCDouble(row, kColValue);
    CDouble old = stored;
    return shown.GetValue() != old.GetValue() || shown.GetText() != old.GetText();
  };
  auto doubleDiffers = [&](int c, double stored) { return col == c && GetDouble(row, c) != stored; };
  switch (entry->type) {
    case CVarDef::kVariable: {
      auto* e = static_cast<CVarDef::CVarDefVariable*>(entry);
      changed = textDiffers(kColDesc, e->desc) || textDiffers(kColName, e->varName) || valueDiffers(e->val) ||
                unitDiffers(e->unit) || col == kColExport;
      break;
    }
    case CVarDef::kHeader:
      changed = GetText(row, kColDesc) != static_cast<CVarDef::CVarDefHeader*>(entry)->title;
      break;
    case CVarDef::kFormula: {
      auto* e = static_cast<CVarDef::CVarDefFormula*>(entry);
      changed = textDiffers(kColDesc, e->desc) || valueDiffers(e->val) || unitDiffers(e->unit);
      break;
    }
    case CVarDef::kText:
      changed = GetText(row, kColDesc) != static_cast<CVarDef::CVarDefText*>(entry)->text;
      break;
    case CVarDef::kPicture: {
      auto* e = static_cast<CVarDef::CVarDefPicture*>(entry);
      changed = doubleDiffers(kColValue, e->dWidth) || doubleDiffers(kColUnit, e->dHeight);
      break;
    }
    case CVarDef::kSkizze: {
      auto* e = static_cast<CVarDef::CVarDefSkizze*>(entry);
      changed = doubleDiffers(kColValue, e->dWidth) || doubleDiffers(kColUnit, e->dHeight);
      break;
    }
    case CVarDef::kTableSum: {
      auto* e = static_cast<CVarDef::CVarDefTableSum*>(entry);
      changed = textDiffers(kColDesc, e->desc) || textDiffers(kColName, e->varName) ||
                doubleDiffers(kColValue, e->val) || unitDiffers(e->unit) || col == kColExport;
      break;
    }
    default: break;   // an imported value is never edited in the grid
  }
  if (changed) UpdateValues();
}

void CVarDefGrid::OnButtonClicked(int row, int col) {
  // Holds the current folder at the start and restores it when the method returns, since the
  // sketch tool changes it.
  CCurDir remembered;
  CVarDef* list = List();
  if (!list || row < 1) return;
  // A button clicked in the empty last row turns it into an entry row, so a new empty row is added
  // first.
  if (row == GetRowCount() - 1) AddRow();
  const int kind = GetComboIndex(row, kColKind);
  const int index = row - 1;
  if (col == kColName && kind == CVarDef::kPicture) {
    ChoosePicture(row, index);
  } else if (col == kColName && kind == CVarDef::kSkizze) {
    MakeSketch(index);
  } else if (col == kColExport && kind == CVarDef::kImpVal) {
    CDlgImportVal dialog(GetParent());
    dialog.m_pData = m_pData;
    // The dialog changes the position directly: reload to show its result, store and recalculate,
    // then reload again to show the recalculated values.
    if (dialog.DoModal() == IDOK) {
      ExchangeData(FALSE);
      UpdateValues();
      ExchangeData(FALSE);
    }
  }
}

void CVarDefGrid::ChoosePicture(int row, int index) {
  CString& folder = vardefgrid::PictureFolder();
  // Worked out on first use only; later choices reuse the stored folder.
  if (folder.IsEmpty()) folder = GetProgramDir() + "\\Abbildungen";
  CFileDialog dialog(TRUE, "*.emf", NULL, OFN_HIDEREADONLY | OFN_NOCHANGEDIR,
                     vardefgrid::Translate("emf Dateien (*.emf)|*.emf|Bitmap Dateien (*.bmp)|*.bmp|Alle Dateien (*.*)|*.*||"),
                     GetParent());
  // OFN_NOCHANGEDIR keeps the current folder as it was while browsing.
  dialog.m_ofn.lpstrInitialDir = folder.GetString();
  if (dialog.DoModal() != IDOK) return;
  std::vector<BYTE> bytes;
  int read = vardefgrid::ReadWholeFile(dialog.GetPathName(), kMaxPictureBytes, bytes);
  if (read == 2) vardefgrid::ReportTooLarge(dialog.GetFileName());
  // A file that is refused or unreadable leaves the row and its entry as they were.
  if (read != 0) return;
  SetText(row, kColDesc, dialog.GetFileName());
  // Storing turns the entry into a picture with the new file name before its bytes are given to
  // it.
  UpdateValues();   // stores the row, so the entry is a picture now
  CVarDef* list = List();
  CVarDef::CVarDefEntry* entry = list ? list->GetEntry(index) : nullptr;
  if (!entry || entry->type != CVarDef::kPicture) return;
  // Swapping moves the bytes without copying them; the second UpdateValues then refreshes the
  // position with the new picture.
  static_cast<CVarDef::CVarDefPicture*>(entry)->fileBuffer.swap(bytes);
  UpdateValues();
}

void CVarDefGrid::MakeSketch(int index) {
  CString folder = vardefgrid::MakeFreshFolder();
  if (folder.IsEmpty()) return;
  std::vector<BYTE> bytes;
  // Starts as unreadable, so a folder that cannot be entered leaves the entry as it was.
  int read = 1;
  if (SetCurrentDirectoryA(folder)) {
    // The tool runs with the fresh folder as current folder and writes its picture there; the wait
    // ensures the file is complete before it is read.
    RunProcessAndWait(QuoteCommandArgument(GetExeDir() + "\\sketcher"), 1);
    read = vardefgrid::ReadWholeFile(folder + "\\xxxx.emf", kMaxPictureBytes, bytes);
    if (read == 2) vardefgrid::ReportTooLarge("xxxx.emf");
  }
  // The caller's CCurDir makes its folder current again; leave this one
  // first so that it can be removed.
  SetCurrentDirectoryA(GetTempDir());
  // The folder is removed whatever the outcome, so no picture of an earlier run can be taken next
  // time.
  CFileSystem().DeleteDirectory(folder, true);
  if (read != 0) return;
  UpdateValues();
  CVarDef* list = List();
  CVarDef::CVarDefEntry* entry = list ? list->GetEntry(index) : nullptr;
  if (!entry || entry->type != CVarDef::kSkizze) return;
  static_cast<CVarDef::CVarDefSkizze*>(entry)->fileBuffer.swap(bytes);
  UpdateValues();
}

// ---------------------------------------------------------------- menu

void CVarDefGrid::OnMenuCommand(int row, int col, UINT id) {
  CVarDef* list = List();
  // Commands apply only to rows holding an entry; the empty new row is ignored.
  if (!list || row < 1 || row > list->GetEntryCount()) return;
  const int i = row - 1;
  // Index of the last entry; the downward moves stop there.
  const int last = list->GetEntryCount() - 1;
  CVarDef::CVarDefEntry* entry = list->GetEntry(i);
  switch (id) {
    case kCmdDelete: list->RemoveEntry(i); break;
    case kCmdCopy: {
      if (!entry) return;
      // The copy has the same kind, takes the original's contents and is inserted just below it.
      CVarDef::CVarDefEntry* copy = CVarDef::CreateEntry(entry->type);
      if (!copy) return;
      copy->Assign(*entry);
      list->InsertEntry(i + 1, copy);
      break;
    }
    case kCmdUp:
      if (i < 1) return;
      list->SwapEntries(i, i - 1);
      break;
    case kCmdDown:
      if (i >= last) return;
      list->SwapEntries(i, i + 1);
      break;
    case kCmdToStart:
      if (i < 1) return;
      // Moving to the start swaps the entry upward one step at a time: from index 3 it swaps with
      // 2, 1 and 0, and the entries before it each move down by one.
      for (int k = i; k > 0; --k) list->SwapEntries(k, k - 1);
      break;
    case kCmdToEnd:
      if (i >= last) return;
      for (int k = i; k < last; ++k) list->SwapEntries(k, k + 1);
      break;
    default: {
      // Format, text height and digits apply to an entry; a command outside
      // their ranges changes nothing.
      if (!entry) return;
      if (id >= kCmdBold && id < kCmdBold + 6) {
        // XOR toggles one format bit, so choosing a checked item clears it.
        entry->format ^= vardefgrid::kFormatBits[id - kCmdBold];
      } else if (id == kCmdHeightStandard) {
        entry->textHeight = 0;
      } else if (id >= kCmdHeightFirst && id < kCmdDigitsFirst) {
        // Command 14 to 49 gives a text height of command minus 13; a menu item for height 16
        // sends 29.
        entry->textHeight = static_cast<int>(id) - kCmdHeightStandard;
      } else if (id >= kCmdDigitsFirst && id <= kCmdDigitsFirst + kMaxDigits) {
        // Command 50 means no decimal places and 56 means six.
        entry->digits = static_cast<int>(id) - kCmdDigitsFirst;
      } else {
        return;
      }
      break;
    }
  }
  // The list has changed, so the grid is reloaded from it first, and then stored and recalculated
  // so the position and its views are updated.
  ExchangeData(FALSE);
  UpdateValues();
}
