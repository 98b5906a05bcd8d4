// File-system helpers, the buffered copy and the read-only switch on each
// test's own folder.
#include <FileCopy.h>
#include <FileSystem.h>
#include <qortest.h>

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <csignal>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Walks the list from head to tail and copies each string into a std::vector, so gtest can compare
// a whole list in one EXPECT_EQ and print both sides when they differ.
std::vector<std::string> Items(const CStringList& list) {
  std::vector<std::string> out;
  for (POSITION pos = list.GetHeadPosition(); pos;) out.push_back(list.GetNext(pos).GetString());
  return out;
}

class FileHelpers : public QorTestFolder {};

TEST_F(FileHelpers, ExistenceAndExtensions) {
  CFileSystem fs;
  QorWriteFile(m_dir.Os("Pos1.QRX"), "x");
  mkdir(m_dir.Os("sub").c_str(), 0755);
  EXPECT_TRUE(fs.FileExists(m_dir.Win("Pos1.QRX").c_str()));
  // The file was written as "Pos1.QRX", so this lookup succeeds only because name matching ignores
  // case.
  EXPECT_TRUE(fs.FileExists("pos1.qrx"));
  EXPECT_FALSE(fs.FileExists(m_dir.Win("missing").c_str()));
  EXPECT_FALSE(fs.FileExists(""));
  // Folders exist too, with or without a closing backslash.
  EXPECT_TRUE(fs.FileExists(m_dir.Win("sub").c_str()));
  EXPECT_TRUE(fs.FileExists((m_dir.Win("sub") + "\\").c_str()));
  EXPECT_TRUE(fs.FileExists(m_dir.WinPath().c_str()));

  struct {
    const char* path;
    const char* ext;
  } cases[] = {{"Pos1.QRX", "qrx"}, {".profile", ""}, {"name.", ""}, {"name", ""},
               {"C:\\a.b\\name", "b\\name"}, {"a.tar.GZ", "gz"}};
  // The extension is the text after the last dot, lowercased. "a.tar.GZ" gives "gz", and a dot at
  // the start or end of the name gives an empty result.
  for (auto c : cases) EXPECT_STREQ(fs.GetExtension(c.path), c.ext) << c.path;

  LONGLONG time = 0;
  // The relative name resolves in the test folder. The time comes back in whole seconds, the same
  // unit as stat's st_mtime, so the two values compare directly.
  EXPECT_TRUE(fs.GetModificationTime("Pos1.QRX", time));
  struct stat st;
  stat(m_dir.Os("Pos1.QRX").c_str(), &st);
  EXPECT_EQ(time, (LONGLONG)st.st_mtime);
  EXPECT_FALSE(fs.GetModificationTime("missing", time));
}

TEST_F(FileHelpers, FileListsAndSorting) {
  QorWriteFile(m_dir.Os("B.qrx"), "x");
  QorWriteFile(m_dir.Os("a.qrx"), "x");
  QorWriteFile(m_dir.Os("c.txt"), "x");
  mkdir(m_dir.Os("d.qrx").c_str(), 0755);
  CFileSystem fs;
  // Attribute 0 does not filter out folders: the folder "d.qrx" matches the pattern and is listed.
  // Names carry no folder because the pattern has none.
  std::unique_ptr<CStringList> list(fs.GetFileList("*.qrx", 0));
  // false sorts without regard to case (a, B, d). true compares raw characters, so "B" (66) comes
  // before "a" (97).
  fs.SortList(list.get(), false);
  EXPECT_EQ(Items(*list), (std::vector<std::string>{"a.qrx", "B.qrx", "d.qrx"}));
  fs.SortList(list.get(), true);
  EXPECT_EQ(Items(*list), (std::vector<std::string>{"B.qrx", "a.qrx", "d.qrx"}));

  // With FILE_ATTRIBUTE_DIRECTORY only the folder is returned. Because the pattern is a full path,
  // the entry carries that same folder prefix.
  std::unique_ptr<CStringList> dirs(fs.GetFileList((m_dir.WinPath() + "\\*").c_str(), FILE_ATTRIBUTE_DIRECTORY));
  EXPECT_EQ(Items(*dirs), std::vector<std::string>{m_dir.Win("d.qrx")});
  std::unique_ptr<CStringList> none(fs.GetFileList("*.none", 0));
  // A pattern with no match still yields a list object, just an empty one, which is why the
  // pointer is dereferenced without a null check.
  EXPECT_TRUE(none->IsEmpty());
}

