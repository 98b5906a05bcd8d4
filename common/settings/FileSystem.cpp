#include "FileSystem.h"

#include <algorithm>
#include <cstring>

#include <sys/stat.h>

#include <memory>
#include <vector>

#include <qwinpath.h>

namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

CString Join(const CString& folder, const CString& name) {
  if (folder.IsEmpty() || IsSeparator(folder[folder.GetLength() - 1])) return folder + name;
  return folder + "\\" + name;
}

int LastSeparator(const CString& path) {
  return std::max(path.ReverseFind('\\'), path.ReverseFind('/'));
}

bool IsRoot(const CString& path) { return path.GetLength() == 1 && IsSeparator(path[0]); }

// A symbolic link to a folder reads as a folder; walks must not follow it.
bool IsLink(const CString& path) {
  struct stat st;
  return lstat(QorToOsPath(path).c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

bool IsDots(const char* name) { return !strcmp(name, ".") || !strcmp(name, ".."); }

// Calls visit(name, find data) for every entry of the folder but "." and
// ".."; false when the search does not start.
template <class F>
bool ForEachEntry(const CString& folder, F visit) {
  WIN32_FIND_DATAA data;
  UINT oldMode = ::SetErrorMode(SEM_FAILCRITICALERRORS);
  HANDLE find = ::FindFirstFileA(Join(folder, "*.*"), &data);
  ::SetErrorMode(oldMode);
  if (find == INVALID_HANDLE_VALUE) return false;
  do {
    if (!IsDots(data.cFileName)) visit(CString(data.cFileName), data);
  } while (::FindNextFileA(find, &data));
  ::FindClose(find);
  return true;
}

bool IsFolder(const WIN32_FIND_DATAA& data) {
  return (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

ULONGLONG SizeOf(const WIN32_FIND_DATAA& data) {
  return ((ULONGLONG)data.nFileSizeHigh << 32) | data.nFileSizeLow;
}

bool Passes(const WIN32_FIND_DATAA& data, int attributeMask) {
  DWORD attributes = data.dwFileAttributes;
  return attributeMask == 0 || attributes == 0 || (attributes & (DWORD)attributeMask) != 0;
}

}  // namespace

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

CString CFileSystem::JoinPath(const CString& folder, const CString& name) { return Join(folder, name); }

CString CFileSystem::GetFileName(const CString& path) { return path.Mid(LastSeparator(path) + 1); }

CString CFileSystem::GetFileTitle(const CString& path) {
  CString name = GetFileName(path);
  int dot = name.ReverseFind('.');
  return dot > 0 && dot < name.GetLength() - 1 ? name.Left(dot) : name;
}

CString CFileSystem::ChangeExtension(const CString& path, CString extension) {
  if (!extension.IsEmpty() && extension[0] == '.') extension = extension.Mid(1);
  int nameStart = LastSeparator(path) + 1;
  int dot = path.ReverseFind('.');
  if (dot > nameStart) return path.Left(dot + 1) + extension;
  return path + "." + extension;
}

CString CFileSystem::GetAbsolutePath(const CString& path) {
  std::vector<char> buffer((size_t)m_nBufferLength + 1, '\0');
  DWORD length = ::GetFullPathNameA(path, (DWORD)m_nBufferLength, buffer.data(), NULL);
  if (length == 0 || length >= (DWORD)m_nBufferLength) return CString();
  return CString(buffer.data());
}

bool CFileSystem::Exists(const CString& path) {
  return !path.IsEmpty() && ::GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES;
}

bool CFileSystem::DirectoryExists(const CString& folder) {
  WIN32_FIND_DATAA data;
  UINT oldMode = ::SetErrorMode(SEM_FAILCRITICALERRORS);
  HANDLE find = ::FindFirstFileA(Join(folder, "*.*"), &data);
  ::SetErrorMode(oldMode);
  if (find == INVALID_HANDLE_VALUE) return false;
  ::FindClose(find);
  return true;
}

bool CFileSystem::IsReadOnlyDirectory(const CString& folder) {
  // The probe must never be a file that was there before: it is created
  // new, under a fresh temporary name when the test name is taken.
  CString probe = Join(folder, "xxxxtest.999");
  HANDLE file = ::CreateFileA(probe, GENERIC_WRITE, 0, NULL, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, NULL);
  if (file == INVALID_HANDLE_VALUE) {
    DWORD error = ::GetLastError();
    if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) return true;
    std::vector<char> name((size_t)m_nBufferLength + MAX_PATH, '\0');
    if (!::GetTempFileNameA(folder, "xxx", 0, name.data())) return true;
    probe = name.data();
  } else {
    ::CloseHandle(file);
  }
  return !::DeleteFileA(probe);
}

bool CFileSystem::GetStatus(const CString& path, CFileStatus& status) {
  return !path.IsEmpty() && CFile::GetStatus(path, status);
}

bool CFileSystem::GetCreationTime(const CString& path, LONGLONG& time) {
  CFileStatus status;
  if (!GetStatus(path, status)) return false;
  time = (LONGLONG)status.m_ctime.GetTime();
  return true;
}

bool CFileSystem::GetAccessTime(const CString& path, LONGLONG& time) {
  CFileStatus status;
  if (!GetStatus(path, status)) return false;
  time = (LONGLONG)status.m_atime.GetTime();
  return true;
}

bool CFileSystem::GetAttributes(const CString& path, BYTE& attributes) {
  CFileStatus status;
  if (!GetStatus(path, status)) return false;
  attributes = status.m_attribute;
  return true;
}

bool CFileSystem::GetSize(const CString& path, ULONGLONG& size) {
  CFileStatus status;
  if (!GetStatus(path, status)) return false;
  size = status.m_size;
  return true;
}

bool CFileSystem::SetModificationTime(const CString& path, LONGLONG time) {
  // CFile::SetStatus reads a time of 0 as "keep"; such a time cannot be set.
  CFileStatus status;
  if (time <= 0 || !GetStatus(path, status)) return false;
  status.m_mtime = CTime((time_t)time);
  status.m_atime = CTime(0);
  try {
    CFile::SetStatus(path, status);
  } catch (CException* e) {
    e->Delete();
    return false;
  }
  return true;
}

ULONGLONG CFileSystem::GetDirectorySize(const CString& folder, bool recursive) {
  ULONGLONG total = 0;
  ForEachEntry(folder, [&](const CString& name, const WIN32_FIND_DATAA& data) {
    CString path = Join(folder, name);
    if (!IsFolder(data))
      total += SizeOf(data);
    else if (recursive && !IsLink(path))
      total += GetDirectorySize(path, true);
  });
  return total;
}

void CFileSystem::CollectFiles(const CString& folder, const CString& namePattern, int attributeMask,
                               bool recursive, CStringList* list) {
  WIN32_FIND_DATAA data;
  CString prefix = folder.IsEmpty() ? CString() : Join(folder, "");
  UINT oldMode = ::SetErrorMode(SEM_FAILCRITICALERRORS);
  HANDLE find = ::FindFirstFileA(prefix + namePattern, &data);
  ::SetErrorMode(oldMode);
  if (find != INVALID_HANDLE_VALUE) {
    do {
      if (!IsDots(data.cFileName) && Passes(data, attributeMask)) list->AddTail(prefix + data.cFileName);
    } while (::FindNextFileA(find, &data));
    ::FindClose(find);
  }
  if (!recursive) return;
  CString walked = folder.IsEmpty() ? CString(".") : folder;
  ForEachEntry(walked, [&](const CString& name, const WIN32_FIND_DATAA& entry) {
    CString path = prefix + name;
    if (IsFolder(entry) && !IsLink(path)) CollectFiles(path, namePattern, attributeMask, true, list);
  });
}

CStringList* CFileSystem::GetFileList(CString mask, int attributeMask, bool recursive) {
  std::unique_ptr<CStringList> list(new CStringList);
  int cut = mask.ReverseFind('\\');
  CString folder = cut < 0 ? CString() : mask.Left(cut + 1);
  // The folder keeps its closing separator so that "\*.x" stays at the root.
  CollectFiles(folder, mask.Mid(cut + 1), attributeMask, recursive, list.get());
  return list.release();
}

CStringList* CFileSystem::GetDirectoryList(const CString& folder, bool withFolder) {
  CStringList* list = new CStringList;
  ForEachEntry(folder, [&](const CString& name, const WIN32_FIND_DATAA& data) {
    if (IsFolder(data)) list->AddTail(withFolder ? Join(folder, name) : name);
  });
  return list;
}

bool CFileSystem::ChangeDirectory(CString folder) {
  int last = folder.GetLength() - 1;
  if (last > 0 && IsSeparator(folder[last])) folder = folder.Left(last);
  return !folder.IsEmpty() && ::SetCurrentDirectoryA(folder);
}

bool CFileSystem::ChangeDrive(char) {
  ::SetLastError(ERROR_INVALID_DRIVE);
  return false;
}

bool CFileSystem::MakeDirectory(const CString& path) {
  SECURITY_ATTRIBUTES security = {sizeof(SECURITY_ATTRIBUTES), NULL, TRUE};
  return !path.IsEmpty() && ::CreateDirectoryA(path, &security);
}

bool CFileSystem::MakeDirectoryTree(const CString& path) {
  if (path.IsEmpty()) return false;
  for (int i = 1; i <= path.GetLength(); ++i) {
    if (i < path.GetLength() && !IsSeparator(path[i])) continue;
    CString level = path.Left(i);
    if (level[level.GetLength() - 1] == ':' || IsSeparator(level[level.GetLength() - 1])) continue;
    if (!DirectoryExists(level)) MakeDirectory(level);
  }
  return DirectoryExists(path);
}

bool CFileSystem::CopyFileOver(const CString& source, const CString& target) {
  return Exists(source) && ::CopyFileA(source, target, FALSE);
}

bool CFileSystem::CopyFiles(const CString& pattern, const CString& targetFolder, bool continueOnFailure,
                            int attributeMask) {
  std::unique_ptr<CStringList> files(GetFileList(pattern, attributeMask));
  bool copied = true;
  for (POSITION pos = files->GetHeadPosition(); pos;) {
    CString source = files->GetNext(pos);
    if (::GetFileAttributesA(source) & FILE_ATTRIBUTE_DIRECTORY) continue;
    if (::CopyFileA(source, Join(targetFolder, GetFileName(source)), FALSE)) continue;
    copied = false;
    if (!continueOnFailure) break;
  }
  return copied;
}

bool CFileSystem::CopyDirectory(const CString& target, const CString& source) {
  // A target inside the source would be copied into itself without end.
  CString from = GetAbsolutePath(source), to = GetAbsolutePath(target);
  if (from.IsEmpty() || to.IsEmpty() || !DirectoryExists(source)) return false;
  CString fromFolder = Join(from, "");
  if (Join(to, "").Left(fromFolder.GetLength()).CompareNoCase(fromFolder) == 0) return false;
  return CopyTree(target, source);
}

bool CFileSystem::CopyTree(const CString& target, const CString& source) {
  bool copied = DirectoryExists(target) || MakeDirectory(target);
  if (!copied) return false;
  ForEachEntry(source, [&](const CString& name, const WIN32_FIND_DATAA& data) {
    CString from = Join(source, name), to = Join(target, name);
    if (!IsFolder(data)) {
      if (!::CopyFileA(from, to, FALSE)) copied = false;
    } else if (!IsLink(from) && !CopyTree(to, from)) {
      copied = false;
    }
  });
  return copied;
}

bool CFileSystem::CompareFiles(const CString& first, const CString& second) {
  CFile a, b;
  if (!a.Open(first, CFile::modeRead | CFile::shareDenyNone)) return false;
  if (!b.Open(second, CFile::modeRead | CFile::shareDenyNone)) return false;
  try {
    if (a.GetLength() != b.GetLength()) return false;
    const UINT kBlock = 10240;
    std::vector<BYTE> bufferA(kBlock), bufferB(kBlock);
    for (;;) {
      UINT readA = a.Read(bufferA.data(), kBlock), readB = b.Read(bufferB.data(), kBlock);
      if (readA != readB || memcmp(bufferA.data(), bufferB.data(), readA) != 0) return false;
      if (readA == 0) return true;
    }
  } catch (CException* e) {
    e->Delete();
    return false;
  }
}

bool CFileSystem::CompareDirectories(const CString& first, const CString& second) {
  if (!DirectoryExists(first) || !DirectoryExists(second)) return false;
  auto filesOf = [&](const CString& folder) {
    CStringList names;
    ForEachEntry(folder, [&](const CString& name, const WIN32_FIND_DATAA& data) {
      if (!IsFolder(data)) names.AddTail(name);
    });
    SortList(&names, false);
    std::vector<CString> out;
    for (POSITION pos = names.GetHeadPosition(); pos;) out.push_back(names.GetNext(pos));
    return out;
  };
  std::vector<CString> a = filesOf(first), b = filesOf(second);
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i].CompareNoCase(b[i]) != 0 || !CompareFiles(Join(first, a[i]), Join(second, b[i]))) return false;
  return true;
}

