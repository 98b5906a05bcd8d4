/*
 * Checks the Win32 file interface that these tests link against, running on a POSIX host and
 * called from each test's folder as the current directory. The Files fixture opens files through
 * CreateFileA and gathers FindFirstFile results. The tests cover matching that ignores letter
 * case, attributes, creation dispositions, handle I/O, share modes within one process and across
 * two, copy, move and delete, path and time conversion, and late close errors. They also cover the
 * helpers that replace a file all or nothing, pinned versions, reading a whole file, and the
 * position mark written into RTF result documents.
 */
#include <qwinfileerrors.h>
#include <windows.h>

#include "qortest.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Fixture whose QorTestFolder base supplies m_dir; the relative names used by the tests resolve
// inside that folder, as GetCurrentDirectory equal to m_dir.WinPath() confirms.
class Files : public QorTestFolder {
 protected:
  // Default disposition OPEN_EXISTING, so an open without a creation argument fails on a missing
  // file instead of creating it.
  HANDLE Open(const std::string& path, DWORD access, DWORD share, DWORD creation = OPEN_EXISTING) {
    return CreateFileA(path.c_str(), access, share, NULL, creation, FILE_ATTRIBUTE_NORMAL, NULL);
  }
  // Returns every name in the order the API yields it, or an empty list when nothing matches. When
  // names were found, the loop must end with ERROR_NO_MORE_FILES rather than some other failure,
  // and the handle must close cleanly.
  std::vector<std::string> Find(const std::string& pattern) {
    std::vector<std::string> names;
    WIN32_FIND_DATAA data;
    HANDLE find = FindFirstFile(pattern.c_str(), &data);
    if (find == INVALID_HANDLE_VALUE) return names;
    do names.push_back(data.cFileName);
    while (FindNextFile(find, &data));
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_NO_MORE_FILES);
    EXPECT_TRUE(FindClose(find));
    return names;
  }
};

typedef std::vector<std::string> Names;
const DWORD kRW = GENERIC_READ | GENERIC_WRITE;
const DWORD kShareRW = FILE_SHARE_READ | FILE_SHARE_WRITE;

}  // namespace

// The .hidden entry and the dir subfolder make sure dot files and folders are listed alongside
// plain files.
TEST_F(Files, FindFirstFileMatchesWithoutCaseInOrder) {
  for (const char* name : {"sub/b.QRX", "sub/a.qrx", "sub/c.txt", "sub/.hidden", "sub/dir/x"})
    QorWriteFile(m_dir.Os(name), "12345");
  // Both the folder part and the extension are matched without regard to case, yet each name is
  // returned with its on-disk spelling, and a.qrx comes before b.QRX.
  EXPECT_EQ(Find(m_dir.Win("SUB\\*.qrx")), (Names{"a.qrx", "b.QRX"}));
  EXPECT_EQ(Find("sub\\*"), (Names{".", "..", ".hidden", "a.qrx", "b.QRX", "c.txt", "dir"}));
  // Forward slashes are accepted as separators and a pattern without wildcards finds the single
  // file under its stored case.
  EXPECT_EQ(Find("Sub/C.TXT"), (Names{"c.txt"}));

  WIN32_FIND_DATAA data;
  HANDLE find = FindFirstFile(m_dir.Win("sub\\a*").c_str(), &data);
  ASSERT_NE(find, INVALID_HANDLE_VALUE);
  EXPECT_EQ(data.nFileSizeLow, 5u);
  // A plain file carries only the archive bit, with no hidden or read-only bits.
  EXPECT_EQ(data.dwFileAttributes, (DWORD)FILE_ATTRIBUTE_ARCHIVE);
  EXPECT_FALSE(FindNextFile(find, &data));  // the last one stays the last one
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_NO_MORE_FILES);
  // Asking again after the end keeps failing; it does not restart the search.
  EXPECT_FALSE(FindNextFile(find, &data));
  EXPECT_TRUE(FindClose(find));
  // After FindClose the handle is no longer valid, so a further call reports ERROR_INVALID_HANDLE.
  EXPECT_FALSE(FindNextFile(find, &data));
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_INVALID_HANDLE);

  find = FindFirstFile("sub\\d*", &data);
  EXPECT_EQ(data.dwFileAttributes, (DWORD)FILE_ATTRIBUTE_DIRECTORY);
  FindClose(find);

  // A missing file in an existing folder is ERROR_FILE_NOT_FOUND, while a missing folder is
  // ERROR_PATH_NOT_FOUND. A pattern ending in a separator counts as a missing file.
  struct Miss { const char* pattern; DWORD error; } misses[] = {
      {"sub\\*.pi", ERROR_FILE_NOT_FOUND}, {"nosuch\\*.*", ERROR_PATH_NOT_FOUND}, {"sub\\", ERROR_FILE_NOT_FOUND}};
  for (const Miss& m : misses) {
    EXPECT_EQ(FindFirstFile(m.pattern, &data), INVALID_HANDLE_VALUE) << m.pattern;
    EXPECT_EQ(GetLastError(), m.error) << m.pattern;
  }
}

TEST_F(Files, AttributesAndReadOnly) {
  QorWriteFile(m_dir.Os("f.txt"), "abc");
  QorWriteFile(m_dir.Os(".dot"), "");
  // The lookup ignores case, so F.TXT finds f.txt.
  EXPECT_EQ(GetFileAttributes("F.TXT"), (DWORD)FILE_ATTRIBUTE_ARCHIVE);
  EXPECT_EQ(GetFileAttributes(m_dir.WinPath().c_str()), (DWORD)FILE_ATTRIBUTE_DIRECTORY);
  // A name starting with a dot is reported hidden, on top of archive.
  EXPECT_EQ(GetFileAttributes(".dot"), (DWORD)(FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_HIDDEN));
  EXPECT_EQ(GetFileAttributes("missing.txt"), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_FILE_NOT_FOUND);
  // As with FindFirstFile, a missing parent folder gives a different error from a missing file.
  EXPECT_EQ(GetFileAttributes("nodir\\missing.txt"), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_PATH_NOT_FOUND);

  WIN32_FILE_ATTRIBUTE_DATA info;
  ASSERT_TRUE(GetFileAttributesEx("f.txt", GetFileExInfoStandard, &info));
  EXPECT_EQ(info.nFileSizeLow, 3u);

  // Read-only holds for every writer, the super-user included.
  ASSERT_TRUE(SetFileAttributes("f.txt", FILE_ATTRIBUTE_READONLY));
  // Setting read-only keeps the archive bit; the two bits are reported together.
  EXPECT_EQ(GetFileAttributes("f.txt"), (DWORD)(FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_ARCHIVE));
  EXPECT_EQ(Open("f.txt", GENERIC_WRITE, 0), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_ACCESS_DENIED);
  EXPECT_FALSE(DeleteFile("f.txt"));
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_ACCESS_DENIED);
  HANDLE h = Open("f.txt", GENERIC_READ, FILE_SHARE_READ);
  EXPECT_NE(h, INVALID_HANDLE_VALUE);
  CloseHandle(h);
  // The read-only bit has to be cleared before the file can be deleted.
  ASSERT_TRUE(SetFileAttributes("f.txt", FILE_ATTRIBUTE_NORMAL));
  EXPECT_TRUE(DeleteFile("f.txt"));
}

