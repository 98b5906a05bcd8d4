// The editor of a position's variable definitions while the Pagix mode is
// off: one grid row per entry of the position's CVarDef (row r shows entry
// r-1), an empty last row that takes a new entry, the kind chosen in column
// 0 and the entry's texts and values in columns 1 to 5. Formatting, font
// size, decimals and the row moves are in the context menu; pictures are
// chosen from files, sketches are drawn with the outside tool "sketcher",
// imported values come from the value import dialog.
//
// Columns: 0 kind, 1 description/title/text/file name, 2 variable name or
// the picture/sketch button, 3 value/formula/sum/width, 4 unit/height,
// 5 export check or the take-over button. Texts pass Linguor ("QOR
// Eingabe", "borvik_i_common", section "VarDefGrid") except the separators,
// the units and the "-" of the header row.
//
// The sketch tool runs by its full path from the exe folder with a fresh
// temporary folder as current folder; its picture "xxxx.emf" is taken from
// there, and the folder is removed afterwards, so no stale picture of an
// earlier run is ever taken and the user's folders are never touched.
// Picture files and sketches above kMaxPictureBytes are refused with a
// message; a file that cannot be read leaves the entry as it was.
#pragma once

#include <QORGridCtrl.h>

class CBaseData;
class CVarDef;

class CVarDefGrid : public CQORGridCtrl {
  DECLARE_DYNCREATE(CVarDefGrid)
 public:
  enum Column { kColKind = 0, kColDesc = 1, kColName = 2, kColValue = 3, kColUnit = 4, kColExport = 5 };
  enum MenuCommand {
    kCmdDelete = 1,
    kCmdCopy = 2,
    kCmdUp = 3,
    kCmdDown = 4,
    kCmdToStart = 5,
    kCmdToEnd = 6,
    kCmdBold = 7,          // 7..12: the format bits 1, 2, 4, 8, 16, 32
    kCmdHeightStandard = 13,
    kCmdHeightFirst = 14,  // 14..49: text height command - 13
    kCmdDigitsFirst = 50,  // 50..56: digits command - 50
  };
  // The largest picture or sketch file taken into an entry.
  static constexpr ULONGLONG kMaxPictureBytes = 64ull * 1024 * 1024;
  static constexpr int kMaxDigits = 6;

  CVarDefGrid() = default;

  // The position whose variable definitions are edited (not owned).
  void SetData(CBaseData* data) { m_pData = data; }
  CBaseData* GetData() const { return m_pData; }

  // Hooks of the input grid, in slot order.
  void OnComboSelected(int row, int col, int index) override;
  void OnButtonClicked(int row, int col) override;
  void OnCellSelecting(int row, int col) override;
  void InitGrid() override;
  void OnCellChanged(int row, int col, preDefCellType type) override;
  void InitRow(int row) override;
  void OnMenuCommand(int row, int col, UINT id) override;

  // TRUE stores the cells into the list, FALSE loads the list into the
  // cells; TRUE either way.
  virtual BOOL ExchangeData(BOOL save);
  // Stores, shows the evaluated values and sums, and refreshes the
  // position's variables and sketches.
  virtual void UpdateValues();

  // Sets up one row by the kind of its entry (the Variable layout for a
  // row without one).
  void InitRowCells(int row);
  // Writes the header row for the kind of the entry; nothing for an empty
  // slot or an index outside the list.
  void SetHeaderTexts(int index);
  // Registers the context menu for the current rows.
  void BuildContextMenu();
  // Shows the evaluated values of the Variables and Formulas and the sums
  // of the table sums in the value column.
  void ShowValues();

 private:
  CVarDef* List() const;
  // Column 2 of a picture row: a picture file chosen by the user.
  void ChoosePicture(int row, int index);
  // Column 2 of a sketch row: the sketch tool's picture.
  void MakeSketch(int index);

  CBaseData* m_pData = nullptr;   // not owned
};
