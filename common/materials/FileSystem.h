// CFileSystem: a stack object for file and folder queries. It holds only the
// state of one running search. Lists it returns are new CStringLists that
// the caller owns and deletes.
#pragma once

#include <afx.h>
#include <afxcoll.h>
#include <windows.h>

class CFileSystem : public CObject {
 public:
  CFileSystem();
  ~CFileSystem() override;

  // True when the path names an existing file or folder.
  bool FileExists(const CString& path);
  // The absolute path of the folder; with an empty folder the current folder.
  // The current folder is the same afterwards.
  CString GetFullPath(const CString& folder);
  // The text after the last "." in lower case; empty when there is none or
  // when the "." is the first or the last character.
  CString GetExtension(const CString& path);
  // The entries matching the pattern (and the attribute mask unless it is
  // 0), "." and ".." excluded, each as the pattern's folder part followed by
  // the entry name.
  CStringList* GetFileList(CString mask, int attributeMask);
  // The last-write time (seconds since 1970); false when the file is missing.
  bool GetModificationTime(const CString& path, LONGLONG& time);
  // Sorts ascending in place, comparing with or without regard to case.
  void SortList(CStringList* list, bool caseSensitive);

 private:
  WIN32_FIND_DATAA m_findData = {};
  HANDLE m_hFind;
  int m_nBufferLength;
};