TEST_F(Files, CreateFileDispositions) {
  QorWriteFile(m_dir.Os("old.txt"), "old content");
  // Each case lists the path, the disposition, whether the open succeeds, the last error expected
  // even on success, and the content afterwards; a null content skips the read-back. On success,
  // ERROR_ALREADY_EXISTS marks an existing file that was opened or overwritten, and ERROR_SUCCESS
  // marks a newly created one.
  struct Case { const char* path; DWORD creation; bool ok; DWORD error; const char* content; } cases[] = {
      {"old.txt", CREATE_NEW, false, ERROR_FILE_EXISTS, "old content"},
      {"OLD.TXT", OPEN_ALWAYS, true, ERROR_ALREADY_EXISTS, "old content"},
      {"old.txt", CREATE_ALWAYS, true, ERROR_ALREADY_EXISTS, ""},
      {"new1.txt", OPEN_EXISTING, false, ERROR_FILE_NOT_FOUND, nullptr},
      {"new1.txt", TRUNCATE_EXISTING, false, ERROR_FILE_NOT_FOUND, nullptr},
      {"nodir\\new.txt", CREATE_ALWAYS, false, ERROR_PATH_NOT_FOUND, nullptr},
      {"new2.txt", CREATE_NEW, true, ERROR_SUCCESS, ""},
      {"new3.txt", OPEN_ALWAYS, true, ERROR_SUCCESS, ""},
  };
  for (const Case& c : cases) {
    // Restores the old content before every case on old.txt, so the truncation by CREATE_ALWAYS
    // cannot leak into the next case.
    if (!strcmp(c.path, "old.txt") || !strcmp(c.path, "OLD.TXT")) QorWriteFile(m_dir.Os("old.txt"), "old content");
    HANDLE h = Open(c.path, GENERIC_WRITE, 0, c.creation);
    EXPECT_EQ(h != INVALID_HANDLE_VALUE, c.ok) << c.path << " " << c.creation;
    EXPECT_EQ(GetLastError(), c.error) << c.path << " " << c.creation;
    if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
    if (c.content) {
      // OLD.TXT names the same file as old.txt, so it is read back under its on-disk spelling.
      EXPECT_EQ(QorReadFile(m_dir.Os(std::string(c.path) == "OLD.TXT" ? "old.txt" : c.path)), c.content);
    }
  }
  // Opening a folder with CreateFile is refused with ERROR_ACCESS_DENIED, not treated as a missing
  // file.
  EXPECT_EQ(Open(m_dir.WinPath(), GENERIC_READ, kShareRW), INVALID_HANDLE_VALUE);  // a folder
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_ACCESS_DENIED);
}

TEST_F(Files, HandleReadWriteSeekAndSize) {
  ASSERT_TRUE(CreateDirectory("x", NULL));
  ASSERT_TRUE(CreateDirectory("x\\y", NULL));
  // Created through another spelling of the existing folders.
  HANDLE h = Open(m_dir.Win("X\\Y\\new.txt"), kRW, 0, CREATE_ALWAYS);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  DWORD n = 0;
  EXPECT_TRUE(WriteFile(h, "hello world", 11, &n, NULL));
  EXPECT_EQ(n, 11u);
  // Eleven bytes written, 5 back from the end: 11 - 5 = 6 is the new position.
  EXPECT_EQ(SetFilePointer(h, -5, NULL, FILE_END), 6u);
  char buf[16] = {};
  EXPECT_TRUE(ReadFile(h, buf, sizeof buf, &n, NULL));
  EXPECT_EQ(std::string(buf, n), "world");
  // The pointer stood at 11 after reading "world".
  EXPECT_TRUE(ReadFile(h, buf, sizeof buf, &n, NULL));  // end of file: success, 0 bytes
  EXPECT_EQ(n, 0u);
  // From position 11, moving back 100 would give -89, so the call fails with ERROR_NEGATIVE_SEEK
  // and the position stays where it was.
  EXPECT_EQ(SetFilePointer(h, -100, NULL, FILE_CURRENT), INVALID_SET_FILE_POINTER);
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_NEGATIVE_SEEK);
  // With the high word 1 and the low word 5 the target is 1 * 2^32 + 5; the low word comes back as
  // the result and the high word stays 1.
  LONG high = 1;  // 4 GiB + 5: the 64-bit form moves beyond 32 bits
  EXPECT_EQ(SetFilePointer(h, 5, &high, FILE_BEGIN), 5u);
  EXPECT_EQ(high, 1);
  EXPECT_EQ(SetFilePointer(h, 5, NULL, FILE_BEGIN), 5u);
  // Truncates at position 5, so the 11 bytes become "hello".
  EXPECT_TRUE(SetEndOfFile(h));
  // Starts at 7 so the check proves that GetFileSize writes the high word, here 0.
  DWORD sizeHigh = 7;
  EXPECT_EQ(GetFileSize(h, &sizeHigh), 5u);
  EXPECT_EQ(sizeHigh, 0u);
  LARGE_INTEGER size;
  EXPECT_TRUE(GetFileSizeEx(h, &size));
  EXPECT_EQ(size.QuadPart, 5);
  EXPECT_TRUE(FlushFileBuffers(h));

  FILETIME when, back;
  // Field order is year, month, day of week, day, hour, minute, second, millisecond: 14 July 2003,
  // 10:20:30.400.
  SYSTEMTIME st = {2003, 7, 0, 14, 10, 20, 30, 400};
  ASSERT_TRUE(SystemTimeToFileTime(&st, &when));
  // Only the last-write time is set; the NULLs leave creation and access times untouched.
  EXPECT_TRUE(SetFileTime(h, NULL, NULL, &when));
  EXPECT_TRUE(GetFileTime(h, NULL, NULL, &back));
  EXPECT_EQ(CompareFileTime(&when, &back), 0);
  EXPECT_TRUE(CloseHandle(h));
  EXPECT_EQ(QorReadFile(m_dir.Os("x/y/new.txt")), "hello");
  // A second close of the same handle fails with ERROR_INVALID_HANDLE.
  EXPECT_FALSE(CloseHandle(h));
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_INVALID_HANDLE);

  h = Open("x\\y\\new.txt", GENERIC_READ, FILE_SHARE_READ);
  EXPECT_FALSE(WriteFile(h, "x", 1, &n, NULL));  // no write access asked for
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_ACCESS_DENIED);
  CloseHandle(h);
}

