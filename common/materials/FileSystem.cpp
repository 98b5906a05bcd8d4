#include "FileSystem.h"

#include <vector>

CFileSystem::CFileSystem() : m_hFind(INVALID_HANDLE_VALUE), m_nBufferLength(1024) {}

CFileSystem::~CFileSystem() {
  if (m_hFind != INVALID_HANDLE_VALUE) ::FindClose(m_hFind);
}

bool CFileSystem::FileExists(const CString& path) {
  // A folder exists as much as a file does; the attribute query also serves
  // paths longer than the status record can hold.
  CFileStatus status;
  if (CFile::GetStatus(path, status)) return true;
  return !path.IsEmpty() && ::GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES;
}

CString CFileSystem::GetFullPath(const CString& folder) {
  UINT oldMode = ::SetErrorMode(SEM_FAILCRITICALERRORS);
  std::vector<char> buffer((size_t)m_nBufferLength + 1, '\0');
  CString previous;
  if (::GetCurrentDirectoryA((DWORD)m_nBufferLength, buffer.data())) previous = buffer.data();
  CString result;
  if (folder.IsEmpty() || ::SetCurrentDirectoryA(folder)) {
    buffer.assign(buffer.size(), '\0');
    if (::GetCurrentDirectoryA((DWORD)m_nBufferLength, buffer.data())) result = buffer.data();
    if (!folder.IsEmpty() && !previous.IsEmpty()) ::SetCurrentDirectoryA(previous);
  }
  ::SetErrorMode(oldMode);
  return result;
}

CString CFileSystem::GetExtension(const CString& path) {
  int dot = path.ReverseFind('.');
  if (dot <= 0 || dot == path.GetLength() - 1) return CString();
  CString extension = path.Mid(dot + 1);
  return extension.MakeLower();
}

CStringList* CFileSystem::GetFileList(CString mask, int attributeMask) {
  CStringList* list = new CStringList;
  CString folder = mask.Left(mask.ReverseFind('\\') + 1);
  UINT oldMode = ::SetErrorMode(SEM_FAILCRITICALERRORS);
  m_hFind = ::FindFirstFileA(mask, &m_findData);
  ::SetErrorMode(oldMode);
  if (m_hFind == INVALID_HANDLE_VALUE) return list;
  do {
    DWORD attributes = m_findData.dwFileAttributes;
    bool passes = attributeMask == 0 || attributes == 0 || (attributes & (DWORD)attributeMask) != 0;
    CString name = m_findData.cFileName;
    if (passes && name != "." && name != "..") {
      CString entry;
      entry.Format("%s%s", folder.GetString(), name.GetString());
      list->AddTail(entry);
    }
    oldMode = ::SetErrorMode(SEM_FAILCRITICALERRORS);
    BOOL more = ::FindNextFileA(m_hFind, &m_findData);
    ::SetErrorMode(oldMode);
    if (!more) break;
  } while (true);
  ::FindClose(m_hFind);
  m_hFind = INVALID_HANDLE_VALUE;
  return list;
}

bool CFileSystem::GetModificationTime(const CString& path, LONGLONG& time) {
  CFileStatus status;
  if (!CFile::GetStatus(path, status)) return false;
  time = (LONGLONG)status.m_mtime.GetTime();
  return true;
}

void CFileSystem::SortList(CStringList* list, bool caseSensitive) {
  if (!list) return;
  for (POSITION i = list->GetHeadPosition(); i;) {
    POSITION current = i;
    list->GetNext(i);
    for (POSITION j = i; j;) {
      POSITION other = j;
      list->GetNext(j);
      CString& a = list->GetAt(current);
      CString& b = list->GetAt(other);
      int order = caseSensitive ? a.Compare(b) : a.CompareNoCase(b);
      if (order > 0) std::swap(a, b);
    }
  }
}
