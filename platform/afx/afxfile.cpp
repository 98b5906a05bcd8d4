/*
 * Wraps Win32 file handles and file searches in the MFC CFile and CFileFind interfaces. CFile
 * keeps the handle, whether its destructor closes it, and the full path found by Open. Each
 * failing operation goes through ThrowError, which turns a Win32 error into a thrown
 * CFileException that carries the file name; only Open reports through an out argument instead.
 * The static members work on paths and need no open handle. CFileFind reads one match ahead:
 * FindFile puts the first match into a lookahead slot, and each FindNextFile moves it into the
 * current slot before fetching the next, so FindNextFile must run before any accessor is used.
 */
#include "afxfile.h"

#include <algorithm>
#include <cstring>

IMPLEMENT_DYNAMIC(CFile, CObject)
IMPLEMENT_DYNAMIC(CFileFind, CObject)

const HANDLE CFile::hFileNull = INVALID_HANDLE_VALUE;

namespace {

// Never returns: it maps the Win32 code to a CFileException cause and throws with the raw code and
// the name.
[[noreturn]] void ThrowError(DWORD error, LPCTSTR fileName) {
  if (error == ERROR_SUCCESS) error = ERROR_INVALID_FUNCTION;  // a failure is never "no error"
  AfxThrowFileException(CFileException::OsErrorToException((LONG)error), (LONG)error, fileName);
}

// The last component of a Windows path, and that without its extension.
CString NameOf(const CString& path) {
  // Takes the later of the last backslash and the last slash. With neither, cut is -1 and Mid(0)
  // keeps the whole path, so "C:\dir/a.txt" gives "a.txt".
  int cut = std::max(path.ReverseFind('\\'), path.ReverseFind('/'));
  return path.Mid(cut + 1);
}
CString TitleOf(const CString& name) {
  // A dot at position 0 keeps the name whole, so ".profile" stays ".profile", while "a.b.txt"
  // becomes "a.b".
  int dot = name.ReverseFind('.');
  return dot > 0 ? name.Left(dot) : name;
}

CTime TimeOf(const FILETIME& ft) {
  // An all-zero FILETIME becomes a default CTime instead of being converted.
  return ft.dwLowDateTime == 0 && ft.dwHighDateTime == 0 ? CTime() : CTime(ft);
}

FILETIME FileTimeOf(const CTime& time) { return QorFileTimeFromUnix(time.GetTime()); }

}  // namespace

// ---- CFile --------------------------------------------------------------------

CFile::CFile() : m_hFile(hFileNull), m_bCloseOnDelete(FALSE) {}

// Takes no ownership: m_bCloseOnDelete stays FALSE, so the destructor leaves the handle open.
CFile::CFile(HANDLE hFile) : m_hFile(hFile), m_bCloseOnDelete(FALSE) {}

CFile::CFile(LPCTSTR lpszFileName, UINT nOpenFlags) : CFile() {
  // Open fills this on failure, and its fields are rethrown, so the caller sees the same cause,
  // code and name as from any other failing member.
  CFileException error;
  if (!Open(lpszFileName, nOpenFlags, &error))
    AfxThrowFileException(error.m_cause, error.m_lOsError, error.m_strFileName);
}

// Closes only handles this object opened itself, and uses Abort so that a destructor never throws.
CFile::~CFile() {
  if (m_hFile != hFileNull && m_bCloseOnDelete) Abort();
}

