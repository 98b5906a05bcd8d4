// The bases of Murcheck's pages, pop-ups and input grids. A dialog knows the
// data object it edits; a grid knows the data object its cells stand for and
// moves values between cells and data in both directions (ExchangeData).
// Pages of the main dialog keep Enter and Esc from closing anything; pop-ups
// keep the dialog class's OK and Cancel.
#pragma once

#include "WandDlgIds.h"

#include <DlgBase.h>
#include <InputRanges.h>
#include <QORGridCtrl.h>

#include <initializer_list>

class CWandData;

// The translation of a text of Murcheck's dialogs in the given section.
CString WandText(const char* section, const char* text);

class CQORGridCtrlWand : public CQORGridCtrl {
 public:
  // Every module grid shows its group captions in a header strip.
  CQORGridCtrlWand() { SetGroupHeaderFlag(TRUE); }
  ~CQORGridCtrlWand() override = default;

  // Each grid builds its rows, columns, captions and cell kinds.
  void InitGrid() override = 0;
  void InitRow(int row) override = 0;
  // TRUE copies the cells into the data object, FALSE fills the cells from
  // it. Every grid does nothing while its data object (or its record) is
  // null.
  virtual void ExchangeData(BOOL save) = 0;

  CWandData* m_pData = nullptr;   // not owned

 protected:
  // The common layout of a column of labelled values: `rows` by `cols`
  // with one fixed row, hidden; the given relative widths; columns 0 and 1
  // read-only when `readOnlyColumns` says so (label and symbol); the group
  // caption of column 0 translated in `section`. InitRow runs for every
  // row (InitLayout calls it).
  void LayoutColumns(int rows, int cols, std::initializer_list<int> widths, const char* section,
                     const char* group, int readOnlyColumns);
  // A row's label (column 0) and symbol (column 1; nullptr for none),
  // translated in `section`.
  void SetLabel(int row, const char* section, const char* label, const char* symbol = nullptr);
  // The framework's selection, then the element of the main 2D sketch
  // marked (0 only clears the previous mark) in the accent colour.
  void SelectAndMark(int row, int col, int code);
  // A value cell: kind and display format.
  void SetValueCell(int row, int col, preDefCellType kind, const char* format = nullptr);
  bool HasData() const { return m_pData != nullptr; }
};

class CDlgBaseWand : public CDlgBase {
 public:
  using CDlgBase::CDlgBase;
  ~CDlgBaseWand() override = default;

  // Stores the data object (a CWandData; anything else stores null).
  void SetData(CBaseData* data) override;
  CWandData* GetWandData() const { return m_pData; }

  // Gives the grid its data object, builds it and fills it.
  static void AttachGrid(CQORGridCtrlWand* grid, CWandData* data);

 protected:
  CWandData* m_pData = nullptr;   // not owned
};

// A page of the main dialog: Enter and Esc inside it close nothing.
class CWandPageDlg : public CDlgBaseWand {
 public:
  using CDlgBaseWand::CDlgBaseWand;

 protected:
  void OnOK() override {}
  void OnCancel() override {}
};

// Copies a pop-up's working copy back into the position; the position's
// numbers are bound to its own formula parser again (the copy's parser dies
// with the pop-up). Nothing without a position.
void CopyBack(CWandData* position, const CWandData& copy);

// Takes a value of another position into a cell of a pop-up's grid: the
// import dialog runs modally; on OK the grid stores, the value is registered
// with the working copy, the cell's number becomes a formula naming it
// (bound to the working copy's variables), the cell is selected and the
// working copy's sketches are redrawn; the value is registered with the
// position too, whose variable editor is reloaded. False when cancelled.
bool TakeOverWandValue(CQORGridCtrlWand* grid, CWnd* dialog, CWandData* position, int row, int col);
// A pop-up's start cell: the focus on the grid's cell when the cell is
// valid and its row shown; false (nothing moved) otherwise.
bool GotoShownCell(CQORGridCtrl& grid, int row, int col);

// True when the norm code is computed by the Eurocode (35, 36 and 15, which
// the engine computes as 36): its pages show and its check judges the
// Eurocode records, which that engine reads.
inline bool IsWandEurocodeNorm(int norm) { return QorNormFamily(norm) == kQorNormEc; }
// True when the module code begins with "M1" (letter case aside).
bool IsWandModuleM1(const CString& module);

// Stores a cell's number into a record field; the field keeps the parser it
// is bound to, so a formula goes on evaluating with the position's
// variables. A text that is no number (and names no variable) is stored as
// it was typed: the cell shows it marked and the input check names it,
// rather than a 0 or the old value standing in for it unseen.
void StoreWandValue(CDouble& field, const CDouble& value);
// Puts a factor into its value cell, where 0 (or less) stands for the
// value the norm gives: such a factor shows that value beside it,
// "0 → 0.850", printed with the cell's own format (short, so that it fits
// the narrow value columns); any other shows with the cell's format alone.
// A `normValue` below 0 means the norm gives none here (the factor is not
// used).
void SetWandFactorCell(CQORGridCtrl& grid, int row, int col, const CDouble& value, const char* format,
                       double normValue);
// A check or list cell's option texts, translated in the section.
CStringArray* WandOptions(CStringArray& options, const char* section, std::initializer_list<const char*> texts);
