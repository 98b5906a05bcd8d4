#include "qwinfile.h"
#include "qwinfileerrors.h"
#include "qwinfile_internal.h"

#include "qwinbase.h"
#include "qwinpath.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <mutex>
#include <new>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace {

using namespace qwinfile_internal::ticks;

// Share modes: each opener takes shared locks on the bytes that stand for
// its access and for what it denies; a conflicting opener sees them with
// F_OFD_GETLK. Open-file-description locks conflict between two opens in one
// process too, and closing one descriptor leaves the others' locks alone.
constexpr off_t kLockBase = 0x7FFFFFFF00000000LL;
enum LockByte { kAccessRead, kAccessWrite, kDenyRead, kDenyWrite, kDenyDelete };

struct OpenFile {
  int fd;
  bool canRead;
  bool canWrite;

  OpenFile(int f, bool r, bool w) : fd(f), canRead(r), canWrite(w) {}
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  ~OpenFile() {
    if (fd >= 0) close(fd);  // the handle was closed while a call still used it
  }
};

struct FindSearch {
  std::vector<WIN32_FIND_DATAA> entries;
  size_t next = 0;
};

// Result helpers: set the error and return the failure value.
BOOL Fail(DWORD error) {
  SetLastError(error);
  return FALSE;
}
BOOL FailErrno(const std::string& osPath) {
  SetLastError(QorFileErrorFromErrno(errno, osPath.c_str()));
  return FALSE;
}

// What the platform needs to know of a file, with its birth time where the
// file system keeps one.
struct FileInfo {
  mode_t mode = 0;
  uint64_t size = 0;
  FILETIME created{}, accessed{}, written{};
};

FILETIME FromStatx(const struct statx_timestamp& t) { return QorFileTimeFromUnix(t.tv_sec, t.tv_nsec); }

bool StatX(int dirfd, const char* path, int flags, FileInfo& info) {
  struct statx sx;
  if (statx(dirfd, path, flags, STATX_BASIC_STATS | STATX_BTIME, &sx) != 0) return false;
  info.mode = sx.stx_mode;
  info.size = sx.stx_size;
  info.accessed = FromStatx(sx.stx_atime);
  info.written = FromStatx(sx.stx_mtime);
  info.created = (sx.stx_mask & STATX_BTIME) ? FromStatx(sx.stx_btime) : info.written;
  return true;
}
bool StatPath(const std::string& osPath, FileInfo& info) {
  return StatX(AT_FDCWD, osPath.empty() ? "." : osPath.c_str(), 0, info) ||
         StatX(AT_FDCWD, osPath.c_str(), AT_SYMLINK_NOFOLLOW, info);  // a dangling link
}
bool StatFd(int fd, FileInfo& info) { return StatX(fd, "", AT_EMPTY_PATH, info); }

std::string LastComponent(std::string osPath) {
  while (osPath.size() > 1 && osPath.back() == '/') osPath.pop_back();
  size_t cut = osPath.rfind('/');
  return cut == std::string::npos ? osPath : osPath.substr(cut + 1);
}

DWORD AttributesOf(const std::string& name, mode_t mode) {
  DWORD attributes = 0;
  if (S_ISDIR(mode)) {
    attributes |= FILE_ATTRIBUTE_DIRECTORY;
  } else {
    attributes |= FILE_ATTRIBUTE_ARCHIVE;
    if (!(mode & S_IWUSR)) attributes |= FILE_ATTRIBUTE_READONLY;
  }
  if (name.size() > 1 && name[0] == '.' && name != "..") attributes |= FILE_ATTRIBUTE_HIDDEN;
  return attributes;
}

bool ReadOnlyFile(mode_t mode) { return !S_ISDIR(mode) && !(mode & S_IWUSR); }

struct flock LockRecord(short type, int byte) {
  struct flock f;
  memset(&f, 0, sizeof f);
  f.l_type = type;
  f.l_whence = SEEK_SET;
  f.l_start = kLockBase + byte;
  f.l_len = 1;
  return f;
}

// Whether another open of the file holds a lock on the byte.
bool LockedByOthers(int fd, int byte) {
  struct flock f = LockRecord(F_WRLCK, byte);
  return fcntl(fd, F_OFD_GETLK, &f) == 0 && f.l_type != F_UNLCK;
}

// Takes the opener's share locks, then checks the others'. Taking first and
// checking after means two openers racing can both fail but never both pass.
// A file system without locks gives no share modes.
bool TakeShareLocks(int fd, bool read, bool write, DWORD share) {
  if (!read && !write) return true;  // an attribute-only open neither asks nor denies
  bool denyRead = !(share & FILE_SHARE_READ), denyWrite = !(share & FILE_SHARE_WRITE);
  bool denyDelete = !(share & FILE_SHARE_DELETE);
  const std::pair<bool, int> own[] = {{read, kAccessRead}, {write, kAccessWrite},
                                      {denyRead, kDenyRead}, {denyWrite, kDenyWrite},
                                      {denyDelete, kDenyDelete}};
  for (const auto& [wanted, byte] : own) {
    if (!wanted) continue;
    struct flock f = LockRecord(F_RDLCK, byte);
    if (fcntl(fd, F_OFD_SETLK, &f) != 0) return true;
  }
  return !((read && LockedByOthers(fd, kDenyRead)) || (write && LockedByOthers(fd, kDenyWrite)) ||
           (denyRead && LockedByOthers(fd, kAccessRead)) ||
           (denyWrite && LockedByOthers(fd, kAccessWrite)));
}

// Whether someone holds the file open without FILE_SHARE_DELETE.
bool HeldAgainstDelete(const std::string& osPath) {
  int fd = open(osPath.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return false;
  bool held = LockedByOthers(fd, kDenyDelete);
  close(fd);
  return held;
}

std::shared_ptr<OpenFile> FileOf(HANDLE handle) {
  return QorHandleObjectAs<OpenFile>(handle, QOR_HANDLE_FILE);
}

DWORD CopyOut(const std::string& text, DWORD bufferLength, LPSTR buffer) {
  if (!buffer || bufferLength <= text.size()) return (DWORD)text.size() + 1;
  memcpy(buffer, text.c_str(), text.size() + 1);
  return (DWORD)text.size();
}

std::string WinSlashes(LPCSTR path) {
  std::string s(path ? path : "");
  std::replace(s.begin(), s.end(), '/', '\\');
  return s;
}

std::string DropDrive(std::string path) {
  if (path.size() >= 2 && path[1] == ':' && isalpha((unsigned char)path[0])) path.erase(0, 2);
  return path;
}

// Find order: "." and ".." first, then names compared like NTFS (upper-cased),
// ties byte-wise.
bool FindOrder(const WIN32_FIND_DATAA& a, const WIN32_FIND_DATAA& b) {
  auto rank = [](const char* n) { return !strcmp(n, ".") ? 0 : !strcmp(n, "..") ? 1 : 2; };
  int ra = rank(a.cFileName), rb = rank(b.cFileName);
  if (ra != rb) return ra < rb;
  for (const char *p = a.cFileName, *q = b.cFileName;; ++p, ++q) {
    char x = QorAsciiUpper(*p), y = QorAsciiUpper(*q);
    if (x != y) return (unsigned char)x < (unsigned char)y;
    if (!*p) break;
  }
  return strcmp(a.cFileName, b.cFileName) < 0;
}

// Writes all of `data`; false with errno set when a write fails.
bool WriteAll(int fd, const char* data, size_t size) {
  while (size > 0) {
    ssize_t n = write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    data += n;
    size -= size_t(n);
  }
  return true;
}

bool CopyData(int from, int to) {
  char buffer[65536];
  for (;;) {
    ssize_t n = read(from, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) return true;
    if (!WriteAll(to, buffer, size_t(n))) return false;
  }
}

struct timespec ToTimespec(const FILETIME* ft) {
  struct timespec ts;
  if (!ft || Ticks(*ft) == 0) {
    ts.tv_sec = 0;
    ts.tv_nsec = UTIME_OMIT;
    return ts;
  }
  int64_t t = Ticks(*ft) - kUnixEpochTicks;
  int64_t sec = t / kTicksPerSecond, rem = t % kTicksPerSecond;
  if (rem < 0) {
    rem += kTicksPerSecond;
    --sec;
  }
  ts.tv_sec = (time_t)sec;
  ts.tv_nsec = (long)(rem * 100);
  return ts;
}

std::atomic<UINT> g_errorMode{0};
QorTestResetRegistrar g_resetErrorMode([] { g_errorMode = 0; });

}  // namespace