bool CFileSystem::RemoveFile(const CString& path) {
  if (path.IsEmpty()) return false;
  try {
    CFile::Remove(path);
  } catch (CException* e) {
    e->Delete();
    return false;
  }
  return true;
}

bool CFileSystem::RemoveFiles(const CString& pattern) {
  std::unique_ptr<CStringList> files(GetFileList(pattern, 0));
  bool removed = true;
  for (POSITION pos = files->GetHeadPosition(); pos;) {
    CString path = files->GetNext(pos);
    if ((::GetFileAttributesA(path) & FILE_ATTRIBUTE_DIRECTORY) && !IsLink(path)) continue;
    if (!RemoveFile(path)) removed = false;
  }
  return removed;
}

bool CFileSystem::DeleteDirectory(const CString& folder, bool withSubfolders) {
  // The empty path would be the current folder, the root everything.
  if (folder.IsEmpty() || IsRoot(folder) || !DirectoryExists(folder)) return false;
  return DeleteTree(folder, withSubfolders);
}

bool CFileSystem::DeleteTree(const CString& folder, bool withSubfolders) {
  bool removed = true;
  ForEachEntry(folder, [&](const CString& name, const WIN32_FIND_DATAA& data) {
    CString path = Join(folder, name);
    if (IsLink(path)) {
      if (!::DeleteFileA(path)) removed = false;
    } else if (!IsFolder(data)) {
      if (!RemoveFile(path)) removed = false;
    } else if (withSubfolders && !DeleteTree(path, true)) {
      removed = false;
    }
  });
  return ::RemoveDirectoryA(folder) && removed;
}