TEST_F(FileHelpers, FullPathLeavesTheCurrentFolderAlone) {
  mkdir(m_dir.Os("sub").c_str(), 0755);
  CFileSystem fs;
  CString here = fs.GetFullPath("");
  EXPECT_STREQ(here, m_dir.WinPath().c_str());
  EXPECT_STREQ(fs.GetFullPath("sub"), m_dir.Win("sub").c_str());
  // A second call gives the same folder, which shows that resolving a path does not change the
  // current folder.
  EXPECT_STREQ(fs.GetFullPath(""), here);
  EXPECT_STREQ(fs.GetFullPath("missing"), "");
}

TEST_F(FileHelpers, CopyCarriesDataAndStatus) {
  std::string data;
  // 200000 bytes cycling through a to z, so a dropped, repeated or reordered chunk would change
  // the content compared below.
  for (int i = 0; i < 200000; ++i) data += (char)('a' + i % 26);
  QorWriteFile(m_dir.Os("src.qrx"), data);
  ASSERT_TRUE(CopyFileBuffered("copy.qrx", "src.qrx"));
  EXPECT_EQ(QorReadFile(m_dir.Os("copy.qrx")), data);
  struct stat a, b;
  stat(m_dir.Os("src.qrx").c_str(), &a);
  stat(m_dir.Os("copy.qrx").c_str(), &b);
  // The copy takes over the source's modification time, not the time the copy was made.
  EXPECT_EQ(a.st_mtime, b.st_mtime);

  QorWriteFile(m_dir.Os("empty"), "");
  EXPECT_TRUE(CopyFileBuffered("empty2", "empty"));
  EXPECT_EQ(QorReadFile(m_dir.Os("empty2")), "");

  ASSERT_TRUE(SetFileReadOnly("src.qrx", true));
  ASSERT_TRUE(CopyFileBuffered("ro.qrx", "src.qrx"));
  // The read-only attribute travels with the copy.
  EXPECT_EQ(GetFileAttributesA("ro.qrx") & FILE_ATTRIBUTE_READONLY, (DWORD)FILE_ATTRIBUTE_READONLY);
  stat(m_dir.Os("src.qrx").c_str(), &b);
  EXPECT_EQ(a.st_mtime, b.st_mtime);   // the switch leaves the times alone
  EXPECT_TRUE(SetFileReadOnly("src.qrx", false));
  EXPECT_EQ(GetFileAttributesA("src.qrx") & FILE_ATTRIBUTE_READONLY, 0u);
  EXPECT_TRUE(SetFileReadOnly("missing", true));
}

TEST_F(FileHelpers, FailedCopiesReportFalseAndLeaveNoTarget) {
  // When the source is missing, no empty target file is created either.
  EXPECT_FALSE(CopyFileBuffered("target", "missing"));
  EXPECT_NE(access(m_dir.Os("target").c_str(), F_OK), 0);

  QorWriteFile(m_dir.Os("src"), "data");
  mkdir(m_dir.Os("folder").c_str(), 0755);
  // A target inside a folder that does not exist makes the copy fail.
  EXPECT_FALSE(CopyFileBuffered("nofolder\\target", "src"));
  // A source that cannot be read to its end: a folder opened as a file.
  EXPECT_FALSE(CopyFileBuffered("target2", "folder"));
  EXPECT_NE(access(m_dir.Os("target2").c_str(), F_OK), 0);
}