// ---- Errors (file times: qwinfiletime.cpp) -----------------------------------

DWORD QorFileErrorFromErrno(int error, const char* osPath) {
  switch (error) {
    case ENOENT: {
      if (!osPath) return ERROR_FILE_NOT_FOUND;
      std::string parent(osPath);
      while (parent.size() > 1 && parent.back() == '/') parent.pop_back();
      size_t cut = parent.rfind('/');
      parent = cut == std::string::npos ? "." : cut == 0 ? "/" : parent.substr(0, cut);
      struct stat st;
      return stat(parent.c_str(), &st) == 0 && S_ISDIR(st.st_mode) ? ERROR_FILE_NOT_FOUND
                                                                   : ERROR_PATH_NOT_FOUND;
    }
    case ENOTDIR: return ERROR_PATH_NOT_FOUND;
    case EEXIST: return ERROR_FILE_EXISTS;
    case ENOTEMPTY: return ERROR_DIR_NOT_EMPTY;
    case ENOSPC:
    case EDQUOT: return ERROR_DISK_FULL;
    case ENAMETOOLONG: return ERROR_FILENAME_EXCED_RANGE;
    case EMFILE:
    case ENFILE: return ERROR_TOO_MANY_OPEN_FILES;
    case ENOMEM: return ERROR_NOT_ENOUGH_MEMORY;
    case EXDEV: return ERROR_NOT_SAME_DEVICE;
    case EBADF: return ERROR_INVALID_HANDLE;
    case EINVAL: return ERROR_INVALID_PARAMETER;
    case EAGAIN: return ERROR_SHARING_VIOLATION;
    default: return ERROR_ACCESS_DENIED;  // EACCES, EPERM, EROFS, EISDIR, EBUSY, ...
  }
}

// ---- Find searches ----------------------------------------------------------

HANDLE FindFirstFileA(LPCSTR pattern, LPWIN32_FIND_DATAA data) {
  if (!pattern || !data) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_HANDLE_VALUE;
  }
  std::string p = DropDrive(WinSlashes(pattern));
  size_t cut = p.rfind('\\');
  std::string folder = cut == std::string::npos ? "" : p.substr(0, cut + 1);
  std::string mask = cut == std::string::npos ? p : p.substr(cut + 1);
  if (mask.empty()) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  std::string osFolder = folder.empty() ? "." : QorToOsPath(folder.c_str());
  DIR* dir = opendir(osFolder.c_str());
  if (!dir) {
    SetLastError(errno == ENOENT || errno == ENOTDIR ? ERROR_PATH_NOT_FOUND
                                                     : QorFileErrorFromErrno(errno));
    return INVALID_HANDLE_VALUE;
  }
  auto search = std::make_shared<FindSearch>();
  while (dirent* e = readdir(dir)) {
    if (strlen(e->d_name) >= MAX_PATH || !QorWildcardMatch(mask.c_str(), e->d_name)) continue;
    FileInfo info;
    if (!StatX(dirfd(dir), e->d_name, 0, info) &&
        !StatX(dirfd(dir), e->d_name, AT_SYMLINK_NOFOLLOW, info))
      continue;  // vanished meanwhile
    WIN32_FIND_DATAA fd;
    memset(&fd, 0, sizeof fd);
    fd.dwFileAttributes = AttributesOf(e->d_name, info.mode);
    fd.ftCreationTime = info.created;
    fd.ftLastAccessTime = info.accessed;
    fd.ftLastWriteTime = info.written;
    uint64_t size = S_ISDIR(info.mode) ? 0 : info.size;
    fd.nFileSizeHigh = (DWORD)(size >> 32);
    fd.nFileSizeLow = (DWORD)size;
    strcpy(fd.cFileName, e->d_name);
    search->entries.push_back(fd);
  }
  closedir(dir);
  if (search->entries.empty()) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  std::sort(search->entries.begin(), search->entries.end(), FindOrder);
  *data = search->entries[0];
  search->next = 1;
  SetLastError(ERROR_SUCCESS);
  return QorHandleCreate(QOR_HANDLE_FIND, std::move(search));
}

BOOL FindNextFileA(HANDLE find, LPWIN32_FIND_DATAA data) {
  std::shared_ptr<FindSearch> search = QorHandleObjectAs<FindSearch>(find, QOR_HANDLE_FIND);
  if (!search || !data) return Fail(search ? ERROR_INVALID_PARAMETER : ERROR_INVALID_HANDLE);
  if (search->next >= search->entries.size()) return Fail(ERROR_NO_MORE_FILES);
  *data = search->entries[search->next++];
  return TRUE;
}

BOOL FindClose(HANDLE find) {
  if (QorHandleKindOf(find) != QOR_HANDLE_FIND) return Fail(ERROR_INVALID_HANDLE);
  return CloseHandle(find);
}

// ---- Attributes and the name space -------------------------------------------

DWORD GetFileAttributesA(LPCSTR path) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  return GetFileAttributesExA(path, GetFileExInfoStandard, &data) ? data.dwFileAttributes
                                                                   : INVALID_FILE_ATTRIBUTES;
}

BOOL GetFileAttributesExA(LPCSTR path, GET_FILEEX_INFO_LEVELS level, LPVOID info) {
  if (!path || !info || level != GetFileExInfoStandard) return Fail(ERROR_INVALID_PARAMETER);
  if (!*path) return Fail(ERROR_PATH_NOT_FOUND);
  std::string os = QorToOsPath(path);
  FileInfo fi;
  if (!StatPath(os, fi)) return FailErrno(os);
  auto* data = static_cast<WIN32_FILE_ATTRIBUTE_DATA*>(info);
  data->dwFileAttributes = AttributesOf(LastComponent(os), fi.mode);
  data->ftCreationTime = fi.created;
  data->ftLastAccessTime = fi.accessed;
  data->ftLastWriteTime = fi.written;
  uint64_t size = S_ISDIR(fi.mode) ? 0 : fi.size;
  data->nFileSizeHigh = (DWORD)(size >> 32);
  data->nFileSizeLow = (DWORD)size;
  return TRUE;
}

BOOL SetFileAttributesA(LPCSTR path, DWORD attributes) {
  if (!path) return Fail(ERROR_INVALID_PARAMETER);
  std::string os = QorToOsPath(path);
  struct stat st;
  if (stat(os.c_str(), &st) != 0) return FailErrno(os);
  if (S_ISDIR(st.st_mode)) return TRUE;  // read-only means nothing for a folder
  mode_t mode = st.st_mode & 07777;
  if (attributes & FILE_ATTRIBUTE_READONLY)
    mode &= ~(mode_t)(S_IWUSR | S_IWGRP | S_IWOTH);
  else if (!(mode & S_IWUSR))
    mode |= S_IWUSR;
  if (mode != (st.st_mode & 07777) && chmod(os.c_str(), mode) != 0) return FailErrno(os);
  return TRUE;
}