bool CFileSystem::Rename(const CString& oldPath, const CString& newPath) {
  if (oldPath == newPath) return true;
  if (!Exists(oldPath) || Exists(newPath)) return false;
  try {
    CFile::Rename(oldPath, newPath);
  } catch (CException* e) {
    e->Delete();
    return false;
  }
  return true;
}

bool CFileSystem::Rename(const CString& folder, const CString& oldName, const CString& newName) {
  return Rename(Join(folder, oldName), Join(folder, newName));
}

bool CFileSystem::IsDrive(const CString& path) { return IsRoot(path); }

CString CFileSystem::GetDrivePart(const CString& path) {
  int colon = path.Find(":\\");
  if (colon >= 0) return path.Left(colon + 2);
  colon = path.Find(':');
  if (colon >= 0) return path.Left(colon + 1);
  return !path.IsEmpty() && IsSeparator(path[0]) ? CString("\\") : CString();
}

CStringList* CFileSystem::GetDriveList() {
  CStringList* list = new CStringList;
  list->AddTail("\\");
  return list;
}

UINT CFileSystem::GetDriveKind(const CString& root) { return IsRoot(root) ? DRIVE_FIXED : DRIVE_NO_ROOT_DIR; }

CString CFileSystem::GetVolumeName(const CString&) { return CString(); }

bool CFileSystem::DiskSpace(const CString& root, bool freeOnly, LONGLONG& bytes) {
  DWORD sectorsPerCluster = 0, bytesPerSector = 0, freeClusters = 0, totalClusters = 0;
  UINT oldMode = ::SetErrorMode(SEM_FAILCRITICALERRORS);
  BOOL known = !root.IsEmpty() &&
               ::GetDiskFreeSpaceA(root, &sectorsPerCluster, &bytesPerSector, &freeClusters, &totalClusters);
  ::SetErrorMode(oldMode);
  if (!known) return false;
  // Counted in 64 bits: the product overflows 32 bits beyond 4 GB.
  bytes = (LONGLONG)sectorsPerCluster * bytesPerSector * (freeOnly ? freeClusters : totalClusters);
  return true;
}

LONGLONG CFileSystem::GetFreeSpace(const CString& root) {
  LONGLONG bytes = -1;
  return DiskSpace(root, true, bytes) ? bytes : -1;
}

LONGLONG CFileSystem::GetTotalSpace(const CString& root) {
  LONGLONG bytes = -1;
  return DiskSpace(root, false, bytes) ? bytes : -1;
}