BOOL CFile::Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError) {
  // Each refusal sets *pError, when given, and the thread's last error, so callers that pass no
  // pError can still read GetLastError.
  auto fail = [&](DWORD error) {
    if (pError) {
      pError->m_lOsError = (LONG)error;
      pError->m_cause = CFileException::OsErrorToException((LONG)error);
      pError->m_strFileName = lpszFileName;
    }
    SetLastError(error);
    return FALSE;
  };
  // An already open CFile is refused rather than losing its current handle, and so is a NULL name.
  if (m_hFile != hFileNull || !lpszFileName) return fail(ERROR_INVALID_PARAMETER);

  DWORD access;
  // The low two bits pick the access. The value 3 matches no mode and is refused.
  switch (nOpenFlags & 3) {
    case modeRead: access = GENERIC_READ; break;
    case modeWrite: access = GENERIC_WRITE; break;
    case modeReadWrite: access = GENERIC_READ | GENERIC_WRITE; break;
    default: return fail(ERROR_INVALID_PARAMETER);
  }
  DWORD share;
  // Bits 0x10 to 0x40 pick the sharing. Compat and exclusive both share nothing, and the patterns
  // 0x50, 0x60 and 0x70 are refused.
  switch (nOpenFlags & 0x70) {
    case shareCompat:
    case shareExclusive: share = 0; break;
    case shareDenyWrite: share = FILE_SHARE_READ; break;
    case shareDenyRead: share = FILE_SHARE_WRITE; break;
    case shareDenyNone: share = FILE_SHARE_READ | FILE_SHARE_WRITE; break;
    default: return fail(ERROR_INVALID_PARAMETER);
  }
  // Without modeCreate the file must already exist. modeCreate alone creates or truncates, and
  // modeCreate|modeNoTruncate gives OPEN_ALWAYS, which keeps an existing file's contents.
  DWORD creation = !(nOpenFlags & modeCreate)     ? OPEN_EXISTING
                   : (nOpenFlags & modeNoTruncate) ? OPEN_ALWAYS
                                                   : CREATE_ALWAYS;
  char full[MAX_PATH];
  // The full path is resolved first so that GetFilePath can report it. A result equal to the
  // buffer size or larger is the length needed, which means the path did not fit.
  DWORD n = GetFullPathNameA(lpszFileName, sizeof full, full, NULL);
  if (n == 0 || n >= sizeof full) return fail(n == 0 ? GetLastError() : ERROR_FILENAME_EXCED_RANGE);

  HANDLE handle = CreateFileA(lpszFileName, access, share, NULL, creation, FILE_ATTRIBUTE_NORMAL, NULL);
  if (handle == INVALID_HANDLE_VALUE) return fail(GetLastError());
  // The object takes the handle, marks it to be closed on destruction and stores the path only
  // after CreateFileA has succeeded.
  m_hFile = handle;
  m_bCloseOnDelete = TRUE;
  m_strFileName = full;
  return TRUE;
}

void CFile::Close() {
  BOOL ok = TRUE;
  DWORD error = ERROR_SUCCESS;
  // Closing a closed CFile is not an error. The error code is read right after CloseHandle, before
  // any other call can change it.
  if (m_hFile != hFileNull) {
    ok = CloseHandle(m_hFile);
    error = GetLastError();
  }
  // The name is copied before the state is reset, so the object is already closed and empty when
  // the exception below is thrown.
  CString name = m_strFileName;
  m_hFile = hFileNull;
  m_bCloseOnDelete = FALSE;
  m_strFileName.Empty();
  if (!ok) ThrowError(error, name);
}

// Ignores whether CloseHandle succeeds, so it can be used in destructors and in cleanup after an
// exception.
void CFile::Abort() {
  if (m_hFile != hFileNull) CloseHandle(m_hFile);
  m_hFile = hFileNull;
  m_bCloseOnDelete = FALSE;
  m_strFileName.Empty();
}

void CFile::ThrowLastError() const { ThrowError(GetLastError(), m_strFileName); }

UINT CFile::Read(void* lpBuf, UINT nCount) {
  // A zero count returns without a system call.
  if (nCount == 0) return 0;
  DWORD read = 0;
  if (!ReadFile(m_hFile, lpBuf, nCount, &read, NULL)) ThrowLastError();
  return read;
}

void CFile::Write(const void* lpBuf, UINT nCount) {
  if (nCount == 0) return;
  DWORD written = 0;
  if (!WriteFile(m_hFile, lpBuf, nCount, &written, NULL)) ThrowLastError();
  // A short write counts as diskFull with OS error -1, because WriteFile itself reported success.
  if (written < nCount) AfxThrowFileException(CFileException::diskFull, -1, m_strFileName);
}

ULONGLONG CFile::Seek(LONGLONG lOff, UINT nFrom) {
  // Only begin, current and end (0 to 2) are accepted. They are passed straight to
  // SetFilePointerEx as its move method.
  if (nFrom > end) ThrowError(ERROR_INVALID_PARAMETER, m_strFileName);
  LARGE_INTEGER distance, position;
  distance.QuadPart = lOff;
  if (!SetFilePointerEx(m_hFile, distance, &position, nFrom)) ThrowLastError();
  return (ULONGLONG)position.QuadPart;
}

ULONGLONG CFile::GetLength() const {
  LARGE_INTEGER size;
  if (!GetFileSizeEx(m_hFile, &size)) ThrowLastError();
  return (ULONGLONG)size.QuadPart;
}

void CFile::SetLength(ULONGLONG dwNewLen) {
  // SetEndOfFile cuts or extends the file at the current position, so the pointer is moved to the
  // new length first and stays there.
  Seek((LONGLONG)dwNewLen, begin);
  if (!SetEndOfFile(m_hFile)) ThrowLastError();
}

ULONGLONG CFile::GetPosition() const {
  LARGE_INTEGER distance, position;
  distance.QuadPart = 0;
  // A move of zero from the current position reports the position without changing it.
  if (!SetFilePointerEx(m_hFile, distance, &position, FILE_CURRENT)) ThrowLastError();
  return (ULONGLONG)position.QuadPart;
}

