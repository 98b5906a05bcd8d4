// Files and folders: attributes, find searches, file handles with Windows
// share modes, the current and temporary folders and file times.
//
// Paths are taken and returned in the Windows form (see qwinpath.h). Notes on
// how Linux maps onto the Windows model:
// - Attributes: DIRECTORY for folders; ARCHIVE for files (what a freshly
//   written file reports on Windows); READONLY for a file without the owner's
//   write bit; HIDDEN for a name that starts with "." (the Linux convention).
//   SetFileAttributes changes only READONLY (it clears or sets write bits).
// - Find searches list "." and ".." where the pattern matches them ("*",
//   "*.*"), like Windows in a sub-folder. Entries are listed in a fixed order
//   (names compared without regard to case). A name that cannot fit
//   cFileName (MAX_PATH - 1 bytes) is skipped; there are no short names
//   (cAlternateFileName is empty).
// - Share modes hold among all openers that use CreateFile, in this process
//   and in others, through advisory locks on bytes far beyond any data. Two
//   openers racing at the same instant may both see a sharing violation,
//   never both succeed against each other's share mode. DeleteFile and
//   MoveFile refuse a file that someone holds open without FILE_SHARE_DELETE.
// - The creation time is the file's birth time where the file system keeps
//   one, else its last-write time; setting it is accepted and ignored.
#pragma once
#pragma GCC visibility push(default)   // the API of libqorwin, built hidden

#include "wintypes.h"
#include "qwinhandle.h"

#include <cstdint>
#include <string>
#include <string_view>

#define FILE_ATTRIBUTE_READONLY 0x00000001
#define FILE_ATTRIBUTE_HIDDEN 0x00000002
#define FILE_ATTRIBUTE_SYSTEM 0x00000004
#define FILE_ATTRIBUTE_DIRECTORY 0x00000010
#define FILE_ATTRIBUTE_ARCHIVE 0x00000020
#define FILE_ATTRIBUTE_NORMAL 0x00000080
#define INVALID_FILE_ATTRIBUTES ((DWORD)-1)

#define GENERIC_READ 0x80000000u
#define GENERIC_WRITE 0x40000000u
#define FILE_SHARE_READ 0x00000001
#define FILE_SHARE_WRITE 0x00000002
#define FILE_SHARE_DELETE 0x00000004
#define CREATE_NEW 1
#define CREATE_ALWAYS 2
#define OPEN_EXISTING 3
#define OPEN_ALWAYS 4
#define TRUNCATE_EXISTING 5
#define FILE_BEGIN 0
#define FILE_CURRENT 1
#define FILE_END 2
#define INVALID_SET_FILE_POINTER ((DWORD)-1)
#define INVALID_FILE_SIZE ((DWORD)0xFFFFFFFF)
#define MOVEFILE_REPLACE_EXISTING 0x00000001
#define MOVEFILE_COPY_ALLOWED 0x00000002
#define SEM_FAILCRITICALERRORS 0x0001
#define SEM_NOGPFAULTERRORBOX 0x0002
#define SEM_NOOPENFILEERRORBOX 0x8000

struct WIN32_FIND_DATAA {
  DWORD dwFileAttributes;
  FILETIME ftCreationTime;
  FILETIME ftLastAccessTime;
  FILETIME ftLastWriteTime;
  DWORD nFileSizeHigh;
  DWORD nFileSizeLow;
  DWORD dwReserved0;
  DWORD dwReserved1;
  CHAR cFileName[MAX_PATH];
  CHAR cAlternateFileName[14];
};
typedef WIN32_FIND_DATAA* LPWIN32_FIND_DATAA;
typedef WIN32_FIND_DATAA WIN32_FIND_DATA;
typedef LPWIN32_FIND_DATAA LPWIN32_FIND_DATA;

struct WIN32_FILE_ATTRIBUTE_DATA {
  DWORD dwFileAttributes;
  FILETIME ftCreationTime;
  FILETIME ftLastAccessTime;
  FILETIME ftLastWriteTime;
  DWORD nFileSizeHigh;
  DWORD nFileSizeLow;
};
typedef WIN32_FILE_ATTRIBUTE_DATA* LPWIN32_FILE_ATTRIBUTE_DATA;
enum GET_FILEEX_INFO_LEVELS { GetFileExInfoStandard, GetFileExMaxInfoLevel };

// Find searches.
HANDLE FindFirstFileA(LPCSTR pattern, LPWIN32_FIND_DATAA data);
BOOL FindNextFileA(HANDLE find, LPWIN32_FIND_DATAA data);
BOOL FindClose(HANDLE find);