TEST_F(FileHelpers, ACopyThatFailsPartWayRemovesItsTarget) {
  std::string data(300000, 'x');
  QorWriteFile(m_dir.Os("big"), data);
  // Writes beyond 100000 bytes fail (EFBIG) while the limit holds.
  struct rlimit old;
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
  struct rlimit small = old;
  small.rlim_cur = 100000;
  // SIGXFSZ is ignored because its default action ends the process. Ignoring it lets the failing
  // write return EFBIG to the copy instead.
  sighandler_t oldHandler = signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  bool copied = CopyFileBuffered("partial", "big");
  // The old limit and handler are put back right after the copy and before any expectation, so
  // gtest output and later tests run without the 100000-byte cap.
  setrlimit(RLIMIT_FSIZE, &old);
  signal(SIGXFSZ, oldHandler);
  EXPECT_FALSE(copied);
  EXPECT_NE(access(m_dir.Os("partial").c_str(), F_OK), 0);
}

TEST_F(FileHelpers, PathsNamesAndDrives) {
  CFileSystem fs;
  struct {
    const char* folder;
    const char* name;
    const char* joined;
  } joins[] = {{"", "a", "a"}, {"x", "a", "x\\a"}, {"x\\", "a", "x\\a"}, {"\\", "tmp", "\\tmp"}};
  // A backslash is added only when the folder lacks one, and an empty folder yields the bare name.
  for (auto c : joins) EXPECT_STREQ(fs.JoinPath(c.folder, c.name), c.joined) << c.folder;

  struct {
    const char* path;
    const char* name;
    const char* title;
    const char* changed;   // extension "txt"
    const char* drive;
  } paths[] = {
      {"\\a.b\\name.qrx", "name.qrx", "name", "\\a.b\\name.txt", "\\"},
      {"a.b\\name", "name", "name", "a.b\\name.txt", ""},
      {"name.", "name.", "name.", "name.txt", ""},
      {".profile", ".profile", ".profile", ".profile.txt", ""},
      {"x/y.tar.gz", "y.tar.gz", "y.tar", "x/y.tar.txt", ""},
      {"C:\\w\\p.qrx", "p.qrx", "p", "C:\\w\\p.txt", "C:\\"},
      {"C:p.qrx", "C:p.qrx", "C:p", "C:p.txt", "C:"},
  };
  // The title drops only the last extension ("y.tar.gz" becomes "y.tar"). The drive part is "\\"
  // for a rooted path, "C:\\" for a drive root and "C:" for a drive-relative path.
  for (auto c : paths) {
    EXPECT_STREQ(fs.GetFileName(c.path), c.name) << c.path;
    EXPECT_STREQ(fs.GetFileTitle(c.path), c.title) << c.path;
    EXPECT_STREQ(fs.ChangeExtension(c.path, "txt"), c.changed) << c.path;
    EXPECT_STREQ(fs.GetDrivePart(c.path), c.drive) << c.path;
  }
  // A leading dot in the new extension is not doubled: "a.qrx" becomes "a.bak", not "a..bak".
  EXPECT_STREQ(fs.ChangeExtension("a.qrx", ".bak"), "a.bak");

  std::unique_ptr<CStringList> drives(fs.GetDriveList());
  // The drive list holds a single root, "\\". So "c:\\" is no drive: its kind is DRIVE_NO_ROOT_DIR
  // and switching to 'c' fails.
  EXPECT_EQ(Items(*drives), std::vector<std::string>{"\\"});
  EXPECT_TRUE(fs.IsDrive("\\"));
  EXPECT_FALSE(fs.IsDrive(m_dir.WinPath().c_str()));
  EXPECT_FALSE(fs.IsDrive("c:\\"));
  EXPECT_EQ(fs.GetDriveKind("\\"), (UINT)DRIVE_FIXED);
  EXPECT_EQ(fs.GetDriveKind("c:\\"), (UINT)DRIVE_NO_ROOT_DIR);
  EXPECT_FALSE(fs.ChangeDrive('c'));
  EXPECT_STREQ(fs.GetVolumeName("\\"), "");
  LONGLONG total = fs.GetTotalSpace(m_dir.WinPath().c_str()), free = fs.GetFreeSpace(m_dir.WinPath().c_str());
  EXPECT_GT(total, 0);
  EXPECT_GE(total, free);
  EXPECT_GE(free, 0);
  // A path that cannot be queried gives -1 instead of a size. The empty path counts as such a path
  // for GetTotalSpace.
  EXPECT_EQ(fs.GetFreeSpace("missing"), -1);
  EXPECT_EQ(fs.GetTotalSpace(""), -1);
  // ".." is resolved against the current (test) folder, so "a\\..\\b" becomes that folder's "b".
  EXPECT_STREQ(fs.GetAbsolutePath("a\\..\\b"), m_dir.Win("b").c_str());
}