BOOL CreateDirectoryA(LPCSTR path, LPSECURITY_ATTRIBUTES) {
  if (!path || !*path) return Fail(ERROR_PATH_NOT_FOUND);
  std::string os = QorToOsPath(path);
  if (mkdir(os.c_str(), 0777) == 0) return TRUE;
  if (errno == EEXIST) return Fail(ERROR_ALREADY_EXISTS);
  if (errno == ENOENT) return Fail(ERROR_PATH_NOT_FOUND);
  return FailErrno(os);
}

BOOL RemoveDirectoryA(LPCSTR path) {
  if (!path || !*path) return Fail(ERROR_PATH_NOT_FOUND);
  std::string os = QorToOsPath(path);
  if (rmdir(os.c_str()) == 0) return TRUE;
  if (errno == ENOTDIR) return Fail(ERROR_DIRECTORY);
  return FailErrno(os);
}

BOOL DeleteFileA(LPCSTR path) {
  if (!path || !*path) return Fail(ERROR_PATH_NOT_FOUND);
  std::string os = QorToOsPath(path);
  struct stat st;
  if (lstat(os.c_str(), &st) != 0) return FailErrno(os);
  if (S_ISDIR(st.st_mode) || ReadOnlyFile(st.st_mode)) return Fail(ERROR_ACCESS_DENIED);
  if (S_ISREG(st.st_mode) && HeldAgainstDelete(os)) return Fail(ERROR_SHARING_VIOLATION);
  if (unlink(os.c_str()) != 0) return FailErrno(os);
  return TRUE;
}

BOOL CopyFileA(LPCSTR from, LPCSTR to, BOOL failIfExists) {
  if (!from || !to) return Fail(ERROR_INVALID_PARAMETER);
  HANDLE src = CreateFileA(from, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, NULL,
                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, NULL);
  if (src == INVALID_HANDLE_VALUE) return FALSE;
  HANDLE dst = CreateFileA(to, GENERIC_WRITE, 0, NULL, failIfExists ? CREATE_NEW : CREATE_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, NULL);
  if (dst == INVALID_HANDLE_VALUE) {
    DWORD error = GetLastError();
    CloseHandle(src);
    return Fail(error);
  }
  int in = FileOf(src)->fd, out = FileOf(dst)->fd;
  bool ok = CopyData(in, out);
  DWORD error = ok ? 0 : QorFileErrorFromErrno(errno);
  struct stat st;
  if (ok && fstat(in, &st) == 0) {
    // Like Windows, the copy keeps the last-write time and the read-only state.
    struct timespec times[2] = {{0, UTIME_OMIT}, st.st_mtim};
    futimens(out, times);
    fchmod(out, st.st_mode & 07777);
  }
  CloseHandle(src);
  if (!CloseHandle(dst) && ok) {  // a write error that surfaced only now
    ok = false;
    error = GetLastError();
  }
  if (!ok) {
    unlink(QorToOsPath(to).c_str());  // no half copy is left behind
    return Fail(error);
  }
  SetLastError(ERROR_SUCCESS);
  return TRUE;
}

BOOL MoveFileA(LPCSTR from, LPCSTR to) { return MoveFileExA(from, to, MOVEFILE_COPY_ALLOWED); }

BOOL MoveFileExA(LPCSTR from, LPCSTR to, DWORD flags) {
  if (!from || !to || !*from || !*to) return Fail(ERROR_INVALID_PARAMETER);
  std::string osFrom = QorToOsPath(from), osTo = QorToOsPath(to);
  struct stat stFrom, stTo;
  if (lstat(osFrom.c_str(), &stFrom) != 0) return FailErrno(osFrom);
  bool toExists = lstat(osTo.c_str(), &stTo) == 0;
  if (toExists && stTo.st_dev == stFrom.st_dev && stTo.st_ino == stFrom.st_ino) {
    // The target names the source itself, matched without case: a rename
    // that changes only the letter case of the name.
    std::string t = DropDrive(WinSlashes(to));
    std::string wanted = t.substr(t.rfind('\\') + 1);
    size_t cut = osTo.rfind('/');
    osTo = (cut == std::string::npos ? "" : osTo.substr(0, cut + 1)) + wanted;
    if (osTo == osFrom) return TRUE;
    toExists = false;
  }
  bool replace = flags & MOVEFILE_REPLACE_EXISTING;
  if (toExists) {
    if (!replace) return Fail(ERROR_ALREADY_EXISTS);
    if (S_ISDIR(stTo.st_mode) || S_ISDIR(stFrom.st_mode) || ReadOnlyFile(stTo.st_mode))
      return Fail(ERROR_ACCESS_DENIED);
    if (S_ISREG(stTo.st_mode) && HeldAgainstDelete(osTo)) return Fail(ERROR_SHARING_VIOLATION);
  }
  if (S_ISREG(stFrom.st_mode) && HeldAgainstDelete(osFrom)) return Fail(ERROR_SHARING_VIOLATION);
  int rc = replace ? rename(osFrom.c_str(), osTo.c_str())
                   : renameat2(AT_FDCWD, osFrom.c_str(), AT_FDCWD, osTo.c_str(), RENAME_NOREPLACE);
  if (rc != 0 && !replace && errno == EINVAL)  // a file system without RENAME_NOREPLACE
    rc = rename(osFrom.c_str(), osTo.c_str());
  if (rc == 0) return TRUE;
  if (errno == EEXIST) return Fail(ERROR_ALREADY_EXISTS);
  if (errno == EXDEV && (flags & MOVEFILE_COPY_ALLOWED) && S_ISREG(stFrom.st_mode)) {
    if (!CopyFileA(from, to, !replace)) return FALSE;
    if (unlink(osFrom.c_str()) != 0) return FailErrno(osFrom);
    return TRUE;
  }
  return FailErrno(errno == ENOENT ? osTo : osFrom);
}

// ---- Folders -----------------------------------------------------------------

DWORD GetCurrentDirectoryA(DWORD bufferLength, LPSTR buffer) {
  char* cwd = getcwd(nullptr, 0);
  if (!cwd) {
    SetLastError(QorFileErrorFromErrno(errno));
    return 0;
  }
  std::string win = QorFromOsPath(cwd);
  free(cwd);
  return CopyOut(win, bufferLength, buffer);
}

BOOL SetCurrentDirectoryA(LPCSTR path) {
  if (!path || !*path) return Fail(ERROR_INVALID_PARAMETER);
  std::string os = QorToOsPath(path);
  if (chdir(os.c_str()) == 0) return TRUE;
  if (errno == ENOTDIR) return Fail(ERROR_DIRECTORY);
  return FailErrno(os);
}

DWORD GetFullPathNameA(LPCSTR path, DWORD bufferLength, LPSTR buffer, LPSTR* filePart) {
  if (filePart) *filePart = nullptr;
  if (!path) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  if (!*path) {
    SetLastError(ERROR_INVALID_NAME);
    return 0;
  }
  std::string p = DropDrive(WinSlashes(path));
  if (p.empty() || p[0] != '\\') {
    char cwd[4096];
    if (!getcwd(cwd, sizeof cwd)) {
      SetLastError(QorFileErrorFromErrno(errno));
      return 0;
    }
    p = QorFromOsPath(cwd) + (p.empty() ? "" : "\\" + p);  // "C:" alone is the current folder
  }
  // Fold ".", ".." and doubled separators, as Windows does without looking
  // at the disk; a trailing separator stays.
  bool trailing = p.back() == '\\';
  std::vector<std::string> parts;
  size_t pos = 0;
  while (pos <= p.size()) {
    size_t next = p.find('\\', pos);
    if (next == std::string::npos) next = p.size();
    std::string part = p.substr(pos, next - pos);
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    pos = next + 1;
  }
  std::string full;
  for (const std::string& part : parts) full += "\\" + part;
  if (full.empty() || trailing) full += "\\";
  DWORD n = CopyOut(full, bufferLength, buffer);
  if (n < bufferLength && filePart && full.back() != '\\')
    *filePart = buffer + full.rfind('\\') + 1;
  return n;
}

