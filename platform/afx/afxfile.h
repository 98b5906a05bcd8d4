// CFile (a file handle with MFC's open flags and exceptions), CFileStatus
// and CFileFind (a find search with MFC's one-ahead iteration).
//
// Paths have the Windows form, as everywhere in the platform. Failures of
// Read, Write, Seek, Close, SetLength, Flush, SetStatus, Remove and Rename
// throw `new CFileException(cause, Win32 error, file name)`, to be caught as
// CException* and released with Delete(); Open reports through its
// CFileException* argument instead.
#pragma once

#include <windows.h>

#include "afxobj.h"
#include "afxstr.h"
#include "afxtime.h"

struct AFX_API CFileStatus {
  CTime m_ctime;           // creation time
  CTime m_mtime;           // last write; 0 in SetStatus keeps the file's time
  CTime m_atime;           // last access
  ULONGLONG m_size = 0;
  BYTE m_attribute = 0;    // CFile::Attribute bits
  BYTE m_padding = 0;
  TCHAR m_szFullName[MAX_PATH] = {};
};

class AFX_API CFile : public CObject {
  DECLARE_DYNAMIC(CFile)
 public:
  enum OpenFlags {
    modeRead = 0x0000,
    modeWrite = 0x0001,
    modeReadWrite = 0x0002,
    shareCompat = 0x0000,
    shareExclusive = 0x0010,
    shareDenyWrite = 0x0020,
    shareDenyRead = 0x0030,
    shareDenyNone = 0x0040,
    modeNoInherit = 0x0080,
    modeCreate = 0x1000,
    modeNoTruncate = 0x2000,
    typeText = 0x4000,   // used by derived classes only
    typeBinary = 0x8000,
  };
  enum Attribute { normal = 0x00, readOnly = 0x01, hidden = 0x02, system = 0x04, volume = 0x08,
                   directory = 0x10, archive = 0x20 };
  enum SeekPosition { begin = 0x0, current = 0x1, end = 0x2 };

  static const HANDLE hFileNull;  // the handle of a closed CFile

  CFile();
  // Wraps an open handle; the CFile does not close it when destroyed.
  explicit CFile(HANDLE hFile);
  // Opens the file or throws a CFileException*.
  CFile(LPCTSTR lpszFileName, UINT nOpenFlags);
  // Closes an open file (without throwing).
  ~CFile() override;

  // FALSE on failure, with the cause, the Win32 error and the name in
  // *pError when given. A CFile that is already open is refused.
  virtual BOOL Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError = NULL);
  virtual void Close();  // throws when closing fails
  virtual void Abort();  // closes, never throws

  virtual UINT Read(void* lpBuf, UINT nCount);         // bytes read; 0 at the end
  virtual void Write(const void* lpBuf, UINT nCount);  // all or a throw (diskFull)
  virtual ULONGLONG Seek(LONGLONG lOff, UINT nFrom);   // the new position
  void SeekToBegin() { Seek(0, begin); }
  ULONGLONG SeekToEnd() { return Seek(0, end); }
  virtual ULONGLONG GetLength() const;
  virtual void SetLength(ULONGLONG dwNewLen);  // the position moves to the new end
  virtual ULONGLONG GetPosition() const;
  virtual void Flush();

  // The full path given at opening, its last component, and that without
  // the extension.
  virtual CString GetFilePath() const { return m_strFileName; }
  virtual CString GetFileName() const;
  virtual CString GetFileTitle() const;
  virtual void SetFilePath(LPCTSTR lpszNewName) { m_strFileName = lpszNewName; }

  // The status of the open file, or of a file by name (FALSE when it cannot
  // be read; m_szFullName receives the full path).
  BOOL GetStatus(CFileStatus& rStatus) const;
  static BOOL GetStatus(LPCTSTR lpszFileName, CFileStatus& rStatus);
  // Sets the read-only attribute (bit readOnly of m_attribute) and, unless
  // m_mtime is 0, the last-write time (m_atime likewise, when not 0).
  static void SetStatus(LPCTSTR lpszFileName, const CFileStatus& status);
  static void Remove(LPCTSTR lpszFileName);
  static void Rename(LPCTSTR lpszOldName, LPCTSTR lpszNewName);

  operator HANDLE() const { return m_hFile; }

  HANDLE m_hFile;

 protected:
  BOOL m_bCloseOnDelete;
  CString m_strFileName;

 private:
  [[noreturn]] void ThrowLastError() const;
};

class AFX_API CFileFind : public CObject {
  DECLARE_DYNAMIC(CFileFind)
 public:
  CFileFind();
  ~CFileFind() override;

  // Starts a search ("*.*" when NULL); TRUE when something matches. Call
  // FindNextFile before reading the first match.
  virtual BOOL FindFile(LPCTSTR pstrName = NULL, DWORD dwUnused = 0);
  // Steps to the next match; FALSE when this one is the last (it is still
  // valid) or when there is none.
  virtual BOOL FindNextFile();
  void Close();

  ULONGLONG GetLength() const;
  virtual CString GetFileName() const;
  virtual CString GetFilePath() const;   // the root followed by the name
  virtual CString GetFileTitle() const;  // the name without its extension
  virtual CString GetRoot() const;       // the full folder path, ending in "\"

  BOOL GetLastWriteTime(FILETIME* pTimeStamp) const;
  BOOL GetLastWriteTime(CTime& refTime) const;
  BOOL GetCreationTime(CTime& refTime) const;
  BOOL GetLastAccessTime(CTime& refTime) const;

  BOOL MatchesMask(DWORD dwMask) const;
  BOOL IsDots() const;
  BOOL IsReadOnly() const { return MatchesMask(FILE_ATTRIBUTE_READONLY); }
  BOOL IsDirectory() const { return MatchesMask(FILE_ATTRIBUTE_DIRECTORY); }
  BOOL IsHidden() const { return MatchesMask(FILE_ATTRIBUTE_HIDDEN); }
  BOOL IsArchived() const { return MatchesMask(FILE_ATTRIBUTE_ARCHIVE); }
  BOOL IsSystem() const { return MatchesMask(FILE_ATTRIBUTE_SYSTEM); }
  BOOL IsNormal() const { return MatchesMask(FILE_ATTRIBUTE_NORMAL); }

 private:
  HANDLE m_hContext = NULL;
  WIN32_FIND_DATAA m_found = {};  // the current match
  WIN32_FIND_DATAA m_next = {};   // the one FindNextFile steps to
  BOOL m_bHaveFound = FALSE;
  BOOL m_bHaveNext = FALSE;
  CString m_strRoot;
};