TEST_F(Files, ShareModesHoldBetweenOpeners) {
  QorWriteFile(m_dir.Os("s.dat"), "data");
  // Both openers have to agree: the second's access must be within the first's share mode, and the
  // first's access within the second's. Access 0 asks for neither reading nor writing, so an
  // exclusive opener after it still succeeds. Each failure must be ERROR_SHARING_VIOLATION.
  struct Case { DWORD access1, share1, access2, share2; bool second; } cases[] = {
      {GENERIC_READ, FILE_SHARE_READ, GENERIC_READ, FILE_SHARE_READ, true},          // readers together
      {GENERIC_READ, FILE_SHARE_READ, GENERIC_WRITE, kShareRW, false},               // deny-write vs writer
      {GENERIC_READ, kShareRW, GENERIC_WRITE, kShareRW, true},
      {GENERIC_WRITE, FILE_SHARE_READ, GENERIC_READ, FILE_SHARE_READ, false},        // would deny the writer
      {GENERIC_WRITE, FILE_SHARE_READ, GENERIC_READ, kShareRW, true},
      {kRW, 0, GENERIC_READ, kShareRW, false},                                       // exclusive blocks all
      {kRW, 0, GENERIC_WRITE, kShareRW, false},
      {GENERIC_READ, kShareRW, kRW, 0, false},                                       // exclusive needs none
      {0, 0, kRW, 0, true},                                                          // attribute-only open
      {GENERIC_READ, FILE_SHARE_WRITE, GENERIC_READ, kShareRW, false},               // deny-read vs reader
  };
  for (const Case& c : cases) {
    HANDLE first = Open("s.dat", c.access1, c.share1);
    ASSERT_NE(first, INVALID_HANDLE_VALUE);
    // The second opener uses other letter case, so share modes apply to the file and not to the
    // spelling of its name.
    HANDLE second = Open("S.DAT", c.access2, c.share2);
    EXPECT_EQ(second != INVALID_HANDLE_VALUE, c.second) << c.access1 << "/" << c.share1 << " then " << c.access2 << "/" << c.share2;
    if (second == INVALID_HANDLE_VALUE) {
      EXPECT_EQ(GetLastError(), (DWORD)ERROR_SHARING_VIOLATION);
    } else {
      CloseHandle(second);
    }
    CloseHandle(first);
    // Closing releases the share mode.
    second = Open("s.dat", c.access2, c.share2);
    EXPECT_NE(second, INVALID_HANDLE_VALUE);
    CloseHandle(second);
  }
  // A failed CREATE_ALWAYS must not have truncated the file it was denied.
  HANDLE reader = Open("s.dat", GENERIC_READ, FILE_SHARE_READ);
  // The reader shares only reading, so the writing CREATE_ALWAYS is refused before any truncation;
  // the content still reads "data".
  EXPECT_EQ(Open("s.dat", GENERIC_WRITE, kShareRW, CREATE_ALWAYS), INVALID_HANDLE_VALUE);
  EXPECT_EQ(QorReadFile(m_dir.Os("s.dat")), "data");
  // Deleting and moving need FILE_SHARE_DELETE from every opener.
  EXPECT_FALSE(DeleteFile("s.dat"));
  // The open reader did not share delete, so both DeleteFile and MoveFile are refused.
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_SHARING_VIOLATION);
  EXPECT_FALSE(MoveFile("s.dat", "t.dat"));
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_SHARING_VIOLATION);
  CloseHandle(reader);
  // Once every opener includes FILE_SHARE_DELETE, the file can be deleted while still open.
  reader = Open("s.dat", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE);
  EXPECT_TRUE(DeleteFile("s.dat"));
  CloseHandle(reader);
}

TEST_F(Files, ShareModesHoldAcrossProcesses) {
  QorWriteFile(m_dir.Os("p.dat"), "data");
  // toParent carries the child's one-byte report, and toChild carries the parent's go-ahead byte.
  int toParent[2], toChild[2];
  ASSERT_EQ(pipe(toParent), 0);
  ASSERT_EQ(pipe(toChild), 0);
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    // Child: hold the file open denying writers; report what an exclusive
    // opener of the parent's gets, then wait for the parent.
    HANDLE h = Open("p.dat", GENERIC_READ, FILE_SHARE_READ);
    // 'o' reports that the child's open succeeded and 'x' that it failed. Exit codes 2 and 3 mark
    // a broken pipe, and 1 marks a probe that did not end in a sharing violation.
    char c = h != INVALID_HANDLE_VALUE ? 'o' : 'x';
    if (write(toParent[1], &c, 1) != 1) _exit(2);
    if (read(toChild[0], &c, 1) != 1) _exit(3);
    HANDLE probe = Open("p.dat", kRW, 0);
    _exit(probe == INVALID_HANDLE_VALUE && GetLastError() == ERROR_SHARING_VIOLATION ? 0 : 1);
  }
  char c = 0;
  ASSERT_EQ(read(toParent[0], &c, 1), 1);
  EXPECT_EQ(c, 'o');
  // The child's handle denies writers, so the parent's writer is refused even though it is in
  // another process.
  EXPECT_EQ(Open("p.dat", GENERIC_WRITE, kShareRW), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_SHARING_VIOLATION);
  HANDLE reader = Open("p.dat", GENERIC_READ, kShareRW);  // reading is shared
  EXPECT_NE(reader, INVALID_HANDLE_VALUE);
  CloseHandle(reader);
  // Held across the child's exclusive probe and closed only after the child exits.
  HANDLE mine = Open("p.dat", GENERIC_READ, FILE_SHARE_READ);
  ASSERT_EQ(write(toChild[1], "g", 1), 1);
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;  // child saw our reader
  CloseHandle(mine);
  // Both the child and mine are gone, so an exclusive writer now succeeds.
  HANDLE writer = Open("p.dat", GENERIC_WRITE, 0);  // the child's share mode died with it
  EXPECT_NE(writer, INVALID_HANDLE_VALUE);
  CloseHandle(writer);
  for (int fd : {toParent[0], toParent[1], toChild[0], toChild[1]}) close(fd);
}

TEST_F(Files, CopyMoveDeleteAndFolders) {
  QorWriteFile(m_dir.Os("a.txt"), "A");
  QorWriteFile(m_dir.Os("b.txt"), "B");
  // Fail-if-exists matches B.TXT to the existing b.txt and leaves its content as it was.
  EXPECT_FALSE(CopyFile("a.txt", "B.TXT", TRUE));
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_FILE_EXISTS);
  EXPECT_EQ(QorReadFile(m_dir.Os("b.txt")), "B");
  EXPECT_TRUE(CopyFile("A.TXT", "b.txt", FALSE));
  EXPECT_EQ(QorReadFile(m_dir.Os("b.txt")), "A");
  EXPECT_TRUE(CopyFile("a.txt", "c.txt", TRUE));
  EXPECT_EQ(QorReadFile(m_dir.Os("c.txt")), "A");
  EXPECT_FALSE(CopyFile("missing.txt", "d.txt", FALSE));
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_FILE_NOT_FOUND);
  // Copying a file onto itself fails, and the source keeps its content.
  EXPECT_FALSE(CopyFile("a.txt", "a.txt", FALSE));  // never truncates its own source
  EXPECT_EQ(QorReadFile(m_dir.Os("a.txt")), "A");

  // A plain move never replaces an existing target; MOVEFILE_REPLACE_EXISTING is needed.
  EXPECT_FALSE(MoveFile("a.txt", "b.txt"));
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_ALREADY_EXISTS);
  EXPECT_TRUE(MoveFileEx("a.txt", "b.txt", MOVEFILE_REPLACE_EXISTING));
  EXPECT_EQ(GetFileAttributes("a.txt"), INVALID_FILE_ATTRIBUTES);
  // A rename that changes only the letter case succeeds, and the file is then stored as C.TXT.
  EXPECT_TRUE(MoveFile("c.txt", "C.TXT"));  // a rename of the letter case only
  EXPECT_EQ(QorReadFile(m_dir.Os("C.TXT")), "A");
  EXPECT_FALSE(DeleteFile("nothing.txt"));
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_FILE_NOT_FOUND);

  EXPECT_TRUE(CreateDirectory("Dir", NULL));
  // Folder names clash regardless of case, so dir collides with Dir.
  EXPECT_FALSE(CreateDirectory("dir", NULL));
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_ALREADY_EXISTS);
  EXPECT_FALSE(CreateDirectory("no\\such", NULL));
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_PATH_NOT_FOUND);
  QorWriteFile(m_dir.Os("Dir/f"), "");
  // A folder that still holds a file cannot be removed.
  EXPECT_FALSE(RemoveDirectory("DIR"));
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_DIR_NOT_EMPTY);
  // DeleteFile does not remove folders and fails with ERROR_ACCESS_DENIED.
  EXPECT_FALSE(DeleteFile("dir"));
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_ACCESS_DENIED);
  EXPECT_TRUE(DeleteFile("dir\\F"));
  EXPECT_TRUE(RemoveDirectory("dir"));
}