TEST_F(FileHelpers, QueriesAndSmallChanges) {
  CFileSystem fs;
  QorWriteFile(m_dir.Os("f.txt"), "12345");
  EXPECT_TRUE(fs.Exists("f.txt"));
  EXPECT_FALSE(fs.Exists(""));
  EXPECT_FALSE(fs.DirectoryExists("f.txt"));
  EXPECT_TRUE(fs.DirectoryExists(m_dir.WinPath().c_str()));
  ULONGLONG size = 0;
  EXPECT_TRUE(fs.GetSize("f.txt", size));
  EXPECT_EQ(size, 5u);
  EXPECT_FALSE(fs.GetSize("missing", size));
  BYTE attributes = 0;
  EXPECT_TRUE(fs.GetAttributes(m_dir.WinPath().c_str(), attributes));
  // The attributes arrive as a BYTE using CFile's flag bits, and the directory bit is set for the
  // test folder.
  EXPECT_TRUE(attributes & CFile::directory);

  LONGLONG time = 0;
  // 1000000000 seconds is written and then read back unchanged through GetModificationTime.
  EXPECT_TRUE(fs.SetModificationTime("f.txt", 1000000000));
  EXPECT_TRUE(fs.GetModificationTime("f.txt", time));
  EXPECT_EQ(time, 1000000000);
  EXPECT_TRUE(fs.GetCreationTime("f.txt", time));
  EXPECT_TRUE(fs.GetAccessTime("f.txt", time));
  // A time of 0 would be taken as "keep the time": refused, not reported done.
  EXPECT_FALSE(fs.SetModificationTime("f.txt", 0));
  EXPECT_FALSE(fs.SetModificationTime("missing", 1000000000));

  // Every missing level is made, whether the path is relative or absolute and whether or not it
  // ends in a backslash. A file in the way ("f.txt\\x") makes the call fail.
  EXPECT_TRUE(fs.MakeDirectoryTree("a\\b\\c"));
  EXPECT_TRUE(fs.DirectoryExists("a\\b\\c"));
  EXPECT_TRUE(fs.MakeDirectoryTree(m_dir.Win("a\\b\\d").c_str()));
  EXPECT_TRUE(fs.MakeDirectoryTree("a\\b\\"));
  EXPECT_FALSE(fs.MakeDirectoryTree("f.txt\\x"));
  // MakeDirectory fails on a folder that already exists, unlike MakeDirectoryTree.
  EXPECT_FALSE(fs.MakeDirectory("a"));   // exists already
  EXPECT_TRUE(fs.MakeDirectory("e"));

  EXPECT_TRUE(fs.ChangeDirectory("a\\b\\"));
  EXPECT_STREQ(fs.GetFullPath(""), m_dir.Win("a\\b").c_str());
  EXPECT_TRUE(fs.ChangeDirectory(m_dir.WinPath().c_str()));
  EXPECT_FALSE(fs.ChangeDirectory("missing\\"));

  // With false, the list holds bare folder names ("c", "d"). With true, each name is prefixed by
  // the parent ("a\\b").
  std::unique_ptr<CStringList> dirs(fs.GetDirectoryList("a\\b", false));
  fs.SortList(dirs.get(), false);
  EXPECT_EQ(Items(*dirs), (std::vector<std::string>{"c", "d"}));
  dirs.reset(fs.GetDirectoryList("a", true));
  EXPECT_EQ(Items(*dirs), std::vector<std::string>{"a\\b"});

  // Box collects every string handed to AddString. Both fill calls below add the one folder, so it
  // appears twice.
  struct Box {
    std::vector<std::string> items;
    int AddString(const char* text) {
      items.push_back(text);
      return (int)items.size() - 1;
    }
  } box;
  fs.FillComboBox(&box, dirs.get());
  fs.FillListBox(&box, dirs.get());
  EXPECT_EQ(box.items, (std::vector<std::string>{"a\\b", "a\\b"}));
}

