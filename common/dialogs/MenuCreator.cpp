#include "MenuCreator.h"

CMenuCreator::CEntry::~CEntry() {
  for (INT_PTR i = 0; i < m_arrSubEntries.GetSize(); ++i) delete m_arrSubEntries[i];
}

CMenuCreator::~CMenuCreator() {
  for (INT_PTR i = 0; i < m_arrEntries.GetSize(); ++i) delete m_arrEntries[i];
}

void CMenuCreator::AddEntry(LPCTSTR path, UINT id, BOOL separator, BOOL checkMark) {
  CString rest = path ? path : "";
  if (rest.IsEmpty()) return;
  CArray<CEntry*, CEntry*>* level = &m_arrEntries;
  CEntry* owner = NULL;
  for (;;) {
    CString segment = rest;
    int cut = rest.Find('\\');
    if (cut >= 0) {
      segment = rest.Left(cut);
      rest = rest.Mid(cut + 1);
    } else {
      rest.Empty();
    }
    CEntry* entry = NULL;
    for (INT_PTR i = 0; i < level->GetSize() && !entry; ++i)
      if ((*level)[i]->m_strText == segment) entry = (*level)[i];
    if (!entry) {
      entry = new CEntry(segment, owner);
      level->Add(entry);
      if (rest.IsEmpty()) {
        entry->m_nID = id;
        entry->m_nFlags = (separator ? MF_SEPARATOR : 0u) | (checkMark ? MF_CHECKED : 0u);
      }
    }
    if (rest.IsEmpty()) return;
    level = &entry->m_arrSubEntries;
    owner = entry;
  }
}

HMENU CMenuCreator::BuildMenu(const CArray<CEntry*, CEntry*>& entries) {
  HMENU menu = ::CreatePopupMenu();
  for (INT_PTR i = 0; i < entries.GetSize(); ++i) {
    CEntry* entry = entries[i];
    if (entry->m_arrSubEntries.GetSize() > 0)
      ::AppendMenu(menu, MF_POPUP, (UINT_PTR)BuildMenu(entry->m_arrSubEntries), entry->m_strText);
    else
      ::AppendMenu(menu, entry->m_nFlags, entry->m_nID, entry->m_strText);
  }
  return menu;
}

UINT CMenuCreator::Popup(int x, int y, HWND owner) {
  HMENU menu = BuildMenu(m_arrEntries);
  UINT command = (UINT)::TrackPopupMenu(menu, TPM_RETURNCMD | TPM_NONOTIFY, x, y, 0, owner, NULL);
  ::DestroyMenu(menu);
  return command;
}