TEST_F(Files, CurrentFullAndTempPaths) {
  std::string cwd = m_dir.WinPath();
  char buf[MAX_PATH];
  // With no buffer, the call returns the size needed including the NUL.
  EXPECT_EQ(GetCurrentDirectory(0, NULL), cwd.size() + 1);
  // A buffer exactly the length of the path still has no room for the NUL, so the needed size
  // comes back. With room, the length without the NUL is returned, for example 10 rather than 11.
  EXPECT_EQ(GetCurrentDirectory((DWORD)cwd.size(), buf), cwd.size() + 1);  // no room for the NUL
  EXPECT_EQ(GetCurrentDirectory((DWORD)cwd.size() + 1, buf), cwd.size());
  EXPECT_EQ(std::string(buf), cwd);

  QorWriteFile(m_dir.Os("sub/f"), "");
  // The relative name SUB is resolved without regard to case, and the stored spelling sub becomes
  // the current folder.
  EXPECT_TRUE(SetCurrentDirectory("SUB"));
  GetCurrentDirectory(MAX_PATH, buf);
  EXPECT_EQ(std::string(buf), m_dir.Win("sub"));
  // Naming a file, not a folder, fails with ERROR_DIRECTORY.
  EXPECT_FALSE(SetCurrentDirectory("f"));
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_DIRECTORY);
  EXPECT_TRUE(SetCurrentDirectory(cwd.c_str()));

  // Each case gives the input, the full path expected and the final part after the last separator.
  // A trailing separator leaves that part empty. A drive letter is dropped, doubled slashes
  // collapse, and ".." above the root stays at the root.
  struct Case { const char* in; std::string out, part; } cases[] = {  // part "": none
      {"a\\b\\..\\c.txt", cwd + "\\a\\c.txt", "c.txt"},
      {"C:\\x\\.\\y\\", "\\x\\y\\", ""},
      {"/x//y", "\\x\\y", "y"},
      {"\\..\\..", "\\", ""},
      {".", cwd, cwd.substr(cwd.rfind('\\') + 1)},
  };
  for (const Case& c : cases) {
    LPSTR part = nullptr;
    EXPECT_EQ(GetFullPathName(c.in, MAX_PATH, buf, &part), c.out.size()) << c.in;
    EXPECT_EQ(std::string(buf), c.out) << c.in;
    EXPECT_EQ(part ? std::string(part) : std::string(), c.part) << c.in;
  }
  // Too small a buffer returns the size needed: the current folder, a backslash, "abc" and the
  // NUL, which is cwd.size() + 5.
  EXPECT_EQ(GetFullPathName("abc", 3, buf, NULL), cwd.size() + 5);

  std::string oldTmp = getenv("TMPDIR") ? getenv("TMPDIR") : "";
  // GetTempPath takes the folder from TMPDIR and returns it with a trailing backslash; the
  // previous value is restored or unset afterwards.
  setenv("TMPDIR", m_dir.Os("tmp").c_str(), 1);
  GetTempPath(MAX_PATH, buf);
  std::string tmp = buf;
  EXPECT_EQ(tmp, m_dir.Win("tmp\\"));
  if (oldTmp.empty()) unsetenv("TMPDIR"); else setenv("TMPDIR", oldTmp.c_str(), 1);

  // A unique number of 0 makes the call pick a number itself and create the file, so two calls
  // return different names.
  UINT u1 = GetTempFileName(cwd.c_str(), "qorx", 0, buf);
  std::string name1 = buf;
  UINT u2 = GetTempFileName(cwd.c_str(), "qor", 0, buf);
  EXPECT_NE(u1, 0u);
  EXPECT_NE(name1, std::string(buf));
  // The check asks only that the name begin with the folder, a backslash and "qor".
  EXPECT_EQ(name1.rfind(cwd + "\\qor", 0), 0u) << name1;
  EXPECT_EQ(name1.substr(name1.size() - 4), ".TMP");
  EXPECT_NE(GetFileAttributes(name1.c_str()), INVALID_FILE_ATTRIBUTES);  // created
  EXPECT_NE(u2, 0u);
  // A given unique number is returned as is and spelled in hex into the name, and no file is
  // created.
  EXPECT_EQ(GetTempFileName(cwd.c_str(), "q", 0x1AB, buf), 0x1ABu);
  EXPECT_EQ(std::string(buf), cwd + "\\q1AB.TMP");
  EXPECT_EQ(GetFileAttributes(buf), INVALID_FILE_ATTRIBUTES);  // a name only

  // SetErrorMode returns the previous mode, so the second call returns what the first one set.
  EXPECT_EQ(SetErrorMode(SEM_FAILCRITICALERRORS), 0u);
  EXPECT_EQ(SetErrorMode(0), (UINT)SEM_FAILCRITICALERRORS);
}

TEST(FileTime, ConvertsToAndFromSystemTimeExactly) {
  // Ticks count 100-nanosecond steps from 1 January 1601. For example, 50976000000000 ticks are
  // 5097600 seconds, or 59 days. 1601 is no leap year, so 31 + 28 days lead to 1 March. The first
  // day is a Monday (1), and 59 mod 7 = 3 days later is a Thursday (4).
  struct Case { ULONGLONG ticks; SYSTEMTIME st; } cases[] = {
      {0ull, {1601, 1, 1, 1, 0, 0, 0, 0}},
      {50976000000000ull, {1601, 3, 4, 1, 0, 0, 0, 0}},
      {116444736000000000ull, {1970, 1, 4, 1, 0, 0, 0, 0}},
      {125963012967890000ull, {2000, 2, 2, 29, 12, 34, 56, 789}},
      {133801631999990000ull, {2024, 12, 2, 31, 23, 59, 59, 999}},
  };
  for (const Case& c : cases) {
    // Splits the 64-bit count into a low and a high DWORD.
    FILETIME ft = {(DWORD)c.ticks, (DWORD)(c.ticks >> 32)}, back;
    SYSTEMTIME st;
    ASSERT_TRUE(FileTimeToSystemTime(&ft, &st)) << c.ticks;
    EXPECT_EQ(memcmp(&st, &c.st, sizeof st), 0) << c.ticks << ": " << st.wYear << "-" << st.wMonth
                                                << "-" << st.wDay << " dow " << st.wDayOfWeek;
    SYSTEMTIME in = c.st;
    // The day of the week is recomputed on output and is not checked on input, so a wrong 6 must
    // not change the result.
    in.wDayOfWeek = 6;  // ignored on input
    ASSERT_TRUE(SystemTimeToFileTime(&in, &back));
    EXPECT_EQ(CompareFileTime(&ft, &back), 0) << c.ticks;
  }
  // Each is invalid: 29 February in 2001, a month of 13, a year before 1601, hour 24, and 1000
  // milliseconds.
  SYSTEMTIME bad[] = {{2001, 2, 0, 29, 0, 0, 0, 0}, {2000, 13, 0, 1, 0, 0, 0, 0},
                      {1600, 12, 0, 31, 0, 0, 0, 0}, {2000, 1, 0, 1, 24, 0, 0, 0},
                      {2000, 1, 0, 1, 0, 0, 0, 1000}};
  FILETIME out;
  for (const SYSTEMTIME& st : bad) {
    EXPECT_FALSE(SystemTimeToFileTime(&st, &out)) << st.wYear << "-" << st.wMonth << "-" << st.wDay;
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_INVALID_PARAMETER);
  }
  // a is 0x1FFFFFFFF and b is 0x200000000. The high word decides, even though a has the larger low
  // word.
  FILETIME a = {0xFFFFFFFFu, 1}, b = {0, 2};
  EXPECT_EQ(CompareFileTime(&a, &b), -1);
  EXPECT_EQ(CompareFileTime(&b, &a), 1);
}