// Attributes and the name space.
DWORD GetFileAttributesA(LPCSTR path);
BOOL GetFileAttributesExA(LPCSTR path, GET_FILEEX_INFO_LEVELS level, LPVOID info);
BOOL SetFileAttributesA(LPCSTR path, DWORD attributes);
BOOL CreateDirectoryA(LPCSTR path, LPSECURITY_ATTRIBUTES security);
BOOL RemoveDirectoryA(LPCSTR path);
BOOL DeleteFileA(LPCSTR path);
BOOL CopyFileA(LPCSTR from, LPCSTR to, BOOL failIfExists);
BOOL MoveFileA(LPCSTR from, LPCSTR to);
BOOL MoveFileExA(LPCSTR from, LPCSTR to, DWORD flags);

// Folders. The buffer functions return the length without the NUL when the
// text fits, else the size needed including the NUL (buffer untouched).
DWORD GetCurrentDirectoryA(DWORD bufferLength, LPSTR buffer);
BOOL SetCurrentDirectoryA(LPCSTR path);
DWORD GetFullPathNameA(LPCSTR path, DWORD bufferLength, LPSTR buffer, LPSTR* filePart);
DWORD GetTempPathA(DWORD bufferLength, LPSTR buffer);
UINT GetTempFileNameA(LPCSTR folder, LPCSTR prefix, UINT unique, LPSTR tempFileName);
UINT SetErrorMode(UINT mode);
BOOL GetDiskFreeSpaceA(LPCSTR root, LPDWORD sectorsPerCluster, LPDWORD bytesPerSector,
                       LPDWORD freeClusters, LPDWORD totalClusters);

// File handles (closed with CloseHandle). Overlapped I/O is not supported:
// the OVERLAPPED argument must be NULL.
HANDLE CreateFileA(LPCSTR path, DWORD access, DWORD shareMode, LPSECURITY_ATTRIBUTES security,
                   DWORD creation, DWORD flagsAndAttributes, HANDLE templateFile);
BOOL ReadFile(HANDLE file, LPVOID buffer, DWORD toRead, LPDWORD read, LPOVERLAPPED overlapped);
BOOL WriteFile(HANDLE file, LPCVOID buffer, DWORD toWrite, LPDWORD written, LPOVERLAPPED overlapped);
DWORD SetFilePointer(HANDLE file, LONG distance, PLONG distanceHigh, DWORD method);
BOOL SetFilePointerEx(HANDLE file, LARGE_INTEGER distance, LARGE_INTEGER* newPosition, DWORD method);
DWORD GetFileSize(HANDLE file, LPDWORD sizeHigh);
BOOL GetFileSizeEx(HANDLE file, LARGE_INTEGER* size);
BOOL SetEndOfFile(HANDLE file);
BOOL FlushFileBuffers(HANDLE file);
BOOL GetFileTime(HANDLE file, LPFILETIME creation, LPFILETIME lastAccess, LPFILETIME lastWrite);
BOOL SetFileTime(HANDLE file, const FILETIME* creation, const FILETIME* lastAccess,
                 const FILETIME* lastWrite);

// File times: 100-nanosecond ticks since 1601-01-01 UTC. The local time uses
// the time zone's offset at that instant.
LONG CompareFileTime(const FILETIME* a, const FILETIME* b);
BOOL FileTimeToSystemTime(const FILETIME* fileTime, LPSYSTEMTIME systemTime);
BOOL SystemTimeToFileTime(const SYSTEMTIME* systemTime, LPFILETIME fileTime);
BOOL FileTimeToLocalFileTime(const FILETIME* fileTime, LPFILETIME localFileTime);

// Conversions between FILETIME and Unix time (seconds and nanoseconds since
// 1970-01-01 UTC), for the layers above.
FILETIME QorFileTimeFromUnix(int64_t seconds, int64_t nanoseconds = 0);
int64_t QorUnixSecondsFromFileTime(const FILETIME& fileTime);

// The Win32 error for an errno value of a file operation on `osPath`
// (ENOENT gives ERROR_PATH_NOT_FOUND when the folder is missing).
DWORD QorFileErrorFromErrno(int error, const char* osPath = nullptr);

// Closes a descriptor of a written file: 0, or the errno of a write error
// that close() reported late (the descriptor is closed either way).
int QorCloseFile(int fd);
// The Win32 error of a failed write: ERROR_DISK_FULL when the space (or the
// size limit) ran out, else ERROR_WRITE_FAULT.
DWORD QorWriteErrorFromErrno(int error);
// Tests: the next QorCloseFile reports `error` (after closing), as a late
// write error of a network file system does. Reset between tests.
void QorFailNextCloseForTests(int error);

