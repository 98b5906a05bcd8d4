// The tab control of the main dialogs: every tab has a fixed id that stays
// when other tabs are hidden, and tabs are selected by id.
//
// Tabs are added with ascending ids equal to their positions among all tabs
// (0, 1, 2 ...); a tab is inserted at the position given by its id, at the
// end when the id exceeds the number of tabs shown. A record keeps the index
// the control returned when its tab was last inserted (-1 while hidden); a
// later insertion that moves the tab does not update it.
//
// Selecting through these operations sends no selection-change notification:
// the caller shows the page itself.
#pragma once

#include <afxwin.h>

#include <vector>

class CQORTabCtrl : public CTabCtrl {
  DECLARE_DYNCREATE(CQORTabCtrl)

 public:
  struct tabItem {
    int nTabIndex;        // index in the control at the last insertion; -1 while hidden
    int nID;              // the caller's id
    CString strCaption;
    bool bVisible;
  };

  CQORTabCtrl() = default;
  ~CQORTabCtrl() override = default;

  // Inserts a text tab at position id and records it; returns id.
  int AddTab(int id, CString caption);
  // Hide or show the first tab of that id and rebuild the tabs; nothing
  // happens for an unknown id.
  void HideTab(int id);
  void ShowTab(int id);
  BOOL IsTabVisible(int id);   // FALSE for an unknown id
  // Removes all tabs and inserts the visible ones again, recording their new
  // indexes; hidden ones get -1.
  void RebuildTabs();
  // The id of the selected tab, -1 when none.
  int GetCurSelId();
  // Selects the tab of that id and returns the id that was selected before
  // (-1 when none). An unknown id changes nothing and returns -1; a hidden
  // tab leaves the control without selection.
  int SetCurSelId(int id);
  // Position of the first record with that id / tab index, -1 when none.
  int FindTab(int id);
  int FindTabByIndex(int tabIndex);

  const std::vector<tabItem>& GetTabItems() const { return m_tabs; }

 protected:
  std::vector<tabItem> m_tabs;   // in the order the tabs were added
};