TEST(FileTime, LocalTimeUsesTheOffsetOfThatInstant) {
  std::string oldTz = getenv("TZ") ? getenv("TZ") : "";
  // A POSIX TZ rule: one hour east of UTC, with summer time from the last Sunday of March to the
  // last Sunday of October. Noon UTC is 13:00 locally in January and 14:00 in July.
  setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
  tzset();
  struct Case { SYSTEMTIME utc; WORD localHour; } cases[] = {
      {{2021, 1, 0, 15, 12, 0, 0, 0}, 13}, {{2021, 7, 0, 15, 12, 0, 0, 0}, 14}};
  for (const Case& c : cases) {
    FILETIME ft, local;
    SYSTEMTIME st;
    ASSERT_TRUE(SystemTimeToFileTime(&c.utc, &ft));
    ASSERT_TRUE(FileTimeToLocalFileTime(&ft, &local));
    FileTimeToSystemTime(&local, &st);
    EXPECT_EQ(st.wHour, c.localHour);
  }
  // Restores the previous TZ, or unsets it, and calls tzset so later tests see that zone.
  if (oldTz.empty()) unsetenv("TZ"); else setenv("TZ", oldTz.c_str(), 1);
  tzset();
}

// Each case is the errno that QorFailNextCloseForTests makes the next close fail with, and the
// Win32 error it must map to: EIO to ERROR_WRITE_FAULT, ENOSPC to ERROR_DISK_FULL.
TEST_F(Files, CloseReportsALateWriteError) {
  struct Case {
    int error;
    DWORD expected;
  } cases[] = {{EIO, ERROR_WRITE_FAULT}, {ENOSPC, ERROR_DISK_FULL}};
  for (const Case& c : cases) {
    HANDLE h = Open("late.txt", GENERIC_WRITE, 0, CREATE_ALWAYS);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    ASSERT_TRUE(WriteFile(h, "data", 4, &written, NULL));
    QorFailNextCloseForTests(c.error);
    EXPECT_FALSE(CloseHandle(h));
    EXPECT_EQ(GetLastError(), c.expected);
    // The handle is released even though the close reported an error, so a second close finds no
    // such handle.
    EXPECT_FALSE(CloseHandle(h));  // closed all the same
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_INVALID_HANDLE);
  }
  // A copy whose last write fails on closing is no copy.
  QorWriteFile(m_dir.Os("src.txt"), "S");
  QorWriteFile(m_dir.Os("dst.txt"), "D");
  QorFailNextCloseForTests(EIO);
  EXPECT_FALSE(CopyFile("src.txt", "dst.txt", FALSE));
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_WRITE_FAULT);
  // The failed copy removes the destination rather than leaving a partial copy, and the old "D" is
  // gone as well.
  EXPECT_EQ(GetFileAttributes("dst.txt"), INVALID_FILE_ATTRIBUTES);
}