// Replaces the contents of the file at a Linux path as a whole, the one way
// every saver of the platform writes a file: the data goes to a new file
// beside the target (created exclusively, with the process umask), is
// synced, and is renamed over the target; then the folder is synced. The
// target thus holds either the new contents or, after any failure, its old
// ones. An existing target keeps its mode; a symbolic link stays a link and
// the file it leads to is replaced. A read-only target, or one that is no
// regular file, is refused with ERROR_ACCESS_DENIED, as Windows refuses
// writing it. FALSE and the Win32 error on failure.
BOOL QorReplaceFileContents(const char* osPath, const void* data, size_t size);

// The same replacement written in pieces, for contents that arrive over
// time (a download): Begin checks the target as QorReplaceFileContents does
// and creates the new file beside it; Append writes to the new file; Commit
// syncs it and renames it over the target, checking once more that the
// target has not become read-only meanwhile; Abort, and the destructor of a
// replacement not committed, removes the new file. Until Commit succeeds the
// target keeps its old contents. A failed Append or Commit removes the new
// file; every later step but Begin then fails. FALSE and the Win32 error on
// failure.
class QorFileReplacement {
 public:
  QorFileReplacement() = default;
  ~QorFileReplacement() { Abort(); }
  QorFileReplacement(const QorFileReplacement&) = delete;
  QorFileReplacement& operator=(const QorFileReplacement&) = delete;

  // Aborts a replacement still open before it starts the new one.
  BOOL Begin(const char* osPath);
  BOOL Append(const void* data, size_t size);
  BOOL Commit();
  void Abort();
  // Between a successful Begin and the Commit, Abort or failure that ends it.
  bool IsOpen() const { return m_fd >= 0; }

 private:
  int m_fd = -1;
  int m_dirFd = -1;       // the folder of both (O_PATH), in which the new file is made and renamed
  std::string m_target;   // the file replaced (a link resolved)
  std::string m_temp;     // the new file beside it (its name in m_dirFd)
  std::string m_folder;   // the folder of both, "" for the current folder
  int m_pin = 0;          // the pin it writes through (QorPinnedFile), 0 for none
  bool m_keepVersion = false;   // that pin keeps the file's version
};

// The position a result document was written for, in the document's
// information block: "{\\*\\qorposition PATH}" with the position file's path
// relative to the folder the document is written in ("a.qrx" beside it,
// "../A/a.qrx" for a document a link leads to), both with their links
// resolved, so that the mark still names the position when the project is
// moved, renamed or reached under another mount path, and says nothing of
// the folders above it ("\\", "{" and "}" escaped by a backslash, bytes
// above 127 as \\'hh, so the bytes come back as they were). Documents of
// earlier builds name the position by its full path. A reader of RTF skips
// the group. QorResultDocumentMark gives the group for a position file and
// its result document (Linux paths; the document's name may be a link,
// pinned or not, or not there yet: the folder is the one its replacement
// writes in; "" where either cannot be resolved);
// QorResultDocumentWrittenFor reads the PATH back from the head of a
// document, before its text begins ("\\viewkind4"), as an RTF reader reads
// the group: "" for a document that names no position (written before
// documents named one, empty, or by another program).
// QorResultDocumentPositionOf gives the position file that PATH names for
// the document at its real path (links resolved). *rtfOrEmpty (where
// given) tells whether the file is empty or begins as RTF does, *error the
// errno where it cannot be read: one read answers both.
// A position that keeps an identity (kQorPositionIdentity, 32 lower-case
// hexadecimal digits drawn by chance, nothing of the machine) has it in a
// group of its own right before the path, "{\*\qorpositionid ID}", so that
// a position renamed still knows its document where the path names no file
// any more; `identity` is given to the mark ("" or anything else than such
// digits: none), *identity (where asked) receives it back ("" for none).
std::string QorResultDocumentMark(const std::string& positionOs, const std::string& documentOs,
                                  const std::string& identity = "");
std::string QorResultDocumentWrittenFor(const std::string& documentOs, bool* rtfOrEmpty = nullptr,
                                        int* error = nullptr, std::string* identity = nullptr);
// The same of a document's bytes already read whole.
std::string QorResultDocumentWrittenForBytes(const std::string& bytes, bool* rtfOrEmpty = nullptr,
                                             std::string* identity = nullptr);
// The attribute of a position's "info" that keeps its identity, and whether
// a text is one.
inline constexpr char kQorPositionIdentity[] = "position_identity";
bool QorIsPositionIdentity(std::string_view text);
std::string QorResultDocumentPositionOf(const std::string& documentReal, const std::string& writtenFor);

