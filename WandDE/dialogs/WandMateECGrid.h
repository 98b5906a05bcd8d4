// The Eurocode material grid of the verification pages: it edits one
// `WadeMateEC` record (the current entry's material) with the masonry
// groups, mortar groups and strength classes of the masonry-unit library and
// the concretes and steels of the material database. The page points it at
// the current entry's record before every exchange; without an entry it holds
// no record and stays disabled and empty, so it never edits a moved or erased
// record.
#pragma once

#include "DlgBaseWade.h"

#include <afxcoll.h>

#include <vector>

class CWandMateECGrid : public CQORGridCtrlWade {
 public:
  CWandMateECGrid();

  void InitGrid() override;
  void InitRow(int row) override;
  void ExchangeData(BOOL save) override;
  void OnComboSelected(int row, int col, int index) override;
  void OnCellChanged(int row, int col, preDefCellType type) override;

  // The record the grid edits (not owned); null empties and disables it.
  void SetRecord(WadeMateEC* record);
  WadeMateEC* GetRecord() const { return m_pRecord; }

 protected:
  // The layout with the given group caption.
  void InitLayoutWithTitle(const char* title);

 private:
  bool IsLastGroup(int group) const;
  // The option lists of the group's mortars and classes and of the norm's
  // concretes and steels.
  void FillLists(int group);
  // The library indices of the mortars and classes offered for the group:
  // those with an fk of the library's tables (a class with the mortar), so
  // that no pick fills in a strength of 0; the own group, whose values the
  // user enters, offers all. The option lists hold their names in order.
  std::vector<int> OfferedMortars(int group) const;
  std::vector<int> OfferedClasses(int group, int mortar) const;
  // The rows the record's kind, the group and the module show.
  void ShowRows(int group);
  // A list row shows the option at the record's index; an index the list
  // does not hold shows the stored name (or number) as not in the list.
  // With `namedChoice` (mortar, class) the record's name must be that
  // option's, and a record without a name shows no choice.
  void ShowChoice(int row, int index, const CString& name, bool namedChoice);
  // fbt,cal; a value of 0 or below says which value the engines take.
  void ShowFbtcal();

  WadeMateEC* m_pRecord = nullptr;
  CStringArray m_kinds, m_groups, m_mortars, m_classes, m_concretes, m_steels;
  // The library index of each mortar and class option.
  std::vector<int> m_mortarAt, m_classAt;
};

// The same grid for the masonry of the underpinning.
class CWandMateECGridUntermauerung : public CWandMateECGrid {
 public:
  void InitGrid() override;
};