TEST_F(Files, ReplaceFileContentsIsAllOrNothing) {
  const std::string target = m_dir.Os("doc.txt");
  // With umask 027, a new file gets 0666 & ~027 = 0640.
  mode_t oldMask = umask(027);
  ASSERT_TRUE(QorReplaceFileContents(target.c_str(), "first", 5));
  // umask returns the mask in force, so 027 here shows the replacement put back the mask it found.
  EXPECT_EQ(umask(oldMask), 027u);  // left as it was
  struct stat st;
  ASSERT_EQ(stat(target.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);  // a new file: 0666 less the umask
  ASSERT_EQ(chmod(target.c_str(), 0604), 0);
  ASSERT_EQ(symlink("doc.txt", m_dir.Os("link.txt").c_str()), 0);
  // Writes through the symbolic link. The link stays a link, and the file it names keeps its 0604
  // mode.
  ASSERT_TRUE(QorReplaceFileContents(m_dir.Os("link.txt").c_str(), "second", 6));
  ASSERT_EQ(lstat(m_dir.Os("link.txt").c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));  // the link stays, its file is replaced
  ASSERT_EQ(stat(target.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0604u);
  EXPECT_EQ(QorReadFile(target), "second");

  // Every failure leaves the old contents and no temporary file.
  ASSERT_TRUE(CreateDirectory("folder", NULL));
  // Used when restoring if the saved soft limit was unlimited.
  const rlimit noLimit = {RLIM_INFINITY, RLIM_INFINITY};
  rlimit saved;
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  // Each case gives a label, the path to replace, a setup and its undo, and the Win32 error
  // expected. The replacement always asks for 13 bytes.
  struct Case {
    const char* what;
    std::string path;
    std::function<void()> arrange, undo;
    DWORD error;
  } cases[] = {
      {"late write error", target, [] { QorFailNextCloseForTests(EIO); }, [] {}, ERROR_WRITE_FAULT},
      {"file size limit", target,
       [] {
         // Ignores SIGXFSZ so that exceeding the limit makes the write fail instead of killing the
         // test process.
         signal(SIGXFSZ, SIG_IGN);
         // A 4-byte limit against 13 bytes of new content, which must map to ERROR_DISK_FULL.
         const rlimit small = {4, RLIM_INFINITY};
         setrlimit(RLIMIT_FSIZE, &small);
       },
       [&] {
         // Restores the saved limit, using noLimit when the saved soft limit was unlimited.
         setrlimit(RLIMIT_FSIZE, saved.rlim_cur == RLIM_INFINITY ? &noLimit : &saved);
         signal(SIGXFSZ, SIG_DFL);
       },
       ERROR_DISK_FULL},
      {"read-only file", target, [&] { chmod(target.c_str(), 0444); }, [&] { chmod(target.c_str(), 0604); },
       ERROR_ACCESS_DENIED},
      {"a folder", m_dir.Os("folder"), [] {}, [] {}, ERROR_ACCESS_DENIED},
      {"missing folder", m_dir.Os("none/doc.txt"), [] {}, [] {}, ERROR_PATH_NOT_FOUND},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.arrange();
    // Clears the error first, so the value read afterwards can only come from this call.
    SetLastError(0);
    bool ok = QorReplaceFileContents(c.path.c_str(), "third, longer", 13);
    DWORD error = GetLastError();
    // Undo runs before the checks, so a failing expectation cannot leave the size limit or the
    // mode change in place.
    c.undo();
    EXPECT_FALSE(ok);
    EXPECT_EQ(error, c.error);
    EXPECT_EQ(QorReadFile(target), "second");
    // Only the five known names remain, which proves no temporary file was left behind.
    EXPECT_EQ(Find("*"), (Names{".", "..", "doc.txt", "folder", "link.txt"}));
  }
}

// A pin that keeps the version read: a replacement through it goes over
// that version only, and its own replacement is the version it keeps next.
// Another writer's newer file, or its removal, is refused and left as it
// is; so is a name made a link, and the pin says what it found when it
// refused, though the name leads back since. A path whose folder was
// swapped for a link still writes the file pinned, in its own folder.
TEST_F(Files, APinnedVersionIsReplacedOnlyAsItWasRead) {
  // b.qrx serves later as the target of a link that must not be written through.
  const std::string file = m_dir.Os("a.qrx"), other = m_dir.Os("b.qrx");
  QorWriteFile(file, "read");
  QorWriteFile(other, "other");
  {
    // Pins the version of a.qrx as it is read now.
    QorPinnedFile pin(file.c_str(), true);
    // Replacing through the pin succeeds, and the new content becomes the pinned version, so the
    // next save is accepted too.
    ASSERT_TRUE(QorReplaceFileContents(file.c_str(), "mine", 4));
    ASSERT_TRUE(QorReplaceFileContents(file.c_str(), "mine again", 10)) << "its own save is the version kept";
    QorWriteFile(m_dir.Os("newer"), "theirs");
    // rename puts another writer's file in place under the same name.
    ASSERT_EQ(rename(m_dir.Os("newer").c_str(), file.c_str()), 0);
    EXPECT_FALSE(QorReplaceFileContents(file.c_str(), "lost?", 5));
    // The refusal is reported as ESTALE by QorLastReplacementError for that path.
    EXPECT_EQ(QorLastReplacementError(file.c_str()), ESTALE);
    EXPECT_EQ(pin.LastChange().what, QorPinnedFile::Change::kNewer);
    EXPECT_EQ(QorReadFile(file), "theirs");
    // With the file removed, the next replacement is refused as kGone and does not recreate the
    // file.
    ASSERT_EQ(unlink(file.c_str()), 0);
    EXPECT_FALSE(QorReplaceFileContents(file.c_str(), "back?", 5));
    EXPECT_EQ(pin.LastChange().what, QorPinnedFile::Change::kGone);
    EXPECT_FALSE(fs::exists(file));
  }
  QorWriteFile(file, "read");
  {
    QorPinnedFile pin(file.c_str(), true);
    // The pinned file is moved aside and its name made a link to b.qrx.
    ASSERT_EQ(rename(file.c_str(), m_dir.Os("aside").c_str()), 0);
    ASSERT_EQ(symlink("b.qrx", file.c_str()), 0);
    EXPECT_FALSE(QorReplaceFileContents(file.c_str(), "into b?", 7));
    // Puts the original file back under its name before the pin is asked.
    ASSERT_EQ(unlink(file.c_str()), 0);
    ASSERT_EQ(rename(m_dir.Os("aside").c_str(), file.c_str()), 0);
    // The name again leads to the pinned file, so Changed() is false, while LastChange() still
    // records the link found at the refusal.
    EXPECT_FALSE(pin.Changed());
    const QorPinnedFile::Change change = pin.LastChange();
    EXPECT_EQ(change.what, QorPinnedFile::Change::kLink);
    EXPECT_EQ(change.linkText, "b.qrx");
    EXPECT_EQ(change.leadsTo, fs::canonical(other).string());
    EXPECT_EQ(QorReadFile(other), "other");
    EXPECT_EQ(QorReadFile(file), "read");
  }
  // f holds the pinned file; g holds a same-named file that must stay untouched.
  fs::create_directories(m_dir.Os("f"));
  fs::create_directories(m_dir.Os("g"));
  QorWriteFile(m_dir.Os("f/a.qrx"), "read");
  QorWriteFile(m_dir.Os("g/a.qrx"), "g's");
  {
    QorPinnedFile pin(m_dir.Os("f/a.qrx").c_str(), true);
    // After the pin, f is renamed to f.real and replaced by a link to g.
    ASSERT_EQ(rename(m_dir.Os("f").c_str(), m_dir.Os("f.real").c_str()), 0);
    ASSERT_EQ(symlink("g", m_dir.Os("f").c_str()), 0);
    EXPECT_TRUE(QorReplaceFileContents(m_dir.Os("f/a.qrx").c_str(), "saved", 5));
  }
  EXPECT_EQ(QorReadFile(m_dir.Os("f.real/a.qrx")), "saved");
  EXPECT_EQ(QorReadFile(m_dir.Os("g/a.qrx")), "g's");
  // f.real holds only a.qrx, so no temporary file was left beside it.
  for (const auto& e : fs::directory_iterator(m_dir.Os("f.real"))) EXPECT_EQ(e.path().filename(), "a.qrx");
}

TEST_F(Files, ReplacementInPiecesTakesEffectOnlyOnCommit) {
  const std::string target = m_dir.Os("doc.txt");
  QorWriteFile(target, "old");
  {
    QorFileReplacement replacement;
    // Begin only prepares the new file; the target keeps its old content until Commit.
    ASSERT_TRUE(replacement.Begin(target.c_str()));
    ASSERT_TRUE(replacement.Append("new ", 4));
    ASSERT_TRUE(replacement.Append("contents", 8));
    EXPECT_EQ(QorReadFile(target), "old");   // not before the commit
    EXPECT_EQ(Find("*").size(), 4u);          // ".", "..", the target and the new file
    ASSERT_TRUE(replacement.Commit());
    // Commit ends the replacement, and further Append calls fail with ERROR_INVALID_HANDLE.
    EXPECT_FALSE(replacement.IsOpen());
    EXPECT_FALSE(replacement.Append("x", 1));   // ended
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_INVALID_HANDLE);
  }
  EXPECT_EQ(QorReadFile(target), "new contents");

  // Abandoned: by Abort, by the destructor, by a failed step. The target
  // stays and no new file is left.
  struct Case {
    const char* what;
    std::function<bool(QorFileReplacement&)> finish;
    DWORD error;
  } cases[] = {
      {"abort", [](QorFileReplacement& r) { r.Abort(); return r.Commit() != FALSE; }, ERROR_INVALID_HANDLE},
      {"destructor", [](QorFileReplacement&) { return false; }, 0},
      {"late write error",
       [](QorFileReplacement& r) {
         // The close in Commit fails with EIO, which must report ERROR_WRITE_FAULT and keep the
         // target.
         QorFailNextCloseForTests(EIO);
         return r.Commit() != FALSE;
       },
       ERROR_WRITE_FAULT},
      {"made read-only meanwhile",
       [&](QorFileReplacement& r) {
         // Making the target read-only after Begin makes Commit refuse with ERROR_ACCESS_DENIED;
         // 0644 is restored before returning.
         chmod(target.c_str(), 0444);
         bool ok = r.Commit();
         chmod(target.c_str(), 0644);
         return ok;
       },
       ERROR_ACCESS_DENIED},
      {"null data", [](QorFileReplacement& r) { return r.Append(nullptr, 3) || r.Commit(); }, ERROR_INVALID_HANDLE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    {
      QorFileReplacement replacement;
      ASSERT_TRUE(replacement.Begin(target.c_str()));
      ASSERT_TRUE(replacement.Append("third", 5));
      // Cleared so that the destructor case, where no call fails, reads back 0.
      SetLastError(0);
      EXPECT_FALSE(c.finish(replacement));
      EXPECT_EQ(GetLastError(), c.error);
      // Whenever an error is expected, the replacement must have closed itself; the destructor
      // case passes this check while still open.
      EXPECT_FALSE(replacement.IsOpen() && c.error);
    }
    // Checked after the scope, so the destructor has run and the target and folder are as before.
    EXPECT_EQ(QorReadFile(target), "new contents");
    EXPECT_EQ(Find("*"), (Names{".", "..", "doc.txt"}));
  }
  QorFileReplacement unopened;
  // Commit without Begin fails.
  EXPECT_FALSE(unopened.Commit());
  ASSERT_EQ(chmod(target.c_str(), 0444), 0);
  // Begin on a read-only target fails at once with ERROR_ACCESS_DENIED and creates no file.
  EXPECT_FALSE(unopened.Begin(target.c_str()));   // refused as the whole-file form refuses it
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_ACCESS_DENIED);
  EXPECT_EQ(Find("*"), (Names{".", "..", "doc.txt"}));
}

TEST(HandleTable, ObjectLivesWhileACallHoldsIt) {
  int closes = 0;
  auto object = std::make_shared<int>(7);
  std::weak_ptr<int> weak = object;
  // The close callback counts its calls and returns ERROR_WRITE_FAULT, which CloseHandle reports
  // when the callback runs there.
  auto close = [&](void*) {
    ++closes;
    return DWORD(ERROR_WRITE_FAULT);
  };
  HANDLE h = QorHandleCreate(QOR_HANDLE_FIND, std::move(object), close);
  // Takes a shared reference to the stored object, as a call in progress would.
  std::shared_ptr<int> held = QorHandleObjectAs<int>(h, QOR_HANDLE_FIND);
  EXPECT_TRUE(CloseHandle(h));  // a user remains: it releases the object later
  // After CloseHandle the handle no longer resolves, yet the held reference keeps the object
  // alive.
  EXPECT_EQ(QorHandleObject(h, QOR_HANDLE_FIND), nullptr);
  EXPECT_EQ(*held, 7);
  held.reset();
  // Dropping the last holder outside CloseHandle frees the object without running the close
  // callback; closes stays 0.
  EXPECT_TRUE(weak.expired());
  EXPECT_EQ(closes, 0);
  // The last reference: the close runs in CloseHandle and its error is reported.
  h = QorHandleCreate(QOR_HANDLE_FIND, std::make_shared<int>(1), close);
  // With no other holder, CloseHandle runs the callback itself and returns FALSE with its error.
  EXPECT_FALSE(CloseHandle(h));
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_WRITE_FAULT);
  EXPECT_EQ(closes, 1);
}

