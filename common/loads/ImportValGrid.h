// The grid of the value import dialog: one row per chosen value with its
// path, its variable name (the only column a person edits) and its value
// with unit, and the row menu entry "Wert löschen".
#pragma once

#include <ImportData.h>
#include <QORGridCtrl.h>

class CDlgImportVal;

class CImportValGrid : public CQORGridCtrl {
 public:
  CImportValGrid() = default;

  // Hooks of the input grid.
  void InitGrid() override;
  void OnCellChanged(int row, int col, preDefCellType type) override;
  void InitRow(int row) override;
  void OnMenuCommand(int row, int col, UINT id) override;
  // TRUE: the variable names of the rows go into the values; FALSE: one row
  // per value, and the row menu again.
  virtual void ExchangeData(BOOL save);

  // Replaces the value of the same path (letter case aside), else appends
  // it; the rows are built again. Names edited in other rows are kept.
  void AddValue(const CImportData::ImpVal& value);
  // Removes the value of the same path (letter case aside).
  void RemoveValue(const CImportData::ImpVal& value);
  // Removes every value.
  void RemoveAllValues();
  // The values with the names as edited.
  void CopyValuesTo(CArray<CImportData::ImpVal, const CImportData::ImpVal&>& out);
  // Registers "Wert löschen" (command 1) for every value row, alone.
  void AddContextMenu();

  CArray<CImportData::ImpVal, const CImportData::ImpVal&> m_arValues;
  CDlgImportVal* m_pDlg = NULL;   // not owned

 private:
  // Takes the edited names into the values while the rows still show them.
  void KeepEditedNames();
  // The index of the value of that path, -1 when none.
  int FindValue(const CString& path) const;
};