// A file judged before another part of the program writes it by its name
// (the host checks a position's result document, then the report library
// replaces it; the host reads a position, then saves it). The name is
// resolved once: a symbolic link to the file it leads to, the name itself
// where it is no link or leads nowhere; the folder of that file is kept
// open. While the pin lives, a replacement of that name (the same name in
// the same folder, however the path spells the folder, or the very path
// pinned) writes that very file: its new file is made in the kept folder and
// renamed over the judged name there, so no link or folder changed on the
// way can aim the write elsewhere; and it is refused (ERROR_ACCESS_DENIED,
// QorLastReplacementError ESTALE) when the name no longer leads there: a
// link that leads to another file now, or a link that leads somewhere where
// there was none. A link stays a link. The file itself may be replaced by
// other writers meanwhile (two runs at once), unless the pin keeps its
// version: then the first QorReadFileContents of the very path pinned reads
// the pinned file through the kept folder, and a replacement is refused
// (ESTALE) where the file there is no longer the version that read found
// (or, before any read, the one there when pinned): another writer
// replaced, changed or removed it, and a save over it would lose theirs. A
// newer file holding the very bytes of the save loses nothing and stands
// for it; the pin's own replacements become the version it keeps.
class QorPinnedFile {
 public:
  explicit QorPinnedFile(const char* osPath, bool keepVersion = false);
  ~QorPinnedFile();
  QorPinnedFile(const QorPinnedFile&) = delete;
  QorPinnedFile& operator=(const QorPinnedFile&) = delete;

  // The file the name led to when pinned (its links resolved), or the name
  // itself where it led nowhere; "" when nothing was pinned (no name, a
  // folder that cannot be opened).
  const std::string& Target() const { return m_target; }
  // The text of the link the name was when pinned; "" for a name that was
  // no link.
  const std::string& LinkText() const { return m_linkText; }
  // The folder of Target(), kept open (O_PATH), for a caller's own *at()
  // calls on files beside it; -1 when nothing was pinned.
  int Folder() const { return m_folder; }
  // Whether the name now leads elsewhere than to the pinned file.
  bool Changed() const;

  // What a pin found when it last found the name changed (Changed(), a
  // refused replacement), as it was then: the name gone, no link where a
  // link was, a link (with the text it held then), or, for a kept version,
  // the file replaced or changed by another writer. kNone while nothing was
  // found changed.
  struct Change {
    enum What { kNone, kGone, kNoLink, kLink, kNewer } what = kNone;
    std::string linkText;   // kLink: the link's text, read when it was found
    std::string leadsTo;    // and the file it led to then ("" for none)
  };
  Change LastChange() const;

  // For a pin that keeps the version: the file there now (in the kept
  // folder; none where there is none) becomes the version a save may
  // replace, and the next QorReadFileContents of the very path pinned reads
  // it through the kept folder again and keeps the version that read
  // finds. A caller that found another writer's newer file (a refused
  // replacement) reads it so, judges it, and saves over that version only;
  // a still newer one is refused again. LastChange() is reset.
  void KeepVersionThere();

 private:
  int m_id = 0;
  int m_folder = -1;
  std::string m_target, m_linkText;
};

// Reads the whole of a regular file at a Linux path into *out, the one way
// the platform's readers of outside files (templates, documents, parts)
// take a file in. Anything that is no regular file (a folder, a pipe, a
// device) is refused without waiting on it: the file is opened
// non-blocking and checked before a byte is read. Never throws; false (and
// *out emptied) when the file is missing, no regular file or unreadable.
bool QorReadFileContents(const char* osPath, std::string* out);

#define FindFirstFile FindFirstFileA
#define FindNextFile FindNextFileA
#define GetFileAttributes GetFileAttributesA
#define GetFileAttributesEx GetFileAttributesExA
#define SetFileAttributes SetFileAttributesA
#define CreateDirectory CreateDirectoryA
#define RemoveDirectory RemoveDirectoryA
#define DeleteFile DeleteFileA
#define CopyFile CopyFileA
#define MoveFile MoveFileA
#define MoveFileEx MoveFileExA
#define GetCurrentDirectory GetCurrentDirectoryA
#define SetCurrentDirectory SetCurrentDirectoryA
#define GetFullPathName GetFullPathNameA
#define GetTempPath GetTempPathA
#define GetTempFileName GetTempFileNameA
#define GetDiskFreeSpace GetDiskFreeSpaceA
#define CreateFile CreateFileA
#pragma GCC visibility pop