TEST_F(FileHelpers, ReadOnlyFolderProbeKeepsExistingFiles) {
  CFileSystem fs;
  mkdir(m_dir.Os("w").c_str(), 0755);
  // A writable folder reports false, and the probe file the check writes is removed again
  // afterwards.
  EXPECT_FALSE(fs.IsReadOnlyDirectory("w"));
  EXPECT_NE(access(m_dir.Os("w/xxxxtest.999").c_str(), F_OK), 0);   // the probe is gone
  // A folder that does not exist counts as read-only.
  EXPECT_TRUE(fs.IsReadOnlyDirectory("missing"));
  // A file of that name that was there before is neither truncated nor deleted.
  QorWriteFile(m_dir.Os("w/xxxxtest.999"), "mine");
  EXPECT_FALSE(fs.IsReadOnlyDirectory("w"));
  EXPECT_EQ(QorReadFile(m_dir.Os("w/xxxxtest.999")), "mine");
  std::unique_ptr<CStringList> left(fs.GetFileList("w\\*", 0));
  EXPECT_EQ(Items(*left), std::vector<std::string>{"w\\xxxxtest.999"});
}

TEST_F(FileHelpers, RenameAndCopyFiles) {
  CFileSystem fs;
  QorWriteFile(m_dir.Os("a.txt"), "A");
  QorWriteFile(m_dir.Os("b.txt"), "B");
  struct {
    const char* from;
    const char* to;
    bool result;
  } renames[] = {{"a.txt", "a.txt", true}, {"missing", "c.txt", false}, {"a.txt", "b.txt", false},
                 {"a.txt", "c.txt", true}};
  // Renaming to the same name succeeds. A missing source fails, and so does an existing target,
  // which keeps its content.
  for (auto c : renames) EXPECT_EQ(fs.Rename(c.from, c.to), c.result) << c.from << " " << c.to;
  EXPECT_EQ(QorReadFile(m_dir.Os("b.txt")), "B");   // an existing target is kept
  EXPECT_EQ(QorReadFile(m_dir.Os("c.txt")), "A");
  // The three-argument form takes the folder separately and renames "c.txt" to "d.txt" inside it.
  EXPECT_TRUE(fs.Rename(m_dir.WinPath().c_str(), "c.txt", "d.txt"));
  EXPECT_TRUE(fs.Exists("d.txt"));

  EXPECT_TRUE(fs.CopyFileOver("d.txt", "b.txt"));
  EXPECT_EQ(QorReadFile(m_dir.Os("b.txt")), "A");
  EXPECT_FALSE(fs.CopyFileOver("missing", "b.txt"));

  mkdir(m_dir.Os("out").c_str(), 0755);
  mkdir(m_dir.Os("x.txt").c_str(), 0755);   // a folder matching the pattern is no file to copy
  // Only b.txt and d.txt are files matching "*.txt" here. a.txt was renamed away, and x.txt is a
  // folder that is skipped.
  EXPECT_TRUE(fs.CopyFiles("*.txt", "out", false, 0));
  std::unique_ptr<CStringList> copied(fs.GetFileList("out\\*", 0));
  fs.SortList(copied.get(), false);
  EXPECT_EQ(Items(*copied), (std::vector<std::string>{"out\\b.txt", "out\\d.txt"}));
  // A target folder that does not exist makes the whole call fail.
  EXPECT_FALSE(fs.CopyFiles("*.txt", "nofolder", true, 0));

  EXPECT_FALSE(fs.RemoveFile("missing"));
  ASSERT_TRUE(SetFileReadOnly("out\\b.txt", true));
  // One read-only file makes RemoveFiles return false, yet the other matches are still deleted.
  EXPECT_FALSE(fs.RemoveFiles("out\\*.txt"));   // the read-only file fails, the other goes
  EXPECT_TRUE(fs.Exists("out\\b.txt"));
  EXPECT_FALSE(fs.Exists("out\\d.txt"));
}