void CFile::Flush() {
  if (m_hFile == hFileNull) return;
  if (!FlushFileBuffers(m_hFile)) ThrowLastError();
}

CString CFile::GetFileName() const { return NameOf(m_strFileName); }

CString CFile::GetFileTitle() const { return TitleOf(NameOf(m_strFileName)); }

BOOL CFile::GetStatus(CFileStatus& rStatus) const {
  // Cleared first, so the name stays empty when it does not fit or when a query fails.
  memset(rStatus.m_szFullName, 0, sizeof rStatus.m_szFullName);
  FILETIME created, accessed, written;
  LARGE_INTEGER size;
  if (!GetFileTime(m_hFile, &created, &accessed, &written) || !GetFileSizeEx(m_hFile, &size))
    return FALSE;
  rStatus.m_ctime = TimeOf(created);
  rStatus.m_atime = TimeOf(accessed);
  rStatus.m_mtime = TimeOf(written);
  rStatus.m_size = (ULONGLONG)size.QuadPart;
  // The attributes are read by the stored path, not through the handle. A failed lookup gives 0,
  // and the mask 0x3F keeps the bits from readOnly to archive.
  DWORD attributes = GetFileAttributesA(m_strFileName);
  rStatus.m_attribute = attributes == INVALID_FILE_ATTRIBUTES ? 0 : (BYTE)(attributes & 0x3F);
  // Copied with its terminator, and only when it is shorter than MAX_PATH.
  if (m_strFileName.GetLength() < MAX_PATH)
    memcpy(rStatus.m_szFullName, m_strFileName.GetString(), m_strFileName.GetLength() + 1);
  return TRUE;
}

BOOL CFile::GetStatus(LPCTSTR lpszFileName, CFileStatus& rStatus) {
  rStatus.m_szFullName[0] = '\0';
  if (!lpszFileName) return FALSE;
  // As in Open, a result of MAX_PATH or more means the buffer was too small.
  DWORD n = GetFullPathNameA(lpszFileName, MAX_PATH, rStatus.m_szFullName, NULL);
  if (n == 0 || n >= MAX_PATH) {
    rStatus.m_szFullName[0] = '\0';
    return FALSE;
  }
  WIN32_FILE_ATTRIBUTE_DATA data;
  // A path that resolves but names no readable file returns FALSE, with m_szFullName already
  // filled.
  if (!GetFileAttributesExA(lpszFileName, GetFileExInfoStandard, &data)) return FALSE;
  rStatus.m_ctime = TimeOf(data.ftCreationTime);
  rStatus.m_atime = TimeOf(data.ftLastAccessTime);
  rStatus.m_mtime = TimeOf(data.ftLastWriteTime);
  // For example, a high part of 1 and a low part of 16 give 4294967312 bytes.
  rStatus.m_size = ((ULONGLONG)data.nFileSizeHigh << 32) | data.nFileSizeLow;
  rStatus.m_attribute = (BYTE)(data.dwFileAttributes & 0x3F);
  return TRUE;
}

void CFile::SetStatus(LPCTSTR lpszFileName, const CFileStatus& status) {
  DWORD current = GetFileAttributesA(lpszFileName);
  if (current == INVALID_FILE_ATTRIBUTES) ThrowError(GetLastError(), lpszFileName);
  // Only the readOnly bit comes from status, and all other bits stay as they are. For example,
  // current 0x21 with a status attribute of 0 gives 0x20.
  DWORD wanted = (current & ~(DWORD)readOnly) | (status.m_attribute & readOnly);
  // A read-only file is made writable before its times are set; a writable
  // one becomes read-only afterwards.
  if (wanted != current && (current & readOnly) && !SetFileAttributesA(lpszFileName, wanted))
    ThrowError(GetLastError(), lpszFileName);
  // A zero m_mtime leaves all of the file's times unchanged.
  if (status.m_mtime.GetTime() != 0) {
    FILETIME written = FileTimeOf(status.m_mtime), accessed = FileTimeOf(status.m_atime);
    // SetFileTime needs write access, which a read-only file would refuse.
    HANDLE h = CreateFileA(lpszFileName, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, NULL,
                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, NULL);
    if (h == INVALID_HANDLE_VALUE) ThrowError(GetLastError(), lpszFileName);
    // A NULL pointer leaves that time as it is: always the creation time, and the access time when
    // m_atime is 0.
    BOOL ok = SetFileTime(h, NULL, status.m_atime.GetTime() != 0 ? &accessed : NULL, &written);
    // Saved before CloseHandle can overwrite it.
    DWORD error = GetLastError();
    CloseHandle(h);
    if (!ok) ThrowError(error, lpszFileName);
  }
  if (wanted != current && !(current & readOnly) && !SetFileAttributesA(lpszFileName, wanted))
    ThrowError(GetLastError(), lpszFileName);
}