TEST_F(Files, HandleClosedWhileAnotherThreadReads) {
  // 1024 bytes in 16-byte reads reach the end after 64 reads, and the reader then rewinds, so it
  // keeps reading until the handle is closed.
  QorWriteFile(m_dir.Os("r.txt"), std::string(1024, 'x'));
  for (int round = 0; round < 20; ++round) {
    HANDLE h = Open("r.txt", GENERIC_READ, FILE_SHARE_READ);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    // Atomic because the reader thread counts and the main thread waits on the same counter.
    std::atomic<int> reads{0};
    std::thread reader([&] {
      char buffer[16];
      DWORD n = 0;
      for (; ReadFile(h, buffer, sizeof buffer, &n, NULL); ++reads)
        if (n == 0) SetFilePointer(h, 0, NULL, FILE_BEGIN);
    });
    while (reads < 10) std::this_thread::yield();
    // The close must succeed while the other thread may be inside ReadFile. The reader stops once
    // ReadFile fails on the closed handle, which lets join return. Twenty rounds vary the timing.
    EXPECT_TRUE(CloseHandle(h));
    reader.join();
  }
}

TEST_F(Files, ReadFileContentsTakesRegularFilesOnly) {
  // A NUL and a 0xff byte check that contents are taken as bytes, not as a C string.
  std::string bytes("a\0b\xff", 4);
  bytes += std::string(200000, 'x');  // more than one read
  QorWriteFile(m_dir.Os("data.bin"), bytes);
  std::string out = "old";
  // out starts as "old", so equality proves the contents replace the output rather than append to
  // it.
  ASSERT_TRUE(QorReadFileContents(m_dir.Os("data.bin").c_str(), &out));
  EXPECT_EQ(out, bytes);
  QorWriteFile(m_dir.Os("empty"), "");
  EXPECT_TRUE(QorReadFileContents(m_dir.Os("empty").c_str(), &out));
  EXPECT_EQ(out, "");

  // Folders, pipes without a writer, missing files and bad arguments: false
  // at once, the output emptied.
  ASSERT_EQ(mkdir(m_dir.Os("x.rtf").c_str(), 0755), 0);
  // A FIFO with no writer must be refused rather than waited on.
  ASSERT_EQ(mkfifo(m_dir.Os("pipe.emf").c_str(), 0644), 0);
  for (const char* name : {"x.rtf", "pipe.emf", "missing"}) {
    out = "old";
    EXPECT_FALSE(QorReadFileContents(m_dir.Os(name).c_str(), &out)) << name;
    EXPECT_EQ(out, "") << name;
  }
  // An empty path, a null path and a null output each fail.
  EXPECT_FALSE(QorReadFileContents("", &out));
  EXPECT_FALSE(QorReadFileContents(nullptr, &out));
  EXPECT_FALSE(QorReadFileContents(m_dir.Os("data.bin").c_str(), nullptr));
}

