// The grid of the Pagix database import: one row per value of the chosen
// material or profile with a tick (column 0) and its description, variable
// name, value and unit (read-only).
#pragma once

#include <QORGridCtrl.h>

class CPagixMatGrid : public CQORGridCtrl {
 public:
  // One value offered for import.
  class CImportItem {
   public:
    BOOL active = FALSE;
    CString desc;
    CString varName;
    CString value;
    CString unit;
  };

  CPagixMatGrid() = default;

  void InitGrid() override;
  // FALSE: a row per item; TRUE: the ticks back into the items.
  virtual void ExchangeData(BOOL save);

  CArray<CImportItem, const CImportItem&> m_Items;
};
