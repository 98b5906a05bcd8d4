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
  for (auto c : cases) EXPECT_STREQ(fs.GetExtension(c.path), c.ext) << c.path;

  LONGLONG time = 0;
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
  std::unique_ptr<CStringList> list(fs.GetFileList("*.qrx", 0));
  fs.SortList(list.get(), false);
  EXPECT_EQ(Items(*list), (std::vector<std::string>{"a.qrx", "B.qrx", "d.qrx"}));
  fs.SortList(list.get(), true);
  EXPECT_EQ(Items(*list), (std::vector<std::string>{"B.qrx", "a.qrx", "d.qrx"}));

  std::unique_ptr<CStringList> dirs(fs.GetFileList((m_dir.WinPath() + "\\*").c_str(), FILE_ATTRIBUTE_DIRECTORY));
  EXPECT_EQ(Items(*dirs), std::vector<std::string>{m_dir.Win("d.qrx")});
  std::unique_ptr<CStringList> none(fs.GetFileList("*.none", 0));
  EXPECT_TRUE(none->IsEmpty());
}

TEST_F(FileHelpers, FullPathLeavesTheCurrentFolderAlone) {
  mkdir(m_dir.Os("sub").c_str(), 0755);
  CFileSystem fs;
  CString here = fs.GetFullPath("");
  EXPECT_STREQ(here, m_dir.WinPath().c_str());
  EXPECT_STREQ(fs.GetFullPath("sub"), m_dir.Win("sub").c_str());
  EXPECT_STREQ(fs.GetFullPath(""), here);
  EXPECT_STREQ(fs.GetFullPath("missing"), "");
}

TEST_F(FileHelpers, CopyCarriesDataAndStatus) {
  std::string data;
  for (int i = 0; i < 200000; ++i) data += (char)('a' + i % 26);
  QorWriteFile(m_dir.Os("src.qrx"), data);
  ASSERT_TRUE(CopyFileBuffered("copy.qrx", "src.qrx"));
  EXPECT_EQ(QorReadFile(m_dir.Os("copy.qrx")), data);
  struct stat a, b;
  stat(m_dir.Os("src.qrx").c_str(), &a);
  stat(m_dir.Os("copy.qrx").c_str(), &b);
  EXPECT_EQ(a.st_mtime, b.st_mtime);

  QorWriteFile(m_dir.Os("empty"), "");
  EXPECT_TRUE(CopyFileBuffered("empty2", "empty"));
  EXPECT_EQ(QorReadFile(m_dir.Os("empty2")), "");

  ASSERT_TRUE(SetFileReadOnly("src.qrx", true));
  ASSERT_TRUE(CopyFileBuffered("ro.qrx", "src.qrx"));
  EXPECT_EQ(GetFileAttributesA("ro.qrx") & FILE_ATTRIBUTE_READONLY, (DWORD)FILE_ATTRIBUTE_READONLY);
  stat(m_dir.Os("src.qrx").c_str(), &b);
  EXPECT_EQ(a.st_mtime, b.st_mtime);   // the switch leaves the times alone
  EXPECT_TRUE(SetFileReadOnly("src.qrx", false));
  EXPECT_EQ(GetFileAttributesA("src.qrx") & FILE_ATTRIBUTE_READONLY, 0u);
  EXPECT_TRUE(SetFileReadOnly("missing", true));
}

TEST_F(FileHelpers, FailedCopiesReportFalseAndLeaveNoTarget) {
  EXPECT_FALSE(CopyFileBuffered("target", "missing"));
  EXPECT_NE(access(m_dir.Os("target").c_str(), F_OK), 0);

  QorWriteFile(m_dir.Os("src"), "data");
  mkdir(m_dir.Os("folder").c_str(), 0755);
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
  sighandler_t oldHandler = signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  bool copied = CopyFileBuffered("partial", "big");
  setrlimit(RLIMIT_FSIZE, &old);
  signal(SIGXFSZ, oldHandler);
  EXPECT_FALSE(copied);
  EXPECT_NE(access(m_dir.Os("partial").c_str(), F_OK), 0);
}

}  // namespace
