// A context menu built from entry paths: "Group\Sub\Entry" puts the entry
// into cascading sub menus, made on first use and shared by every entry with
// the same leading segments. Filled, shown once and thrown away.
#pragma once

#include <afx.h>

class CMenuCreator {
 public:
  // One menu entry: a path segment, its flags (0, MF_SEPARATOR, MF_CHECKED),
  // its command id and its sub entries (owned); an entry with sub entries
  // becomes a sub menu.
  class CEntry {
   public:
    CEntry(const CString& text, CEntry* parent) : m_strText(text), m_pParent(parent) {}
    ~CEntry();
    CEntry(const CEntry&) = delete;
    CEntry& operator=(const CEntry&) = delete;

    CString m_strText;
    UINT m_nFlags = 0;
    UINT m_nID = 0;
    CArray<CEntry*, CEntry*> m_arrSubEntries;
    CEntry* m_pParent;   // not owned; NULL at the top level
  };

  CMenuCreator() = default;
  virtual ~CMenuCreator();
  CMenuCreator(const CMenuCreator&) = delete;
  CMenuCreator& operator=(const CMenuCreator&) = delete;

  // Adds the entry of that path; an existing entry keeps its id and flags, an
  // empty path adds nothing.
  void AddEntry(LPCTSTR path, UINT id, BOOL separator = FALSE, BOOL checkMark = FALSE);
  // Shows the menu at the screen point for the owner and returns the chosen
  // command, 0 when the menu was cancelled. No WM_COMMAND is sent.
  UINT Popup(int x, int y, HWND owner);
  // A popup menu of these entries (sub menus for entries with sub entries).
  HMENU BuildMenu(const CArray<CEntry*, CEntry*>& entries);

  const CArray<CEntry*, CEntry*>& GetEntries() const { return m_arrEntries; }

 protected:
  CArray<CEntry*, CEntry*> m_arrEntries;   // the top level, owned
};