DWORD GetTempPathA(DWORD bufferLength, LPSTR buffer) {
  const char* tmp = getenv("TMPDIR");
  std::string win = QorFromOsPath(tmp && *tmp ? tmp : "/tmp");
  if (win.back() != '\\') win += '\\';
  return CopyOut(win, bufferLength, buffer);
}

UINT GetTempFileNameA(LPCSTR folder, LPCSTR prefix, UINT unique, LPSTR tempFileName) {
  if (!folder || !tempFileName) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  std::string base = WinSlashes(folder);
  if (base.empty() || base.back() != '\\') base += '\\';
  base += std::string(prefix ? prefix : "").substr(0, 3);
  auto nameOf = [&](UINT n) {
    char hex[16];
    snprintf(hex, sizeof hex, "%X.TMP", n);
    return base + hex;
  };
  auto deliver = [&](const std::string& name, UINT n) -> UINT {
    if (name.size() >= MAX_PATH) {
      SetLastError(ERROR_FILENAME_EXCED_RANGE);
      return 0;
    }
    memcpy(tempFileName, name.c_str(), name.size() + 1);
    return n;
  };
  if (unique) return deliver(nameOf(unique & 0xFFFF), unique);  // a name only, nothing created

  static std::atomic<UINT> counter{(UINT)(getpid() ^ std::chrono::steady_clock::now()
                                                          .time_since_epoch().count())};
  for (int attempt = 0; attempt < 0x10000; ++attempt) {
    UINT n = counter.fetch_add(1) & 0xFFFF;
    if (n == 0) continue;
    std::string name = nameOf(n);
    if (name.size() >= MAX_PATH) return deliver(name, n);
    std::string os = QorToOsPath(name.c_str());
    int fd = open(os.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) {
      close(fd);
      return deliver(name, n);
    }
    if (errno != EEXIST) {
      SetLastError(QorFileErrorFromErrno(errno, os.c_str()));
      return 0;
    }
  }
  SetLastError(ERROR_FILE_EXISTS);
  return 0;
}

UINT SetErrorMode(UINT mode) { return g_errorMode.exchange(mode); }

BOOL GetDiskFreeSpaceA(LPCSTR root, LPDWORD sectorsPerCluster, LPDWORD bytesPerSector,
                       LPDWORD freeClusters, LPDWORD totalClusters) {
  std::string os = root && *root ? QorToOsPath(root) : std::string();
  if (os.empty()) os.assign(1, root && *root ? '/' : '.');
  struct statvfs vfs;
  if (statvfs(os.c_str(), &vfs) != 0) return FailErrno(os);
  uint64_t unit = vfs.f_frsize ? vfs.f_frsize : vfs.f_bsize;
  uint64_t sectors = std::max<uint64_t>(1, unit / 512);
  auto clusters = [&](uint64_t blocks) {
    return (DWORD)std::min<uint64_t>(blocks * unit / (sectors * 512), 0xFFFFFFFFu);
  };
  if (sectorsPerCluster) *sectorsPerCluster = (DWORD)sectors;
  if (bytesPerSector) *bytesPerSector = 512;
  if (freeClusters) *freeClusters = clusters(vfs.f_bavail);
  if (totalClusters) *totalClusters = clusters(vfs.f_blocks);
  return TRUE;
}

// ---- File handles --------------------------------------------------------------

HANDLE CreateFileA(LPCSTR path, DWORD access, DWORD shareMode, LPSECURITY_ATTRIBUTES,
                   DWORD creation, DWORD flagsAndAttributes, HANDLE) {
  auto failed = [](DWORD error) {
    SetLastError(error);
    return INVALID_HANDLE_VALUE;
  };
  if (!path || !*path) return failed(ERROR_PATH_NOT_FOUND);
  if (creation < CREATE_NEW || creation > TRUNCATE_EXISTING) return failed(ERROR_INVALID_PARAMETER);
  bool read = access & GENERIC_READ, write = access & GENERIC_WRITE;
  bool truncate = creation == CREATE_ALWAYS || creation == TRUNCATE_EXISTING;
  if (creation == TRUNCATE_EXISTING && !write) return failed(ERROR_INVALID_PARAMETER);
  std::string os = QorToOsPath(path);

  struct stat st;
  if (stat(os.c_str(), &st) == 0) {
    if (creation == CREATE_NEW) return failed(ERROR_FILE_EXISTS);
    // Windows refuses writing a read-only file to everyone, the
    // administrator included; the owner's write bit is that flag here.
    if (S_ISDIR(st.st_mode) || ((write || truncate) && ReadOnlyFile(st.st_mode)))
      return failed(ERROR_ACCESS_DENIED);
    // A pipe or a socket is no file here: opening a pipe waits for its
    // other end, for ever if nobody comes.
    if (S_ISFIFO(st.st_mode) || S_ISSOCK(st.st_mode)) return failed(ERROR_ACCESS_DENIED);
  }
  // Read access too for writers: a shared lock needs a readable descriptor.
  int flags = O_CLOEXEC | (write || truncate ? O_RDWR : O_RDONLY);
  int fd = -1;
  bool existed = true;
  if (creation == CREATE_NEW) {
    fd = open(os.c_str(), flags | O_CREAT | O_EXCL, 0666);
    existed = false;
  } else if (creation == OPEN_EXISTING || creation == TRUNCATE_EXISTING) {
    fd = open(os.c_str(), flags);
  } else {
    for (int attempt = 0; fd < 0 && attempt < 8; ++attempt) {
      fd = open(os.c_str(), flags);
      if (fd >= 0 || errno != ENOENT) break;
      fd = open(os.c_str(), flags | O_CREAT | O_EXCL, 0666);
      existed = fd < 0;
      if (fd < 0 && errno != EEXIST) break;
    }
  }
  if (fd < 0) return failed(QorFileErrorFromErrno(errno, os.c_str()));
  if (fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
    close(fd);
    return failed(ERROR_ACCESS_DENIED);
  }
  if (!TakeShareLocks(fd, read, write || truncate, shareMode)) {
    close(fd);
    return failed(ERROR_SHARING_VIOLATION);
  }
  if (truncate && existed && st.st_size != 0 && ftruncate(fd, 0) != 0) {
    DWORD error = QorFileErrorFromErrno(errno);
    close(fd);
    return failed(error);
  }
  if (!existed && (flagsAndAttributes & FILE_ATTRIBUTE_READONLY))
    fchmod(fd, st.st_mode & 07555);
  HANDLE handle = QorHandleCreate(QOR_HANDLE_FILE, std::make_shared<OpenFile>(fd, read, write), [](void* object) {
    auto* file = static_cast<OpenFile*>(object);
    // Only a written file can have a late write error to report.
    int error = file->canWrite ? QorCloseFile(file->fd) : (close(file->fd), 0);
    file->fd = -1;
    return error ? QorWriteErrorFromErrno(error) : DWORD(ERROR_SUCCESS);
  });
  SetLastError(existed && (creation == CREATE_ALWAYS || creation == OPEN_ALWAYS)
                   ? ERROR_ALREADY_EXISTS
                   : ERROR_SUCCESS);
  return handle;
}

