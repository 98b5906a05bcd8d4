// CFileSystem: a stack object for file and folder queries. It holds only the
// state of one running search. Lists it returns are new CStringLists that
// the caller owns and deletes.
//
// Drives: the file system has one root, "\", and no drive letters. The drive
// list holds that root alone; it is a fixed drive; the drive part of an
// absolute path is "\". A drive letter names no drive here, so changing the
// current drive fails, and there are no volume labels (the volume name is
// empty). Free and total space are counted for the file system that holds
// the given path, in 64 bits.
//
// Walks through folder trees never descend into a symbolic link to a folder
// (a tree delete removes the link, not what it points to), so a link cannot
// lead a walk out of the tree or round in a loop.
#pragma once

#include <afx.h>
#include <afxcoll.h>
#include <windows.h>

#ifndef DRIVE_UNKNOWN
#define DRIVE_UNKNOWN 0
#define DRIVE_NO_ROOT_DIR 1
#define DRIVE_REMOVABLE 2
#define DRIVE_FIXED 3
#define DRIVE_REMOTE 4
#define DRIVE_CDROM 5
#define DRIVE_RAMDISK 6
#endif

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

  // Paths and names. A file's name is what follows the last "\" (or "/");
  // its title is the name without the extension GetExtension would take.
  CString JoinPath(const CString& folder, const CString& name);
  CString GetFileName(const CString& path);
  CString GetFileTitle(const CString& path);
  // Replaces the file name's extension ("txt" or ".txt"); a name without
  // one gets it appended after a ".". Dots in folder names do not count.
  CString ChangeExtension(const CString& path, CString extension);
  // GetFullPathName of the path; empty when it fails or exceeds the buffer.
  CString GetAbsolutePath(const CString& path);

  // Queries. Exists: the path has attributes. DirectoryExists: a search for
  // "*.*" in the folder finds something. IsReadOnlyDirectory: a test file
  // cannot be created in the folder, or cannot be deleted again (a file
  // already there under the test name is left alone).
  bool Exists(const CString& path);
  bool DirectoryExists(const CString& folder);
  bool IsReadOnlyDirectory(const CString& folder);
  bool GetCreationTime(const CString& path, LONGLONG& time);
  bool GetAccessTime(const CString& path, LONGLONG& time);
  bool GetAttributes(const CString& path, BYTE& attributes);
  bool GetSize(const CString& path, ULONGLONG& size);
  bool GetStatus(const CString& path, CFileStatus& status);
  // Sets the last-write time (seconds since 1970, greater than 0).
  bool SetModificationTime(const CString& path, LONGLONG time);
  // The sum of the sizes of the folder's files, with those of every
  // subfolder when recursive.
  ULONGLONG GetDirectorySize(const CString& folder, bool recursive);

  // Lists. GetFileList with recursive also lists the matches of the
  // pattern's name part in every subfolder, prefixed with the subfolder.
  CStringList* GetFileList(CString mask, int attributeMask, bool recursive);
  // The subfolders, as bare names or joined to the folder.
  CStringList* GetDirectoryList(const CString& folder, bool withFolder);
  template <class TBox> void FillComboBox(TBox* box, const CStringList* list) { FillBox(box, list); }
  template <class TBox> void FillListBox(TBox* box, const CStringList* list) { FillBox(box, list); }

  // Changes. All of them report false when something failed.
  // ChangeDirectory drops one trailing "\" (not that of the root "\").
  bool ChangeDirectory(CString folder);
  bool ChangeDrive(char drive);
  // CreateDirectory with an inheritable security record; false when the
  // folder exists already.
  bool MakeDirectory(const CString& path);
  // Creates every missing level; true when the folder exists afterwards.
  bool MakeDirectoryTree(const CString& path);
  // Copies the source over an existing target.
  bool CopyFileOver(const CString& source, const CString& target);
  // Copies every file matching the pattern (and the attribute mask unless it
  // is 0) into the target folder; stops at the first failure unless asked
  // to continue.
  bool CopyFiles(const CString& pattern, const CString& targetFolder, bool continueOnFailure,
                 int attributeMask);
  // Copies the source folder's files and subfolders into the target,
  // creating folders as needed and continuing after failures. A target that
  // is the source or lies inside it is refused.
  bool CopyDirectory(const CString& target, const CString& source);
  // Same file names (without regard to case) and the same contents, in the
  // two folders themselves; subfolders are not compared.
  bool CompareDirectories(const CString& first, const CString& second);
  bool CompareFiles(const CString& first, const CString& second);
  bool RemoveFile(const CString& path);
  // Removes every file matching the pattern; false when one of them fails.
  bool RemoveFiles(const CString& pattern);
  // Removes the folder's files, with its subfolders first when asked, then
  // the folder. The root and the empty path are refused.
  bool DeleteDirectory(const CString& folder, bool withSubfolders);
  // True for equal names; false when the source is missing, the target
  // exists or the rename fails. The second form renames inside a folder.
  bool Rename(const CString& oldPath, const CString& newPath);
  bool Rename(const CString& folder, const CString& oldName, const CString& newName);

  // Drives (see above).
  bool IsDrive(const CString& path);
  // "X:\" of a path holding ":\", "X:" of one holding ":", "\" of an
  // absolute path, else empty.
  CString GetDrivePart(const CString& path);
  CStringList* GetDriveList();
  UINT GetDriveKind(const CString& root);
  CString GetVolumeName(const CString& root);
  // Bytes free for the user and in all; -1 on failure.
  LONGLONG GetFreeSpace(const CString& root);
  LONGLONG GetTotalSpace(const CString& root);

 private:
  template <class TBox> void FillBox(TBox* box, const CStringList* list) {
    if (!box || !list) return;
    for (POSITION pos = list->GetHeadPosition(); pos;) box->AddString(list->GetNext(pos));
  }
  void CollectFiles(const CString& folder, const CString& namePattern, int attributeMask, bool recursive,
                    CStringList* list);
  bool CopyTree(const CString& target, const CString& source);
  bool DeleteTree(const CString& folder, bool withSubfolders);
  bool DiskSpace(const CString& root, bool freeOnly, LONGLONG& bytes);

  WIN32_FIND_DATAA m_findData = {};
  HANDLE m_hFind;
  int m_nBufferLength;
};