TEST_F(FileHelpers, CompareFilesBlockByBlock) {
  CFileSystem fs;
  std::string big(25000, 'q');
  std::string lastDiffers = big;
  lastDiffers.back() = 'r';
  QorWriteFile(m_dir.Os("a"), big);
  QorWriteFile(m_dir.Os("same"), big);
  QorWriteFile(m_dir.Os("last"), lastDiffers);
  QorWriteFile(m_dir.Os("short"), big.substr(1));
  QorWriteFile(m_dir.Os("empty1"), "");
  QorWriteFile(m_dir.Os("empty2"), "");
  struct {
    const char* other;
    bool equal;
  } cases[] = {{"same", true}, {"last", false}, {"short", false}, {"missing", false}};
  // 25000 bytes in each file. A difference in the very last byte, a length one byte shorter, or a
  // missing file all count as unequal.
  for (auto c : cases) EXPECT_EQ(fs.CompareFiles("a", c.other), c.equal) << c.other;
  // Two empty files compare equal.
  EXPECT_TRUE(fs.CompareFiles("empty1", "empty2"));
}

class FileTrees : public QorTestFolder {
 protected:
  void SetUp() override {
    QorTestFolder::SetUp();
    QorWriteFile(m_dir.Os("src/a.txt"), "aaa");
    QorWriteFile(m_dir.Os("src/B.dat"), std::string(20000, 'b'));
    QorWriteFile(m_dir.Os("src/.hidden"), "h");
    QorWriteFile(m_dir.Os("src/sub/c.txt"), "cc");
    QorWriteFile(m_dir.Os("src/sub/deep/d.txt"), "d");
    QorWriteFile(m_dir.Os("outside/keep.txt"), "keep");
  }
  CFileSystem fs;
};