void CFile::Remove(LPCTSTR lpszFileName) {
  if (!DeleteFileA(lpszFileName)) ThrowError(GetLastError(), lpszFileName);
}

void CFile::Rename(LPCTSTR lpszOldName, LPCTSTR lpszNewName) {
  // A failure puts the old name in the exception.
  if (!MoveFileA(lpszOldName, lpszNewName)) ThrowError(GetLastError(), lpszOldName);
}

// ---- CFileFind -------------------------------------------------------------------

CFileFind::CFileFind() = default;

CFileFind::~CFileFind() { Close(); }

void CFileFind::Close() {
  // NULL means no search was started, and INVALID_HANDLE_VALUE is skipped as well.
  if (m_hContext && m_hContext != INVALID_HANDLE_VALUE) FindClose(m_hContext);
  m_hContext = NULL;
  m_bHaveFound = m_bHaveNext = FALSE;
  m_strRoot.Empty();
}

BOOL CFileFind::FindFile(LPCTSTR pstrName, DWORD) {
  // Any earlier search is ended first, so calling FindFile again restarts the iteration.
  Close();
  if (!pstrName || !*pstrName) pstrName = "*.*";
  // The first match goes into m_next, not m_found. FindNextFile moves it over.
  HANDLE h = FindFirstFileA(pstrName, &m_next);
  if (h == INVALID_HANDLE_VALUE) return FALSE;
  char full[MAX_PATH];
  DWORD n = GetFullPathNameA(pstrName, sizeof full, full, NULL);
  if (n == 0 || n >= sizeof full) {
    DWORD error = n == 0 ? GetLastError() : ERROR_FILENAME_EXCED_RANGE;
    FindClose(h);
    SetLastError(error);
    return FALSE;
  }
  m_strRoot = full;
  // Keeps everything up to and including the last backslash, so "C:\data\*.txt" gives "C:\data\".
  m_strRoot = m_strRoot.Left(m_strRoot.ReverseFind('\\') + 1);
  m_hContext = h;
  m_bHaveNext = TRUE;
  return TRUE;
}

BOOL CFileFind::FindNextFile() {
  if (!m_hContext || !m_bHaveNext) return FALSE;
  m_found = m_next;
  m_bHaveFound = TRUE;
  // Fetches the match after this one. A FALSE result still leaves m_found valid, so the caller
  // reads it before stopping.
  m_bHaveNext = ::FindNextFileA(m_hContext, &m_next);
  return m_bHaveNext;
}

ULONGLONG CFileFind::GetLength() const {
  // Zero until the first FindNextFile. After that, the two 32-bit halves are joined into one size.
  return m_bHaveFound ? ((ULONGLONG)m_found.nFileSizeHigh << 32) | m_found.nFileSizeLow : 0;
}

CString CFileFind::GetFileName() const { return m_bHaveFound ? CString(m_found.cFileName) : CString(); }

CString CFileFind::GetFilePath() const { return m_bHaveFound ? m_strRoot + m_found.cFileName : CString(); }

CString CFileFind::GetFileTitle() const { return TitleOf(GetFileName()); }

CString CFileFind::GetRoot() const { return m_bHaveFound ? m_strRoot : CString(); }

BOOL CFileFind::GetLastWriteTime(FILETIME* pTimeStamp) const {
  if (!m_bHaveFound || !pTimeStamp) return FALSE;
  *pTimeStamp = m_found.ftLastWriteTime;
  return TRUE;
}

BOOL CFileFind::GetLastWriteTime(CTime& refTime) const {
  if (!m_bHaveFound) return FALSE;
  refTime = TimeOf(m_found.ftLastWriteTime);
  return TRUE;
}

BOOL CFileFind::GetCreationTime(CTime& refTime) const {
  if (!m_bHaveFound) return FALSE;
  refTime = TimeOf(m_found.ftCreationTime);
  return TRUE;
}

BOOL CFileFind::GetLastAccessTime(CTime& refTime) const {
  if (!m_bHaveFound) return FALSE;
  refTime = TimeOf(m_found.ftLastAccessTime);
  return TRUE;
}

BOOL CFileFind::MatchesMask(DWORD dwMask) const {
  // TRUE when the current match has any bit of the mask set.
  return m_bHaveFound && (m_found.dwFileAttributes & dwMask) != 0;
}

BOOL CFileFind::IsDots() const {
  // Counts only directory entries named "." or "..".
  return IsDirectory() && (!strcmp(m_found.cFileName, ".") || !strcmp(m_found.cFileName, ".."));
}