BOOL ReadFile(HANDLE handle, LPVOID buffer, DWORD toRead, LPDWORD read, LPOVERLAPPED overlapped) {
  if (read) *read = 0;
  std::shared_ptr<OpenFile> file = FileOf(handle);
  if (!file) return FALSE;
  if (overlapped || (!buffer && toRead)) return Fail(ERROR_INVALID_PARAMETER);
  if (!file->canRead) return Fail(ERROR_ACCESS_DENIED);
  DWORD done = 0;
  while (done < toRead) {
    ssize_t n = ::read(file->fd, static_cast<char*>(buffer) + done, toRead - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return Fail(QorFileErrorFromErrno(errno));
    if (n == 0) break;
    done += (DWORD)n;
  }
  if (read) *read = done;
  return TRUE;
}

BOOL WriteFile(HANDLE handle, LPCVOID buffer, DWORD toWrite, LPDWORD written,
               LPOVERLAPPED overlapped) {
  if (written) *written = 0;
  std::shared_ptr<OpenFile> file = FileOf(handle);
  if (!file) return FALSE;
  if (overlapped || (!buffer && toWrite)) return Fail(ERROR_INVALID_PARAMETER);
  if (!file->canWrite) return Fail(ERROR_ACCESS_DENIED);
  DWORD done = 0;
  while (done < toWrite) {
    ssize_t n = ::write(file->fd, static_cast<const char*>(buffer) + done, toWrite - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      if (written) *written = done;
      return Fail(QorFileErrorFromErrno(errno));
    }
    done += (DWORD)n;
  }
  if (written) *written = done;
  return TRUE;
}

namespace {
// Moves the file pointer; the new position, or -1 with the error set.
int64_t MovePointer(HANDLE handle, int64_t distance, DWORD method) {
  std::shared_ptr<OpenFile> file = FileOf(handle);
  if (!file) return -1;
  int64_t base;
  struct stat st;
  switch (method) {
    case FILE_BEGIN: base = 0; break;
    case FILE_CURRENT: base = lseek(file->fd, 0, SEEK_CUR); break;
    case FILE_END: base = fstat(file->fd, &st) == 0 ? st.st_size : -1; break;
    default: SetLastError(ERROR_INVALID_PARAMETER); return -1;
  }
  if (base < 0) {
    SetLastError(QorFileErrorFromErrno(errno));
    return -1;
  }
  int64_t target = base + distance;
  if (target < 0) {
    SetLastError(ERROR_NEGATIVE_SEEK);
    return -1;
  }
  if (lseek(file->fd, target, SEEK_SET) < 0) {
    SetLastError(QorFileErrorFromErrno(errno));
    return -1;
  }
  return target;
}
}  // namespace

DWORD SetFilePointer(HANDLE handle, LONG distance, PLONG distanceHigh, DWORD method) {
  int64_t move = distanceHigh ? (int64_t)(((uint64_t)(uint32_t)*distanceHigh << 32) | (uint32_t)distance)
                              : (int64_t)distance;
  if (!distanceHigh) {
    // Without the high part the result must fit 32 bits: check before moving.
    std::shared_ptr<OpenFile> file = FileOf(handle);
    if (!file) return INVALID_SET_FILE_POINTER;
    struct stat st;
    int64_t base = method == FILE_CURRENT ? lseek(file->fd, 0, SEEK_CUR)
                   : method == FILE_END   ? (fstat(file->fd, &st) == 0 ? st.st_size : 0)
                                          : 0;
    if (base + move > 0xFFFFFFFFLL) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return INVALID_SET_FILE_POINTER;
    }
  }
  int64_t position = MovePointer(handle, move, method);
  if (position < 0) return INVALID_SET_FILE_POINTER;
  if (distanceHigh) *distanceHigh = (LONG)(position >> 32);
  SetLastError(ERROR_SUCCESS);  // tells a low part of 0xFFFFFFFF from a failure
  return (DWORD)position;
}

BOOL SetFilePointerEx(HANDLE handle, LARGE_INTEGER distance, LARGE_INTEGER* newPosition,
                      DWORD method) {
  int64_t position = MovePointer(handle, distance.QuadPart, method);
  if (position < 0) return FALSE;
  if (newPosition) newPosition->QuadPart = position;
  return TRUE;
}

DWORD GetFileSize(HANDLE handle, LPDWORD sizeHigh) {
  LARGE_INTEGER size;
  if (!GetFileSizeEx(handle, &size)) return INVALID_FILE_SIZE;
  if (sizeHigh) *sizeHigh = (DWORD)((uint64_t)size.QuadPart >> 32);
  SetLastError(ERROR_SUCCESS);
  return (DWORD)size.QuadPart;
}

BOOL GetFileSizeEx(HANDLE handle, LARGE_INTEGER* size) {
  std::shared_ptr<OpenFile> file = FileOf(handle);
  if (!file) return FALSE;
  struct stat st;
  if (!size) return Fail(ERROR_INVALID_PARAMETER);
  if (fstat(file->fd, &st) != 0) return Fail(QorFileErrorFromErrno(errno));
  size->QuadPart = st.st_size;
  return TRUE;
}

BOOL SetEndOfFile(HANDLE handle) {
  std::shared_ptr<OpenFile> file = FileOf(handle);
  if (!file) return FALSE;
  if (!file->canWrite) return Fail(ERROR_ACCESS_DENIED);
  off_t position = lseek(file->fd, 0, SEEK_CUR);
  if (position < 0 || ftruncate(file->fd, position) != 0) return Fail(QorFileErrorFromErrno(errno));
  return TRUE;
}

BOOL FlushFileBuffers(HANDLE handle) {
  std::shared_ptr<OpenFile> file = FileOf(handle);
  if (!file) return FALSE;
  if (!file->canWrite) return Fail(ERROR_ACCESS_DENIED);
  if (fsync(file->fd) != 0 && errno != EINVAL) return Fail(QorFileErrorFromErrno(errno));
  return TRUE;
}

BOOL GetFileTime(HANDLE handle, LPFILETIME creation, LPFILETIME lastAccess, LPFILETIME lastWrite) {
  std::shared_ptr<OpenFile> file = FileOf(handle);
  if (!file) return FALSE;
  FileInfo info;
  if (!StatFd(file->fd, info)) return Fail(QorFileErrorFromErrno(errno));
  if (creation) *creation = info.created;
  if (lastAccess) *lastAccess = info.accessed;
  if (lastWrite) *lastWrite = info.written;
  return TRUE;
}

BOOL SetFileTime(HANDLE handle, const FILETIME*, const FILETIME* lastAccess,
                 const FILETIME* lastWrite) {
  std::shared_ptr<OpenFile> file = FileOf(handle);
  if (!file) return FALSE;
  if (!file->canWrite) return Fail(ERROR_ACCESS_DENIED);
  struct timespec times[2] = {ToTimespec(lastAccess), ToTimespec(lastWrite)};
  if (futimens(file->fd, times) != 0) return Fail(QorFileErrorFromErrno(errno));
  return TRUE;
}

// ---- Closing written files and replacing files -------------------------------

namespace {
std::atomic<int> g_nextCloseFault{0};
// Every close after the first g_closesBeforeFault more reports g_closeFault.
std::mutex g_closeFaultMutex;
int g_closeFault = 0;
int g_closesBeforeFault = 0;
QorTestResetRegistrar g_resetCloseFault([] {
  g_nextCloseFault = 0;
  std::lock_guard<std::mutex> lock(g_closeFaultMutex);
  g_closeFault = 0;
});

// Why the last replacement of each target failed (the file replaced, a link
// resolved -> errno); a replacement that succeeds takes its target out. A few
// entries only: a process that keeps failing starts the table over.
std::mutex g_replacementMutex;
std::unordered_map<std::string, int> g_replacementErrors;
QorTestResetRegistrar g_resetReplacementErrors([] {
  std::lock_guard<std::mutex> lock(g_replacementMutex);
  g_replacementErrors.clear();
});

void NoteReplacement(const std::string& target, int error) {
  std::lock_guard<std::mutex> lock(g_replacementMutex);
  if (!error) {
    g_replacementErrors.erase(target);
    return;
  }
  if (g_replacementErrors.size() >= 64) g_replacementErrors.clear();
  g_replacementErrors[target] = error;
}
}  // namespace