TEST_F(FileTrees, CopyCompareAndMeasure) {
  // Top level only: a.txt (3) + B.dat (20000) + .hidden (1) = 20004 bytes. Counting subfolders
  // adds c.txt (2) and d.txt (1) for 20007, and hidden files are included.
  EXPECT_EQ(fs.GetDirectorySize("src", false), 20004u);
  EXPECT_EQ(fs.GetDirectorySize("src", true), 20007u);
  ASSERT_TRUE(fs.CopyDirectory("dst", "src"));
  EXPECT_EQ(QorReadFile(m_dir.Os("dst/sub/deep/d.txt")), "d");
  EXPECT_EQ(QorReadFile(m_dir.Os("dst/.hidden")), "h");
  // Copying takes the hidden file and the nested levels along, so both trees compare equal at the
  // root and one level down.
  EXPECT_TRUE(fs.CompareDirectories("src", "dst"));
  EXPECT_TRUE(fs.CompareDirectories("src\\sub", "dst\\sub"));
  QorWriteFile(m_dir.Os("dst/a.txt"), "aab");
  EXPECT_FALSE(fs.CompareDirectories("src", "dst"));
  QorWriteFile(m_dir.Os("dst/a.txt"), "aaa");
  QorWriteFile(m_dir.Os("dst/extra"), "");
  // A file present only in the copy also makes the trees unequal, not just differing content.
  EXPECT_FALSE(fs.CompareDirectories("src", "dst"));
  EXPECT_FALSE(fs.CompareDirectories("src", "missing"));

  // Into itself or below itself the copy would never end: refused, nothing made.
  EXPECT_FALSE(fs.CopyDirectory("src\\sub\\copy", "src"));
  // "SRC" names the same folder as "src" because case is ignored, so this is a copy into itself
  // and is refused.
  EXPECT_FALSE(fs.CopyDirectory("SRC", "src"));
  EXPECT_FALSE(fs.Exists("src\\sub\\copy"));
  EXPECT_FALSE(fs.CopyDirectory("dst2", "missing"));
  // A sibling whose name starts like the source is no part of it.
  EXPECT_TRUE(fs.CopyDirectory("src2", "src"));

  // The recursive listing returns matches from every level, each prefixed with its path from the
  // pattern's folder.
  std::unique_ptr<CStringList> all(fs.GetFileList("src\\*.txt", 0, true));
  fs.SortList(all.get(), false);
  EXPECT_EQ(Items(*all), (std::vector<std::string>{"src\\a.txt", "src\\sub\\c.txt", "src\\sub\\deep\\d.txt"}));
  std::unique_ptr<CStringList> top(fs.GetFileList("src\\*.txt", 0, false));
  EXPECT_EQ(Items(*top), std::vector<std::string>{"src\\a.txt"});
}

TEST_F(FileTrees, DeleteStaysInsideTheTree) {
  // One link points outside the tree and one points back to the tree's own root.
  ASSERT_EQ(symlink(m_dir.Os("outside").c_str(), m_dir.Os("src/link").c_str()), 0);
  ASSERT_EQ(symlink(m_dir.Os("src").c_str(), m_dir.Os("src/sub/loop").c_str()), 0);
  // Links are not followed: no loop, nothing counted twice, nothing outside.
  EXPECT_EQ(fs.GetDirectorySize("src", true), 20007u);
  std::unique_ptr<CStringList> all(fs.GetFileList("src\\*.txt", 0, true));
  // Only the three real .txt files are listed. Neither link adds entries.
  EXPECT_EQ(all->GetCount(), 3);

  // The empty path (the current folder) is refused.
  EXPECT_FALSE(fs.DeleteDirectory("", true));
  EXPECT_TRUE(fs.Exists("src\\a.txt"));
  // Without subfolders the files go but the folder stays.
  EXPECT_FALSE(fs.DeleteDirectory("src\\sub", false));
  EXPECT_FALSE(fs.Exists("src\\sub\\c.txt"));
  EXPECT_TRUE(fs.Exists("src\\sub\\deep\\d.txt"));

  // The whole tree goes, links included, while the folder the link pointed to keeps its file.
  EXPECT_TRUE(fs.DeleteDirectory("src", true));
  EXPECT_FALSE(fs.Exists("src"));
  EXPECT_EQ(QorReadFile(m_dir.Os("outside/keep.txt")), "keep");

  QorWriteFile(m_dir.Os("ro/locked"), "x");
  QorWriteFile(m_dir.Os("ro/free"), "x");
  ASSERT_TRUE(SetFileReadOnly("ro\\locked", true));
  // A read-only file makes the delete report false. That file stays, but the other file in the
  // same folder is still removed.
  EXPECT_FALSE(fs.DeleteDirectory("ro", true));
  EXPECT_TRUE(fs.Exists("ro\\locked"));
  EXPECT_FALSE(fs.Exists("ro\\free"));
  ASSERT_TRUE(SetFileReadOnly("ro\\locked", false));
}

}  // namespace