// The mark of the position a result document was written for is read as an
// RTF reader reads its group, also from a document past the 1 MiB read
// whole, read in 64 KiB pieces: an escaped brace, an escaped byte or the
// group's end at the end of the first piece loses nothing.
TEST_F(Files, ResultDocumentMarkIsReadWhereverAPieceEnds) {
  // Opens the document, its info group and the position mark, whose path begins "../x/a"; 'p'
  // padding fills the rest of the first 65536 bytes.
  const std::string start = "{\\rtf1{\\info{\\*\\qorposition ../x/a";
  // Each case ends the first piece with part of an RTF escape or with the closing brace. rest
  // finishes it in the next piece, and path is what the escape must decode to.
  const struct {
    const char* what;
    std::string ending;   // ends at byte 65536
    std::string rest;
    std::string path;     // after "../x/a" and the padding
  } cases[] = {
      {"an escaped brace", "\\}", "b.qrx}}", "}b.qrx"},
      {"a backslash", "\\", "}b.qrx}}", "}b.qrx"},
      {"an escaped byte cut", "\\'c", "3.qrx}}", "\xc3.qrx"},
      {"the group's end", ".qrx}", "}", ".qrx"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Pads so that the ending occupies the last bytes up to 65536.
    std::string bytes = start + std::string(65536 - start.size() - c.ending.size(), 'p') + c.ending;
    ASSERT_EQ(bytes.size(), 65536u);
    // A megabyte of text after the mark takes the file past the size that is read whole.
    bytes += c.rest + "\\viewkind4 " + std::string(size_t(1) << 20, 't') + "}";
    QorWriteFile(m_dir.Os("d.rtf"), bytes);
    const std::string path = "../x/a" + std::string(65536 - start.size() - c.ending.size(), 'p') + c.path;
    bool rtf = false;
    int error = 0;
    const std::string read = QorResultDocumentWrittenFor(m_dir.Os("d.rtf"), &rtf, &error);
    // Compared with EXPECT_TRUE so a failure prints only the length and last bytes, not a 64 KiB
    // path.
    EXPECT_TRUE(read == path) << "read " << read.size() << " bytes, ending " << read.substr(read.size() - std::min<size_t>(read.size(), 8));
    EXPECT_TRUE(rtf);
    EXPECT_EQ(error, 0);
    // The in-memory reader must give the same path from the same bytes.
    EXPECT_TRUE(QorResultDocumentWrittenForBytes(bytes) == path);
  }
}

// The mark names the position from the folder the document is written in,
// links resolved, and that names the position file again wherever the two
// folders have moved together; a mark of an earlier build (a full path)
// names it as it stands.
TEST_F(Files, ResultDocumentMarkNamesThePositionFromTheDocumentsFolder) {
  // mkdir -p creates the nested folders in one call.
  for (const char* folder : {"p/A", "p/shared", "q"}) ASSERT_EQ(system(("mkdir -p " + m_dir.Os(folder)).c_str()), 0);
  QorWriteFile(m_dir.Os("p/A/a{b}.qrx"), "x");
  QorWriteFile(m_dir.Os("p/shared/s.rtf"), "");
  // a.rtf in p/A leads to p/shared/s.rtf, and q/A leads to p/A, so either end of a mark may sit
  // behind a link.
  ASSERT_EQ(symlink("../shared/s.rtf", m_dir.Os("p/A/a.rtf").c_str()), 0);
  ASSERT_EQ(symlink("../p/A", m_dir.Os("q/A").c_str()), 0);
  // A position that is itself a link, beside its document.
  QorWriteFile(m_dir.Os("p/shared/t.qrx"), "x");
  ASSERT_EQ(symlink("../shared/t.qrx", m_dir.Os("p/A/l.qrx").c_str()), 0);
  const struct {
    std::string position, document, mark;
  } cases[] = {
      {m_dir.Os("p/A/a{b}.qrx"), m_dir.Os("p/A/neu.rtf"), "a\\{b\\}.qrx"},
      {m_dir.Os("p/A/a{b}.qrx"), m_dir.Os("p/A/a.rtf"), "../A/a\\{b\\}.qrx"},
      {m_dir.Os("q/A/a{b}.qrx"), m_dir.Os("p/shared/s.rtf"), "../A/a\\{b\\}.qrx"},
      {m_dir.Os("q/A/a{b}.qrx"), m_dir.Os("q/A/neu.rtf"), "a\\{b\\}.qrx"},
      {m_dir.Os("p/A/l.qrx"), m_dir.Os("p/A/l.rtf"), "../shared/t.qrx"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.document);
    EXPECT_EQ(QorResultDocumentMark(c.position, c.document), "{\\*\\qorposition " + c.mark + "}");
  }
  // Moved as a whole: the mark read from the document names the moved file.
  QorWriteFile(m_dir.Os("p/shared/s.rtf"),
               "{\\rtf1{\\info" + QorResultDocumentMark(m_dir.Os("p/A/a{b}.qrx"), m_dir.Os("p/A/a.rtf")) + "}}");
  // Writes the mark into s.rtf, then moves the whole of p into q/p2, so both folders move
  // together.
  ASSERT_EQ(rename(m_dir.Os("p").c_str(), m_dir.Os("q/p2").c_str()), 0);
  char* document = realpath(m_dir.Os("q/p2/shared/s.rtf").c_str(), nullptr);
  char* position = realpath(m_dir.Os("q/p2/A/a{b}.qrx").c_str(), nullptr);
  ASSERT_TRUE(document && position);
  // The mark read from the moved document leads to the moved position. An absolute mark is
  // returned unchanged and an empty mark stays empty. realpath allocates its results, which are
  // freed below.
  EXPECT_EQ(QorResultDocumentPositionOf(document, QorResultDocumentWrittenFor(document)), position);
  EXPECT_EQ(QorResultDocumentPositionOf(document, "/alt/a.qrx"), "/alt/a.qrx");
  EXPECT_EQ(QorResultDocumentPositionOf(document, ""), "");
  free(document);
  free(position);
}

// The identity a position keeps goes into the mark right before the path,
// and only that group, of a mark that names a position, reads back as it.
TEST_F(Files, ResultDocumentMarkCarriesThePositionsIdentity) {
  // id is 32 lowercase hex digits; any other identity is left out of the mark, leaving the path
  // group alone.
  QorWriteFile(m_dir.Os("a.qrx"), "x");
  const std::string id = "0123456789abcdef0123456789abcdef", path = "{\\*\\qorposition a.qrx}";
  EXPECT_EQ(QorResultDocumentMark(m_dir.Os("a.qrx"), m_dir.Os("a.rtf"), id), "{\\*\\qorpositionid " + id + "}" + path);
  // Uppercase letters, 31 or 33 digits, or a non-hex string are each dropped.
  for (const std::string& no : {std::string("0123456789ABCDEF0123456789ABCDEF"), id.substr(1), id + "0", std::string("../x")})
    EXPECT_EQ(QorResultDocumentMark(m_dir.Os("a.qrx"), m_dir.Os("a.rtf"), no), path) << no;
  const struct {
    std::string info, path, identity;
  } cases[] = {
      {"{\\*\\qorpositionid " + id + "}" + path, "a.qrx", id},
      {"{\\*\\qorpositionid " + id + "} " + path, "a.qrx", ""},
      {path + "{\\*\\qorpositionid " + id + "}", "a.qrx", ""},
      {"{\\*\\qorpositionid " + id.substr(1) + "0}" + path, "a.qrx", id.substr(1) + "0"},
      {"{\\*\\qorpositionid x" + id.substr(1) + "}" + path, "a.qrx", ""},
      {"{\\*\\qorpositionid " + id + "}{\\*\\qorposition }", "", ""},
      {"{\\*\\qorpositionid " + id + "}", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.info);
    const std::string bytes = "{\\rtf1{\\info" + c.info + "}\\viewkind4 text\\par}";
    QorWriteFile(m_dir.Os("d.rtf"), bytes);
    // Starting both outputs as "?" shows that the readers write them even when the identity is
    // empty.
    std::string fromFile = "?", fromBytes = "?";
    // The two null pointers skip the RTF flag and error outputs.
    EXPECT_EQ(QorResultDocumentWrittenFor(m_dir.Os("d.rtf"), nullptr, nullptr, &fromFile), c.path);
    EXPECT_EQ(QorResultDocumentWrittenForBytes(bytes, nullptr, &fromBytes), c.path);
    EXPECT_EQ(fromFile, c.identity);
    EXPECT_EQ(fromBytes, c.identity);
  }
}