void QorFailNextCloseForTests(int error) { g_nextCloseFault = error; }

void QorFailClosesForTests(int error, int after) {
  std::lock_guard<std::mutex> lock(g_closeFaultMutex);
  g_closeFault = error;
  g_closesBeforeFault = after;
}

int QorCloseFile(int fd) {
  if (fd < 0) return 0;
  int error = close(fd) == 0 || errno == EINTR ? 0 : errno;  // after EINTR, Linux has closed it
  int injected = g_nextCloseFault.exchange(0);
  {
    std::lock_guard<std::mutex> lock(g_closeFaultMutex);
    if (g_closeFault && !injected) {
      if (g_closesBeforeFault > 0)
        --g_closesBeforeFault;
      else
        injected = g_closeFault;
    }
  }
  return injected ? injected : error;
}

namespace {
// What a name led to when it was pinned (QorPinnedFile), and the folder of
// that file, kept open.
struct Pin {
  int id = 0;
  dev_t nameFolderDev = 0;   // the folder the name stands in, and the name
  ino_t nameFolderIno = 0;
  std::string name;
  std::string osPath;        // the name as it was pinned
  int dirFd = -1;            // the folder of the target (O_PATH)
  std::string target, folder, base;
  bool linked = false;       // the name was a link that led to `target`
  std::string linkText;      // its text then
  dev_t targetFolderDev = 0;   // the folder of `target` (dirFd)
  ino_t targetFolderIno = 0;
  // The version kept: the file `target` was when pinned, then the one the
  // pin's last replacement wrote.
  bool keepVersion = false;
  bool versionRead = false;  // taken from the first read of the path pinned
  bool fileThere = false;
  dev_t fileDev = 0;
  ino_t fileIno = 0;
  off_t fileSize = 0;
  timespec fileMtime{};
  QorPinnedFile::Change change;   // what was found last where the pin no longer held
};

std::mutex g_pinMutex;
std::vector<Pin> g_pins;
int g_nextPin = 0;

}  // namespace

namespace qwinfile_internal {
std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string(".") : slash == 0 ? std::string("/") : path.substr(0, slash);
}
std::string NameOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}
}  // namespace qwinfile_internal

