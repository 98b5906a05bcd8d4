#include "QORTabCtrl.h"

IMPLEMENT_DYNCREATE(CQORTabCtrl, CTabCtrl)

int CQORTabCtrl::AddTab(int id, CString caption) {
  int index = InsertItem(id, caption);
  m_tabs.push_back({index, id, caption, true});
  return id;
}

void CQORTabCtrl::HideTab(int id) {
  int pos = FindTab(id);
  if (pos < 0) return;
  m_tabs[pos].bVisible = false;
  RebuildTabs();
}

void CQORTabCtrl::ShowTab(int id) {
  int pos = FindTab(id);
  if (pos < 0) return;
  m_tabs[pos].bVisible = true;
  RebuildTabs();
}

BOOL CQORTabCtrl::IsTabVisible(int id) {
  int pos = FindTab(id);
  return pos >= 0 && m_tabs[pos].bVisible;
}

void CQORTabCtrl::RebuildTabs() {
  DeleteAllItems();
  for (tabItem& tab : m_tabs)
    tab.nTabIndex = tab.bVisible ? InsertItem(tab.nID, tab.strCaption) : -1;
}

int CQORTabCtrl::GetCurSelId() {
  // A hidden tab's index -1 must not match "no selection".
  int selected = GetCurSel();
  int pos = selected >= 0 ? FindTabByIndex(selected) : -1;
  return pos >= 0 ? m_tabs[pos].nID : -1;
}

int CQORTabCtrl::SetCurSelId(int id) {
  int pos = FindTab(id);
  if (pos < 0) return -1;
  int previous = GetCurSelId();
  SetCurSel(m_tabs[pos].nTabIndex);
  return previous;
}

int CQORTabCtrl::FindTab(int id) {
  for (size_t i = 0; i < m_tabs.size(); ++i)
    if (m_tabs[i].nID == id) return (int)i;
  return -1;
}

int CQORTabCtrl::FindTabByIndex(int tabIndex) {
  for (size_t i = 0; i < m_tabs.size(); ++i)
    if (m_tabs[i].nTabIndex == tabIndex) return (int)i;
  return -1;
}