namespace {
using qwinfile_internal::FolderOf;
using qwinfile_internal::NameOf;

// The text of a symbolic link; "" where it cannot be read.
std::string ReadLinkText(const std::string& path) {
  char text[4096];
  const ssize_t length = readlink(path.c_str(), text, sizeof text);
  return length > 0 && size_t(length) < sizeof text ? std::string(text, size_t(length)) : std::string();
}

// Whether the name still leads where it was pinned: a link to the same file
// (by its path, links resolved), or, for a name that was no link or a link
// that led nowhere (replaced itself), no link that leads somewhere. Other
// writers may replace the file itself meanwhile (a concurrent run). Where it
// no longer holds, what the name is now goes into pin.change, the link's
// text as read for this judgement; called under g_pinMutex.
bool StillPinned(Pin& pin) {
  struct stat st;
  const bool named = lstat(pin.osPath.c_str(), &st) == 0;
  if (!named || !S_ISLNK(st.st_mode)) {
    if (pin.linked) pin.change = {named ? QorPinnedFile::Change::kNoLink : QorPinnedFile::Change::kGone, "", ""};
    return !pin.linked;
  }
  std::string said;
  if (pin.linked) {
    // Mostly the link names a file that is no link itself: it leads there
    // when that file's folder is the folder kept open and its name the
    // target's (as a path resolved part by part would show, in fewer
    // steps). Anything else is resolved whole.
    said = ReadLinkText(pin.osPath);
    if (!said.empty()) {
      const std::string via = said[0] == '/' ? said : FolderOf(pin.osPath) + "/" + said;
      struct stat folder, last;
      if (NameOf(via) == pin.base && stat(FolderOf(via).c_str(), &folder) == 0 &&
          folder.st_dev == pin.targetFolderDev && folder.st_ino == pin.targetFolderIno &&
          lstat(via.c_str(), &last) == 0 && !S_ISLNK(last.st_mode))
        return true;
    }
  }
  char* real = realpath(pin.osPath.c_str(), nullptr);
  const bool leadsThere = real && pin.linked && pin.target == real;
  const bool leadsNowhere = !real;
  const bool still = pin.linked ? leadsThere : leadsNowhere;
  if (!still) pin.change = {QorPinnedFile::Change::kLink, pin.linked ? said : ReadLinkText(pin.osPath), real ? real : ""};
  free(real);
  return still;
}

// Whether the file in the pin's folder is still the version it keeps
// (`st`: the file there now, null where there is none); a pin that keeps no
// version always is. Under g_pinMutex.
bool SameVersion(const Pin& pin, const struct stat* st) {
  if (!pin.keepVersion) return true;
  if (!st || !pin.fileThere) return !st && !pin.fileThere;
  return st->st_dev == pin.fileDev && st->st_ino == pin.fileIno && st->st_size == pin.fileSize &&
         st->st_mtim.tv_sec == pin.fileMtime.tv_sec && st->st_mtim.tv_nsec == pin.fileMtime.tv_nsec;
}

// Whether two files of a folder hold the same bytes.
bool SameContents(int dirFd, const std::string& a, const std::string& b) {
  const int fa = openat(dirFd, a.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  const int fb = fa < 0 ? -1 : openat(dirFd, b.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  struct stat sa, sb;
  bool same = fb >= 0 && fstat(fa, &sa) == 0 && fstat(fb, &sb) == 0 && S_ISREG(sa.st_mode) && S_ISREG(sb.st_mode) &&
              sa.st_size == sb.st_size;
  std::vector<char> ba(65536), bb(65536);
  while (same) {
    const ssize_t na = read(fa, ba.data(), ba.size());
    if (na <= 0) {
      same = na == 0 && read(fb, bb.data(), 1) == 0;
      break;
    }
    ssize_t nb = 0;
    for (ssize_t n = 1; nb < na && n > 0; nb += n > 0 ? n : 0) n = read(fb, bb.data() + nb, size_t(na - nb));
    same = nb == na && memcmp(ba.data(), bb.data(), size_t(na)) == 0;
  }
  if (fb >= 0) close(fb);
  if (fa >= 0) close(fa);
  return same;
}

void KeepVersion(Pin& pin, const struct stat& st) {
  pin.fileThere = true;
  pin.fileDev = st.st_dev;
  pin.fileIno = st.st_ino;
  pin.fileSize = st.st_size;
  pin.fileMtime = st.st_mtim;
}

Pin* PinById(int id) {
  for (Pin& pin : g_pins)
    if (pin.id == id) return &pin;
  return nullptr;
}

// The pin of a name (the very path pinned, or found by its folder's device
// and inode and its last part), or null; called under g_pinMutex.
Pin* PinOf(const std::string& osPath) {
  if (g_pins.empty() || osPath.empty() || osPath.back() == '/') return nullptr;
  for (Pin& pin : g_pins)
    if (pin.osPath == osPath) return &pin;
  struct stat folder;
  if (stat(FolderOf(osPath).c_str(), &folder) != 0) return nullptr;
  const std::string name = NameOf(osPath);
  for (Pin& pin : g_pins)
    if (pin.nameFolderDev == folder.st_dev && pin.nameFolderIno == folder.st_ino && pin.name == name) return &pin;
  return nullptr;
}

// The file a symbolic link leads to, its links resolved; "" where `path`
// is no link or leads nowhere.
std::string LinkTarget(const std::string& path) {
  struct stat st;
  if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return "";
  char* real = realpath(path.c_str(), nullptr);
  const std::string target = real ? real : "";
  free(real);
  return target;
}

}  // namespace

namespace qwinfile_internal {
std::string ReplacementTarget(const char* osPath) {
  {
    std::lock_guard<std::mutex> lock(g_pinMutex);
    if (const Pin* pin = PinOf(osPath)) return pin->target;
  }
  const std::string target = LinkTarget(osPath);
  return target.empty() ? std::string(osPath) : target;
}
}  // namespace qwinfile_internal

using qwinfile_internal::ReplacementTarget;

void QorNoteReplacementError(const char* osPath, int error) {
  if (!osPath || !*osPath) return;
  NoteReplacement(ReplacementTarget(osPath), error);
}

int QorLastReplacementError(const char* osPath) {
  if (!osPath || !*osPath) return 0;
  const std::string target = ReplacementTarget(osPath);
  std::lock_guard<std::mutex> lock(g_replacementMutex);
  auto it = g_replacementErrors.find(target);
  return it == g_replacementErrors.end() ? 0 : it->second;
}

DWORD QorWriteErrorFromErrno(int error) {
  return error == ENOSPC || error == EDQUOT || error == EFBIG ? ERROR_DISK_FULL : ERROR_WRITE_FAULT;
}

BOOL QorReplaceFileContents(const char* osPath, const void* data, size_t size) {
  if (!osPath || !*osPath || (!data && size)) return Fail(ERROR_INVALID_PARAMETER);
  QorFileReplacement replacement;
  return replacement.Begin(osPath) && replacement.Append(data, size) && replacement.Commit();
}

namespace {
// As on Windows, a read-only file is not written, and a folder is no file.
bool RefusedTarget(const struct stat& st, const std::string& target) {
  return !S_ISREG(st.st_mode) || ReadOnlyFile(st.st_mode) || access(target.c_str(), W_OK) != 0;
}
}  // namespace

BOOL QorFileReplacement::Begin(const char* osPath) {
  Abort();
  if (!osPath || !*osPath) return Fail(ERROR_INVALID_PARAMETER);
  std::string target(osPath);
  if (target.back() == '/') return Fail(ERROR_INVALID_NAME);
  // Each failure below is noted with its reason for QorLastReplacementError,
  // under the file replaced (a link resolved).
  auto failed = [&target](DWORD error, int why) {
    NoteReplacement(target, why);
    return Fail(error);
  };
  auto failedErrno = [&target](const std::string& path) {
    NoteReplacement(target, errno);
    return FailErrno(path);
  };
  struct stat st;
  // The folder the new file is made in and renamed in, held open from here
  // on: a pinned name's judged folder, else the folder of the target.
  int dirFd = -1, pinId = 0;
  bool keepVersion = false;
  {
    std::lock_guard<std::mutex> lock(g_pinMutex);
    if (Pin* pin = PinOf(target)) {
      const bool still = StillPinned(*pin);
      const std::string judged = pin->target;
      if (still) {
        pinId = pin->id;
        keepVersion = pin->keepVersion;
        dirFd = fcntl(pin->dirFd, F_DUPFD_CLOEXEC, 0);
      }
      target = judged;
      if (!still) return failed(ERROR_ACCESS_DENIED, ESTALE);
      if (dirFd < 0) return failedErrno(target);
    }
  }
  // Keep a link and replace the file it leads to.
  if (!pinId)
    if (std::string real = LinkTarget(target); !real.empty()) target = std::move(real);
  size_t slash = target.rfind('/');
  std::string dir = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
  std::string name = target.substr(slash == std::string::npos ? 0 : slash + 1);
  std::string base = name.substr(0, 200);
  if (dirFd < 0) dirFd = open(dir.empty() ? "." : dir.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (dirFd < 0) return failedErrno(target);
  auto closeDir = [&dirFd] {
    close(dirFd);
    dirFd = -1;
  };
  // The target as its folder holds it; a pinned link that led nowhere is
  // replaced itself, as any link that leads nowhere.
  bool exists = fstatat(dirFd, name.c_str(), &st, 0) == 0;
  if (!exists && errno != ENOENT) {
    const int why = errno;
    closeDir();
    errno = why;
    return failedErrno(target);
  }
  if (exists && RefusedTarget(st, target)) {
    closeDir();
    return failed(ERROR_ACCESS_DENIED, EACCES);
  }

  // A new name beside the target, made by this call alone (O_EXCL); the
  // umask applies to it as to any new file, and nobody else can see a
  // half-written file under the target's name.
  static std::atomic<unsigned> counter{0};
  std::string tmp;
  int fd = -1;
  for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
    tmp = "." + base + "." + std::to_string(getpid()) + "." + std::to_string(counter++) + ".tmp";
    fd = openat(dirFd, tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) {
      const int why = errno;
      closeDir();
      errno = why;
      return failedErrno(target);
    }
  }
  if (fd < 0) {
    closeDir();
    return failed(ERROR_FILE_EXISTS, EEXIST);
  }

  if (exists) {
    // The owner too, where we may give it away (as the administrator: best
    // effort); the mode after that, since a change of owner clears the
    // set-id bits.
    if (st.st_uid != geteuid() || st.st_gid != getegid()) (void)!fchown(fd, st.st_uid, st.st_gid);
    if (fchmod(fd, st.st_mode & 07777) != 0) {
      const int why = errno;
      close(fd);
      unlinkat(dirFd, tmp.c_str(), 0);
      closeDir();
      return failed(QorFileErrorFromErrno(why), why);
    }
  }
  m_fd = fd;
  m_dirFd = dirFd;
  m_pin = pinId;
  m_keepVersion = keepVersion;
  m_target = std::move(target);
  m_temp = std::move(tmp);
  m_folder = std::move(dir);
  return TRUE;
}

BOOL QorFileReplacement::Append(const void* data, size_t size) {
  if (m_fd < 0) return Fail(ERROR_INVALID_HANDLE);
  if (!data && size) {
    Abort();
    return Fail(ERROR_INVALID_PARAMETER);
  }
  if (!WriteAll(m_fd, static_cast<const char*>(data), size)) {
    const int why = errno;
    Abort();
    NoteReplacement(m_target, why);
    return Fail(QorWriteErrorFromErrno(why));
  }
  return TRUE;
}

BOOL QorFileReplacement::Commit() {
  if (m_fd < 0) return Fail(ERROR_INVALID_HANDLE);
  DWORD error = ERROR_SUCCESS;
  int why = 0;   // the errno behind `error`
  if (fsync(m_fd) != 0 && errno != EINVAL) {
    why = errno;
    error = QorWriteErrorFromErrno(why);
  }
  // The version it writes, which a pin that keeps one keeps next.
  struct stat written;
  if (m_keepVersion && !error && fstat(m_fd, &written) != 0) error = QorFileErrorFromErrno(why = errno);
  int closeError = QorCloseFile(m_fd);
  m_fd = -1;
  if (!error && closeError) error = QorWriteErrorFromErrno(why = closeError);
  struct stat st;
  const std::string name = m_target.substr(m_folder.size());
  const bool exists = !error && fstatat(m_dirFd, name.c_str(), &st, 0) == 0;
  if (exists && RefusedTarget(st, m_target)) {
    error = ERROR_ACCESS_DENIED;
    why = EACCES;
  }
  // A pinned name that leads elsewhere now is not written, nor a file
  // another writer replaced after the version the pin keeps; a newer file
  // that holds the very bytes of this save (two runs that saved the same)
  // loses nothing and is kept as this save's.
  std::unique_lock<std::mutex> pinLock(g_pinMutex, std::defer_lock);
  Pin* pin = nullptr;
  bool theirsIsMine = false;
  if (m_pin) {
    pinLock.lock();
    pin = PinById(m_pin);
    if (!error && pin && !StillPinned(*pin)) {
      error = ERROR_ACCESS_DENIED;
      why = ESTALE;
    } else if (!error && pin && !SameVersion(*pin, exists ? &st : nullptr)) {
      theirsIsMine = exists && SameContents(m_dirFd, name, m_temp);
      if (!theirsIsMine) {
        pin->change = {exists ? QorPinnedFile::Change::kNewer : QorPinnedFile::Change::kGone, "", ""};
        error = ERROR_ACCESS_DENIED;
        why = ESTALE;
      }
    }
  }
  if (theirsIsMine) {
    unlinkat(m_dirFd, m_temp.c_str(), 0);
    written = st;
  } else if (!error && renameat(m_dirFd, m_temp.c_str(), m_dirFd, name.c_str()) != 0) {
    error = QorFileErrorFromErrno(why = errno);
  }
  if (!error && pin && m_keepVersion) KeepVersion(*pin, written);
  if (pinLock.owns_lock()) pinLock.unlock();
  NoteReplacement(m_target, why);
  if (error) {
    unlinkat(m_dirFd, m_temp.c_str(), 0);
    m_temp.clear();
    close(m_dirFd);
    m_dirFd = -1;
    return Fail(error);
  }
  m_temp.clear();
  // The rename itself lasts once the folder is on disk; where a folder
  // cannot be synced the file is in place all the same.
  int dirFd = openat(m_dirFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd >= 0) {
    fsync(dirFd);
    close(dirFd);
  }
  close(m_dirFd);
  m_dirFd = -1;
  return TRUE;
}

void QorFileReplacement::Abort() {
  if (m_fd >= 0) {
    close(m_fd);
    m_fd = -1;
  }
  if (!m_temp.empty()) {
    unlinkat(m_dirFd, m_temp.c_str(), 0);
    m_temp.clear();
  }
  if (m_dirFd >= 0) {
    close(m_dirFd);
    m_dirFd = -1;
  }
}

QorPinnedFile::QorPinnedFile(const char* osPath, bool keepVersion) {
  if (!osPath || !*osPath || osPath[std::strlen(osPath) - 1] == '/') return;
  // Absolute, so that a change of the current folder does not change what
  // the pin checks.
  std::string path(osPath);
  if (path[0] != '/') {
    char cwd[4096];
    if (!getcwd(cwd, sizeof cwd)) return;
    path = std::string(cwd) + "/" + path;
  }
  struct stat folder;
  if (stat(FolderOf(path).c_str(), &folder) != 0) return;
  Pin pin;
  pin.nameFolderDev = folder.st_dev;
  pin.nameFolderIno = folder.st_ino;
  pin.name = NameOf(path);
  pin.osPath = path;
  // Resolved once: the file a link leads to; the name itself where it leads
  // nowhere (the replacement then replaces the name). The link's text is
  // read once, and resolved from the link's folder as the link itself is.
  struct stat st;
  if (lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
    pin.linkText = ReadLinkText(path);
    if (!pin.linkText.empty()) {
      char* real = realpath((pin.linkText[0] == '/' ? pin.linkText : FolderOf(path) + "/" + pin.linkText).c_str(), nullptr);
      if (real) pin.target = real;
      free(real);
    }
  }
  pin.linked = !pin.target.empty();
  if (!pin.linked) pin.target = path;
  const size_t slash = pin.target.rfind('/');
  pin.folder = slash == std::string::npos ? std::string() : pin.target.substr(0, slash + 1);
  pin.base = pin.target.substr(pin.folder.size());
  pin.dirFd = open(pin.folder.empty() ? "." : pin.folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (pin.dirFd < 0) return;
  struct stat kept;
  if (fstat(pin.dirFd, &kept) == 0) {
    pin.targetFolderDev = kept.st_dev;
    pin.targetFolderIno = kept.st_ino;
  }
  // The version there now; none where there is no file (a save then makes it).
  pin.keepVersion = keepVersion;
  if (keepVersion && fstatat(pin.dirFd, pin.base.c_str(), &st, 0) == 0) KeepVersion(pin, st);
  // The report library names the file by the driver's lower-case name.
  QorRememberSpelling(path);
  std::lock_guard<std::mutex> lock(g_pinMutex);
  pin.id = m_id = ++g_nextPin;
  m_target = pin.target;
  m_linkText = pin.linkText;
  m_folder = pin.dirFd;
  g_pins.push_back(std::move(pin));
}

QorPinnedFile::~QorPinnedFile() {
  if (!m_id) return;
  std::lock_guard<std::mutex> lock(g_pinMutex);
  for (size_t i = 0; i < g_pins.size(); ++i)
    if (g_pins[i].id == m_id) {
      close(g_pins[i].dirFd);
      g_pins.erase(g_pins.begin() + long(i));
      break;
    }
}

bool QorPinnedFile::Changed() const {
  if (!m_id) return false;
  std::lock_guard<std::mutex> lock(g_pinMutex);
  Pin* pin = PinById(m_id);
  return pin && !StillPinned(*pin);
}

QorPinnedFile::Change QorPinnedFile::LastChange() const {
  std::lock_guard<std::mutex> lock(g_pinMutex);
  const Pin* pin = m_id ? PinById(m_id) : nullptr;
  return pin ? pin->change : Change();
}

void QorPinnedFile::KeepVersionThere() {
  std::lock_guard<std::mutex> lock(g_pinMutex);
  Pin* pin = m_id ? PinById(m_id) : nullptr;
  if (!pin || !pin->keepVersion) return;
  struct stat st;
  pin->fileThere = false;
  if (fstatat(pin->dirFd, pin->base.c_str(), &st, 0) == 0) KeepVersion(*pin, st);
  pin->versionRead = false;
  pin->change = Change();
}

bool QorReadFileContents(const char* osPath, std::string* out) {
  if (!out) return false;
  out->clear();
  if (!osPath || !*osPath) return false;
  // Only a regular file is read: anything else is refused before it is
  // opened (opening a pipe's reading end would also let a writer waiting
  // for a reader go on). Non-blocking all the same, for a file that becomes
  // a pipe in between.
  // The path of a pin that keeps the version read is read from the file
  // pinned, in its folder, and the pin keeps the version this first read
  // found: what a save through it may go over.
  constexpr int kFlags = O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY;
  struct stat st;
  int fd = -1, pinId = 0;
  {
    std::lock_guard<std::mutex> lock(g_pinMutex);
    for (const Pin& pin : g_pins)
      if (pin.keepVersion && !pin.versionRead && pin.osPath == osPath) {
        pinId = pin.id;
        if (fstatat(pin.dirFd, pin.base.c_str(), &st, 0) != 0 || !S_ISREG(st.st_mode)) return false;
        fd = openat(pin.dirFd, pin.base.c_str(), kFlags);
        break;
      }
  }
  if (!pinId) {
    if (stat(osPath, &st) != 0 || !S_ISREG(st.st_mode)) return false;
    fd = open(osPath, kFlags);
  }
  if (fd < 0) return false;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    return false;
  }
  std::string data;
  bool ok = true;
  try {
    // The size is a hint only (a sparse file may claim far more than it
    // holds): a file that grows or shrinks while it is read is read to its
    // end.
    constexpr off_t kReserveLimit = off_t(64) << 20;
    if (st.st_size > 0) data.reserve(static_cast<size_t>(std::min(st.st_size, kReserveLimit)));
    char buffer[65536];
    for (;;) {
      ssize_t n = read(fd, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        ok = n == 0;
        break;
      }
      data.append(buffer, static_cast<size_t>(n));
    }
  } catch (const std::bad_alloc&) {
    ok = false;
  }
  close(fd);
  if (ok && pinId) {
    std::lock_guard<std::mutex> lock(g_pinMutex);
    if (Pin* pin = PinById(pinId)) {
      KeepVersion(*pin, st);
      pin->versionRead = true;
    }
  }
  if (ok) *out = std::move(data);
  return ok;
}
